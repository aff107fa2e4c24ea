#include "Couleurs.h"

#include "platform/Numbers.h"
#include "platform/VbError.h"

namespace app {

qint32 CouleurInterface::number() const {
    if (const auto* n = std::get_if<qint32>(&m_held)) {
        return *n;
    }
    const QString s = std::get<QString>(m_held).trimmed();
    bool ok = false;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString hex = s.mid(2);
        if (hex.endsWith(QLatin1Char('&'))) {
            hex.chop(1);
        }
        const qulonglong n = hex.toULongLong(&ok, 16);
        if (ok && !hex.isEmpty() && n <= 0xFFFFFFFFull) {
            return static_cast<qint32>(static_cast<quint32>(n));
        }
    } else {
        return static_cast<qint32>(platform::CLng(s));
    }
    throw platform::VbError(13);
}

QString CouleurInterface::text() const {
    if (const auto* n = std::get_if<qint32>(&m_held)) {
        return QString::number(*n);
    }
    return std::get<QString>(m_held);
}

} // namespace app
