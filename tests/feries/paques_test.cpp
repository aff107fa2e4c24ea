/*
 * Tests the holidays tool: `fPaques` gives Easter Sunday as a serial day, and `AffJour` writes a
 * dd/mm/yyyy date as a weekday, day and month. The window has one year field paired with a
 * reversed spinner. A change of the spinner rewrites the field with a leading blank and fills
 * `Label1` with five movable feasts, while `Label3` lists the fixed ones. Typed text follows the
 * same rounding, range and no-number rules as in the weekday tool, and tests put "inchangé" in the
 * label to show when nothing recomputed.
 */
#include "FenPaques.h"
#include "FeriesFixture.h"
#include "platform/com/ControlHost.h"
#include "tests/LogCapture.h"

#include <QDate>
#include <QScrollBar>

namespace {

using app::FenPaques;

// `platform::DATE` counts days from 30 December 1899, so adding its whole part to that day gives
// the calendar date. For example, 36996 is 15 April 2001.
QDate dateDe(platform::DATE d) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(d));
}

class PaquesTest : public OutilTest<FenPaques> {
protected:
    QString feries() const { return outil.ui.Label1->caption(); }
    QString annee() const { return outil.ui.TxtAnnee->Text(); }
    int valeur() const { return outil.ui.ChangeAn->Value(); }
    // The feasts of `an` as the window writes them.
    QString feriesDe(int an) {
        const QString avant = annee();
        outil.ui.ChangeAn->setValue(an);
        const QString texte = feries();
        outil.ui.ChangeAn->setValue(avant.toInt());
        return texte;
    }
};

// The cases include the earliest possible Easter, 22 March 1818, the latest, 25 April 2038, and
// the two ends of the year range, 1 and 9999.
TEST(Paques, EasterSundayOfKnownYears) {
    const struct {
        int an, mois, jour;
    } cas[] = {{2026, 4, 5}, {2001, 4, 15}, {2000, 4, 23}, {1818, 3, 22}, {2038, 4, 25}, {33, 4, 3},
               {1, 4, 1},    {9999, 3, 28}, {1582, 4, 18}, {1900, 4, 15}, {2019, 4, 21}};
    for (const auto& c : cas) {
        EXPECT_EQ(dateDe(FenPaques::fPaques(static_cast<qint16>(c.an))),
                  QDate(c.an, c.mois, c.jour))
            << c.an;
    }
    // A serial count like every other date: 15 April 2001 is day 36996.
    EXPECT_EQ(FenPaques::fPaques(2001), 36996.0);
}

// Covers every year the spinner allows. QDate counts on the proleptic Gregorian calendar, so the
// Sunday and date-range checks hold in those terms. ASSERT stops at the first bad year instead of
// reporting thousands.
TEST(Paques, EveryYearGivesASundayBetween22MarchAnd25April) {
    for (int an = 1; an <= 9999; ++an) {
        const QDate p = dateDe(FenPaques::fPaques(static_cast<qint16>(an)));
        ASSERT_EQ(p.year(), an);
        ASSERT_EQ(p.dayOfWeek(), Qt::Sunday) << an;
        ASSERT_GE(p, QDate(an, 3, 22)) << an;
        ASSERT_LE(p, QDate(an, 4, 25)) << an;
    }
}

// The result is the lower-case weekday, the day and the month, followed by a blank. An impossible
// date, or a text that is no date, raises `platform::VbError`.
TEST(Paques, LongDateWithoutItsYear) {
    EXPECT_EQ(FenPaques::AffJour("05/04/2026"), "dimanche 5 avril ");
    EXPECT_EQ(FenPaques::AffJour("25/05/2026"), "lundi 25 mai ");
    EXPECT_EQ(FenPaques::AffJour("03/04/0033"), "dimanche 3 avril ");
    EXPECT_EQ(FenPaques::AffJour("31/12/9999"), "vendredi 31 décembre ");
    EXPECT_THROW(FenPaques::AffJour("31/02/2001"), platform::VbError);
    EXPECT_THROW(FenPaques::AffJour("Pâques"), platform::VbError);
}

