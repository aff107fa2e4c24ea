/*
 * Checks date serials and date text. DateSerial counts days from 30 December 1899 and carries
 * out-of-range months and days, while Year, Month, Day and Weekday take a serial apart again.
 * CDate and IsDate read day/month/year text, and Format and LongDateOf write French text. A fixed
 * clock set with setClockForTesting drives Date, Now and Timer until std::nullopt restores the
 * real one.
 */
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Date.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct YMD {
    int y, m, d;
};

void expectDay(DATE d, YMD want) {
    EXPECT_EQ(Year(d), want.y);
    EXPECT_EQ(Month(d), want.m);
    EXPECT_EQ(Day(d), want.d);
}

} // namespace

TEST(DateSerialTest, AnchorsOfTheSerialCount) {
    // Serial 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2.
    EXPECT_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_EQ(DateSerial(1900, 1, 1), 2);
    EXPECT_EQ(DateSerial(2001, 11, 18), 37213);
    EXPECT_EQ(DateSerial(100, 1, 1), kFirstDate);
    EXPECT_EQ(DateSerial(9999, 12, 31), kLastDate);
}

TEST(DateSerialTest, CarriesAndTwoDigitYears) {
    struct Case {
        int y, m, d;
        YMD want;
    } cases[] = {
        {2001, 2, 29, {2001, 3, 1}},    {2001, 2, 31, {2001, 3, 3}},
        {2001, 1, 0, {2000, 12, 31}},   {2001, 3, 0, {2001, 2, 28}},
        {2000, 3, 0, {2000, 2, 29}},    {2001, 0, 1, {2000, 12, 1}},
        {2001, 13, 1, {2002, 1, 1}},    {2001, -1, 1, {2000, 11, 1}},
        {2001, 1, -30, {2000, 12, 1}},  {2001, 1, 366, {2002, 1, 1}},
        {2001, 25, 1, {2003, 1, 1}},    {2001, -12, 15, {1999, 12, 15}},
        {0, 1, 1, {2000, 1, 1}},        {29, 6, 1, {2029, 6, 1}},
        {30, 6, 1, {1930, 6, 1}},       {99, 12, 31, {1999, 12, 31}},
        {99, 13, 1, {2000, 1, 1}},      {100, 6, 1, {100, 6, 1}},
        {1582, 10, 10, {1582, 10, 10}}, {1900, 2, 29, {1900, 3, 1}},
    };
    // Day 0 means the last day of the month before: 2001-3-0 is 28 February, 2000-3-0 is 29
    // February. Years 0 to 29 become 2000 to 2029 and years 30 to 99 become 1930 to 1999, before
    // months carry: 99/13/1 becomes 1999/13/1, then 2000-01-01. 1900 is not a leap year, so 29
    // February gives 1 March.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "/" << c.m << "/" << c.d);
        expectDay(DateSerial(c.y, c.m, c.d), c.want);
    }
}

TEST(DateSerialTest, OutsideTheRangeIsAnInvalidCall) {
    // Day 0 of January 100 falls one day before kFirstDate. Day 2000000000 lies far past
    // kLastDate.
    EXPECT_EQ(errorOf([] { DateSerial(100, 1, 0); }), kInvalidCall);
    EXPECT_EQ(errorOf([] { DateSerial(9999, 12, 32); }), kInvalidCall);
    EXPECT_EQ(errorOf([] { DateSerial(10000, 1, 1); }), kInvalidCall);
    EXPECT_EQ(errorOf([] { DateSerial(-1, 1, 1); }), kInvalidCall);
    EXPECT_EQ(errorOf([] { DateSerial(9999, 13, 1); }), kInvalidCall);
    EXPECT_EQ(errorOf([] { DateSerial(2001, 1, 2000000000); }), kInvalidCall);
}

