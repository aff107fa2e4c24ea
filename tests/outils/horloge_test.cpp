/*
 * Tests the clock window: pointes and positionChiffre give points in twips on a dial 2000 twips
 * wide, centred on 1000, 1000. The loaded window draws numerals and hands from these points on
 * FondHorloge. Further cases check the stay-on-top flag that presses on the face toggle, and the
 * face tooltip tied to the help-bubble option.
 */
#include "OutilsFixture.h"

#include <QMouseEvent>

using app::FenHorloge;

namespace {

// The pointer moving over a control.
void bouger(QWidget* w, QPoint p) {
    // A move with no button held, sent straight to the widget so that its mouse-move handler runs
    // at once.
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void expectPoint(const QPointF& p, double x, double y) {
    EXPECT_NEAR(p.x(), x, 0.01);
    EXPECT_NEAR(p.y(), y, 0.01);
}

} // namespace

TEST(Horloge, HandTipsAtKnownTimes) {
    // Hands are 500, 700 and 850 twips long. The hour hand moves with the minutes but not the
    // seconds: 15:30 is 105 degrees, and 1000 + 500 sin 105° gives 1482.96. The minute hand moves
    // with the seconds: 15 s is 1.5 degrees, which gives 1018.32.
    const struct {
        QTime heure;
        double hx, hy, mx, my, sx, sy;
    } cas[] = {
        {QTime(3, 0, 0), 1500, 1000, 1000, 300, 1000, 150},
        {QTime(15, 30, 0), 1482.96, 1129.41, 1000, 1700, 1000, 150},
        {QTime(0, 0, 15), 1000, 500, 1018.32, 300.24, 1850, 1000},
        {QTime(21, 45, 45), 538.06, 808.66, 302.16, 945.08, 150, 1000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.heure.toString().toStdString());
        const auto p = FenHorloge::pointes(c.heure);
        expectPoint(p[FenHorloge::Heure], c.hx, c.hy);
        expectPoint(p[FenHorloge::Minute], c.mx, c.my);
        expectPoint(p[FenHorloge::Seconde], c.sx, c.sy);
    }
}

TEST(Horloge, NumeralsAreCentredOnTheirCircleUpToTheIntegerHalving) {
    // A text 181 x 241 twips: the halves 90 and 120 (181 -> 181 / 2, 240.5 -> 240 / 2).
    const QPointF douze = FenHorloge::positionChiffre(12, 181, 240.5);
    EXPECT_NEAR(douze.x(), 1000 - 90, 0.01);
    EXPECT_NEAR(douze.y(), 140 - 120, 0.01);
    const QPointF trois = FenHorloge::positionChiffre(3, 90, 241.5);
    EXPECT_NEAR(trois.x(), 1860 - 45, 0.01);
    EXPECT_NEAR(trois.y(), 1000 - 121, 0.01);
}

TEST_F(OutilsTest, ClockLoadDrawsTheDialAndSetsTheHandsAtOnce) {
    platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(15, 30, 0)));
    app::CouleursInterface couleurs = app::programme().couleurs();
    couleurs.CoulAutrTxt.setNumber(0x0000FF);
    couleurs.CoulVisu.setNumber(0x00FF00);
    app::programme().setCouleurs(couleurs);
    FenHorloge& h = forms::instance<FenHorloge>();
    h.Show();
    EXPECT_EQ(h.Width(), 3195);
    EXPECT_TRUE(h.window()->windowTitle().isEmpty());
    EXPECT_TRUE(h.ui.CmdDeplaceFen->caption().isEmpty());
    EXPECT_THROW(h.ctl<button::VykBttn>("CmdFermer"), forms::ControlNotFound);
    expectPoint(h.pointe(FenHorloge::Heure), 1482.96, 1129.41);
    EXPECT_TRUE(h.ui.Timer1->isEnabled());

    // The numerals stand in the text colour at 12, 3, 6 and 9 o'clock, none at the centre.
    auto* cadran = h.ui.FondHorloge;
    const QImage image = cadran->image();
    const auto texteAutour = [&](double xTwips, double yTwips) {
        // The point is scaled from the dial's 2000 twips to image pixels, and strongly red pixels
        // are counted in a 13 by 13 square around it; 0x0000FF read as an OLE colour is pure red.
        const int cx = static_cast<int>(xTwips * image.width() / 2000);
        const int cy = static_cast<int>(yTwips * image.height() / 2000);
        int n = 0;
        for (int y = cy - 6; y <= cy + 6; ++y) {
            for (int x = cx - 6; x <= cx + 6; ++x) {
                n += image.valid(x, y) && image.pixelColor(x, y).red() > 200 &&
                     image.pixelColor(x, y).green() < 100;
            }
        }
        return n;
    };
    EXPECT_GT(texteAutour(1000, 140), 3);
    EXPECT_GT(texteAutour(1860, 1000), 3);
    EXPECT_GT(texteAutour(1000, 1860), 3);
    EXPECT_GT(texteAutour(140, 1000), 3);
    EXPECT_EQ(texteAutour(1000, 1000), 0);
    // The face is filled with CoulVisu.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 3), QColor(0, 255, 0));

    platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(3, 0, 0)));
    // Emitting the timer's signal runs one update against the new clock.
    emit h.ui.Timer1->Timer_();
    expectPoint(h.pointe(FenHorloge::Heure), 1500, 1000);
    expectPoint(h.pointe(FenHorloge::Seconde), 1000, 150);
}

TEST_F(OutilsTest, PressingTheFaceKeepsTheClockOnTopAndTheRightButtonReleasesIt) {
    FenHorloge& h = forms::instance<FenHorloge>();
    h.Show();
    auto* cadran = h.ui.FondHorloge;
    EXPECT_FALSE(auPremierPlan(h));
    QTest::mousePress(cadran, Qt::LeftButton, {}, QPoint(20, 20));
    // A left press sets the stay-on-top hint, a right press clears it, and a middle press sets it
    // again.
    EXPECT_TRUE(auPremierPlan(h));
    QTest::mousePress(cadran, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(auPremierPlan(h));
    QTest::mousePress(cadran, Qt::MiddleButton, {}, QPoint(20, 20));
    EXPECT_TRUE(auPremierPlan(h));
    // Changing its flags hides a Qt window, so the clock must still be visible after the presses.
    EXPECT_TRUE(h.window()->isVisible());
}

TEST_F(OutilsTest, FaceTooltipFollowsTheOptionAndBarsNeverKeepOne) {
    FenHorloge& h = forms::instance<FenHorloge>();
    h.Show();
    auto* cadran = h.ui.FondHorloge;
    bouger(cadran, QPoint(30, 30));
    EXPECT_EQ(cadran->toolTip(), "Cliquer pour conserver le calendrier au premier plan");
    app::programme().setBulAide(false);
    bouger(cadran, QPoint(40, 40));
    EXPECT_EQ(cadran->toolTip(), "");
    auto* barre = h.ui.Forme3;
    app::programme().setBulAide(true);
    // The text is set directly, to show that hovering empties it even with the option on.
    barre->setToolTipText("x");
    survoler(barre);
    EXPECT_EQ(barre->toolTipText(), "");
}
