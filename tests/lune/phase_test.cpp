/*
 * Tests the moon phase computed for the shown date and the two pictures that draw it. SetUp sets
 * the sky and star colours before loading the window, so pixels can be matched against exact
 * colours. Dates before 15 October 1582 are moved ten days forward before the phase is computed,
 * and the disc test maps each row of Image1 onto a unit circle to check where the lit part starts
 * and ends.
 */
#include "LuneFixture.h"
#include "platform/Rnd.h"

#include <QColor>
#include <QImage>
#include <cmath>

using app::FenPrin;

class PhaseTest : public LuneTest {
protected:
    void SetUp() override {
        LuneTest::SetUp();
        app::reglages::CouleurCiel.ecrireTexte("10 20 30");
        app::reglages::CouleurEtoiles.ecrireTexte("250 240 0");
        ASSERT_TRUE(charger());
    }
    // Opaque RGB values of the sky colour 10 20 30 and the star colour 250 240 0 written in SetUp.
    static constexpr QRgb kCiel = 0xFF0A141E;
    static constexpr QRgb kEtoile = 0xFFFAF000;
};

TEST_F(PhaseTest, PhaseOfTheShownDateWithTheTenDayJulianCorrection) {
    const struct {
        int annee, mois, jour;
        double phase;
        const char* texte;
        int gAnnee, gMois, gJour; // the date the phase is computed for
    } cas[] = {
        {2001, 11, 18, 0.598478, "Lune croissante", 2001, 11, 18},
        {2001, 1, 24, 0.507247, "Lune croissante", 2001, 1, 24},
        {2001, 1, 9, 0.999299, "Lune croissante", 2001, 1, 9},
        {2000, 1, 1, 0.334466, "Lune décroissante", 2000, 1, 1},
        {1582, 10, 4, 0.092154, "Lune décroissante", 1582, 10, 14},
        {1582, 10, 15, 0.126017, "Lune décroissante", 1582, 10, 15},
        {1582, 9, 30, 0.956702, "Lune croissante", 1582, 10, 10},
        {1501, 1, 1, 0.903417, "Lune croissante", 1501, 1, 11},
        {1583, 1, 1, 0.767346, "Lune croissante", 1583, 1, 1},
        // Past late November 3387 the sum leaves the date range: plain floating point.
        {3387, 11, 30, 0.432400, "Lune décroissante", 3387, 11, 30},
        {9999, 12, 31, 0.511972, "Lune croissante", 9999, 12, 31},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(QString::asprintf("%d-%d-%d", c.annee, c.mois, c.jour).toStdString());
        // The phase text is cleared first, so the check below proves that showing the date wrote
        // it again.
        fen->ui.Forme3->setCaption(QString());
        montrer(c.annee, c.mois, c.jour);
        EXPECT_NEAR(fen->phaseLune(), c.phase, 1e-6);
        EXPECT_EQ(fen->ui.Forme3->caption(), QString::fromUtf8(c.texte));
        // dateGreg is the date the phase is computed for: 30 September 1582 becomes 10 October and
        // 1 January 1501 becomes 11 January.
        EXPECT_EQ(fen->dateGreg(), platform::DateSerial(c.gAnnee, c.gMois, c.gJour));
    }
}

TEST_F(PhaseTest, LastJulianAndFirstGregorianDaysAreConsecutive) {
    montrer(1582, 10, 4);
    const platform::DATE quatre = fen->dateGreg();
    montrer(1582, 10, 15);
    // 4 October 1582 is read as 14 October, one day before 15 October.
    EXPECT_EQ(fen->dateGreg() - quatre, 1);
}

