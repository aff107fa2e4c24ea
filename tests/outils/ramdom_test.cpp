/*
 * Checks the seeded generator: InitHasard seeds it from a string, fHasard draws the next value,
 * fHasardEntre maps one draw onto an inclusive range, and TabHasard reads its table, where slots
 * 98 and 99 hold the two lag indexes and slot 100 the last value drawn. The state is shared and
 * every draw moves it, so each test seeds before comparing against fixed sequences. Failures are
 * thrown as platform::VbError, and the tests compare its number.
 */
#include "Ramdom.h"
#include "platform/VbError.h"

#include <gtest/gtest.h>
#include <vector>

using namespace app::Ramdom;

namespace {

// Seeds, then collects n successive draws, so that two seeds can be compared by their whole
// sequences.
std::vector<qint32> tirages(const QString& graine, int n) {
    InitHasard(graine);
    std::vector<qint32> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(fHasard());
    }
    return v;
}

// Returns the number of the VbError that f throws, or 0 when f returns normally; any other
// exception passes through.
int numeroErreur(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::VbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(Ramdom, SeededWithAbcGivesTheKnownSequenceAndState) {
    InitHasard("abc");
    EXPECT_EQ(TabHasard(98), 55);
    EXPECT_EQ(TabHasard(99), 24);
    EXPECT_EQ(TabHasard(100), 77);
    // Three draws move both indexes down by three, from 55 to 52 and from 24 to 21, and slot 100
    // then holds the last value drawn.
    EXPECT_EQ(fHasard(), 731490296);
    EXPECT_EQ(fHasard(), 788321977);
    EXPECT_EQ(fHasard(), 816760796);
    EXPECT_EQ(TabHasard(98), 52);
    EXPECT_EQ(TabHasard(99), 21);
    EXPECT_EQ(TabHasard(100), 816760796);
    EXPECT_EQ(fHasard(), 762623706);
    EXPECT_EQ(fHasard(), 392062466);
}

TEST(Ramdom, RangeDrawsRepeatAndReseedingRestarts) {
    for (int passe = 0; passe < 2; ++passe) {
        InitHasard("abc");
        std::vector<int> v;
        for (int i = 0; i < 10; ++i) {
            v.push_back(fHasardEntre(1, 49));
        }
        EXPECT_EQ(v, (std::vector<int>{20, 31, 34, 6, 41, 11, 11, 30, 26, 24}));
    }
}

TEST(Ramdom, EmptySeedAndLongSeeds) {
    EXPECT_EQ(tirages("", 3), (std::vector<qint32>{375857348, 891635996, 554000649}));
    const QString base(86, QLatin1Char('7'));
    // Only the first 86 characters of a seed count: a change at position 87 leaves the draws
    // equal, and a change at position 86 does not.
    EXPECT_EQ(tirages(base + "1", 20), tirages(base + "2", 20));
    EXPECT_NE(tirages(base.left(85) + "1", 20), tirages(base.left(85) + "2", 20));
}

TEST(Ramdom, LagIndexesComeBackAfter55Draws) {
    InitHasard("12-15-202601:10:24 4224.52");
    // Both indexes wrap within 1..55: with the first at 10, the second is 10 + 24 = 34. After 55
    // draws the pair is back at 55 and 24.
    for (int i = 0; i < 55; ++i) {
        const qint32 v = fHasard();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1000000000);
        // The second index stays 31 places behind the first.
        const int i98 = TabHasard(98);
        EXPECT_EQ(TabHasard(99), i98 > 31 ? i98 - 31 : i98 + 24);
    }
    EXPECT_EQ(TabHasard(98), 55);
    EXPECT_EQ(TabHasard(99), 24);
}

TEST(Ramdom, RangeOfOneAndBadWidthsStillDraw) {
    InitHasard("abc");
    EXPECT_EQ(fHasardEntre(1, 1), 1);
    // A range of width one still uses up a draw, as slot 100 shows.
    EXPECT_EQ(TabHasard(100), 731490296);

    // Width 0 divides by zero, after the draw.
    EXPECT_EQ(numeroErreur([] { fHasardEntre(5, 4); }), platform::kDivisionByZero);
    // The failing call had already moved the state on to the second value.
    EXPECT_EQ(TabHasard(100), 788321977);
    // A width beyond 16 bits overflows.
    EXPECT_EQ(numeroErreur([] { fHasardEntre(-30000, 30000); }), platform::kOverflow);
    // Only slots 1 to 100 can be read, so 0 and 101 are both refused.
    EXPECT_EQ(numeroErreur([] { TabHasard(101); }), platform::kSubscript);
    EXPECT_EQ(numeroErreur([] { TabHasard(0); }), platform::kSubscript);
}

TEST(Ramdom, CharactersBeyondTheDigitsKeepValuesInRange) {
    // Accented letters and characters outside the single-byte set.
    InitHasard(QString(86, QChar(0xFF)));
    for (int i = 0; i < 500; ++i) {
        const qint32 v = fHasard();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1000000000);
    }
    InitHasard(QStringLiteral("€€€ éàü"));
    for (int i = 0; i < 500; ++i) {
        const int v = fHasardEntre(1, 49);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 49);
    }
}
