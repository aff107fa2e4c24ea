/*
 * Tests the weekday tool, first `jourDeLaSemaine` on its own and then its window on the
 * `OutilTest` fixture. The day and the year each pair a typed field with a spinner, and the month
 * is a list. Typing a number moves its spinner to the nearest whole value inside the range, and
 * the spinner's change rewrites the field with a leading blank and recomputes the weekday label.
 * Tests put "inchangé" in that label beforehand, so an unchanged label proves no recompute
 * happened. Loading on the clock's date, placement over the main window, colours and closing are
 * covered too.
 */
#include "FenJourPlus.h"
#include "FeriesFixture.h"

#include <QScrollBar>

namespace {

using app::FenJourPlus;

// Each case gives a day, a month, a year and the expected name with its surrounding blanks. 4
// October 1582 is a Thursday and 15 October the Friday after it, while 10 and 14 October fall six
// and ten days after the 4th, as if the days skipped by the Gregorian change were still counted. A
// day past its month's end rolls over: 31 February 2001 is 3 March 2001, a Saturday, and 29
// February 1900 is 1 March 1900, a Thursday. Year 0 and negative years down to -1900 are taken.
TEST(JourPlus, WeekdayOfDatesAcrossTheCalendars) {
    const struct {
        double jour;
        int mois;
        double an;
        const char* attendu;
    } cas[] = {
        {15, 10, 1582, " Vendredi "}, {4, 10, 1582, " Jeudi "},   {14, 10, 1582, " Dimanche "},
        {10, 10, 1582, " Mercredi "}, {1, 1, 2000, " Samedi "},   {14, 7, 1789, " Mardi "},
        {15, 12, 2026, " Mardi "},    {31, 2, 2001, " Samedi "},  {31, 2, 2000, " Jeudi "},
        {31, 4, 2026, " Vendredi "},  {1, 5, 2026, " Vendredi "}, {29, 2, 1900, " Jeudi "},
        {29, 2, 1500, " Samedi "},    {1, 1, 1, " Samedi "},      {1, 1, 0, " Jeudi "},
        {31, 12, -1, " Mercredi "},   {1, 1, -1900, " Mardi "},   {31, 12, 9999, " Vendredi "},
        {18, 11, 2001, " Dimanche "}, {1, 3, 2000, " Mercredi "}, {28, 2, 1583, " Lundi "},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(app::jourDeLaSemaine(c.jour, c.mois, c.an), QString::fromUtf8(c.attendu))
            << c.jour << "/" << c.mois << "/" << c.an;
    }
    // No month: December of the year before.
    EXPECT_EQ(app::jourDeLaSemaine(31, 0, 2001), app::jourDeLaSemaine(31, 12, 2000));
    // A day or a year with a fraction has no weekday.
    EXPECT_EQ(app::jourDeLaSemaine(15.5, 3, 2001), "");
    // Only whole numbers count: a year of 2026.3 gives the empty string rather than a rounded
    // year.
    EXPECT_EQ(app::jourDeLaSemaine(10, 5, 2026.3), "");
    EXPECT_EQ(app::jourDeLaSemaine(1, 1, -1899.5), "");
}

// Drives the window through its fields: `date()` types the day, picks month m as list index m - 1,
// then types the year. Each of those three steps recomputes on its own.
class JourPlusTest : public OutilTest<FenJourPlus> {
protected:
    QString resultat() const { return outil.ui.JourSemaine->Text(); }
    forms::ComboList* mois() const { return outil.ui.AffMois; }
    void date(const char* jour, int m, const char* an) {
        taper(outil.ui.AffJour, jour);
        mois()->setListIndex(m - 1);
        taper(outil.ui.AffAn, an);
    }
};

// The clock is set before Show, so the fields, the spinners and the weekday all come from 15
// December 2026. The month list holds twelve names, each led by a blank, and index 11 is December.
TEST_F(JourPlusTest, LoadStartsOnToday) {
    platform::setClockForTesting(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    outil.Show();
    EXPECT_EQ(outil.ui.AffJour->Text(), " 15");
    EXPECT_EQ(outil.ui.ChangeJour->Value(), 15);
    EXPECT_EQ(mois()->ListIndex(), 11);
    EXPECT_EQ(mois()->ListCount(), 12);
    EXPECT_EQ(mois()->List(0), " Janvier");
    EXPECT_EQ(mois()->List(7), " Août");
    EXPECT_EQ(outil.ui.AffAn->Text(), " 2026");
    EXPECT_EQ(outil.ui.ChangeAn->Value(), 2026);
    EXPECT_EQ(resultat(), " Mardi ");
    // Size and caption are the layout's; sizes here and below are in twips.
    EXPECT_EQ(outil.Width(), 5955);
    EXPECT_EQ(outil.Height(), 1680);
    EXPECT_EQ(outil.caption(), "Tavelo - Jour de la semaine depuis -1900");
}

TEST_F(JourPlusTest, StoredSpinnerValuesStillGiveTodayWithItsBlank) {
    // The 31st and the layout's own 1999: only the year spinner moves.
    platform::setClockForTesting(QDateTime(QDate(1999, 3, 31), QTime(9, 0)));
    outil.Show();
    // On the layout's own values the texts come without the leading blank that a spinner's change
    // writes, yet the weekday below is still shown, so loading computes it either way.
    EXPECT_EQ(outil.ui.AffJour->Text(), "31");
    EXPECT_EQ(outil.ui.AffAn->Text(), "1999");
    EXPECT_EQ(resultat(), " Mercredi ");
}

// Each single change recomputes the weekday: a day typed, a month picked, a year typed or a
// spinner arrow. The spinners run reversed: SliderSingleStepSub, the up arrow, adds one, and
// SliderSingleStepAdd, the down arrow, takes one away.
TEST_F(JourPlusTest, EveryChangeRecomputes) {
    outil.Show();
    date("15", 10, "1582");
    EXPECT_EQ(resultat(), " Vendredi ");
    taper(outil.ui.AffJour, "14");
    EXPECT_EQ(resultat(), " Dimanche ");
    mois()->setListIndex(6);
    taper(outil.ui.AffAn, "1789");
    EXPECT_EQ(resultat(), " Mardi ");
    EXPECT_EQ(outil.ui.AffAn->Text(), " 1789");
    outil.ui.ChangeAn->triggerAction(QAbstractSlider::SliderSingleStepSub); // up: 1790
    EXPECT_EQ(outil.ui.AffAn->Text(), " 1790");
    EXPECT_EQ(resultat(), " Mercredi ");
    outil.ui.ChangeJour->triggerAction(QAbstractSlider::SliderSingleStepAdd); // down: 13
    EXPECT_EQ(outil.ui.AffJour->Text(), " 13");
    EXPECT_EQ(resultat(), " Mardi ");
    // A negative year keeps its sign.
    date("1", 1, "-1900");
    EXPECT_EQ(outil.ui.AffAn->Text(), " -1900");
    EXPECT_EQ(resultat(), " Mardi ");
}

// The day runs from 1 to 31 and the year from -1900 to 9999. A typed value outside its range goes
// to the nearer end, which moves the spinner and so rewrites the field as the bound with its
// blank. Each case starts again from 10 June 2000 so that the spinner really moves.
TEST_F(JourPlusTest, ValuesOutsideTheRangesAreBroughtToTheirEnds) {
    outil.Show();
    const struct {
        const char* champ;
        const char* curseur;
        const char* tape;
        const char* texte;
        int valeur;
    } cas[] = {
        {"AffJour", "ChangeJour", "0", " 1", 1},
        {"AffJour", "ChangeJour", "-4", " 1", 1},
        {"AffJour", "ChangeJour", "-1900", " 1", 1},
        {"AffJour", "ChangeJour", "32", " 31", 31},
        {"AffAn", "ChangeAn", "-2000", " -1900", -1900},
        {"AffAn", "ChangeAn", "10000", " 9999", 9999},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        date("10", 6, "2000");
        taper(c.champ, c.tape);
        EXPECT_EQ(champ(c.champ)->Text(), c.texte);
        EXPECT_EQ(curseur(c.curseur)->Value(), c.valeur);
    }
    EXPECT_EQ(resultat(), " Jeudi "); // 10 June 9999
    // Already at the end: the bound stays without its blank.
    taper(outil.ui.AffAn, "12000");
    EXPECT_EQ(outil.ui.AffAn->Text(), "9999");
}

// Fractions are typed with a comma and rounded half to even: 15,5 gives 16, 2025,5 gives 2026 and
// 2026,3 gives 2026. In the first pass the rounded text is typed first, so the spinner is already
// there and the fraction stays in the field. In the second pass the spinner starts elsewhere and
// moves. The date stays 16 May 2026 throughout, a Saturday.
TEST_F(JourPlusTest, ADayOrAYearWithAFraction) {
    outil.Show();
    const struct {
        const char* champ;
        const char* curseur;
        const char* ailleurs; // a value that puts the spinner elsewhere
        const char* tape;
        const char* texte; // once the spinner has moved
        int valeur;
    } cas[] = {
        {"AffJour", "ChangeJour", "10", "15,5", " 16", 16},
        {"AffAn", "ChangeAn", "2025", "2026,3", " 2026", 2026},
        {"AffAn", "ChangeAn", "2025", "2025,5", " 2026", 2026}, // a half to the even neighbour
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        // The spinner already on the nearest whole number: the result stays.
        date("16", 5, "2026"); // Saturday
        taper(c.champ, c.texte);
        outil.ui.JourSemaine->setText("inchangé");
        taper(c.champ, c.tape);
        EXPECT_EQ(champ(c.champ)->Text(), c.tape);
        EXPECT_EQ(curseur(c.curseur)->Value(), c.valeur);
        EXPECT_EQ(resultat(), "inchangé");
        // Elsewhere: the spinner moves, the field is rewritten and its date's weekday is shown.
        taper(c.champ, c.ailleurs);
        taper(c.champ, c.tape);
        EXPECT_EQ(curseur(c.curseur)->Value(), c.valeur);
        EXPECT_EQ(champ(c.champ)->Text(), c.texte);
        EXPECT_EQ(resultat(), " Samedi ");
    }
}

// Four texts are no number: letters, an empty field, digits split by a blank, and 1e999, too large
// to hold. The field keeps the text, and neither spinner nor the weekday moves.
TEST_F(JourPlusTest, TextsThatAreNoNumberChangeNothingElse) {
    outil.Show();
    date("18", 11, "2001");
    for (const char* nom : {"AffJour", "AffAn"}) {
        for (const char* tape : {"abc", "", "1 8", "1e999"}) {
            SCOPED_TRACE(std::string(nom) + " " + tape);
            date("18", 11, "2001");
            outil.ui.JourSemaine->setText("inchangé");
            taper(nom, tape);
            EXPECT_EQ(champ(nom)->Text(), tape);
            EXPECT_EQ(outil.ui.ChangeJour->Value(), 18);
            EXPECT_EQ(outil.ui.ChangeAn->Value(), 2001);
            EXPECT_EQ(resultat(), "inchangé");
            // While one field is no number, neither the other field nor the month recompute.
            const bool jour = std::string(nom) == "AffJour";
            taper(jour ? outil.ui.AffAn : outil.ui.AffJour, "20");
            mois()->setListIndex(0);
            EXPECT_EQ(resultat(), "inchangé");
            // Mended to the spinner's own value: the spinner stays, the weekday comes back.
            taper(nom, jour ? "18" : "2001");
            // By now the month is January and the other field reads 20, so the weekday is that of
            // 18 January 20 or of 20 January 2001.
            EXPECT_EQ(resultat(),
                      jour ? app::jourDeLaSemaine(18, 1, 20) : app::jourDeLaSemaine(20, 1, 2001));
        }
    }
}

// Each spinner is set on one of its ends, then the arrow pointing past that end is pressed. The
// value stays, no change is raised, and the label keeps its marker.
TEST_F(JourPlusTest, SpinnersStopAtTheirEnds) {
    outil.Show();
    const struct {
        const char* curseur;
        int valeur;
        QAbstractSlider::SliderAction fleche;
    } cas[] = {
        {"ChangeJour", 31, QAbstractSlider::SliderSingleStepSub},
        {"ChangeJour", 1, QAbstractSlider::SliderSingleStepAdd},
        {"ChangeAn", 9999, QAbstractSlider::SliderSingleStepSub},
        {"ChangeAn", -1900, QAbstractSlider::SliderSingleStepAdd},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.curseur);
        curseur(c.curseur)->setValue(c.valeur);
        outil.ui.JourSemaine->setText("inchangé");
        curseur(c.curseur)->triggerAction(c.fleche);
        EXPECT_EQ(curseur(c.curseur)->Value(), c.valeur);
        EXPECT_EQ(resultat(), "inchangé");
    }
}

// `numeroterCouleurs` numbers the interface colours 1 to 7, so each checked colour can be told by
// its number. The tool is centred on the main window. Its top is 3000 plus 2670, half the main
// window's height, less 840, half the tool's 1680. Its left is offset by 2977.5, half of 5955,
// which whole pixels cannot hit, hence the tolerance of 15 twips.
TEST_F(JourPlusTest, ColoursAndPlacementOverTheMainWindow) {
    forms::instance<app::FenPrin>().Move(1500, 3000);
    numeroterCouleurs();
    outil.Show();
    EXPECT_EQ(outil.Top(), 3000 + 2670 - 840);
    EXPECT_NEAR(outil.Left(), 1500 + 2520 - 2977.5, 15); // to the pixel
    verifierChrome();
    for (QWidget* w :
         {static_cast<QWidget*>(outil.ui.JourSemaine), static_cast<QWidget*>(mois()),
          static_cast<QWidget*>(outil.ui.AffJour), static_cast<QWidget*>(outil.ui.AffAn)}) {
        // Text fields and the month list take colour 5 for their text and colour 7 for their
        // background.
        EXPECT_EQ(w->palette().color(QPalette::Text), QColor(5, 0, 0))
            << w->objectName().toStdString();
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(7, 0, 0))
            << w->objectName().toStdString();
    }
}

// `setFerme(false)` clears the flag first, so only the close can set it again. A close by the
// button or by the window system both sets `ferme()` and unloads the tool. The next Show loads it
// afresh on the clock's new date, 1 January 2000.
TEST_F(JourPlusTest, CloseMarksTheToolClosedAndReopeningShowsToday) {
    outil.Show();
    date("14", 7, "1789");
    outil.setFerme(false);
    emit outil.ui.CmdFermer->Click(-1);
    EXPECT_TRUE(outil.ferme());
    EXPECT_FALSE(outil.isLoaded());
    platform::setClockForTesting(QDateTime(QDate(2000, 1, 1), QTime(9, 0)));
    outil.Show();
    EXPECT_EQ(outil.ui.AffJour->Text(), " 1");
    EXPECT_EQ(mois()->ListIndex(), 0);
    EXPECT_EQ(outil.ui.AffAn->Text(), " 2000");
    EXPECT_EQ(resultat(), " Samedi ");
    outil.setFerme(false);
    outil.window()->close();
    EXPECT_TRUE(outil.ferme());
    EXPECT_FALSE(outil.isLoaded());
}

} // namespace
