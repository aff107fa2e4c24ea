// DATE: a serial day count with the time of day as its fraction. Day 0 is 30 December 1899;
// the range runs from 1 January 100 to 31 December 9999, in the proleptic Gregorian calendar.
// Texts are French: day/month/year order, lower-case weekday and month names.
#pragma once

#include "Numbers.h"
#include "VbError.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace platform {

using DATE = double;

// Day 0, 30 December 1899, as a Julian Day number.
constexpr qint64 kDay0JulianDay = 2415019;
constexpr DATE kFirstDate = -657434.0; // 1 January 100
constexpr DATE kLastDate = 2958465.0;  // 31 December 9999

// From year, month and day; a day or month beyond its range carries into the neighbouring
// month or year (day 0 is the last day of the previous month); a year from 0 to 99 is read as
// 2000-2029 (0-29) or 1930-1999 (30-99). A result outside the range throws VbError 5.
DATE DateSerial(int year, int month, int day);

// Whether a day/month/year text ("18/11/2001", " 18/ 11/ 2001", blanks ignored) is an
// existing date.
bool IsDate(const QString& text);
// The date of such a text; VbError 13 when it is not an existing date.
DATE CDate(const QString& text);

// A named format ("long date", "short date", "long time", "general date") or a pattern of
// d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss ("mm" right after an hour is minutes),
// "..." literals and \x escapes.
QString Format(DATE d, const QString& fmt);
// The long date of a day/month/year text ("dimanche 18 novembre 2001"); VbError 13 when the
// text is not an existing date.
QString LongDateOf(const QString& text);

int Year(DATE d);
int Month(DATE d);
int Day(DATE d);
int Weekday(DATE d); // Sunday = 1 ... Saturday = 7
// Whether the two dates lie in the same month of the same year.
bool sameMonth(DATE a, DATE b);

// Whole calendar days from a to b (negative when b lies before a).
long DateDiffDays(DATE a, DATE b);

// The French names, index 1 = January / Sunday: lower case as dates write them ("janvier"), or
// capitalised as titles and lists show them ("Janvier").
QString monthName(int month);
QString weekdayName(int weekday);
QString monthTitle(int month);
QString weekdayTitle(int weekday);
// The weekday (Sunday = 1) of a lower-case weekday name; 0 for any other text.
int weekdayNumber(QStringView name);
// The months as the program's month lists show them: " Janvier" ... " Décembre".
QStringList monthListItems();

DATE fromQDate(const QDate& date);
QDate toQDate(DATE d);

} // namespace platform
