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
    const QDate jour = maintenant.date();
    const QTime heure = maintenant.time();
    const qint64 jours = jour.daysTo(QDate(2010, 1, 1)) - 1;
    if (jours < 0) {
        return std::nullopt;
    }
    const int heures = 23 - heure.hour();
    const int minutes = 59 - heure.minute();
    const int secondes = 60 - heure.second();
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
