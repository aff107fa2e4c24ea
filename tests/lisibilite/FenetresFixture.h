// Every window of the program, loaded in turn on the main window's fixture, and unloaded
// afterwards.
#pragma once

#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "Demarre2.h"
#include "OutilsFixture.h"

class FenetresTest : public OutilsTest {
protected:
    void SetUp() override {
        OutilsTest::SetUp();
        // Points the tip window at the test resource folder before any test body loads it.
        conseils.setDossier(QStringLiteral(TAVELO_RESSOURCES));
    }

    void TearDown() override {
        // Unloads the windows that stay loaded after chaqueFenetre, before the base fixture tears
        // down. Demarre2 is absent from this list because chaqueFenetre unloads it itself.
        for (forms::Form* f : {static_cast<forms::Form*>(&forms::instance<app::Configure>()),
                               static_cast<forms::Form*>(&forms::instance<app::Apropos>()),
                               static_cast<forms::Form*>(&conseils),
                               static_cast<forms::Form*>(&forms::instance<app::FenCalendrier>()),
                               static_cast<forms::Form*>(&forms::instance<app::FenMiniCalend>()),
                               static_cast<forms::Form*>(&forms::instance<app::FenPaques>()),
                               static_cast<forms::Form*>(&forms::instance<app::FenJourPlus>())}) {
            f->Unload();
        }
        OutilsTest::TearDown();
    }

    // Loads each window in turn, the start-up window last, and hands it over loaded; the
    // start-up window is unloaded again.
    template <class F> void chaqueFenetre(F&& voir) {
        // The main window comes first. Every window here is left loaded, so a test can go on to
        // fill its controls after the loop, as the text test does.
        const std::vector<forms::Form*> fenetres = {&prin(),
                                                    &forms::instance<app::Configure>(),
                                                    &forms::instance<app::Apropos>(),
                                                    &conseils,
                                                    &forms::instance<app::FenBOutils>(),
                                                    &forms::instance<app::FenCalendrier>(),
                                                    &forms::instance<app::FenMiniCalend>(),
                                                    &forms::instance<app::FenPaques>(),
                                                    &forms::instance<app::FenJourPlus>(),
                                                    &forms::instance<app::FenHorloge>(),
                                                    &forms::instance<app::FenLoterie>(),
                                                    &forms::instance<app::FenInitialise>(),
                                                    &forms::instance<app::Fen2001>(),
                                                    &forms::instance<app::Fen2010>()};
        for (forms::Form* f : fenetres) {
            // Load runs before voir, so the callback sees the controls as loading set them.
            f->Load();
            voir(*f);
        }
        app::Demarre2& demarrage = forms::instance<app::Demarre2>();
        demarrage.Load();
        voir(demarrage);
        // Demarre2 is unloaded right after it is checked, so it is never loaded when the test body
        // resumes.
        demarrage.Unload();
    }

    // Owned by the fixture rather than taken from forms::instance, and unloaded in TearDown like
    // the shared windows.
    app::Conseils conseils;
};

// The same for tests run at a device pixel ratio above 1 (QT_SCALE_FACTOR).
class FenetresAuRatioTest : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        // Read from the running application, so the scale must come from QT_SCALE_FACTOR in the
        // test's environment.
        ratio = qApp->devicePixelRatio();
        // A failed assertion in SetUp skips the test body, so a run at ratio 1 fails here instead
        // of passing the pixel checks.
        ASSERT_GT(ratio, 1) << "run with QT_SCALE_FACTOR above 1";
    }

    // Holds 1 until SetUp reads the screen's ratio.
    qreal ratio = 1;
};
