/*
 * Tests app::joursCalendrier, which places each day of a month in a Monday-first weekday column (1
 * to 7) and a week row (0 to 5) and marks today. It also tests the calendar window: its month
 * list, its year field tied to a spinner, the grid it draws, its clock timer and today's red mark.
 * The grid checks read the drawn image back: a column and row map to the inside of a cell, and the
 * cell counts as filled if any pixel there is black or red. Cell sets are keyed as column * 10 +
 * row. The tests expect the window to open at 12:00:00 on 18 November 2001 and move the clock with
 * setClockForTesting.
 */
#include "CalendriersFixture.h"
#include "tools/FenCalendrier.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>

using app::CaseJour;
using app::FenCalendrier;
using platform::DateSerial;

namespace {

// A month's year, month number and day count, with a few expected cells written as {day, column,
// row, today}.
struct Mois {
    int annee, mois, jours;
    QList<CaseJour> cases; // a few days checked by place
};

// 1 March 2026 is a Sunday, so column 7, row 0, and Monday the 2nd starts row 1. 2000 is a leap
// year because it divides by 400, while 1900 and 2100 are not.
TEST(JoursCalendrier, DaysFallInMondayFirstColumnsAndWeekRows) {
    const QList<Mois> table = {
        {2026, 3, 31, {{1, 7, 0, false}, {2, 1, 1, false}, {31, 2, 5, false}}},
        {2027, 2, 28, {{1, 1, 0, false}, {28, 7, 3, false}}},
        {2026, 6, 30, {{29, 1, 4, false}, {30, 2, 4, false}}},
        {2024, 2, 29, {}},
        {2000, 2, 29, {}},
        {2100, 2, 28, {}},
        {1900, 2, 28, {}},
        {26, 3, 31, {{1, 7, 0, false}, {31, 2, 5, false}}}, // a two-digit year is 2026
        {9999, 12, 31, {{31, 5, 4, false}}},
        // The first month of the date range: its day before the 1st lies outside it.
        {100, 1, 31, {{1, 5, 0, false}, {31, 7, 4, false}}},
    };
    for (const Mois& m : table) {
        SCOPED_TRACE(testing::Message() << m.annee << "-" << m.mois);
        // Today is given as 0, which matches no day in any of these months, so nothing is marked.
        const QList<CaseJour> jours = app::joursCalendrier(m.annee, m.mois, 0);
        ASSERT_EQ(jours.size(), m.jours);
        for (const CaseJour& c : m.cases) {
            // The list is in day order, so day d sits at index d - 1.
            EXPECT_EQ(jours[c.jour - 1], c);
        }
    }
}

TEST(JoursCalendrier, OnlyTodayIsMarkedAndNegativeYearsBuildNoDate) {
    // The fractional part is a time within the day; marking ignores it.
    const platform::DATE aujourdhui = DateSerial(2001, 11, 18) + 0.75;
    QList<int> marques;
    for (const CaseJour& c : app::joursCalendrier(2001, 11, aujourdhui)) {
        if (c.aujourdhui) {
            marques.append(c.jour);
        }
    }
    EXPECT_EQ(marques, QList<int>{18});
    // The same day and month one year later is not marked, so the year is compared too.
    for (const CaseJour& c : app::joursCalendrier(2002, 11, aujourdhui)) {
        EXPECT_FALSE(c.aujourdhui);
    }
    // A negative year cannot build a date and throws rather than returning an empty list.
    EXPECT_THROW(app::joursCalendrier(-1, 5, aujourdhui), platform::VbError);
}

class FenCalendrierTest : public OutilTest<FenCalendrier> {
protected:
    // The inside of day cell (column 1-7, day row 0-5), clear of lines and margins.
    QRect cellule(int colonne, int rangee) const {
        // The image divides into a 7 x 7 grid of units: the top unit row holds the headers and the
        // six day rows follow it.
        const QImage& img = outil->ui.AffCalendrier->image();
        const double ux = img.width() / 7.0, uy = img.height() / 7.0;
        // Keeps the middle 80 % of the unit; in a 700 x 700 image, column 1, row 0 is (10, 110) to
        // (90, 190).
        return QRect(QPoint(int((colonne - 0.9) * ux), int((rangee + 1.1) * uy)),
                     QPoint(int((colonne - 0.1) * ux), int((rangee + 1.9) * uy)));
    }
    bool encre(int colonne, int rangee) const {
        return trouve(outil->ui.AffCalendrier->image(), cellule(colonne, rangee),
                      [](QRgb c) { return noir(c) || rouge(c); });
    }
    bool enRouge(int colonne, int rangee) const {
        return trouve(outil->ui.AffCalendrier->image(), cellule(colonne, rangee), rouge);
    }
    // Every cell of the grid holds a number exactly where the month has a day.
    void verifieGrille(int annee, int mois) const {
        QSet<int> pleines;
        for (const CaseJour& c : app::joursCalendrier(annee, mois, 0)) {
            // Unique per cell because the row never exceeds 5.
            pleines.insert(c.colonne * 10 + c.rangee);
        }
        for (int colonne = 1; colonne <= 7; ++colonne) {
            for (int rangee = 0; rangee <= 5; ++rangee) {
                // Checks all 42 cells, so both a missing number and a stray number fail.
                EXPECT_EQ(encre(colonne, rangee), pleines.contains(colonne * 10 + rangee))
                    << annee << "-" << mois << " column " << colonne << " row " << rangee;
            }
        }
    }
    // The cells holding a red number, and the place of a day in its own month, as column * 10 +
    // row.
    QSet<int> rouges() const {
        QSet<int> r;
        for (int colonne = 1; colonne <= 7; ++colonne) {
            for (int rangee = 0; rangee <= 5; ++rangee) {
                if (enRouge(colonne, rangee)) {
                    r.insert(colonne * 10 + rangee);
                }
            }
        }
        return r;
    }
    static QSet<int> caseDu(platform::DATE jour) {
        // Looks up the day's own month with no today mark and takes its cell.
        const CaseJour c = app::joursCalendrier(platform::Year(jour), platform::Month(jour),
                                                0)[platform::Day(jour) - 1];
        return {c.colonne * 10 + c.rangee};
    }
    void videGrille() const {
        for (int colonne = 1; colonne <= 7; ++colonne) {
            for (int rangee = 0; rangee <= 5; ++rangee) {
                EXPECT_FALSE(encre(colonne, rangee)) << colonne << "," << rangee;
            }
        }
    }
};

TEST_F(FenCalendrierTest, OpensOnTodaysMonthWithTodayInRedAndTheClockTicking) {
    // The window's size in its own units as returned by Width and Height.
    EXPECT_EQ(outil->Width(), 6600);
    EXPECT_EQ(outil->Height(), 4485);
    EXPECT_EQ(outil->ui.AffMois->ListCount(), 12);
    // Month entries begin with a space, and index i is month i + 1, so 10 is November.
    EXPECT_EQ(outil->ui.AffMois->List(7), QStringLiteral(" Août"));
    EXPECT_EQ(outil->ui.AffMois->ListIndex(), 10);
    EXPECT_EQ(outil->ui.AffAn->Text(), QStringLiteral(" 2001"));
    EXPECT_EQ(outil->ui.ChangeAn->Value(), 2001);
    verifieGrille(2001, 11);
    // Sunday 18 November 2001, third week.
    for (int colonne = 1; colonne <= 7; ++colonne) {
        for (int rangee = 0; rangee <= 5; ++rangee) {
            // 1 November 2001 is a Thursday, so Sunday the 18th falls in column 7 of row 2.
            EXPECT_EQ(enRouge(colonne, rangee), colonne == 7 && rangee == 2);
        }
    }

    // The clock shows the time from the start, not "00:00:00" until its first tick.
    EXPECT_EQ(outil->ui.AffHeure->caption(), QStringLiteral("12:00:00"));
    EXPECT_EQ(outil->ui.Timer1->interval(), 1000);
    EXPECT_TRUE(outil->ui.Timer1->isEnabled());
    platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(12, 0, 1)));
    // The tick is emitted by hand instead of waiting a second.
    emit outil->ui.Timer1->Timer_();
    EXPECT_EQ(outil->ui.AffHeure->caption(), QStringLiteral("12:00:01"));

    outil->ui.AffMois->setListIndex(9);
    verifieGrille(2001, 10);
    EXPECT_FALSE(enRouge(3, 2)); // 18 October
}

