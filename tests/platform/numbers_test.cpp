/*
 * Checks the number conversions and the numbered errors. CDbl, CInt and CLng read French text with
 * a decimal comma, &H hex and &O octal, and raise kTypeMismatch or kOverflow. Val reads only the
 * leading number and never fails. Errors are caught through errorOf, which yields the error number
 * a call raised.
 */
#include "TestSupport.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

using namespace platform;

// A comma is the decimal separator and surrounding white space is ignored. "&HFFFFFFFF" reads as
// -1, so hex is taken as a 32-bit signed value: 0xFFFFFFFF wraps to -1.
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
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CDbl(QString::fromUtf8(c.text)), c.want) << c.text;
    }
}

// A point is not a decimal separator here, so "1.5" fails. Empty or blank text, a bare "&H" and a
// lone comma are all mismatches, for CDbl and CInt alike.
TEST(NumbersTest, TextsThatAreNotNumbersAreTypeMismatches) {
    for (const char* text :
         {"", " ", "abc", "1.5", "1 2", "12a", "&H", "&HG1", "--1", ",", "1,2,3"}) {
        EXPECT_EQ(errorOf([&] { CDbl(QString::fromUtf8(text)); }), kTypeMismatch)
            << '"' << text << '"';
        EXPECT_EQ(errorOf([&] { CInt(QString::fromUtf8(text)); }), kTypeMismatch)
            << '"' << text << '"';
    }
}

// Halves go to the even neighbour: 1,5 and 2,5 both give 2, and -1,5 gives -2. That is why 32766,5
// stays in range as 32766 and -32768,5 becomes -32768.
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

// Overflow is judged after rounding: 32767,5 rounds to the even 32768, which is too big, while
// -32768,6 rounds to -32769. "&H100000000" needs more than 32 bits and overflows CLng.
TEST(NumbersTest, OverflowBeyondTheIntegerWidth) {
    for (const char* text : {"32768", "32767,5", "-32769", "-32768,6", "1E10"}) {
        EXPECT_EQ(errorOf([&] { CInt(QString::fromUtf8(text)); }), kOverflow) << text;
    }
    EXPECT_EQ(errorOf([] { CLng(QStringLiteral("2147483648")); }), kOverflow);
    EXPECT_EQ(errorOf([] { CLng(QStringLiteral("&H100000000")); }), kOverflow);
    EXPECT_EQ(errorOf([] { CInt(1e300); }), kOverflow);
}

// Val skips every space, so " 1 2 3" reads as 123. It stops at the first character that cannot
// continue a number and takes a point, not a comma, as the decimal mark: "1,5" gives 1 and "12abc"
// gives 12. Text with no number gives 0.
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

// Each error constant is checked against its number and its French message text.
TEST(VbError, EachErrorKeepsItsNumberAndFrenchText) {
    struct Cas {
        VbErrorNumber erreur;
        int numero;
        const char* texte;
    };
    const Cas cas[] = {
        {kInvalidCall, 5, "Argument ou appel de procédure incorrect"},
        {kOverflow, 6, "Dépassement de capacité"},
        {kSubscript, 9, "L'indice n'appartient pas à la sélection"},
        {kDivisionByZero, 11, "Division par zéro"},
        {kTypeMismatch, 13, "Type incompatible"},
        {kFileNotFound, 53, "Fichier introuvable"},
        {kPathFileAccess, 75, "Erreur d'accès au chemin/fichier"},
        {kResourceMissing, 326, "Ressource introuvable"},
        {kInvalidPropertyValue, 380, "Valeur de propriété non valide"},
        {kCancelled, 32755, "Annuler a été sélectionné"},
    };
    for (const Cas& c : cas) {
        const VbError e(c.erreur);
        EXPECT_EQ(static_cast<int>(e.number()), c.numero);
        EXPECT_EQ(e.message(), QString::fromUtf8(c.texte)) << c.numero;
    }
}
