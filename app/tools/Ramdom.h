// Module Ramdom: the lottery's own random generator, a subtractive lagged generator (lags 55 and
// 24, modulus 1000000000) whose output goes through a 42-entry shuffle table, seeded from a text.
#pragma once

#include <QString>
#include <QtGlobal>

namespace app::Ramdom {

// Seeds the generator from "Abracadabra" + texte + blanks, cut to 97 characters; replaces the
// whole state.
void InitHasard(const QString& texte);

// The next value, 0 to 999999999.
qint32 fHasard();

// A value from mini to maxi (mini not above maxi), from one draw of fHasard. The draw is made
// first; a width maxi - mini + 1 of 0 then throws VbError 11, a width or a result beyond 16 bits
// VbError 6.
qint16 fHasardEntre(qint16 mini, qint16 maxi);

// Entry n (1 to 100) of the state: 1-55 the lagged table, 56-97 the shuffle table, 98 and 99 the
// two lag indexes, 100 the last value handed out. Throws VbError 9 outside 1 to 100.
qint32 TabHasard(int n);

} // namespace app::Ramdom
