// The program's main window loaded on a fresh store, with the toolbox hook in place, recorded
// shell calls, and every tool window unloaded afterwards.
#pragma once

#include "CouleursFixture.h"
#include "Fen2001.h"
#include "Fen2010.h"
#include "FenBOutils.h"
#include "FenCalendrier.h"
#include "FenHorloge.h"
#include "FenInitialise.h"
#include "FenJourPlus.h"
#include "FenLoterie.h"
#include "FenMiniCalend.h"
#include "FenPaques.h"
#include "Fenetres.h"
#include "platform/Shell.h"
#include "platform/button/VykBttn.h"
#include "platform/forms/Controls.h"

#include <QTest>

class OutilsTest : public FenPrinTest {
protected:
    void SetUp() override {
        FenPrinTest::SetUp();
        platform::setShellHandler([this](const platform::ShellCall& appel) {
            appels.push_back(appel);
            return true;
        });
        app::programme().setBulAide(true);
        app::relierFenetres();
        for (const auto& outil : forms::instance<app::FenBOutils>().outils()) {
            outil.etat() = app::OutilDeBoite{};
        }
        try {
            prin().Load();
        } catch (const ProgrammeTermine&) {
            FAIL() << "the main window did not load";
        }
        // Wired once loaded: the tips it asks for at the load stay closed.
        app::brancherFenetres(prin());
    }

    void TearDown() override {
        for (forms::Form* f : fenetres()) {
            f->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::setShellHandler(nullptr);
        for (auto signal :
             {&app::FenPrin::conseilsDemandes, &app::FenPrin::aproposDemande,
              &app::FenPrin::configurationDemandee, &app::FenPrin::boiteAOutilsDemandee}) {
            QObject::disconnect(&prin(), signal, nullptr, nullptr);
        }
        FenPrinTest::TearDown();
    }

    static app::FenPrin& prin() { return forms::instance<app::FenPrin>(); }
    static app::FenBOutils& boite() { return forms::instance<app::FenBOutils>(); }

    // The main window at a place, in twips (multiples of 15 stay exact).
    static void placerPrin(int left, int top) { prin().Move(left, top); }

    // Every window these tests open, the main window last.
    static std::vector<forms::Form*> fenetres() {
        return {&forms::instance<app::FenInitialise>(),
                &forms::instance<app::FenLoterie>(),
                &forms::instance<app::Fen2001>(),
                &forms::instance<app::Fen2010>(),
                &forms::instance<app::FenHorloge>(),
                &forms::instance<app::FenBOutils>(),
                &prin()};
    }

    // A button's click handler, as a click of the user runs it.
    static void clic(button::VykBttn* bouton) { emit bouton->Click(-1); }
    // The same for a button of a table of buttons, by its name.
    static void clic(forms::Form& f, const char* nom) {
        clic(f.ctl<button::VykBttn>(QString::fromLatin1(nom)));
    }

    std::vector<platform::ShellCall> appels;
};

inline bool auPremierPlan(const forms::Form& f) {
    return f.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}
