/*
 * Tests the lottery window FenLoterie and its settings window FenInitialise. LoterieTest starts
 * each test from a fresh draw: it presses the draw button until no ball is fixed, unloads the
 * window and shows it again. Tourne spins the unfixed balls once from a seed taken from the clock.
 * Presses of CmdLanceBoule fix the balls one by one and then start over, and nouvelleDonne sets
 * how many balls are drawn and from how many numbers. Fixed flags survive unloading, and further
 * cases check repaints, where the numbers sit and clicks on the background.
 */
#include "OutilsFixture.h"
#include "platform/com/ControlHost.h"

#include <QImage>
#include <cmath>
#include <set>

using app::FenInitialise;
using app::FenLoterie;

namespace {

class LoterieTest : public OutilsTest {
protected:
    void SetUp() override {
        OutilsTest::SetUp();
        // tirageNeuf leaves the window unloaded, so this Show is a fresh load.
        tirageNeuf();
        lot().Show();
    }

    // No ball fixed, whatever the tests before left: presses until a complete draw starts over.
    static void tirageNeuf() {
        lot().Show();
        // Seven presses fix all seven balls and the eighth starts over, so eight presses at most
        // clear the flags that earlier tests left.
        for (int n = 0; n < 8 && uneFixee(); ++n) {
            presser();
        }
        lot().Unload();
    }
    static bool uneFixee() {
        for (int i = 1; i <= 7; ++i) {
            if (lot().bouleTiree(i)) {
                return true;
            }
        }
        return false;
    }

    static FenLoterie& lot() { return forms::instance<FenLoterie>(); }
    static QString numero(int i) { return lot().ui.Etiquette1[i]->caption(); }
    static std::vector<int> numeros() {
        std::vector<int> v;
        for (int i = 1; i <= 7; ++i) {
            v.push_back(numero(i).toInt());
        }
        return v;
    }
    static QString legende() { return lot().ui.CmdLanceBoule->caption(); }
    static void presser(int fois = 1) {
        for (int i = 0; i < fois; ++i) {
            clic(lot().ui.CmdLanceBoule);
        }
    }
};

} // namespace

TEST(Loterie, SeedTextFromTheClock) {
    const struct {
        // The seed is the date as month-day-year, then the time, a space and the seconds since
        // midnight with hundredths, with trailing zeros and a leading zero dropped: 01:10:24.52
        // gives 4224.52, and 0.25 gives .25.
        QDateTime quand;
        const char* graine;
    } cas[] = {
        {QDateTime(QDate(2026, 12, 15), QTime(1, 10, 24, 520)), "12-15-202601:10:24 4224.52"},
        {QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 250)), "01-02-200100:00:00 .25"},
        {QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0)), "01-02-200100:00:00 0"},
        {QDateTime(QDate(2009, 7, 4), QTime(23, 59, 59, 990)), "07-04-200923:59:59 86399.99"},
        {QDateTime(QDate(2009, 7, 4), QTime(13, 0, 0)), "07-04-200913:00:00 46800"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(FenLoterie::graine(c.quand), QString::fromUtf8(c.graine));
    }
}

TEST_F(LoterieTest, LoadShowsOnesThenSevenDifferentNumbers) {
    EXPECT_EQ(numeros(), std::vector<int>(7, 1));
    EXPECT_EQ(legende(), "Première boule");
    EXPECT_EQ(lot().nbBoules(), 7);
    EXPECT_EQ(lot().nbPartants(), 49);
    EXPECT_EQ(lot().Height(), 6300);
    EXPECT_TRUE(lot().ui.Minuterie1->isEnabled());
    for (int tick = 0; tick < 50; ++tick) {
        lot().Tourne();
        const auto v = numeros();
        // A set of the seven numbers keeps seven elements only when all of them differ.
        EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), 7u);
        EXPECT_GE(*std::min_element(v.begin(), v.end()), 1);
        EXPECT_LE(*std::max_element(v.begin(), v.end()), 49);
    }
}