TEST_F(FenCalendrierTest, YearFieldIsKeptWithinRangeAndInStepWithTheSpinner) {
    struct Cas {
        QString saisie, texte;
        int spinner, annee; // annee 0: no day numbers
    };
    // A two-digit year, including 0, shows as that year plus 2000 while the field keeps the typed
    // digits. Years are clamped to -1900 to 9999, " 1999,5 " rounds to 2000, and negative years
    // draw no numbers.
    const QList<Cas> table = {
        {"26", " 26", 26, 2026}, {"12345", " 9999", 9999, 9999},    {"-2500", " -1900", -1900, 0},
        {"-5", " -5", -5, 0},    {" 1999,5 ", " 2000", 2000, 2000}, {"0", " 0", 0, 2000},
    };
    // Index 2 is March.
    outil->ui.AffMois->setListIndex(2);
    for (const Cas& c : table) {
        SCOPED_TRACE(c.saisie.toStdString());
        outil->ui.AffAn->setText(c.saisie);
        EXPECT_EQ(outil->ui.AffAn->Text(), c.texte);
        EXPECT_EQ(outil->ui.ChangeAn->Value(), c.spinner);
        if (c.annee) {
            verifieGrille(c.annee, 3);
        } else {
            videGrille();
        }
    }
}

TEST_F(FenCalendrierTest, JanuaryOfTheFirstYearOfTheDateRangeShowsItsDays) {
    outil->ui.AffMois->setListIndex(0);
    outil->ui.AffAn->setText(QStringLiteral("100"));
    verifieGrille(100, 1);
    // The year before it still builds no date.
    outil->ui.AffAn->setText(QStringLiteral("-1"));
    videGrille();
}

