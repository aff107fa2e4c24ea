/*
 * Builds the text the counting window refreshes: the whole days from 1 January 2001 to the current
 * date, then a fixed phrase.
 */
#include "Fen2001.h"

#include "platform/Clock.h"

namespace app {

Fen2001::Fen2001() = default;

QString Fen2001::texteDuJour(platform::DATE aujourdhui) {
    const long jours = platform::DateDiffDays(platform::DateSerial(2001, 1, 1), aujourdhui);
    return QString::number(jours) + QStringLiteral(" jours et des poussières...");
}

QString Fen2001::texte() {
    return texteDuJour(platform::Date());
}

} // namespace app