// Every day of the range: the parts rebuild the same serial and advance by one calendar day.
TEST(DateSerialTest, PartsAndSerialAgreeOverTheWholeRange) {
    int y = 100, m = 1, d = 1, wd = Weekday(kFirstDate);
    // Every serial of the range is visited with a whole counter, while y, m, d and wd follow the
    // calendar independently of the library.
    for (long s = static_cast<long>(kFirstDate); s <= static_cast<long>(kLastDate); ++s) {
        const DATE date = static_cast<DATE>(s);
        // FAIL ends the test at the first mismatch, so a broken walk reports one failure rather
        // than one per remaining day.
        if (Year(date) != y || Month(date) != m || Day(date) != d || Weekday(date) != wd) {
            FAIL() << "serial " << s << " gives " << Year(date) << "-" << Month(date) << "-"
                   << Day(date) << " want " << y << "-" << m << "-" << d;
        }
        ASSERT_EQ(DateSerial(y, m, d), date);
        // the next day
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        const int len = m == 2                                    ? (leap ? 29 : 28)
                        : (m == 4 || m == 6 || m == 9 || m == 11) ? 30
                                                                  : 31;
        if (++d > len) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        // wd % 7 + 1 turns 7 back into 1, so 1 to 7 cycle without end.
        wd = wd % 7 + 1;
    }
}

TEST(DateTextTest, ReadsDayMonthYearWithBlanks) {
    struct Case {
        const char* text;
        bool valid;
        YMD want;
    } cases[] = {
        {" 18/ 11/ 2001", true, {2001, 11, 18}},
        {"18/11/2001", true, {2001, 11, 18}},
        {"07/03/2001", true, {2001, 3, 7}},
        {" 29/ 2/ 2000", true, {2000, 2, 29}},
        {" 29/ 2/ 2001", false, {}},
        {" 31/ 4/ 2001", false, {}},
        {" 32/ 1/ 2001", false, {}},
        {" 0/ 1/ 2001", false, {}},
        {" 1/ 13/ 2001", false, {}},
        {" 5/ 10/ 1582", true, {1582, 10, 5}},
        {" 31/ 12/ 9999", true, {9999, 12, 31}},
        {" 1/ 1/ 10000", false, {}},
        {" 1/ 1/ 99", true, {1999, 1, 1}},
        {" 1/ 1/ 29", true, {2029, 1, 1}},
        {"1/1/100", true, {100, 1, 1}},
        {"abc/ 1/ 2001", false, {}},
        {"-1/ 1/ 2001", false, {}},
        {"18/11", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // Text is checked strictly, unlike DateSerial: 29/2/2001 and 31/4/2001 are rejected rather
        // than carried. "1/1/100" is year 100, not a two-digit year.
        EXPECT_EQ(IsDate(text), c.valid);
        if (c.valid) {
            expectDay(CDate(text), c.want);
        } else {
            // Text that is not a date must fail the same way in CDate and in LongDateOf.
            EXPECT_EQ(errorOf([&] { CDate(text); }), kTypeMismatch);
            EXPECT_EQ(errorOf([&] { LongDateOf(text); }), kTypeMismatch);
        }
    }
}

TEST(DateFormatTest, FrenchFormats) {
    // 14:05:09 is 50709 seconds, added as that fraction of a day.
    const DATE d = DateSerial(2001, 11, 18) + (14 * 3600 + 5 * 60 + 9) / 86400.0;
    struct Case {
        const char* fmt;
        const char* want;
    } cases[] = {
        {"long date", "dimanche 18 novembre 2001"},
        {"Long Date", "dimanche 18 novembre 2001"},
        {"dd/mm/yyyy", "18/11/2001"},
        {"mmmm yyyy", "novembre 2001"},
        {"ddd", "dim."},
        {"dddd", "dimanche"},
        {"dd", "18"},
        {"mm", "11"},
        {"yyyy", "2001"},
        {"d", "18"},
        {"hh:mm:ss", "14:05:09"},
        {"long time", "14:05:09"},
        {"general date", "18/11/2001 14:05:09"},
    };
    for (const Case& c : cases) {
        // Format names match regardless of case. "mm" right after "hh" gives minutes, elsewhere it
        // gives the month.
        EXPECT_EQ(Format(d, QString::fromUtf8(c.fmt)), QString::fromUtf8(c.want)) << c.fmt;
    }
    EXPECT_EQ(Format(DateSerial(2001, 3, 7), "dd/mm/yyyy"), "07/03/2001");
    EXPECT_EQ(Format(DateSerial(2001, 3, 7), "d/m/yyyy"), "7/3/2001");
    EXPECT_EQ(Format(DateSerial(2001, 2, 1), "mmmm"), QString::fromUtf8("février"));
    // Year 100 is padded to four digits.
    EXPECT_EQ(Format(DateSerial(100, 8, 1), "dd/mm/yyyy"), "01/08/0100");
}

TEST(DateFormatTest, LongDatesAcrossTheReform) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {" 18/ 11/ 2001", "dimanche 18 novembre 2001"},
        {" 4/ 10/ 1582", "lundi 4 octobre 1582"},
        {" 15/ 10/ 1582", "vendredi 15 octobre 1582"},
        {" 10/ 10/ 1582", "dimanche 10 octobre 1582"},
        {" 1/ 1/ 1501", "mardi 1 janvier 1501"},
        {" 25/ 12/ 1582", "samedi 25 décembre 1582"},
        {" 1/ 8/ 2001", "mercredi 1 août 2001"},
    };
    // Weekdays follow one unbroken seven-day count across 1582. 4 October is Monday and 15
    // October, eleven days later, is Friday. 10 October, a day the reform skipped, is still named
    // Sunday.
    for (const Case& c : cases) {
        EXPECT_EQ(LongDateOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.want)) << c.text;
    }
}

