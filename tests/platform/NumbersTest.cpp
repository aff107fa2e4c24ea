/*
 * Checks the text-to-number conversions. CDbl, CInt and CLng read a whole string with a comma as
 * decimal point, and also read "&H" and "&O" prefixes. CInt and CLng round halves to even and fail
 * beyond their width. Val reads only a leading number and takes a dot as decimal point. Failures
 * come back as error numbers through errorOf.
 */
#include "platform/Numbers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(NumbersTest, FrenchTextToDouble) {
    struct Case {
        const char* text;
        double want;
    } cases[] = {
        {"12", 12},         {" 12 ", 12},
        {"\t1700\n", 1700}, {"2,5", 2.5},
        {" -2,5", -2.5},    {"+3", 3},
        {",5", 0.5},        {"5,", 5},
        {"1,5E3", 1500},    {"&H808000", 8421376},
        {"&HFF", 255},      {"&hdeff6c", 14614380},
        {"&O17", 15},       {"&HFFFFFFFF", -1},
        {"0", 0},
    };
    // Hex text is read as a 32-bit signed value. "&H808000" is 128 * 65536 + 128 * 256 = 8421376,
    // and "&HFFFFFFFF", with every bit set, gives -1.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CDbl(QString::fromUtf8(c.text)), c.want) << c.text;
    }
}

// "1.5" fails here while Val accepts it, since these conversions take only the comma as decimal
// point.
TEST(NumbersTest, TextsThatAreNotNumbersAreTypeMismatches) {
    for (const char* text :
         {"", " ", "abc", "1.5", "1 2", "12a", "&H", "&HG1", "--1", ",", "1,2,3"}) {
        EXPECT_EQ(errorOf([&] { CDbl(QString::fromUtf8(text)); }), 13) << '"' << text << '"';
        EXPECT_EQ(errorOf([&] { CInt(QString::fromUtf8(text)); }), 13) << '"' << text << '"';
    }
}

// Halves go to the even neighbour: 2,5 gives 2 and 3,5 gives 4. 32766,5 gives 32766, and -32768,5
// gives -32768, so both stay in range.
TEST(NumbersTest, WholeNumbersRoundHalvesToEven) {
    struct Case {
        const char* text;
        int want;
    } cases[] = {
        {"0,5", 0},           {"1,5", 2},         {"2,5", 2},         {"3,5", 4},
        {"-0,5", 0},          {"-1,5", -2},       {"-2,5", -2},       {"2,51", 3},
        {"2,49", 2},          {" 32767 ", 32767}, {"-32768", -32768}, {"32766,5", 32766},
        {"-32768,5", -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInt(QString::fromUtf8(c.text)), c.want) << c.text;
    }
    EXPECT_EQ(CLng(QStringLiteral("2147483647")), 2147483647L);
    EXPECT_EQ(CLng(QStringLiteral("-2147483648,5")), -2147483648L);
    EXPECT_EQ(CLng(QStringLiteral("&H808000")), 8421376L);
}

TEST(NumbersTest, OverflowBeyondTheIntegerWidth) {
    // 32767,5 fails because it rounds to the even 32768, and -32768,6 fails because it rounds to
    // -32769.
    for (const char* text : {"32768", "32767,5", "-32769", "-32768,6", "1E10"}) {
        EXPECT_EQ(errorOf([&] { CInt(QString::fromUtf8(text)); }), 6) << text;
    }
    EXPECT_EQ(errorOf([] { CLng(QStringLiteral("2147483648")); }), 6);
    EXPECT_EQ(errorOf([] { CLng(QStringLiteral("&H100000000")); }), 6);
    EXPECT_EQ(errorOf([] { CInt(1e300); }), 6);
}

// Val skips blanks inside the number and stops at the first other character. So " 1 2 3" gives
// 123, "1,5" gives 1, and text with no number gives 0.
TEST(NumbersTest, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double want;
    } cases[] = {
        {" 18", 18},
        {"1700", 1700},
        {"12abc", 12},
        {"1.5", 1.5},
        {"1,5", 1},
        {"", 0},
        {"abc", 0},
        {" 1 2 3", 123},
        {"-4", -4},
        {"&HFF", 255},
        {"2e3x", 2000},
        {".5", 0.5},
        {"119 119 119", 119119119},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.want) << c.text;
    }
}