TEST_F(FenCalendrierTest, TextThatIsNoNumberChangesNothingButTheField) {
    outil->ui.AffAn->setText(QStringLiteral("2026"));
    // Copied because image() returns the live image, which a redraw would change.
    const QImage avant = outil->ui.AffCalendrier->image().copy();
    for (const QString& saisie : {QStringLiteral("abc"), QString(), QStringLiteral("20 26")}) {
        outil->ui.AffAn->setText(saisie);
        EXPECT_EQ(outil->ui.AffAn->Text(), saisie);
        EXPECT_EQ(outil->ui.ChangeAn->Value(), 2026);
        // Byte-for-byte equal: text that is no number triggers no redraw.
        EXPECT_EQ(outil->ui.AffCalendrier->image(), avant);
    }
    // A month chosen meanwhile leaves the empty grid.
    outil->ui.AffMois->setListIndex(0);
    // A month chosen while the year field holds no number empties the grid.
    videGrille();
}

TEST_F(FenCalendrierTest, SpinnerArrowsCountUpwardAndStopAtTheirEnds) {
    forms::ScrollBar* an = outil->ui.ChangeAn;
    // Sub raises the year, which is why it counts as the up arrow.
    an->triggerAction(QAbstractSlider::SliderSingleStepSub); // up arrow
    EXPECT_EQ(an->Value(), 2002);
    EXPECT_EQ(outil->ui.AffAn->Text(), QStringLiteral(" 2002"));
    verifieGrille(2002, 11);
    an->triggerAction(QAbstractSlider::SliderSingleStepAdd); // down arrow
    EXPECT_EQ(an->Value(), 2001);

    outil->ui.AffAn->setText(QStringLiteral("9999"));
    an->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // At 9999 the arrow changes neither the value nor the field.
    EXPECT_EQ(an->Value(), 9999);
    EXPECT_EQ(outil->ui.AffAn->Text(), QStringLiteral(" 9999"));
    outil->ui.AffAn->setText(QStringLiteral("-1900"));
    an->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(an->Value(), -1900);
    EXPECT_EQ(outil->ui.AffAn->Text(), QStringLiteral(" -1900"));
}