TEST_F(LoterieTest, TheSameMomentGivesTheSameDraw) {
    lot().Tourne();
    const auto premier = numeros();
    lot().Unload();
    lot().Show();
    lot().Tourne();
    EXPECT_EQ(numeros(), premier);
    // The draw depends on the clock's moment alone; one second later gives another draw.
    platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(12, 0, 1)));
    lot().Unload();
    lot().Show();
    lot().Tourne();
    EXPECT_NE(numeros(), premier);
}

TEST_F(LoterieTest, PressesFixTheBallsInOrderThenStartAgain) {
    lot().Tourne();
    for (int m = 1; m <= 7; ++m) {
        const auto avant = numeros();
        presser();
        // Each press fixes the next ball; after the seventh, the caption asks to start over.
        EXPECT_EQ(legende(), m < 7 ? "Boule suivante" : "Recommencer") << m;
        for (int t = 0; t < 5; ++t) {
            lot().Tourne();
        }
        // Fixed balls keep their numbers.
        for (int i = 1; i <= m; ++i) {
            EXPECT_EQ(numero(i).toInt(), avant[static_cast<std::size_t>(i - 1)]);
        }
    }
    // The eighth press clears every fixed flag, and the caption goes straight to Boule suivante,
    // not Première boule.
    presser();
    EXPECT_EQ(legende(), "Boule suivante");
    for (int i = 1; i <= 7; ++i) {
        EXPECT_FALSE(lot().bouleTiree(i));
    }
    presser();
    EXPECT_TRUE(lot().bouleTiree(1));
    EXPECT_FALSE(lot().bouleTiree(2));
}

TEST_F(LoterieTest, OneBallDrawAndBallsAboveTheCountStayPut) {
    lot().Tourne();
    const auto avant = numeros();
    // With one ball drawn, a single press completes the draw, and balls 2 to 7, above the count,
    // keep their numbers through a tick.
    lot().nouvelleDonne(1, 49);
    presser();
    EXPECT_EQ(legende(), "Recommencer");
    lot().Tourne();
    EXPECT_EQ(numeros(), avant);
    presser();
    EXPECT_EQ(legende(), "Boule suivante");
    EXPECT_FALSE(lot().bouleTiree(1));
}

TEST_F(LoterieTest, SevenBallsOfSevenAlwaysShowOneToSeven) {
    // Seven balls from seven numbers must always be a permutation of 1 to 7.
    lot().nouvelleDonne(7, 7);
    for (int tick = 0; tick < 20; ++tick) {
        lot().Tourne();
        auto v = numeros();
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    }
}

// A tick repaints the numbers that change and nothing else: fixed balls, a ball that draws the
// number it showed, and the discs and the panel beneath the numbers are left alone.
TEST_F(LoterieTest, ATickRepaintsOnlyTheNumbersThatChange) {
    // Records which tracked widget got each paint, by the id stored in its property vu; it never
    // consumes the event.
    struct Peintures : QObject {
        std::set<int> vus;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                vus.insert(o->property("vu").toInt());
            }
            return false;
        }
    } peintures;
    // Numbers 1 to 7, discs 11 to 17, the panel 20.
    const auto suivre = [&](QWidget* w, int n) {
        w->setProperty("vu", n);
        w->installEventFilter(&peintures);
    };
    for (int i = 1; i <= 7; ++i) {
        suivre(lot().ui.Etiquette1[i], i);
        suivre(lot().ui.Forme[i], 10 + i);
    }
    suivre(lot().ui.FondLoterie->container(), 20);
    // The window's title is repainted in the same pass as the numbers.
    QWidget* titre = lot().ui.CmdDeplaceFen;
    suivre(titre, 0);
    // The paints of one pass, up to the title's.
    const auto passe = [&] {
        peintures.vus.clear();
        titre->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return peintures.vus.count(0) == 1; }));
        peintures.vus.erase(0);
        return peintures.vus;
    };
    const auto tic = [&] {
        passe(); // what came before, a press say
        lot().Tourne();
        return passe();
    };
    EXPECT_TRUE(QTest::qWaitForWindowExposed(lot().window()));
    // From seven 1s, the first tick changes every number, so all seven labels repaint, but neither
    // the discs nor the panel.
    EXPECT_EQ(tic(), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    lot().nouvelleDonne(7, 7);
    tic();
    // Six presses fix balls 1 to 6. Ball 7's caption is set to 0 so the next tick changes it, and
    // a second tick that draws the same number repaints nothing.
    presser(6);
    // Ball 7 can only draw the one number the six fixed balls do not show.
    lot().ui.Etiquette1[7]->setCaption("0");
    EXPECT_EQ(tic(), std::set<int>{7});
    EXPECT_EQ(tic(), std::set<int>{});
}