TEST(DateTest, WeekdaysAndDifferences) {
    // Weekday numbers run from Sunday as 1 to Saturday as 7.
    EXPECT_EQ(Weekday(DateSerial(2001, 11, 18)), 1); // Sunday
    EXPECT_EQ(Weekday(DateSerial(1899, 12, 30)), 7); // Saturday
    EXPECT_EQ(Weekday(DateSerial(1899, 12, 29)), 6);
    EXPECT_EQ(DateDiffDays(DateSerial(2001, 1, 1), DateSerial(2002, 1, 1)), 365);
    EXPECT_EQ(DateDiffDays(DateSerial(2002, 1, 1), DateSerial(2001, 1, 1)), -365);
    // Whole days are counted by date boundaries crossed, so the 0.2 day from late 1 January to
    // early 2 January counts as 1.
    EXPECT_EQ(DateDiffDays(DateSerial(2001, 1, 1) + 0.9, DateSerial(2001, 1, 2) + 0.1), 1);
    EXPECT_EQ(DateDiffDays(0, 0), 0);
}

TEST(ClockTest, FixedClockDrivesNowDateAndTimer) {
    setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(6, 0, 30, 500)));
    EXPECT_EQ(Date(), DateSerial(2001, 11, 18));
    // 6 h 0 min 30.5 s is 21600 + 30.5 = 21630.5 seconds past midnight.
    EXPECT_DOUBLE_EQ(Now(), DateSerial(2001, 11, 18) + 21630.5 / 86400.0);
    EXPECT_DOUBLE_EQ(Timer(), 21630.5);
    EXPECT_EQ(Format(Now(), "dd/mm/yyyy hh:nn:ss"), "18/11/2001 06:00:30");
    setClockForTesting(std::nullopt);
    // With the fixed clock cleared, Date follows the real current date again.
    EXPECT_EQ(Date(), fromQDate(QDate::currentDate()));
}

TEST(ClockTest, TimeShowsTheSecondThatHasBegun) {
    struct Case {
        int ms; // since midnight
        const char* want;
    } cases[] = {
        {0, "18/11/2001 00:00:00"},        {999, "18/11/2001 00:00:00"},
        {1000, "18/11/2001 00:00:01"},     {7199600, "18/11/2001 01:59:59"},
        {43200500, "18/11/2001 12:00:00"}, {86399500, "18/11/2001 23:59:59"},
        {86399999, "18/11/2001 23:59:59"},
    };
    // Seconds are truncated, never rounded. 999 ms still shows 00:00:00, and 86399999 ms stays at
    // 23:59:59 instead of moving to the next day.
    for (const Case& c : cases) {
        setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime::fromMSecsSinceStartOfDay(c.ms)));
        EXPECT_EQ(Format(Now(), "dd/mm/yyyy hh:nn:ss"), QString::fromLatin1(c.want)) << c.ms;
    }
    setClockForTesting(std::nullopt);
}

TEST(DateFormatTest, EveryWholeSecondKeepsItsOwnText) {
    // A second computed as a fraction of a day must not fall into the one before it.
    for (const DATE day : {DateSerial(2001, 11, 18), DateSerial(9999, 12, 31)}) {
        // Both an ordinary day and the last day of the range are walked. s / 86400.0 is usually
        // not exact in binary, so a plain truncation would show some seconds as the one before.
        for (int s = 0; s < 86400; ++s) {
            const QString want = QTime::fromMSecsSinceStartOfDay(s * 1000).toString("HH:mm:ss");
            ASSERT_EQ(Format(day + s / 86400.0, "hh:nn:ss"), want)
                << Format(day, "dd/mm/yyyy").toStdString();
        }
    }
}
