#include "Numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace platform {

namespace {

bool isBlank(QChar c) {
    // Besides what QChar::isSpace accepts, no-break space and narrow no-break space count as
    // blanks.
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F);
}

QString withoutOuterBlanks(const QString& text) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && isBlank(text[b])) {
        ++b;
    }
    while (e > b && isBlank(text[e - 1])) {
        --e;
    }
    return text.mid(b, e - b);
}

int digitOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// "&H..." or "&O..." after the '&'; the digits as a 32-bit pattern, as the platform reads them.
std::optional<double> radixNumber(const QString& s, bool wholeText) {
    if (s.size() < 2 || s[0] != u'&') {
        return std::nullopt;
    }
    const QChar kind = s[1].toUpper();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base == 0) {
        return std::nullopt;
    }
    quint64 value = 0;
    qsizetype i = 2;
    for (; i < s.size(); ++i) {
        const int digit = digitOf(s[i]);
        if (digit < 0 || digit >= base) {
            break;
        }
        value = value * base + static_cast<quint64>(digit);
        // Checked after each digit, so 64 bits never overflow: the value is at most 0xFFFFFFFF
        // before it is multiplied by 16. "&H100000000" throws at its ninth digit instead of
        // wrapping.
        if (value > 0xFFFFFFFFull) {
            throw VbError(kOverflow);
        }
    }
    // With no digit after the kind letter ("&H"), there is no number. CDbl needs every character
    // to be a digit, while Val accepts "&H1Fzz" as 31.
    if (i == 2 || (wholeText && i != s.size())) {
        return std::nullopt;
    }
    // The 32 bits are read as signed: "&HFFFFFFFF" gives -1, while "&H8000" gives 32768.
    return static_cast<double>(static_cast<qint32>(static_cast<quint32>(value)));
}

long roundToRange(double value, double low, double high) {
    if (!std::isfinite(value)) {
        throw VbError(kOverflow);
    }
    // Under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    const double r = std::nearbyint(value); // the default rounding: a half to the even neighbour
    // The range is checked after rounding: for CInt, 32767.4 gives 32767, but 32767.5 rounds to
    // 32768 and overflows.
    if (r < low || r > high) {
        throw VbError(kOverflow);
    }
    return static_cast<long>(r);
}

} // namespace

double CDbl(const QString& text) {
    const QString s = withoutOuterBlanks(text);
    if (auto r = radixNumber(s, true)) {
        return *r;
    }
    static const QRegularExpression number(
        QStringLiteral("^([+-]?)(\\d*)(?:,(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    const auto m = number.match(s);
    // The pattern lets both digit groups be empty, so "", "+", "," or "e5" would match; this test
    // makes them type mismatches.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        throw VbError(kTypeMismatch);
    }
    // A missing whole part becomes 0: "-,5" gives "-0.5", and " 1,5e3 " gives "1.5e3", which is
    // 1500.
    QString c = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2));
    if (!m.captured(3).isEmpty()) {
        c += u'.' + m.captured(3);
    }
    if (!m.captured(4).isEmpty()) {
        c += u'e' + m.captured(4);
    }
    bool ok = false;
    const double v = c.toDouble(&ok);
    // An exponent too large for a double, as in "1e400", ends as overflow rather than mismatch.
    if (!ok || !std::isfinite(v)) {
        throw VbError(kOverflow);
    }
    return v;
}

int CInt(double value) {
    return static_cast<int>(roundToRange(value, -32768.0, 32767.0));
}

int CInt(const QString& text) {
    return CInt(CDbl(text));
}

long CLng(double value) {
    return roundToRange(value, -2147483648.0, 2147483647.0);
}

long CLng(const QString& text) {
    return CLng(CDbl(text));
}

double Val(const QString& text) {
    QString s;
    // Blanks inside the number are removed too: "1 2 3" reads as 123.
    for (QChar c : text) {
        if (!isBlank(c)) {
            s += c;
        }
    }
    if (auto r = radixNumber(s, false)) {
        return *r;
    }
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eEdD][+-]?\\d+)?"));
    const auto m = number.match(s);
    if (!m.hasMatch()) {
        return 0.0;
    }
    QString c = m.captured(0);
    c.replace(u'd', u'e').replace(u'D', u'e');
    const double v = c.toDouble();
    return std::isfinite(v) ? v : throw VbError(kOverflow);
}

} // namespace platform
