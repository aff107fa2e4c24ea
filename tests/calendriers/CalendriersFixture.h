// The calendar tools over a loaded main window, with pixel checks of their grids.
#pragma once

#include "FenPrinFixture.h"
#include "platform/Date.h"

#include <QImage>
#include <QRect>
#include <QTest>

class CalendriersTest : public FenPrinTest {
protected:
    void SetUp() override {
        FenPrinTest::SetUp();
        // The keep-on-top press plays a sound: no sound server here, so it fails at once.
        qputenv("PULSE_SERVER", "unix:/nonexistent");
        ASSERT_TRUE(charger());
    }

    static bool noir(QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; }
    static bool rouge(QRgb c) { return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100; }

    // Whether some pixel of the area matches.
    template <class Test> static bool trouve(const QImage& image, const QRect& zone, Test test) {
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x) {
                if (test(image.pixel(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }

    // A press on the grid keeps the window on top, but for the right button; the grid's tooltip
    // follows the tooltip option at each move.
    static void verifiePremierPlan(forms::Form& fenetre, QWidget* grille) {
        auto dessus = [&fenetre] {
            return fenetre.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        };
        QTest::mousePress(grille, Qt::MiddleButton);
        EXPECT_TRUE(dessus());
        QTest::mousePress(grille, Qt::RightButton);
        EXPECT_FALSE(dessus());
        QTest::mousePress(grille, Qt::LeftButton);
        EXPECT_TRUE(dessus());

        app::programme().setBulAide(true);
        QTest::mouseMove(grille, QPoint(10, 10));
        EXPECT_EQ(grille->toolTip(),
                  QStringLiteral("Cliquer pour conserver le calendrier au premier plan"));
        app::programme().setBulAide(false);
        QTest::mouseMove(grille, QPoint(20, 20));
        EXPECT_EQ(grille->toolTip(), QString());
    }
};

// One calendar window of its own, shown over the loaded main window.
template <class Fenetre> class OutilTest : public CalendriersTest {
protected:
    void SetUp() override {
        CalendriersTest::SetUp();
        outil = std::make_unique<Fenetre>();
        outil->setFenPrin(forms::instance<app::FenPrin>());
        outil->Show();
    }
    void TearDown() override {
        outil->Unload();
        CalendriersTest::TearDown();
    }
    std::unique_ptr<Fenetre> outil;
};
