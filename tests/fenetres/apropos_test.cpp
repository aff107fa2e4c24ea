/*
 * Tests the About window, whose credits are drawn on a tall canvas (Image2) scrolled inside a
 * bordered viewport (Image1) by Minuterie1. Ticks are run by emitting Timer_ directly, so each
 * tic() is exactly one step with no event loop. The tests follow posDefilement, the scroll
 * position, and hautToile, the canvas top, through start, pause, wrap-around and reopening. They
 * also check the credit lines, the colours, the tooltips and the site button.
 */
#include "Apropos.h"
#include "FenetresFixture.h"

#include <QFontMetrics>
#include <QTest>
#include <memory>

using app::Apropos;

namespace {

class AproposTest : public FenetresTest {
protected:
    // One Apropos object is created and Load is called on it each time, so reopening reloads the
    // same object after it was closed.
    Apropos& ouvrir() {
        if (!apropos) {
            apropos = std::make_unique<Apropos>();
        }
        apropos->Load();
        return *apropos;
    }

    void TearDown() override {
        if (apropos) {
            apropos->Unload();
        }
        FenetresTest::TearDown();
    }

    void tic(int n = 1) {
        for (int i = 0; i < n; ++i) {
            emit apropos->ui.Minuterie1->Timer_();
        }
    }
    void clicTexte() { QTest::mouseClick(apropos->ui.Image2, Qt::LeftButton); }
    // Scrolling is taken to be running exactly while the timer is enabled.
    bool defile() const { return apropos->ui.Minuterie1->isEnabled(); }

    std::unique_ptr<Apropos> apropos;
};

} // namespace

TEST_F(AproposTest, OpensWithAnEmptyViewportOverACanvasOfTheCredits) {
    ouvrir();
    EXPECT_EQ(apropos->Width(), 5340);
    EXPECT_EQ(apropos->Height(), 3555);
    EXPECT_TRUE(defile());
    EXPECT_EQ(apropos->ui.Minuterie1->interval(), 50);
    EXPECT_EQ(apropos->posDefilement(), 0);
    // Load starts both the position and the canvas top at 0.
    EXPECT_EQ(apropos->hautToile(), 0);

    // A sunken border frames the viewport; the canvas starts inside it.
    const QImage cadre = apropos->ui.Image1->grab().toImage();
    // A grey corner pixel is the sunken border; at kBordure inward the viewport background begins.
    EXPECT_EQ(cadre.pixelColor(0, 0), QColor(128, 128, 128));
    EXPECT_EQ(cadre.pixelColor(Apropos::kBordure, Apropos::kBordure),
              couleurQt(app::programme().couleurs().CoulVisu.ole()));

    forms::PictureBox* toile = apropos->ui.Image2;
    const int vue = apropos->hauteurInterieure();
    QFont dix = toile->font();
    dix.setPointSizeF(10);
    EXPECT_EQ(toile->width(), apropos->largeurInterieure());
    // Canvas height is 42 lines at 10 points plus two viewport heights, leaving blank canvas above
    // and below the text.
    EXPECT_EQ(toile->height(), 42 * QFontMetrics(dix).height() + 2 * vue);

    // What the viewport shows at first is bare canvas; the credits lie just below it.
    const QImage image = toile->image();
    ASSERT_EQ(image.height(), toile->height());
    const QColor fondToile = couleurQt(app::programme().couleurs().CoulVisu.ole());
    const QColor texte = couleurQt(app::programme().couleurs().CoulAutrTxt.ole());
    // Counts rows in [de, a) holding at least one pixel of exactly the credit text colour.
    const auto lignesDeTexte = [&](int de, int a) {
        int n = 0;
        for (int y = de; y < a; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == texte) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    };
    // Every pixel of the first viewport-height rows is background, so the window opens showing
    // nothing.
    EXPECT_EQ(pixels(image.copy(0, 0, image.width(), vue), fondToile), image.width() * vue);
    EXPECT_GT(lignesDeTexte(vue, vue + 30), 0);
    // No text-coloured rows from 400 below the viewport down to the bottom: the canvas ends in
    // blank space.
    EXPECT_EQ(lignesDeTexte(vue + 400, image.height()), 0);
}

// The canvas top lags the position by one tick: tick 1 gives position -1 and top 0, tick 2 gives
// -2 and -1, so after 12 ticks they are -12 and -11.
TEST_F(AproposTest, CanvasClimbsOnePixelPerTickFromTheSecondTick) {
    ouvrir();
    tic();
    EXPECT_EQ(apropos->hautToile(), 0);
    tic();
    EXPECT_EQ(apropos->hautToile(), -1);
    tic(10);
    EXPECT_EQ(apropos->hautToile(), -11);
    EXPECT_EQ(apropos->posDefilement(), -12);
}

