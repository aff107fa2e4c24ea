/*
 * Wires the program's windows to each other through their single instances from forms::instance.
 * relierFenetres lets the start-up window run the main window's Load and unloads it when either
 * the main window or the tips window signals the end of start-up; it gives the toolbox its buttons
 * and windows, links the lottery and its settings window both ways, and hands the main window to
 * the windows placed over it. Its connections use Qt::UniqueConnection, so running it again adds
 * none. brancherFenetres adds the main window's requests for tips, About, configuration and the
 * toolbox.
 */
#include "Fenetres.h"

#include "Apropos.h"
#include "Configure.h"
#include "Conseils.h"
#include "Demarre2.h"
#include "FenPrin.h"
#include "tools/Fen2001.h"
#include "tools/Fen2010.h"
#include "tools/FenBOutils.h"
#include "tools/FenCalendrier.h"
#include "tools/FenHorloge.h"
#include "tools/FenInitialise.h"
#include "tools/FenJourPlus.h"
#include "tools/FenLoterie.h"
#include "tools/FenMiniCalend.h"
#include "tools/FenPaques.h"

namespace app {

void relierFenetres() {
    FenPrin& prin = forms::instance<FenPrin>();
    Demarre2& demarre = forms::instance<Demarre2>();
    Conseils& conseils = forms::instance<Conseils>();
    FenBOutils& boite = forms::instance<FenBOutils>();
    FenHorloge& horloge = forms::instance<FenHorloge>();
    FenCalendrier& calendrier = forms::instance<FenCalendrier>();
    FenMiniCalend& miniCalend = forms::instance<FenMiniCalend>();
    FenJourPlus& jourPlus = forms::instance<FenJourPlus>();
    Fen2010& an2010 = forms::instance<Fen2010>();
    Fen2001& an2001 = forms::instance<Fen2001>();
    FenPaques& feries = forms::instance<FenPaques>();
    FenLoterie& loterie = forms::instance<FenLoterie>();
    FenInitialise& initialise = forms::instance<FenInitialise>();

    // The start-up window loads the main window; the main window's load, or the tips', closes it.
    demarre.setChargement([&prin] { prin.Load(); });
    QObject::connect(&prin, &FenPrin::demarrageTermine, &demarre, &forms::Form::Unload,
                     Qt::UniqueConnection);
    QObject::connect(&conseils, &Conseils::demarrageTermine, &demarre, &forms::Form::Unload,
                     Qt::UniqueConnection);

    // Each entry pairs a toolbox button, as a member of its form, with the tool window it opens.
    boite.setOutils({
        {&ui::FenBOutils::CmdHorloge, horloge},
        {&ui::FenBOutils::CmdCalendrier, calendrier},
        {&ui::FenBOutils::CmdMiniCalend, miniCalend},
        {&ui::FenBOutils::CmdJourPlus, jourPlus},
        {&ui::FenBOutils::CmdAn2010, an2010},
        {&ui::FenBOutils::Cmd2001, an2001},
        {&ui::FenBOutils::CmdFeries, feries},
        {&ui::FenBOutils::CmdFortune, loterie},
    });

    // The lottery's settings button shows its settings window, which gives back the draw.
    QObject::connect(&loterie, &FenLoterie::reglageDemande, &initialise, &forms::Form::Show,
                     Qt::UniqueConnection);
    QObject::connect(&initialise, &FenInitialise::donneChoisie, &loterie,
                     &FenLoterie::nouvelleDonne, Qt::UniqueConnection);

    // The windows placed over the main window.
    const auto surFenPrin = [&prin](auto&... fenetres) { (fenetres.setFenPrin(prin), ...); };
    // The fold calls setFenPrin on each window in the order given.
    surFenPrin(boite, horloge, calendrier, miniCalend, jourPlus, an2010, an2001, feries, loterie,
               initialise, conseils, forms::instance<Apropos>(), forms::instance<Configure>());
}

void brancherFenetres(FenPrin& prin) {
    relierFenetres();
    // Qt::UniqueConnection cannot apply to lambda connections, so each call of brancherFenetres
    // adds these four again.
    QObject::connect(&prin, &FenPrin::conseilsDemandes, &prin,
                     [] { forms::instance<Conseils>().ShowModal(); });
    QObject::connect(&prin, &FenPrin::aproposDemande, &prin,
                     [] { forms::instance<Apropos>().ShowModal(); });
    QObject::connect(&prin, &FenPrin::configurationDemandee, &prin,
                     [&prin] { prin.ouvrirConfiguration(forms::instance<Configure>()); });
    QObject::connect(&prin, &FenPrin::boiteAOutilsDemandee, &prin, [] {
        FenBOutils& boite = forms::instance<FenBOutils>();
        // The toolbox opens when it is not loaded and closes when it is.
        boite.basculer(!boite.isLoaded());
    });
}

} // namespace app
