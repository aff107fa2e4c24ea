/*
 * Converts between DATE serials and civil dates, and reads and writes French date texts.
 * daysFromCivil and civilFromDays are the two directions of one March-based calendar arithmetic,
 * shifted by kDay0 so that serial 0 is DATE's day 0. dayPart is the gate each reading of a DATE
 * passes through, and it throws kInvalidCall outside the range. readDate parses day/month/year
 * texts for IsDate and CDate. formatPattern interprets Format's patterns, after the named formats
 * have been expanded into patterns.
 */
#include "Date.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

// Day 0 counted from 1 January 1970, Julian Day 2440588.
constexpr std::int64_t kDay0 = kDay0JulianDay - 2440588;

// Years are counted from March, so January and February belong to the previous year and the leap
// day falls at the year's end; 400-year eras of 146097 days keep the division right for negative
// years.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // (153 * k + 2) / 5 gives the days before month k counted from March (k = 0): for May, k = 2,
    // and 308 / 5 = 61, the days of March and April.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 - kDay0;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil civilFromDays(std::int64_t serial) {
    const std::int64_t z = serial + kDay0 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // The shift is undone here: January and February (m <= 2) move to the following civil year.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int twoDigitYear(int year) {
    // 29 gives 2029 and 30 gives 1930; a year outside 0 to 99 is returned unchanged.
    if (year >= 0 && year <= 29) {
        return year + 2000;
    }
    if (year >= 30 && year <= 99) {
        return year + 1900;
    }
    return year;
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 is not a leap year and 2000 is; month must be 1 to 12, which readDate checks before it
    // calls this.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

std::int64_t dayPart(DATE d) {
    // NaN and infinities throw like out-of-range values; truncation is toward zero, so -1.25 gives
    // day -1, not -2.
    if (!std::isfinite(d) || d < kFirstDate - 1 || d >= kLastDate + 1) {
        throw VbError(kInvalidCall);
    }
    return static_cast<std::int64_t>(std::trunc(d));
}

// Seconds since midnight of the time part (the fraction counts forward also for negative dates),
// as a clock shows them: a second from the moment it has begun. The fraction is first brought to
// the nearest millisecond, so that a whole second held as a fraction of a day stays itself.
int secondsOfDay(DATE d) {
    const double frac = std::fabs(d - static_cast<double>(dayPart(d)));
    // The cap keeps a fraction just below 1 from rounding up to 86400 seconds, so the hour stays
    // at 23 at most.
    const long long ms = std::min(std::llround(frac * 86400000.0), 86399999LL);
    return static_cast<int>(ms / 1000);
}

std::optional<DATE> readDate(const QString& text) {
    QString s;
    for (QChar c : text) {
        if (!c.isSpace()) {
            s += c;
        }
    }
    // Blanks are already gone, so " 18/ 11/ 2001" splits into exactly three parts.
    const QStringList parts = s.split(u'/');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    std::array<int, 3> v{};
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts[i];
        if (p.isEmpty() || p.size() > 4) {
            return std::nullopt;
        }
        for (QChar c : p) {
            if (c < u'0' || c > u'9') {
                return std::nullopt;
            }
        }
        v[static_cast<std::size_t>(i)] = p.toInt();
    }
    const int day = v[0];
    const int month = v[1];
    // Only a year written with one or two digits gets the 2000/1900 reading: "01" is 2001, while
    // "0099" stays 99 and is refused for being below 100.
    const int year = parts[2].size() <= 2 ? twoDigitYear(v[2]) : v[2];
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    return static_cast<DATE>(daysFromCivil(year, month, day));
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Month names are UTF-8, weekday names ASCII.
constexpr std::array<const char*, 12> kMonthNames{"janvier",   "février", "mars",     "avril",
                                                  "mai",       "juin",    "juillet",  "août",
                                                  "septembre", "octobre", "novembre", "décembre"};
constexpr std::array<const char*, 7> kWeekdayNames{"dimanche", "lundi",    "mardi", "mercredi",
                                                   "jeudi",    "vendredi", "samedi"};