TEST_F(AproposTest, ScrollStartsOverOncePastTheThreshold) {
    ouvrir();
    // With a canvas 1000 high the threshold is -516; position -517 is below it, so tick 517 resets
    // to 0 while the top stands at -516.
    const double seuil = -0.516 * apropos->ui.Image2->height();
    int tics = 0;
    do {
        tic();
        ++tics;
    } while (apropos->posDefilement() != 0 && tics < 5000);
    // Back to 0 at the first tick that takes the position below the threshold.
    EXPECT_EQ(tics, static_cast<int>(std::floor(-seuil)) + 1);
    EXPECT_EQ(apropos->hautToile(), -(tics - 1));
    EXPECT_LT(-tics, seuil);
    // After the reset the top follows the position back to 0, then climbs again.
    tic();
    EXPECT_EQ(apropos->hautToile(), 0);
    tic();
    EXPECT_EQ(apropos->hautToile(), -1);
}

TEST_F(AproposTest, ClickOnTheTextPausesAndResumesWhereItStood) {
    ouvrir();
    tic(5);
    const int haut = apropos->hautToile();
    clicTexte();
    EXPECT_FALSE(defile());
    // Pausing stops the timer without moving the canvas; after resuming, the next tick continues
    // one pixel higher from where it stood.
    EXPECT_EQ(apropos->hautToile(), haut);
    clicTexte();
    EXPECT_TRUE(defile());
    tic();
    EXPECT_EQ(apropos->hautToile(), haut - 1);
}

TEST_F(AproposTest, ReopeningAfterClosingWhilePausedStartsAFreshScroll) {
    ouvrir();
    tic(40);
    clicTexte();
    // Closing while paused unloads the window; the reload must re-enable the timer and zero both
    // values.
    emit apropos->ui.CmdFermer->Click(-1);
    EXPECT_FALSE(apropos->isLoaded());
    detruireFenetres();
    ouvrir();
    EXPECT_TRUE(defile());
    EXPECT_EQ(apropos->posDefilement(), 0);
    EXPECT_EQ(apropos->hautToile(), 0);
}

TEST_F(AproposTest, SiteButtonOpensTheSiteAndReportsNoFailure) {
    ouvrir();
    auto* site = apropos->ui.CmdSite;
    EXPECT_EQ(site->caption(), "Visitez notre site : " + Apropos::kSite);
    // Even when the shell fails, the site URL is opened once, no box appears and the window stays
    // open.
    shellReussit = false;
    emit site->Click(-1);
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].url, QUrl(Apropos::kSite));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(apropos->isLoaded());
}

TEST_F(AproposTest, CreditLinesKeepTheirLeadingBlanks) {
    ouvrir();
    // Leading blanks per credit line, with -1 for a line that must be empty.
    const int blancs[19] = {10, -1, 5, 2, 12, 17, -1, 5, -1, -1, 15, 7, -1, 12, -1, -1, 0, 0, 0};
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(i);
        const QString& ligne = apropos->lignesGenerique()[static_cast<std::size_t>(i)];
        if (blancs[i] < 0) {
            EXPECT_TRUE(ligne.isEmpty());
            continue;
        }
        const QString texte = ligne.trimmed();
        EXPECT_FALSE(texte.isEmpty());
        EXPECT_EQ(ligne, QString(blancs[i], u' ') + texte);
    }
    EXPECT_EQ(apropos->lignesGenerique()[7],
              QStringLiteral("     Version " TAVELO_VERSION " - Novembre 2001"));
}

TEST_F(AproposTest, LoadGivesTheInterfaceColoursAndChromeTooltips) {
    ouvrir();
    using enum app::Coul;
    // The shape pieces Forme1, 3, 5 and 6 run their gradient from Fin to Deb, the reverse of the
    // buttons.
    verifierBoutons(*apropos, {{"CmdDeplaceFen", Deb, Fin, true},
                               {"CmdFermer", Deb, Fin, true},
                               {"CmdSite", Deb, Fin, true},
                               {"Forme2", Deb, Fin, false},
                               {"Forme4", Deb, Fin, false},
                               {"Forme1", Fin, Deb, false},
                               {"Forme3", Fin, Deb, false},
                               {"Forme5", Fin, Deb, false},
                               {"Forme6", Fin, Deb, false}});
    const app::CouleursInterface& couleurs = app::programme().couleurs();
    EXPECT_EQ(apropos->ui.Image2->foreColor(), couleurs.CoulAutrTxt.ole());
    EXPECT_EQ(apropos->ui.Image2->backColor(), couleurs.CoulVisu.ole());
    EXPECT_EQ(apropos->ui.Image1->backColor(), couleurs.CoulVisu.ole());
    EXPECT_EQ(fond(apropos->window()), couleurQt(couleurs.CoulFondFen.ole()));

    auto* fermer = apropos->ui.CmdFermer;
    survoler(fermer);
    EXPECT_EQ(fermer->toolTipText(), "Fermer");
    // The tooltip reads the option at hover time, so turning it off empties the next tooltip.
    app::programme().setBulAide(false);
    survoler(fermer);
    EXPECT_EQ(fermer->toolTipText(), "");
}
