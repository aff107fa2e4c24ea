/*
 * Checks the mini calendar: joursMiniCalend, which lays out one cell per day of a month,
 * moisVoisin, which steps a date one month either way, and the FenMiniCalend window that draws
 * them. The two functions are driven by tables of expected results. The window is checked through
 * its drawn picture: each day cell is sampled for black or red pixels, and the filled cells are
 * compared with the positions joursMiniCalend gives for the same month. In the window tests the
 * window opens on 18 November 2001 and pages with mouse presses on lblNext and lblPrev.
 */
#include "CalendriersFixture.h"
#include "tools/FenMiniCalend.h"

#include <QSet>
#include <QTest>
#include <memory>

using app::CaseJour;
using app::FenMiniCalend;
using platform::DateSerial;

namespace {

// Each row gives a month, its expected number of days and a few cells as day, column, row and
// today's mark. Columns start on Sunday and rows are weeks. 1 March 2026 is a Sunday, so it sits
// at column 0, row 0, and 31 March, a Tuesday in the fifth week, sits at column 2, row 4. 1
// January 2022 is a Saturday at column 6, so 31 January reaches a sixth row, 5. The rows with no
// cells only check that 2000 and 2024 have 29 February while 1900 and 2100 do not.
TEST(JoursMiniCalend, DaysFallInSundayFirstColumnsAndWeekRows) {
    struct Mois {
        int annee, mois, jours;
        QList<CaseJour> cases;
    };
    const QList<Mois> table = {
        {2026, 3, 31, {{1, 0, 0, false}, {31, 2, 4, false}}},
        {2022, 1, 31, {{1, 6, 0, false}, {31, 1, 5, false}}},
        {2026, 2, 28, {{1, 0, 0, false}, {28, 6, 3, false}}},
        {2024, 2, 29, {}},
        {2000, 2, 29, {}},
        {2100, 2, 28, {}},
        {1900, 2, 28, {}},
        {9999, 12, 31, {{31, 5, 4, false}}},
    };
    for (const Mois& m : table) {
        SCOPED_TRACE(testing::Message() << m.annee << "-" << m.mois);
        // Any day of the month will do.
        const QList<CaseJour> jours = app::joursMiniCalend(DateSerial(m.annee, m.mois, 20), 0);
        ASSERT_EQ(jours.size(), m.jours);
        for (const CaseJour& c : m.cases) {
            // The result is indexed by day minus one, so it must list the days in order from day
            // 1.
            EXPECT_EQ(jours[c.jour - 1], c);
        }
    }
}

// The mark needs both the month and the year to match today: the same month a year later and the
// previous month of the same year show none.
TEST(JoursMiniCalend, TodayIsMarkedOnlyInTodaysMonthOfTodaysYear) {
    const platform::DATE aujourdhui = DateSerial(2001, 11, 18);
    auto marques = [&](platform::DATE date) {
        QList<int> m;
        for (const CaseJour& c : app::joursMiniCalend(date, aujourdhui)) {
            if (c.aujourdhui) {
                m.append(c.jour);
            }
        }
        return m;
    };
    // The 3rd stands for any day of November; only the 18th is marked.
    EXPECT_EQ(marques(DateSerial(2001, 11, 3)), QList<int>{18});
    EXPECT_TRUE(marques(DateSerial(2002, 11, 18)).isEmpty());
    EXPECT_TRUE(marques(DateSerial(2001, 10, 18)).isEmpty());
}

// A step keeps the day of the month unless the target month is shorter; then it takes that month's
// last day. 31 January 2001 gives 28 February, or 29 in the leap year 2000. The clamp is not
// undone later, so 28 February steps on to 28 March. Steps cross year ends in both directions.
TEST(MoisVoisin, KeepsTheDayOrTakesTheLastDayOfAShorterMonth) {
    struct Cas {
        platform::DATE depart;
        int sens;
        platform::DATE attendu;
    };
    const QList<Cas> table = {
        {DateSerial(2001, 1, 31), 1, DateSerial(2001, 2, 28)},
        {DateSerial(2001, 2, 28), 1, DateSerial(2001, 3, 28)},
        {DateSerial(2000, 1, 31), 1, DateSerial(2000, 2, 29)},
        {DateSerial(2001, 3, 31), -1, DateSerial(2001, 2, 28)},
        {DateSerial(2001, 12, 15), 1, DateSerial(2002, 1, 15)},
        {DateSerial(2002, 1, 15), -1, DateSerial(2001, 12, 15)},
        {DateSerial(9999, 11, 30), 1, DateSerial(9999, 12, 30)},
    };
    for (const Cas& c : table) {
        EXPECT_EQ(app::moisVoisin(c.depart, c.sens), c.attendu)
            << platform::Format(c.depart, "dd/mm/yyyy").toStdString() << " " << c.sens;
    }
    // Stepping past December 9999 or before January 100 throws VbError instead of wrapping.
    EXPECT_THROW(app::moisVoisin(DateSerial(9999, 12, 1), 1), platform::VbError);
    EXPECT_THROW(app::moisVoisin(DateSerial(100, 1, 31), -1), platform::VbError);
}

class FenMiniCalendTest : public OutilTest<FenMiniCalend> {
protected:
    // Gives the pixel rectangle of a day cell. The cell size is divided by 15, then inset by one
    // pixel at the left and right and two at the top and bottom. With a cell of 291 by 200, column
    // 2, row 1 spans x 39 to 57 and y 15 to 24.
    QRect cellule(int colonne, int rangee) const {
        const double cw = outil->cellWidth() / 15.0, ch = outil->cellHeight() / 15.0;
        return QRect(QPoint(int(colonne * cw) + 1, int(rangee * ch) + 2),
                     QPoint(int((colonne + 1) * cw) - 1, int((rangee + 1) * ch) - 2));
    }
    // The cells that hold a number and the cells drawn in red, as column * 10 + row.
    std::pair<QSet<int>, QSet<int>> grille() const {
        const QImage img = outil->ui.picMonth->grabImage();
        QSet<int> pleines, rouges;
        for (int colonne = 0; colonne < 7; ++colonne) {
            for (int rangee = 0; rangee < 6; ++rangee) {
                // A cell is full when any pixel in its rectangle is black or red, so today's red
                // number counts in both sets.
                if (trouve(img, cellule(colonne, rangee),
                           [](QRgb c) { return noir(c) || rouge(c); })) {
                    pleines.insert(colonne * 10 + rangee);
                }
                if (trouve(img, cellule(colonne, rangee), rouge)) {
                    rouges.insert(colonne * 10 + rangee);
                }
            }
        }
        return {pleines, rouges};
    }
    // Gives the expected positions, keyed like grille, so a drawn month and its layout compare as
    // sets of cells.
    static QSet<int> cellules(int annee, int mois) {
        QSet<int> s;
        for (const CaseJour& c : app::joursMiniCalend(DateSerial(annee, mois, 1), 0)) {
            s.insert(c.colonne * 10 + c.rangee);
        }
        return s;
    }
    // Only a press is sent, with no release; the tests expect paging to happen on the press alone.
    static void presse(forms::Label* etiquette, Qt::MouseButton bouton) {
        QTest::mousePress(etiquette, bouton);
    }
};

TEST_F(FenMiniCalendTest, OpensOnTodaysMonthWithTodayInRed) {
    EXPECT_TRUE(outil->window()->isVisible());
    EXPECT_EQ(outil->Width(), 3540);
    EXPECT_EQ(outil->Height(), 3255);
    EXPECT_EQ(outil->cellWidth(), 291);
    EXPECT_EQ(outil->cellHeight(), 200);
    // The window opens on today, which is 18 November 2001 in these tests.
    EXPECT_EQ(outil->curDate(), DateSerial(2001, 11, 18));
    const auto [pleines, rouges] = grille();
    EXPECT_EQ(outil->ui.lblMonth->caption(), QStringLiteral("novembre 2001"));
    EXPECT_EQ(pleines, cellules(2001, 11));
    EXPECT_EQ(rouges, QSet<int>{3}); // Sunday 18, fourth row
}

TEST_F(FenMiniCalendTest, PagingWithTheLeftButtonOnlyAndTodayBackInRed) {
    presse(outil->ui.lblNext, Qt::LeftButton);
    EXPECT_EQ(outil->ui.lblMonth->caption(), QStringLiteral("décembre 2001"));
    auto [pleines, rouges] = grille();
    EXPECT_EQ(pleines, cellules(2001, 12));
    EXPECT_TRUE(rouges.isEmpty());

    presse(outil->ui.lblNext, Qt::LeftButton);
    EXPECT_EQ(outil->ui.lblMonth->caption(), QStringLiteral("janvier 2002"));
    // Right and middle presses on either arrow are ignored, so the month stays January 2002.
    presse(outil->ui.lblNext, Qt::RightButton);
    presse(outil->ui.lblPrev, Qt::MiddleButton);
    EXPECT_EQ(outil->ui.lblMonth->caption(), QStringLiteral("janvier 2002"));
    // Paging keeps the day of the month, so the date follows 18 November to 18 January.
    EXPECT_EQ(outil->curDate(), DateSerial(2002, 1, 18));

    // Two presses back return to November, where today's cell is red again.
    presse(outil->ui.lblPrev, Qt::LeftButton);
    presse(outil->ui.lblPrev, Qt::LeftButton);
    EXPECT_EQ(outil->ui.lblMonth->caption(), QStringLiteral("novembre 2001"));
    std::tie(pleines, rouges) = grille();
    EXPECT_EQ(rouges, QSet<int>{3});
}

// Each page starts from the current date, not from the day first chosen. 31 January clamps to 28
// February, and March then gets 28, not 31.
TEST_F(FenMiniCalendTest, EndOfJanuaryPagesThroughFebruaryToTheSameDayOfMarch) {
    outil->GetDate(DateSerial(2001, 1, 31));
    presse(outil->ui.lblNext, Qt::LeftButton);
    EXPECT_EQ(outil->curDate(), DateSerial(2001, 2, 28));
    EXPECT_EQ(outil->ui.lblMonth->caption(), QStringLiteral("février 2001"));
    EXPECT_EQ(grille().first, cellules(2001, 2));
    presse(outil->ui.lblNext, Qt::LeftButton);
    EXPECT_EQ(outil->curDate(), DateSerial(2001, 3, 28));
    EXPECT_EQ(outil->ui.lblMonth->caption(), QStringLiteral("mars 2001"));
}

TEST_F(FenMiniCalendTest, PagingPastTheDateRangeLeavesTheMonthShown) {
    outil->GetDate(DateSerial(9999, 11, 15));
    presse(outil->ui.lblNext, Qt::LeftButton);
    EXPECT_EQ(outil->ui.lblMonth->caption(), QStringLiteral("décembre 9999"));
    EXPECT_EQ(grille().first, cellules(9999, 12));
    // Where moisVoisin would throw, the window keeps its date. A second press past December 9999
    // leaves 15 December 9999, and a second press back before January 100 leaves 10 January.
    presse(outil->ui.lblNext, Qt::LeftButton);
    EXPECT_EQ(outil->curDate(), DateSerial(9999, 12, 15));

    outil->GetDate(DateSerial(100, 2, 10));
    presse(outil->ui.lblPrev, Qt::LeftButton);
    presse(outil->ui.lblPrev, Qt::LeftButton);
    EXPECT_EQ(outil->curDate(), DateSerial(100, 1, 10));
}

TEST_F(FenMiniCalendTest, CloseButtonMarksItClosedAndReopeningShowsTodaysMonth) {
    presse(outil->ui.lblNext, Qt::LeftButton);
    // The flag is cleared first, so the check below shows that the close button is what sets it.
    outil->setFerme(false);
    QTest::mouseClick(outil->ui.CmdFermer, Qt::LeftButton);
    EXPECT_TRUE(outil->ferme());
    EXPECT_FALSE(outil->isLoaded());
    // Reopening after a close starts again from today's month, not from the December paged to
    // before closing.
    outil->Show();
    EXPECT_EQ(outil->curDate(), DateSerial(2001, 11, 18));
    grille();
    EXPECT_EQ(outil->ui.lblMonth->caption(), QStringLiteral("novembre 2001"));
}

// Each row opens the window half a second before midnight on 30 November, pages some months, moves
// the clock past midnight and expects the window to update by itself. With no paging, the date
// follows today into 1 December. Paged once, December is already shown with 30 December, and the
// new today gets the mark there. Paged twice, January 2002 stays and nothing is marked.
TEST_F(FenMiniCalendTest, TodaysMarkMovesAtMidnightAndTodaysMonthFollowsIntoTheNext) {
    const struct {
        int pages; // ">>" pressed before midnight
        QDate curDate;
        bool marque; // whether 1 December is marked after midnight
    } table[] = {
        {0, QDate(2001, 12, 1), true},  // today's month follows today
        {1, QDate(2001, 12, 30), true}, // the next month, already shown, gets the mark
        {2, QDate(2002, 1, 30), false}, // another month stays
    };
    const QSet<int> premierDecembre = {6 * 10 + 0}; // a Saturday
    // Counted for the grid of each opening, which may paint again while the window unloads.
    const auto peintures = std::make_shared<int>(0);
    for (const auto& c : table) {
        SCOPED_TRACE(c.pages);
        outil->Unload();
        platform::setClockForTesting(QDateTime(QDate(2001, 11, 30), QTime(23, 59, 59, 500)));
        outil->Show();
        for (int i = 0; i < c.pages; ++i) {
            presse(outil->ui.lblNext, Qt::LeftButton);
        }
        QTest::qWait(100); // the paints of the opening and the paging
        *peintures = 0;
        // The counter was reset just before connecting, so only paints after the opening and the
        // paging count.
        QObject::connect(outil->ui.picMonth, &forms::PictureBox::Paint,
                         [peintures] { ++*peintures; });
        // The clock jumps just past midnight into 1 December. The wait that follows allows 3 s
        // where a mark is expected and 1.5 s elsewhere, where a repaint is not required.
        platform::setClockForTesting(QDateTime(QDate(2001, 12, 1), QTime(0, 0, 0, 200)));
        // The window repaints by itself, without being covered or paged.
        const bool repeint =
            QTest::qWaitFor([peintures] { return *peintures > 0; }, c.marque ? 3000 : 1500);
        if (c.marque) {
            EXPECT_TRUE(repeint);
        }
        EXPECT_EQ(outil->curDate(), platform::fromQDate(c.curDate));
        // The caption must name the month and year of whatever date is current after midnight.
        EXPECT_EQ(outil->ui.lblMonth->caption(), platform::Format(outil->curDate(), "mmmm yyyy"));
        EXPECT_EQ(grille().second, c.marque ? premierDecembre : QSet<int>{});
    }
}

TEST_F(FenMiniCalendTest, PressOnTheGridKeepsTheWindowOnTopAndItsTooltipFollowsTheOption) {
    verifiePremierPlan(*outil, outil->ui.picMonth);
}

} // namespace
