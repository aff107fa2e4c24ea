// Numbers typed by the user, read by French rules: decimal comma, blanks around the number.
#pragma once

#include "VbError.h"

#include <QString>

namespace platform {

// A number text: optional sign, digits with a decimal comma, optional exponent, or "&H"
// hexadecimal / "&O" octal; blanks around allowed. Anything else throws VbError 13.
double CDbl(const QString& text);
// To the nearest whole number, a half to the even neighbour; VbError 6 outside 16 bits.
int CInt(const QString& text);
int CInt(double value);
// As CInt, within 32 bits.
long CLng(const QString& text);
long CLng(double value);
// The number at the start of a text, "." as decimal point, blanks anywhere skipped; 0 when
// the text starts with no number.
double Val(const QString& text);

} // namespace platform