// The feasts count from Easter: its Monday is one day after, Ascension 39, Pentecost 49 and
// Pentecost Monday 50. So Easter on 5 April 2026 gives 14 May, 24 May and 25 May. Lines are joined
// by newlines, with none after the last. The reminder of fixed holidays is the same every year.
TEST_F(PaquesTest, LoadShowsTheCurrentYearAndTheFixedList) {
    platform::setClockForTesting(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    outil.Show();
    EXPECT_EQ(annee(), " 2026");
    EXPECT_EQ(valeur(), 2026);
    EXPECT_EQ(feries(), "Pâques : dimanche 5 avril \n"
                        "Lundi de Pâques : lundi 6 avril \n"
                        "Ascension : jeudi 14 mai \n"
                        "Pentecôte : dimanche 24 mai \n"
                        "Lundi de Pentecôte : lundi 25 mai ");
    EXPECT_EQ(outil.ui.Label3->caption(),
              "Et pour mémoire : \n1er Janvier\n1er Mai\n8 Mai\n14 Juillet\n15 Août\n"
              "1er Novembre\n11 Novembre\n25 Décembre");
    EXPECT_EQ(outil.Width(), 4860);
    EXPECT_EQ(outil.Height(), 6390);
    EXPECT_EQ(outil.caption(), "Tavelo - Jours fériés");
}

TEST_F(PaquesTest, TheYearStoredInTheLayoutIsFilledToo) {
    // The clock's year is the layout's own 2001: the spinner does not move.
    outil.Show();
    EXPECT_EQ(annee(), " 2001");
    EXPECT_EQ(feries(), "Pâques : dimanche 15 avril \n"
                        "Lundi de Pâques : lundi 16 avril \n"
                        "Ascension : jeudi 24 mai \n"
                        "Pentecôte : dimanche 3 juin \n"
                        "Lundi de Pentecôte : lundi 4 juin ");
}

// Each year goes through `feriesDe`. Pentecost Monday falls in May or June depending on how late
// Easter is: 23 April 2000 plus 50 days is 12 June.
TEST_F(PaquesTest, FeastsAcrossMonthEndsAndAtTheEnds) {
    outil.Show();
    const struct {
        int an;
        const char* premiere;
        const char* derniere;
    } cas[] = {
        {2000, "Pâques : dimanche 23 avril ", "Lundi de Pentecôte : lundi 12 juin "},
        {1818, "Pâques : dimanche 22 mars ", "Lundi de Pentecôte : lundi 11 mai "},
        {2038, "Pâques : dimanche 25 avril ", "Lundi de Pentecôte : lundi 14 juin "},
        {1, "Pâques : dimanche 1 avril ", "Lundi de Pentecôte : lundi 21 mai "},
        {33, "Pâques : dimanche 3 avril ", "Lundi de Pentecôte : lundi 23 mai "},
        {9999, "Pâques : dimanche 28 mars ", "Lundi de Pentecôte : lundi 17 mai "},
        {1582, "Pâques : dimanche 18 avril ", "Lundi de Pentecôte : lundi 7 juin "},
    };
    for (const auto& c : cas) {
        const QStringList lignes = feriesDe(c.an).split('\n');
        ASSERT_EQ(lignes.size(), 5) << c.an;
        EXPECT_EQ(lignes.first(), QString::fromUtf8(c.premiere)) << c.an;
        EXPECT_EQ(lignes.last(), QString::fromUtf8(c.derniere)) << c.an;
    }
}

// The range is 1 to 9999, and fractions round first: 0,4 gives 0 and then 1, while 9999,6 gives
// 10000 and then 9999. Each case starts from 2001, so the spinner moves and rewrites the field
// with its blank.
TEST_F(PaquesTest, YearsOutsideTheRangeAreBroughtToItsEnds) {
    outil.Show();
    const struct {
        const char* tape;
        const char* texte;
        int an;
    } cas[] = {{"0", " 1", 1},   {"-12", " 1", 1},         {"-1900", " 1", 1},
               {"0,4", " 1", 1}, {"12345", " 9999", 9999}, {"9999,6", " 9999", 9999}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        outil.ui.ChangeAn->setValue(2001);
        taper(outil.ui.TxtAnnee, c.tape);
        EXPECT_EQ(annee(), c.texte);
        EXPECT_EQ(valeur(), c.an);
        EXPECT_TRUE(feries().startsWith(c.an == 1 ? "Pâques : dimanche 1 avril "
                                                  : "Pâques : dimanche 28 mars "));
    }
    // Already at the end: the bound is written without a blank and stays so.
    taper(outil.ui.TxtAnnee, "99999");
    EXPECT_EQ(annee(), "9999");
    outil.ui.ChangeAn->setValue(1);
    taper(outil.ui.TxtAnnee, "-3");
    EXPECT_EQ(annee(), "1");
    EXPECT_EQ(valeur(), 1);
}

// Letters, an empty text, digits split by a blank and 1e999 are no number. 2001 and 2001,4 round
// to 2001, where the spinner already is. In every case no change is raised and the label keeps its
// marker.
TEST_F(PaquesTest, TextsThatChangeNothingButTheField) {
    outil.Show();
    auto* label = outil.ui.Label1;
    const struct {
        const char* tape;
        int an; // the spinner's year, unchanged
    } cas[] = {{"abc", 2001},  {"", 2001},       {"20 01", 2001},
               {"2001", 2001}, {"2001,4", 2001}, {"1e999", 2001}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        label->setCaption("inchangé");
        taper(outil.ui.TxtAnnee, c.tape);
        EXPECT_EQ(annee(), c.tape);
        EXPECT_EQ(valeur(), c.an);
        EXPECT_EQ(label->caption(), "inchangé");
    }
}

// A field holding no number is left as it is, by design: a debug line says so, no warning.
TEST_F(PaquesTest, AFieldHoldingNoNumberIsLoggedAtDebugLevel) {
    outil.Show();
    // The capture turns on debug output for the tavelo categories. Exactly one debug line, naming
    // the field, must come from tavelo.tools, and no warning.
    const LogCapture journal(QStringLiteral("tavelo.*.debug=true"));
    taper(outil.ui.TxtAnnee, "abc");
    const auto lignes = journal.of(QtDebugMsg, "tavelo.tools");
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_TRUE(lignes[0].contains("TxtAnnee")) << lignes[0].toStdString();
    EXPECT_TRUE(journal.of(QtWarningMsg, "tavelo.tools").empty());
}

// Blanks around the text are allowed. " 2001,4 " rounds to 2001, the spinner moves from 2026, and
// the field is rewritten as " 2001".
TEST_F(PaquesTest, AFractionOfAnotherYearMovesTheSpinner) {
    outil.Show();
    outil.ui.ChangeAn->setValue(2026);
    taper(outil.ui.TxtAnnee, " 2001,4 ");
    EXPECT_EQ(annee(), " 2001");
    EXPECT_EQ(valeur(), 2001);
    EXPECT_TRUE(feries().startsWith("Pâques : dimanche 15 avril "));
    // A half goes to the even neighbour.
    taper(outil.ui.TxtAnnee, "2000,5");
    EXPECT_EQ(annee(), " 2000");
    taper(outil.ui.TxtAnnee, "2001,5");
    EXPECT_EQ(annee(), " 2002");
}

// The spinner runs reversed, as in the weekday tool. Up adds a year, 2001 to 2002, whose Easter is
// 31 March, and two presses down give 2000. Up at 9999 and down at 1 change nothing and leave the
// label's marker.
TEST_F(PaquesTest, SpinnerArrowsCountYearsAndStopAtTheEnds) {
    outil.Show();
    auto* c = outil.ui.ChangeAn;
    c->triggerAction(QAbstractSlider::SliderSingleStepSub); // up arrow
    EXPECT_EQ(annee(), " 2002");
    EXPECT_TRUE(feries().startsWith("Pâques : dimanche 31 mars "));
    c->triggerAction(QAbstractSlider::SliderSingleStepAdd); // down arrow
    c->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(annee(), " 2000");

    auto* label = outil.ui.Label1;
    c->setValue(9999);
    label->setCaption("inchangé");
    c->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(valeur(), 9999);
    c->setValue(1);
    label->setCaption("inchangé");
    c->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(valeur(), 1);
    EXPECT_EQ(annee(), " 1");
    EXPECT_EQ(label->caption(), "inchangé");
}

// Show after a close loads the window again on the fixed clock's year, 2001, not on the 1818 typed
// before.
TEST_F(PaquesTest, CloseMarksTheToolClosedAndReopeningStartsOnTheCurrentYear) {
    outil.Show();
    taper(outil.ui.TxtAnnee, "1818");
    outil.setFerme(false);
    emit outil.ui.CmdFermer->Click(-1);
    EXPECT_TRUE(outil.ferme());
    EXPECT_FALSE(outil.isLoaded());
    outil.Show();
    EXPECT_EQ(annee(), " 2001");
    EXPECT_TRUE(feries().startsWith("Pâques : dimanche 15 avril "));
    // Closed by the window system: closed for the toolbox as well.
    outil.setFerme(false);
    outil.window()->close();
    EXPECT_TRUE(outil.ferme());
    EXPECT_FALSE(outil.isLoaded());
}

// The tool is centred on the main window: 2670 is half of the main window's 5340 height, 3195 half
// of the tool's 6390 height and 2430 half of its 4860 width.
TEST_F(PaquesTest, ColoursAndPlacementOverTheMainWindow) {
    auto& prin = forms::instance<app::FenPrin>();
    prin.Move(1500, 3000);
    numeroterCouleurs();
    outil.Show();
    ASSERT_EQ(prin.Height(), 5340);
    EXPECT_EQ(outil.Top(), 3000 + 2670 - 3195);
    EXPECT_EQ(outil.Left(), 1500 + 2520 - 2430);

    verifierChrome();
    // The background reads its gradient through generic properties and takes colours 1 and 2, like
    // the chrome.
    auto* fond = outil.ui.FondPaques;
    EXPECT_EQ(fond->get("GradientColorStart").toInt(), 1);
    EXPECT_EQ(fond->get("GradientColorEnd").toInt(), 2);
    EXPECT_EQ(outil.ui.TxtAnnee->palette().color(QPalette::Text), QColor(5, 0, 0));
    EXPECT_EQ(outil.ui.TxtAnnee->palette().color(QPalette::Base), QColor(7, 0, 0));
    EXPECT_EQ(outil.ui.Label3->palette().color(QPalette::WindowText), QColor(5, 0, 0));
}

} // namespace
