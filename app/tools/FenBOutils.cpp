#include "FenBOutils.h"

#include "Chrome.h"
#include "Fen2001.h"
#include "Fen2010.h"
#include "FenCalendrier.h"
#include "FenHorloge.h"
#include "FenJourPlus.h"
#include "FenLoterie.h"
#include "FenMiniCalend.h"
#include "FenPaques.h"
#include "FenPrin.h"
#include "OutilFenetre.h"
#include "platform/button/VykBttn.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Placement.h"

namespace app {

FenBOutils::FenBOutils() = default;

void FenBOutils::basculer(bool afficher) {
    FenBOutils& boite = forms::instance<FenBOutils>();
    if (afficher) {
        boite.setOwner(forms::instance<FenPrin>().window());
        boite.Show();
    } else {
        boite.Unload();
    }
}

const std::vector<FenBOutils::Outil>& FenBOutils::outils() {
    static const std::vector<Outil> liste = {
        {&ui::FenBOutils::CmdHorloge, QStringLiteral("Horloge analogique"),
         &forms::instance<FenHorloge>},
        {&ui::FenBOutils::CmdCalendrier, QStringLiteral("Calendrier"),
         &forms::instance<FenCalendrier>},
        {&ui::FenBOutils::CmdMiniCalend, QStringLiteral("Mini-calendrier"),
         &forms::instance<FenMiniCalend>},
        {&ui::FenBOutils::CmdJourPlus, QStringLiteral("Jour de la semaine ( de -1900 à 9999)"),
         &forms::instance<FenJourPlus>},
        {&ui::FenBOutils::CmdAn2010, QStringLiteral("2010 : Odyssée II"),
         &forms::instance<Fen2010>},
        {&ui::FenBOutils::Cmd2001, QStringLiteral("3ème millénaire..."), &forms::instance<Fen2001>},
        {&ui::FenBOutils::CmdFeries, QStringLiteral("Jours fériés"), &forms::instance<FenPaques>},
        {&ui::FenBOutils::CmdFortune, QStringLiteral("La fortune ?"), &forms::instance<FenLoterie>},
    };
    return liste;
}

void FenBOutils::basculerOutil(const Outil& outil) {
    OutilDeBoite& etat = outil.etat();
    if (etat.ferme()) {
        etat.setFerme(false);
        etat.setOuvertParBoite(true);
        outil.fenetre().Show();
    } else {
        etat.setFerme(true);
        outil.fenetre().Unload();
    }
}

void FenBOutils::onLoad() {
    const Cadre c = cadre(ui);
    installChrome(*this, c, [this] { onCloseRequest(); });

    couleursCadre(*this, c);
    const CouleursInterface& couleurs = programme().couleurs();
    peindreDegrade(ui.FondBOutils, couleurs.CoulDeb, couleurs.CoulFin);
    for (const Outil& outil : outils()) {
        button::VykBttn* b = ui.*outil.bouton;
        peindreDegrade(b, couleurs.CoulDeb, couleurs.CoulFin);
        setTip(b, outil.bulle);
        connect(b, &button::VykBttn::Click, this, [&outil](int) { basculerOutil(outil); });
    }
    button::VykBttn* aide = ui.CmdAide;
    peindreDegrade(aide, couleurs.CoulDeb, couleurs.CoulFin);
    brancherAide(aide, CommonDialog1, [] { return 4; });

    setWidth(3780);
    setHeight(4020);
    placer();
    for (const Outil& outil : outils()) {
        outil.etat().setFerme(true);
    }
}

void FenBOutils::onCloseRequest() {
    Unload();
}

void FenBOutils::onActivate() {
    placer();
}

void FenBOutils::placer() {
    const FenPrin& prin = forms::instance<FenPrin>();
    setLeft(prin.Left() + 630);
    setTop(prin.Top() + 3210);
    forms::keepOnScreen(window(), prin.window());
}

} // namespace app