TEST_F(FenCalendrierTest, GridIsDrawnInTheInterfaceColours) {
    // Unloaded first so the next Show reads the new colours.
    outil->Unload();
    app::CouleursInterface couleurs = app::programme().couleurs();
    // Numbers are in 0xBBGGRR order: 0xFFFF00 below becomes qRgb(0, 255, 255).
    couleurs.CoulTxt.setNumber(0x00FF00);
    couleurs.CoulAutrTxt.setNumber(0xFFFF00);
    couleurs.CoulVisu.setNumber(0xFF00FF);
    couleurs.CoulFondFen.setNumber(0x404040);
    app::programme().setCouleurs(couleurs);
    outil->Show();
    outil->ui.AffMois->setListIndex(1); // February 2001: the sixth day row stays empty
    const QImage& img = outil->ui.AffCalendrier->image();
    const double ux = img.width() / 7.0, uy = img.height() / 7.0;
    auto autour = [&](double x, double y, QRgb couleur) {
        const QPoint centre(int(x * ux), int(y * uy));
        return trouve(img, QRect(centre - QPoint(1, 1), centre + QPoint(1, 1)),
                      [couleur](QRgb c) { return c == couleur; });
    };
    EXPECT_TRUE(autour(0.1, 0.5, qRgb(0, 255, 0)));    // header cell
    EXPECT_TRUE(autour(3.5, 6.5, qRgb(0, 255, 255)));  // empty day cell
    EXPECT_TRUE(autour(2.0, 4.5, qRgb(255, 0, 255)));  // grid line
    EXPECT_TRUE(autour(1.025, 3.5, qRgb(64, 64, 64))); // margin between line and cell
    // The empty day cell is painted in its own colour, not left as window background.
    EXPECT_FALSE(autour(3.5, 6.5, qRgb(64, 64, 64)));
}

TEST_F(FenCalendrierTest, CloseButtonMarksItClosedAndReopeningShowsTodaysMonth) {
    outil->ui.AffAn->setText(QStringLiteral("1950"));
    outil->ui.AffMois->setListIndex(0);
    // Cleared first so the click is what sets it.
    outil->setFerme(false);
    QTest::mouseClick(outil->ui.CmdFermer, Qt::LeftButton);
    EXPECT_TRUE(outil->ferme());
    EXPECT_FALSE(outil->isLoaded());

    outil->Show();
    // Reopening returns to today's month whatever was chosen before closing.
    EXPECT_EQ(outil->ui.AffMois->ListIndex(), 10);
    EXPECT_EQ(outil->ui.AffAn->Text(), QStringLiteral(" 2001"));
    EXPECT_EQ(outil->ui.AffHeure->caption(), QStringLiteral("12:00:00"));
    verifieGrille(2001, 11);
}