QString capitalised(QString name) {
    name[0] = name[0].toUpper();
    return name;
}

const std::array<const char*, 12> kMonthShort{"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                              "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
const std::array<const char*, 7> kWeekdayShort{"dim.", "lun.", "mar.", "mer.",
                                               "jeu.", "ven.", "sam."};

// The pattern interpreter behind Format.
QString formatPattern(DATE d, const QString& fmt) {
    const Civil c = civilFromDays(dayPart(d));
    const int secs = secondsOfDay(d);
    const int wd = Weekday(d);
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < fmt.size();) {
        const QChar ch = fmt[i];
        if (ch == u'"') {
            // A quote without a closing quote takes the rest of the pattern as literal text.
            const qsizetype end = fmt.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? fmt.size() : end;
            out += fmt.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (ch == u'\\') {
            // A backslash at the very end adds nothing and ends the loop.
            if (i + 1 < fmt.size()) {
                out += fmt[i + 1];
            }
            i += 2;
            continue;
        }
        const QChar lower = ch.toLower();
        qsizetype n = 1;
        // Letters are grouped into runs regardless of case, and the run length picks the form: for
        // day 5, "d" gives 5, "dd" gives 05, "ddd" the short weekday, and four or more the full
        // name.
        while (i + n < fmt.size() && fmt[i + n].toLower() == lower) {
            ++n;
        }
        switch (lower.unicode()) {
        case u'd':
            if (n == 1) {
                out += QString::number(c.day);
            } else if (n == 2) {
                out += twoDigits(c.day);
            } else if (n == 3) {
                out += QString::fromUtf8(kWeekdayShort[static_cast<std::size_t>(wd - 1)]);
            } else {
                out += weekdayName(wd);
            }
            break;
        case u'm':
            // One or two m's right after an hour mean minutes: "hh:mm" gives minutes, while
            // "dd/mm" gives the month.
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(secs / 60 % 60) : twoDigits(secs / 60 % 60);
            } else if (n == 1) {
                out += QString::number(c.month);
            } else if (n == 2) {
                out += twoDigits(c.month);
            } else if (n == 3) {
                out += QString::fromUtf8(kMonthShort[static_cast<std::size_t>(c.month - 1)]);
            } else {
                out += monthName(c.month);
            }
            break;
        case u'y':
            // One or two y's give the last two digits of the year, and three or more give the year
            // padded to four digits.
            out += n <= 2 ? twoDigits(c.year % 100)
                          : QStringLiteral("%1").arg(c.year, 4, 10, QLatin1Char('0'));
            break;
        case u'h':
            out += n == 1 ? QString::number(secs / 3600) : twoDigits(secs / 3600);
            break;
        case u'n':
            out += n == 1 ? QString::number(secs / 60 % 60) : twoDigits(secs / 60 % 60);
            break;
        case u's':
            out += n == 1 ? QString::number(secs % 60) : twoDigits(secs % 60);
            break;
        default:
            out += fmt.mid(i, n);
            break;
        }
        // Colons and blanks keep the hour memory, and every other run sets or clears it; quoted
        // literals and escapes skip this step, so they keep it too.
        if (lower != u':' && !lower.isSpace()) {
            afterHour = lower == u'h';
        }
        i += n;
    }
    return out;
}

} // namespace

DATE DateSerial(int year, int month, int day) {
    std::int64_t y = twoDigitYear(year);
    std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    // Months carry into years by floor division: month 13 of 2001 is January 2002, and month 0 is
    // December of the previous year.
    y += m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
    m0 = ((m0 % 12) + 12) % 12;
    if (y < 0 || y > 20000) {
        throw VbError(kInvalidCall);
    }
    // The day is added to the first of the month, so day 0 is the last day of the previous month
    // and day 32 of January is 1 February.
    const std::int64_t serial = daysFromCivil(y, static_cast<int>(m0 + 1), 1) + day - 1;
    if (serial < kFirstDate || serial > kLastDate) {
        throw VbError(kInvalidCall);
    }
    return static_cast<DATE>(serial);
}