// The numbers are drawn over what lies beneath them exactly as a transparent label is, whatever
// they show and wherever they stand.
TEST_F(LoterieTest, NumbersLookAsOverTheirDiscs) {
    QWidget* fenetre = lot().window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(fenetre));
    // setKeepsBackground switches the labels between two ways of painting, and the grabs of both
    // must match pixel for pixel.
    const auto image = [&](bool gardee) {
        for (forms::Label* etiquette : lot().ui.Etiquette1) {
            etiquette->setKeepsBackground(gardee);
        }
        return fenetre->grab().toImage();
    };
    for (const char* n : {"7", "48", "0"}) {
        SCOPED_TRACE(n);
        for (forms::Label* etiquette : lot().ui.Etiquette1) {
            etiquette->setCaption(n);
        }
        const QImage voulue = image(false);
        EXPECT_EQ(image(true), voulue);
    }
    forms::Label* premiere = lot().ui.Etiquette1[1];
    premiere->move(premiere->pos() + QPoint(-9, 7));
    // Grabbed before the mode is switched back, so the moved label is still painted with its
    // background kept.
    const QImage deplacee = fenetre->grab().toImage();
    const QImage voulue = image(false);
    EXPECT_EQ(deplacee, voulue);
}

TEST_F(LoterieTest, ChangingTheCountBetweenDraws) {
    lot().Tourne();
    presser(7);
    const auto complet = numeros();
    lot().nouvelleDonne(4, 49);
    // After a full draw, lowering the count to four and pressing starts over for balls 1 to 4
    // only; balls 5 to 7 keep their flags and numbers.
    presser();
    lot().Tourne();
    for (int i = 5; i <= 7; ++i) {
        EXPECT_TRUE(lot().bouleTiree(i));
        EXPECT_EQ(numero(i).toInt(), complet[static_cast<std::size_t>(i - 1)]);
    }
    // Back to seven before those flags were cleared: balls 5 to 7 count as drawn.
    lot().nouvelleDonne(7, 49);
    presser(4);
    EXPECT_EQ(legende(), "Boule suivante");
    // With balls 5 to 7 still flagged, the fifth press clears all seven instead of fixing ball 5.
    presser();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_FALSE(lot().bouleTiree(i)) << i;
    }
}

TEST_F(LoterieTest, ClickingTheBackgroundClearsTheNumbers) {
    lot().Tourne();
    presser(2);
    auto* fond = lot().ui.FondLoterie;
    // On a disc, outside its number: the panel's click.
    QTest::mouseClick(fond->container(), Qt::LeftButton, {}, QPoint(10, 30));
    EXPECT_EQ(numeros(), std::vector<int>(7, 0));
    // Balls 1 and 2 are still fixed, so they keep their 0 while the others draw again.
    lot().Tourne();
    EXPECT_EQ(numero(1), "0");
    EXPECT_EQ(numero(2), "0");
    for (int i = 3; i <= 7; ++i) {
        EXPECT_NE(numero(i), "0");
    }
    // A click on a number does nothing.
    auto* etiquette = lot().ui.Etiquette1[3];
    const QString n3 = etiquette->caption();
    QTest::mouseClick(etiquette, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(etiquette->caption(), n3);
    // The window's own surface.
    QTest::mouseClick(lot().window(), Qt::LeftButton, {}, QPoint(3, 60));
    EXPECT_EQ(etiquette->caption(), "0");
}

TEST_F(LoterieTest, NumbersSitInTheMiddleOfTheirDiscs) {
    QWidget* fond = lot().ui.FondLoterie->container();
    for (const char* n : {"7", "48"}) {
        for (int i = 1; i <= 7; ++i) {
            lot().ui.Etiquette1[i]->setCaption(n);
        }
        const QImage image = fond->grab().toImage();
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(testing::Message() << "ball " << i << ", " << n);
            // The ink of the number: dark pixels well inside the disc's outline.
            const QRectF boite = lot().ui.Forme[i]->geometry();
            const QPointF centre = boite.center();
            // Six pixels come off the radius to keep the disc's outline out of the ink, and the
            // centre of the ink's bounding box must lie within 2 pixels of the disc's centre.
            const double rayon = std::min(boite.width(), boite.height()) / 2 - 6;
            QRect encre;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) < rayon &&
                        c.red() < 90 && c.green() < 90 && c.blue() < 90) {
                        encre |= QRect(x, y, 1, 1);
                    }
                }
            }
            ASSERT_FALSE(encre.isEmpty());
            const QPointF milieu = QRectF(encre).center();
            EXPECT_NEAR(milieu.x(), centre.x(), 2.0);
            EXPECT_NEAR(milieu.y(), centre.y(), 2.0);
        }
    }
}

