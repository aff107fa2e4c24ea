// Numbers typed by the user or read from the store: a text is a number or a type mismatch, a
// number out of range an overflow; a number read gives itself back when written out again.
#include "FuzzSupport.h"
#include "platform/Numbers.h"

#include <cmath>

using fuzz::oneOf;
using fuzz::require;
using fuzz::vbErrorOf;

namespace {

// The French text of a double that reads back exactly.
QString frenchText(double v) {
    return QString::number(v, 'g', 17).replace(u'.', u',');
}

// A whole-number reading agrees with the number read: nearest whole number within its range,
// or the same error.
template <class Whole>
void checkWhole(const QString& text, int numberError, double number, double low, double high,
                Whole read, const char* what) {
    long whole = 0;
    const int e = vbErrorOf([&] { whole = read(text); });
    if (numberError != 0) {
        require(e == numberError, what, text);
        return;
    }
    require(oneOf(e, {0, platform::kOverflow}), what, text);
    if (e == 0) {
        require(whole >= low && whole <= high, what, text);
        require(std::fabs(static_cast<double>(whole) - number) <= 0.5, what, text);
    } else {
        require(std::nearbyint(number) < low || std::nearbyint(number) > high, what, text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));

    double number = 0;
    const int e = vbErrorOf([&] { number = platform::CDbl(text); });
    require(oneOf(e, {0, platform::kTypeMismatch, platform::kOverflow}), "CDbl error", text);
    if (e == 0) {
        require(std::isfinite(number), "CDbl finite", text);
        const QString again = frenchText(number);
        double back = 0;
        require(vbErrorOf([&] { back = platform::CDbl(QLatin1Char(' ') + again + u'\t'); }) == 0,
                "CDbl reads its own text", again);
        require(back == number, "CDbl round trip", again);
    }
    checkWhole(
        text, e, number, -32768, 32767, [](const QString& t) { return platform::CInt(t); }, "CInt");
    checkWhole(
        text, e, number, -2147483648.0, 2147483647.0,
        [](const QString& t) { return platform::CLng(t); }, "CLng");

    double val = 0;
    const int ev = vbErrorOf([&] { val = platform::Val(text); });
    require(oneOf(ev, {0, platform::kOverflow}), "Val error", text);
    require(ev != 0 || std::isfinite(val), "Val finite", text);
    return 0;
}
