/*
 * Tests the main window's day grid: weekdays and disabled days around the October 1582 calendar
 * reform, Gregorian month lengths, what happens to a selected day the new month lacks, and the
 * year list's first change. choisir picks a year and month from the lists, and day buttons are
 * indexed from 0, so day d is Jour[d-1].
 */
#include "FenPrinFixture.h"

using app::FenPrin;

namespace {
// The number of enabled day buttons is the number of days the grid gives the shown month.
int joursActifs(const FenPrin& fen) {
    int n = 0;
    for (const button::VykBttn* jour : fen.ui.Jour) {
        n += jour->isEnabled() ? 1 : 0;
    }
    return n;
}
} // namespace

TEST_F(FenPrinTest, DayClickShowsTheWeekdayAcrossTheReform) {
    // Lowers the start year to 1501, which the year range keeps, so that 1582 and 1501 are on the
    // list.
    app::reglages::AnneeDebut.ecrireTexte("1501");
    ASSERT_TRUE(charger());
    const struct {
        int annee, mois, jour;
        const char* attendu;
    } cas[] = {
        {1582, 10, 1, "Lundi 1 octobre 1582"},       {1582, 10, 4, "Jeudi 4 octobre 1582"},
        {1582, 10, 15, "Vendredi 15 octobre 1582"},  {1582, 9, 30, "Dimanche 30 septembre 1582"},
        {1581, 12, 31, "Dimanche 31 décembre 1581"}, {1501, 1, 1, "Vendredi 1 janvier 1501"},
        {1582, 11, 1, "Lundi 1 novembre 1582"},      {1582, 12, 25, "Samedi 25 décembre 1582"},
        {2001, 11, 18, "Dimanche 18 novembre 2001"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        choisir(c.annee, c.mois);
        fen->ui.Jour[c.jour - 1]->Click(c.jour - 1);
        EXPECT_EQ(dateJour(), c.attendu);
        EXPECT_EQ(fen->dateAff(), QDate(c.annee, c.mois, c.jour));
    }
}

TEST_F(FenPrinTest, OctoberReformDisablesTheTenMissingDaysYetShowsTheSelectedOne) {
    app::reglages::AnneeDebut.ecrireTexte("1501");
    ASSERT_TRUE(charger());
    choisir(1582, 9);
    fen->JourClick(9);
    choisir(1582, 10);
    for (int i = 0; i < 31; ++i) {
        // Days 5 to 14 (indexes 4 to 13) are disabled, yet the 10th picked in September is still
        // shown.
        EXPECT_EQ(fen->ui.Jour[i]->isEnabled(), i < 4 || i > 13) << i;
    }
    EXPECT_EQ(dateJour(), "Mercredi 10 octobre 1582");
    choisir(1582, 11);
    EXPECT_EQ(joursActifs(*fen), 30);
}

TEST_F(FenPrinTest, MonthLengthFollowsTheGregorianCalendar) {
    ASSERT_TRUE(charger());
    const struct {
        int annee, mois, jours;
    } cas[] = {{2001, 2, 28}, {2000, 2, 29}, {1900, 2, 28},
               {2100, 2, 28}, {2001, 4, 30}, {2001, 12, 31}};
    for (const auto& c : cas) {
        choisir(c.annee, c.mois);
        EXPECT_EQ(joursActifs(*fen), c.jours) << c.annee << "-" << c.mois;
    }
}

TEST_F(FenPrinTest, MissingDayLowersTheSelectionAndChangesNothingElse) {
    ASSERT_TRUE(charger());
    choisir(2001, 1);
    fen->JourClick(30);
    ASSERT_EQ(dateJour(), "Mercredi 31 janvier 2001");
    const QString phase = fen->ui.Forme3->caption();
    // Index 1 is February, which lacks the 31st: the date, its label and the phase caption stay on
    // 31 January, and moving to March (index 2) then shows the 30th.
    fen->ui.LDMois->setListIndex(1);
    EXPECT_EQ(fen->jourSel(), 30);
    EXPECT_EQ(dateJour(), "Mercredi 31 janvier 2001");
    EXPECT_EQ(fen->dateAff(), QDate(2001, 1, 31));
    EXPECT_EQ(fen->ui.Forme3->caption(), phase);
    fen->ui.LDMois->setListIndex(2);
    EXPECT_EQ(dateJour(), "Vendredi 30 mars 2001");
}

TEST_F(FenPrinTest, FirstYearListHandlingOfTheRunDoesNothing) {
    ASSERT_TRUE(charger());
    EXPECT_TRUE(fen->premierClic());
    fen->JourClick(0);
    // With the default list starting at 1700, index 300 is the year 2000.
    fen->ui.LDAnnee->setListIndex(2000 - 1700);
    EXPECT_EQ(dateJour(), "Mercredi 1 novembre 2000");
}
