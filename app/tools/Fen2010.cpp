#include "Fen2010.h"

#include "platform/Clock.h"

namespace app {

namespace {
// A count and its word, singular for 0 and 1.
QString compte(int n, const char* singulier, const char* pluriel) {
    return QString::number(n) + QString::fromUtf8(n <= 1 ? singulier : pluriel);
}
} // namespace

Fen2010::Fen2010() = default;

std::optional<QString> Fen2010::texteRestant(const QDateTime& maintenant) {
    // The real time between the two instants, so that a summer hour is counted as it passes.
    QDateTime an2010 = maintenant;
    an2010.setDate(QDate(2010, 1, 1));
    an2010.setTime(QTime(0, 0));
    const qint64 ms = maintenant.msecsTo(an2010);
    if (ms <= 0) {
        return std::nullopt;
    }
    // Whole seconds, the one under way counted as left: the last minute ends on 1 second, and a
    // minute just begun shows 60 seconds rather than 0.
    const qint64 reste = (ms + 999) / 1000;
    const qint64 jours = (reste - 1) / 86400;
    const int duJour = static_cast<int>(reste - jours * 86400); // 1 to 86400
    const int heures = (duJour - 1) / 3600;
    const int minutes = (duJour - 1) % 3600 / 60;
    const int secondes = duJour - heures * 3600 - minutes * 60;
    return compte(static_cast<int>(jours), " jour, ", " jours, ") +
           compte(heures, " heure, ", " heures, ") +
           compte(minutes, " minute et ", " minutes et ") +
           compte(secondes, " seconde", " secondes");
}

QString Fen2010::texte() {
    // One reading of the clock for the four counts.
    if (auto reste = texteRestant(platform::CurrentDateTime())) {
        return *reste;
    }
    arreter();
    return QStringLiteral("On y est ! ! !");
}

} // namespace app