TEST_F(FenCalendrierTest, ClockShowsTheSecondThatHasBegun) {
    const QTimeZone paris("Europe/Paris");
    const auto aParis = [&paris](const char* utc) {
        // Converts a UTC instant to Paris wall time so the test can land on either side of a clock
        // change.
        return QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODateWithMs).toTimeZone(paris);
    };
    const struct {
        QDateTime quand;
        const char* heure;
    } table[] = {
        {QDateTime(QDate(2001, 11, 17), QTime(23, 59, 59, 500), paris), "23:59:59"},
        {QDateTime(QDate(2001, 11, 18), QTime(0, 0, 0, 200), paris), "00:00:00"},
        // Paris skips from 02:00 to 03:00 on 29 March 2009, and goes from 03:00 back to 02:00 on
        // 25 October.
        {aParis("2009-03-29T00:59:59.600Z"), "01:59:59"},
        {aParis("2009-03-29T01:00:00.100Z"), "03:00:00"},
        {aParis("2009-10-25T00:59:59.900Z"), "02:59:59"},
        {aParis("2009-10-25T01:00:00.100Z"), "02:00:00"},
    };
    for (const auto& c : table) {
        platform::setClockForTesting(c.quand);
        emit outil->ui.Timer1->Timer_();
        // The caption shows the wall-clock time in the clock's zone, truncated to the second:
        // 23:59:59.500 shows 23:59:59, and 01:00:00.100Z on 29 March shows 03:00:00.
        EXPECT_EQ(outil->ui.AffHeure->caption(), QString::fromLatin1(c.heure))
            << c.quand.toString(Qt::ISODateWithMs).toStdString();
    }
}

TEST_F(FenCalendrierTest, TodaysMarkMovesWithTheClockAtMidnight) {
    // Unloaded so that Show reads the clock afresh and marks the 17th.
    outil->Unload();
    platform::setClockForTesting(QDateTime(QDate(2001, 11, 17), QTime(23, 59, 50)));
    outil->Show();
    EXPECT_EQ(rouges(), caseDu(DateSerial(2001, 11, 17)));

    platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(0, 0, 7)));
    emit outil->ui.Timer1->Timer_();
    EXPECT_EQ(outil->ui.AffHeure->caption(), QStringLiteral("00:00:07"));
    // One tick after midnight moves the red mark to the 18th without a month change.
    EXPECT_EQ(rouges(), caseDu(DateSerial(2001, 11, 18)));
    verifieGrille(2001, 11);
}

TEST_F(FenCalendrierTest, GridOfTodaysMonthFollowsTodayIntoTheNextMonth) {
    const struct {
        QDate veille;
        // 11 is December, already the month that follows 30 November.
        int moisChoisi;  // -1: the month the window opened on
        int mois, annee; // shown after midnight
        bool marque;     // whether today is marked then
    } table[] = {
        {QDate(2001, 11, 30), -1, 12, 2001, true},
        {QDate(2001, 12, 31), -1, 1, 2002, true},
        {QDate(2001, 11, 30), 11, 12, 2001, true}, // already on the next month
        {QDate(2001, 11, 30), 2, 3, 2001, false},  // another month stays
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.veille.toString(Qt::ISODate).toStdString() + " " +
                     std::to_string(c.moisChoisi));
        outil->Unload();
        // Half a second before midnight, so the next tick crosses into the following day.
        platform::setClockForTesting(QDateTime(c.veille, QTime(23, 59, 59, 500)));
        outil->Show();
        if (c.moisChoisi >= 0) {
            outil->ui.AffMois->setListIndex(c.moisChoisi);
        }
        platform::setClockForTesting(QDateTime(c.veille.addDays(1), QTime(0, 0, 0, 200)));
        emit outil->ui.Timer1->Timer_();
        // When the shown month was today's month, or already the new day's month, the window
        // follows the new day, including into January of the next year. Any other month stays, and
        // no day is marked then.
        EXPECT_EQ(outil->ui.AffMois->ListIndex(), c.mois - 1);
        EXPECT_EQ(outil->ui.AffAn->Text(), QLatin1Char(' ') + QString::number(c.annee));
        EXPECT_EQ(outil->ui.ChangeAn->Value(), c.annee);
        verifieGrille(c.annee, c.mois);
        EXPECT_EQ(rouges(),
                  c.marque ? caseDu(platform::fromQDate(c.veille.addDays(1))) : QSet<int>{});
    }
}

TEST_F(FenCalendrierTest, PressOnTheGridKeepsTheWindowOnTopAndItsTooltipFollowsTheOption) {
    // The press and tooltip checks shared with the other calendar windows, run on this window's
    // grid.
    verifiePremierPlan(*outil, outil->ui.AffCalendrier);
}

} // namespace