// The lit part of each row of the disc, as fractions of the row's half-width w, checked on the
// moon picture's pixels two pixels away from every edge.
TEST_F(PhaseTest, LitPartOfTheDiscFollowsThePhase) {
    clic(fen->ui.CmdLune);
    const struct {
        double phase;
        bool eclairee;
        double gauche, droite; // lit from gauche·w to droite·w
    } cas[] = {
        {0.0, true, -1.0, 1.0},     {0.25, true, -1.0, 0.0},     {0.5, false, 0, 0},
        {0.75, true, 0.0, 1.0},     {0.5985, true, 0.6060, 1.0}, {0.3345, true, -1.0, -0.338},
        {0.999, true, -0.996, 1.0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.phase);
        // Sets the phase directly instead of through a date, then reseeds the random generator so
        // every grab starts from the same random sequence.
        fen->setPhaseLune(c.phase);
        platform::Randomize(7);
        const QImage image = fen->ui.Image1->grabImage().convertToFormat(QImage::Format_RGB32);
        const double largeur = image.width(), hauteur = image.height();
        ASSERT_GT(largeur, 100);
        // Maps a disc coordinate to a pixel column; the picture spans -1.5 to 1.5, so the radius
        // is a third of the width: with a width of 300, px(-1) is 50, px(0) is 150 and px(1) is
        // 250.
        const auto px = [&](double x) { return (x + 1.5) * largeur / 3; };
        int eclaires = 0, sombres = 0;
        for (int j = 0; j < image.height(); ++j) {
            const double r = (j + 0.5) * 3 / hauteur - 1.5;
            // Rows with |r| above 0.95 are skipped, so every checked row has a half-width w of at
            // least about 0.31.
            if (std::abs(r) > 0.95) {
                continue;
            }
            const double w = std::sqrt(1 - r * r);
            for (int i = static_cast<int>(px(-w)) + 2; i < px(w) - 2; ++i) {
                const double x = i + 0.5;
                // Pixels within two pixels of a lit boundary are neither dedans nor dehors, so
                // edge pixels stay unchecked.
                const bool dedans =
                    c.eclairee && x > px(c.gauche * w) + 2 && x < px(c.droite * w) - 2;
                const bool dehors =
                    !c.eclairee || x < px(c.gauche * w) - 2 || x > px(c.droite * w) + 2;
                if (dedans) {
                    ASSERT_EQ(image.pixel(i, j), kEtoile) << i << "," << j;
                    ++eclaires;
                } else if (dehors) {
                    ASSERT_EQ(image.pixel(i, j), kCiel) << i << "," << j;
                    ++sombres;
                }
            }
        }
        EXPECT_EQ(eclaires > 0, c.eclairee);
        // At 0.0 and 0.999 the lit span covers the whole checked row, so no dark pixel is
        // expected; at 0.5 no pixel is lit.
        EXPECT_EQ(sombres > 0, c.phase > 0.01 && c.phase < 0.99);
    }
}

TEST_F(PhaseTest, SkyIsDrawnAfreshAtEveryRepaint) {
    clic(fen->ui.CmdLune);
    const int gaucheLune = fen->ui.Image1->x();
    ASSERT_GT(gaucheLune, 50);
    // Counts star-coloured pixels left of the moon picture's x in Image2 and fails on any pixel
    // there that is neither star nor sky.
    const auto etoiles = [&](const QImage& image) {
        int n = 0;
        for (int j = 0; j < image.height(); ++j) {
            for (int i = 0; i < gaucheLune; ++i) {
                const QRgb p = image.pixel(i, j);
                if (p == kEtoile) {
                    ++n;
                } else {
                    EXPECT_EQ(p, kCiel) << i << "," << j;
                }
            }
        }
        return n;
    };
    const QImage premier = fen->ui.Image2->grabImage().convertToFormat(QImage::Format_RGB32);
    const QImage second = fen->ui.Image2->grabImage().convertToFormat(QImage::Format_RGB32);
    const int n = etoiles(premier);
    EXPECT_GT(n, 0);
    EXPECT_LE(n, 50);
    etoiles(second);
    // Two grabs in a row differ, so each repaint draws a new sky instead of reusing the first.
    EXPECT_NE(premier, second);
}
