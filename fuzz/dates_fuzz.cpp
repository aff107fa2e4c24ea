// Typed dates and the day and year fields of the tool windows: a date text is a date or a type
// mismatch; a field's number is brought within its bounds and handed to its spinner; what the
// windows compute from the fields (month grid, Easter, weekday) stays within its ranges.
#include "FuzzSupport.h"
#include "app/tools/FenCalendrier.h"
#include "app/tools/FenJourPlus.h"
#include "app/tools/FenPaques.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Numbers.h"
#include "platform/forms/Controls.h"

#include <QDate>
#include <cmath>
#include <optional>

using fuzz::oneOf;
using fuzz::require;
using fuzz::vbErrorOf;

namespace {

void checkDateText(const QString& text) {
    platform::DATE d = 0;
    const int e = vbErrorOf([&] { d = platform::CDate(text); });
    require(oneOf(e, {0, platform::kTypeMismatch}), "CDate error", text);
    require(platform::IsDate(text) == (e == 0), "IsDate agrees with CDate", text);
    if (e == 0) {
        // A date that reads must fall within the platform's first and last dates and be a whole
        // day, so a typed date never carries a time of day.
        require(d >= platform::kFirstDate && d <= platform::kLastDate && d == std::trunc(d),
                "CDate range", text);
        const QString shortDate = platform::Format(d, QStringLiteral("dd/mm/yyyy"));
        require(platform::CDate(shortDate) == d, "short date round trip", shortDate);
        const QStringList parts = platform::LongDateOf(text).split(u' ');
        require(parts.size() == 4 && parts[0] == platform::weekdayName(platform::Weekday(d)) &&
                    parts[1] == QString::number(platform::Day(d)) &&
                    parts[2] == platform::monthName(platform::Month(d)) && parts[3].size() == 4,
                "long date", parts.join(u'|'));
    }
    QString feast;
    const int ef = vbErrorOf([&] { feast = app::FenPaques::AffJour(text); });
    require(oneOf(ef, {0, platform::kTypeMismatch}), "feast date error", text);
    // When AffJour raises no error, the feast text it returns must end with a space; a type
    // mismatch skips this check.
    require(ef != 0 || feast.endsWith(u' '), "feast date text", feast);
}

// A field and its spinner as the windows lay them out: the spinner's top is its largest value.
struct Field {
    forms::TextBox text;
    forms::VScrollBar spinner;
    int low, high;
    Field(int lo, int hi) : low(lo), high(hi) {
        // Min takes the high bound and Max the low one, so the spinner's top end holds the largest
        // value, as in the windows.
        spinner.setMin(hi);
        spinner.setMax(lo);
    }
    // The spinner's value once the field holds `typed`, or nothing when it is no number.
    std::optional<int> type(const QString& typed) {
        text.setText(typed);
        // A false return means the text is no number; nothing else is checked then.
        if (!app::accorderCurseur(&text, &spinner, low, high)) {
            return std::nullopt;
        }
        const int v = spinner.Value();
        require(v >= low && v <= high, "spinner within bounds", typed);
        // After the call, the text and the spinner must both lie within the bounds and differ by
        // at most 0.5. A text reading 3.4 with the spinner at 3 passes; 3.6 with the spinner at 3
        // fails.
        const double number = platform::CDbl(text.Text());
        require(number >= low && number <= high && std::fabs(v - number) <= 0.5,
                "field and spinner agree", typed + u'|' + text.Text());
        return v;
    }
};

void checkMonthGrid(int year, int month) {
    QList<app::CaseJour> days;
    const int e = vbErrorOf([&] { days = app::joursCalendrier(year, month, platform::Date()); });
    require(oneOf(e, {0, platform::kInvalidCall}), "month grid error", QString::number(year));
    require(e != 0 || year >= 0, "month grid of a negative year", QString::number(year));
    if (e == 0) {
        // A month has 28 to 31 days. Each day's cell sits in a column from 1 to 7 and a row from 0
        // to 5, six rows at most.
        require(days.size() >= 28 && days.size() <= 31, "days in a month", QString::number(year));
        for (const app::CaseJour& c : days) {
            require(c.colonne >= 1 && c.colonne <= 7 && c.rangee >= 0 && c.rangee <= 5, "day cell",
                    QString::number(year));
        }
    }
}

void checkEaster(int year) {
    // fPaques counts days from the platform's day 0; adding kDay0JulianDay turns that count into a
    // Julian day that QDate takes.
    const QDate easter = QDate::fromJulianDay(
        static_cast<qint64>(app::FenPaques::fPaques(static_cast<qint16>(year))) +
        platform::kDay0JulianDay);
    require(easter.year() == year && easter >= QDate(year, 3, 22) && easter <= QDate(year, 4, 25) &&
                easter.dayOfWeek() == Qt::Sunday,
            "Easter", QString::number(year));
}

// The weekday window's computation agrees with the platform's calendar for Gregorian dates.
void checkWeekday(const QString& dayText, int month, const QString& yearText) {
    double J = 0, A = 0;
    // If either text fails to read as a number, the weekday is not checked.
    if (vbErrorOf([&] {
            J = platform::CDbl(dayText);
            A = platform::CDbl(yearText);
        }) != 0) {
        return;
    }
    const QString w = app::jourDeLaSemaine(J, month, A);
    static const QStringList kNames = {QStringLiteral(" Dimanche "), QStringLiteral(" Lundi "),
                                       QStringLiteral(" Mardi "),    QStringLiteral(" Mercredi "),
                                       QStringLiteral(" Jeudi "),    QStringLiteral(" Vendredi "),
                                       QStringLiteral(" Samedi ")};
    require(w.isEmpty() || kNames.contains(w), "weekday text", w);
    // Days 1 to 28 exist in every month. Years from 1583 to 9999 keep to the Gregorian calendar.
    // Month 0 can occur and is left out.
    if (month >= 1 && J == std::trunc(J) && J >= 1 && J <= 28 && A == std::trunc(A) && A >= 1583 &&
        A <= 9999) {
        const platform::DATE d =
            platform::DateSerial(static_cast<int>(A), month, static_cast<int>(J));
        // kNames begins with Sunday, so Weekday must give 1 for Sunday for this index to match.
        require(w == kNames[platform::Weekday(d) - 1], "weekday", dayText + u'|' + yearText);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Builds the application once, before the first input.
    fuzz::app();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    // The first byte picks a month from 0 to 12. A byte of 27 gives 1. Month 0 becomes January for
    // the grid.
    const int month = size > 0 ? data[0] % 13 : 0;
    checkDateText(text);

    Field day(1, 31);
    day.type(text);
    // The calendar year field accepts -1900 to 9999, so negative years reach the month grid, which
    // must refuse them.
    Field calendarYear(-1900, 9999);
    if (const auto y = calendarYear.type(text)) {
        checkMonthGrid(*y, month == 0 ? 1 : month);
    }
    Field feastYear(1, 9999);
    if (const auto y = feastYear.type(text)) {
        checkEaster(*y);
    }

    // An input such as "14|2024" gives day text "14" and year text "2024".
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0) {
        checkWeekday(text.left(bar), month, text.mid(bar + 1));
    }
    return 0;
}