bool IsDate(const QString& text) {
    return readDate(text).has_value();
}

DATE CDate(const QString& text) {
    if (auto d = readDate(text)) {
        return *d;
    }
    throw VbError(kTypeMismatch);
}

QString Format(DATE d, const QString& fmt) {
    const QString named = fmt.trimmed().toLower();
    if (named == u"long date") {
        return formatPattern(d, QStringLiteral("dddd d mmmm yyyy"));
    }
    if (named == u"short date") {
        return formatPattern(d, QStringLiteral("dd/mm/yyyy"));
    }
    if (named == u"long time") {
        return formatPattern(d, QStringLiteral("hh:nn:ss"));
    }
    if (named == u"short time") {
        return formatPattern(d, QStringLiteral("hh:nn"));
    }
    if (named == u"general date") {
        const QString date = formatPattern(d, QStringLiteral("dd/mm/yyyy"));
        // A moment at midnight shows only the date; any other moment adds the time after a blank.
        return secondsOfDay(d) == 0 ? date : date + formatPattern(d, QStringLiteral(" hh:nn:ss"));
    }
    return formatPattern(d, fmt);
}

QString LongDateOf(const QString& text) {
    return Format(CDate(text), QStringLiteral("long date"));
}

int Year(DATE d) {
    return civilFromDays(dayPart(d)).year;
}

int Month(DATE d) {
    return civilFromDays(dayPart(d)).month;
}

int Day(DATE d) {
    return civilFromDays(dayPart(d)).day;
}

int Weekday(DATE d) {
    // Serial 0, a Saturday, gives (6 % 7) + 1 = 7; the second modulo keeps negative serials in
    // 0..6, so serial -1 gives 6, a Friday.
    return static_cast<int>((((dayPart(d) + 6) % 7) + 7) % 7) + 1;
}

bool sameMonth(DATE a, DATE b) {
    const Civil x = civilFromDays(dayPart(a));
    const Civil y = civilFromDays(dayPart(b));
    return x.year == y.year && x.month == y.month;
}

long DateDiffDays(DATE a, DATE b) {
    // Time parts are truncated away first, so from 1.9 to 2.1 is 1 day.
    return static_cast<long>(dayPart(b) - dayPart(a));
}

QString monthName(int month) {
    if (month < 1 || month > 12) {
        throw VbError(kInvalidCall);
    }
    return QString::fromUtf8(kMonthNames[static_cast<std::size_t>(month - 1)]);
}

QString weekdayName(int weekday) {
    if (weekday < 1 || weekday > 7) {
        throw VbError(kInvalidCall);
    }
    return QString::fromLatin1(kWeekdayNames[static_cast<std::size_t>(weekday - 1)]);
}

QString monthTitle(int month) {
    return capitalised(monthName(month));
}

QString weekdayTitle(int weekday) {
    return capitalised(weekdayName(weekday));
}

int weekdayNumber(QStringView name) {
    for (std::size_t i = 0; i < kWeekdayNames.size(); ++i) {
        // Names are compared exactly, so "Lundi" or "lundi " gives 0.
        if (name == QLatin1StringView(kWeekdayNames[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

QStringList monthListItems() {
    QStringList items;
    items.reserve(12);
    for (int month = 1; month <= 12; ++month) {
        items.append(QLatin1Char(' ') + monthTitle(month));
    }
    return items;
}

DATE fromQDate(const QDate& date) {
    // The arithmetic runs even for an invalid QDate, which then throws kInvalidCall, as does any
    // date outside the range.
    const std::int64_t serial = daysFromCivil(date.year(), date.month(), date.day());
    if (!date.isValid() || serial < kFirstDate || serial > kLastDate) {
        throw VbError(kInvalidCall);
    }
    return static_cast<DATE>(serial);
}

QDate toQDate(DATE d) {
    const Civil c = civilFromDays(dayPart(d));
    return QDate(c.year, c.month, c.day);
}

} // namespace platform