TEST_F(LoterieTest, ReopeningMidDrawKeepsTheFixedBalls) {
    lot().nouvelleDonne(5, 49);
    lot().Tourne();
    presser(2);
    clic(lot().ui.CmdFermer);
    EXPECT_FALSE(lot().isLoaded());
    EXPECT_TRUE(forms::instance<app::FenLoterie>().ferme());
    lot().Show();
    // Loading again resets the count to seven and the numbers to 1, but balls 1 and 2 stay fixed,
    // so a tick leaves them at 1 and the next press fixes ball 3.
    EXPECT_EQ(lot().nbBoules(), 7);
    EXPECT_EQ(numero(1), "1");
    EXPECT_EQ(legende(), "Première boule");
    lot().Tourne();
    EXPECT_EQ(numero(1), "1");
    EXPECT_EQ(numero(2), "1");
    presser();
    EXPECT_TRUE(lot().bouleTiree(3));
}

TEST_F(LoterieTest, SettingsWindowShowsItsBarsAndAppliesThem) {
    clic(lot().ui.CmdNouvelleDonne);
    FenInitialise& init = forms::instance<FenInitialise>();
    ASSERT_TRUE(init.isLoaded());
    EXPECT_TRUE(lot().window()->isVisible());
    EXPECT_EQ(init.window()->windowTitle(), "Tavelo - La fortune ?");
    EXPECT_THROW(init.ctl<button::VykBttn>("CmdFermer"), forms::ControlNotFound);
    auto* boules = init.ui.VScroll1;
    auto* partants = init.ui.VScroll2;
    EXPECT_EQ(init.ui.Label3->caption(), "7");
    EXPECT_EQ(init.ui.Label4->caption(), "49");
    boules->setValue(3);
    partants->setValue(12);
    EXPECT_EQ(init.ui.Label3->caption(), "3");
    EXPECT_EQ(init.ui.Label4->caption(), "12");
    // The user's drag moves the label with the thumb.
    boules->QScrollBar::setValue(0);
    EXPECT_EQ(init.ui.Label3->caption(), "1");
    EXPECT_EQ(boules->Value(), 1);

    clic(init.ui.Command1);
    EXPECT_EQ(lot().nbBoules(), 1);
    EXPECT_EQ(lot().nbPartants(), 12);
    EXPECT_TRUE(init.isLoaded());
    // Applying hides the settings window but keeps it loaded.
    EXPECT_FALSE(init.window()->isVisible());
    lot().Tourne();
    EXPECT_LE(numero(1).toInt(), 12);

    // Shown again, it keeps its bars.
    init.Show();
    EXPECT_EQ(init.ui.VScroll2->Value(), 12);
}

TEST_F(LoterieTest, ApplyingAfterTheLotteryClosedReloadsItWithItsDefaults) {
    FenInitialise& init = forms::instance<FenInitialise>();
    init.Show();
    init.ui.VScroll1->setValue(2);
    clic(lot().ui.CmdFermer);
    // With the lottery unloaded, applying loads it again with 7 balls from 49, ignoring the 2 set
    // on the bar, and its closed flag stays set.
    clic(init.ui.Command1);
    EXPECT_TRUE(lot().isLoaded());
    EXPECT_EQ(lot().nbBoules(), 7);
    EXPECT_EQ(lot().nbPartants(), 49);
    EXPECT_TRUE(forms::instance<app::FenLoterie>().ferme());
}
