#include "StoredValue.h"

#include <QStringList>
#include <cmath>

namespace forms {

namespace {
// The largest size of the platform's fonts, in points.
constexpr double kLargestFontPoints = 2160;
} // namespace

std::optional<platform::OLE_COLOR> storedColor(const QVariant& v) {
    if (v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::Int ||
        v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::ULongLong) {
        return static_cast<platform::OLE_COLOR>(v.toLongLong());
    }
    const QString s = v.toString().trimmed();
    bool ok = false;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString hex = s.mid(2);
        if (hex.endsWith(QLatin1Char('&'))) {
            hex.chop(1);
        }
        const qulonglong n = hex.toULongLong(&ok, 16);
        if (ok && n <= 0xFFFFFFFFull) {
            return static_cast<platform::OLE_COLOR>(n);
        }
        return std::nullopt;
    }
    const qlonglong n = s.toLongLong(&ok);
    if (ok && n >= -2147483648LL && n <= 0xFFFFFFFFLL) {
        return static_cast<platform::OLE_COLOR>(n);
    }
    return std::nullopt;
}

std::optional<bool> storedBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) {
        return v.toBool();
    }
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QLatin1String("-1") ||
        s == QLatin1String("1")) {
        return true;
    }
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0")) {
        return false;
    }
    return std::nullopt;
}

std::optional<int> storedInt(const QVariant& v) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<int> storedInt(const QVariant& v, int lo, int hi) {
    const auto n = storedInt(v);
    return n && *n >= lo && *n <= hi ? n : std::nullopt;
}

QStringList fontSubstitutes(const QString& family) {
    // Faces of the Debian packages the program depends on, of the same widths where one exists:
    // Liberation is metric-compatible with Arial and Times New Roman, DejaVu Sans keeps close to
    // Verdana's wide proportions, Comic Neue is Comic Sans redrawn a little narrower; Impact, a
    // heavy condensed display face, has no twin there and falls to Bebas Neue's heaviest face,
    // the nearest in build (narrower, so its texts fit wherever Impact's did).
    static const QHash<QString, QStringList> kSubstitutes = {
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")}},
        {QStringLiteral("Impact"),
         {QStringLiteral("Bebas Neue Bold"), QStringLiteral("DejaVu Sans Condensed")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans")}},
    };
    return kSubstitutes.value(family);
}

QFont namedFont(const QString& family, double points, bool bold, bool italic) {
    QFont f(family);
    if (const QStringList substitutes = fontSubstitutes(family); !substitutes.isEmpty()) {
        f.setFamilies(QStringList{family} + substitutes);
    }
    f.setPointSizeF(points > 0 ? points : 8.25);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

std::optional<QFont> storedFont(const QVariant& v) {
    if (v.typeId() == QMetaType::QFont) {
        return v.value<QFont>();
    }
    const QStringList parts = v.toString().split(QLatin1Char(','));
    if (parts.size() < 2 || parts[0].trimmed().isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double points = parts[1].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(points) || points > kLargestFontPoints) {
        return std::nullopt;
    }
    QFont f = namedFont(parts[0].trimmed(), points);
    for (int i = 2; i < parts.size(); ++i) {
        const QString flag = parts[i].trimmed().toLower();
        if (flag == QLatin1String("bold")) {
            f.setBold(true);
        } else if (flag == QLatin1String("italic")) {
            f.setItalic(true);
        } else if (flag == QLatin1String("underline")) {
            f.setUnderline(true);
        } else if (flag == QLatin1String("strikeout")) {
            f.setStrikeOut(true);
        }
    }
    return f;
}

} // namespace forms
