/*
 * Drives the toolbox: the tool list gets one tooltip per listed button, and the load paints and
 * wires each tool button. A click opens or unloads that tool's window, depending on the closed
 * flag the tool window keeps. The toolbox is owned by the main window and placed against it when
 * shown or activated; with no main window it is left where it is.
 */
#include "FenBOutils.h"

#include "Chrome.h"
#include "OutilFenetre.h"
#include "platform/button/VykBttn.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Placement.h"

#include <algorithm>

namespace app {

FenBOutils::FenBOutils() = default;

void FenBOutils::basculer(bool afficher) {
    if (afficher) {
        // Without a main window the toolbox is shown with no owner.
        if (fenPrin()) {
            setOwner(fenPrin()->window());
        }
        Show();
    } else {
        Unload();
    }
}

void FenBOutils::setOutils(std::vector<Outil> outils) {
    // The tooltips, row by row.
    static const std::vector<std::pair<button::VykBttn * ui::FenBOutils::*, QString>> bulles = {
        {&ui::FenBOutils::CmdHorloge, QStringLiteral("Horloge analogique")},
        {&ui::FenBOutils::CmdCalendrier, QStringLiteral("Calendrier")},
        {&ui::FenBOutils::CmdMiniCalend, QStringLiteral("Mini-calendrier")},
        {&ui::FenBOutils::CmdJourPlus, QStringLiteral("Jour de la semaine ( de -1900 à 9999)")},
        {&ui::FenBOutils::CmdAn2010, QStringLiteral("2010 : Odyssée II")},
        {&ui::FenBOutils::Cmd2001, QStringLiteral("3ème millénaire...")},
        {&ui::FenBOutils::CmdFeries, QStringLiteral("Jours fériés")},
        {&ui::FenBOutils::CmdFortune, QStringLiteral("La fortune ?")},
    };
    // Tools are kept in the table's order, and only those whose button is listed. A button passed
    // twice keeps its first tool, and any tooltip passed in is replaced.
    m_outils.clear();
    for (const auto& [bouton, bulle] : bulles) {
        const auto outil = std::find_if(outils.begin(), outils.end(),
                                        [b = bouton](const Outil& o) { return o.bouton == b; });
        if (outil != outils.end()) {
            m_outils.push_back(*outil);
            m_outils.back().bulle = bulle;
        }
    }
}

void FenBOutils::basculerOutil(const Outil& outil) {
    OutilDeBoite& etat = outil.etat();
    if (etat.ferme()) {
        etat.setFerme(false);
        // Marks the tool as opened from the toolbox, a flag kept on the tool window.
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
        // The lambda holds its own copy of the tool, so a later setOutils doesn't change what this
        // button toggles.
        connect(b, &button::VykBttn::Click, this, [outil](int) { basculerOutil(outil); });
    }
    button::VykBttn* aide = ui.CmdAide;
    peindreDegrade(aide, couleurs.CoulDeb, couleurs.CoulFin);
    brancherAide(aide, CommonDialog1, [] { return 4; });

    setWidth(3780);
    setHeight(4020);
    placer();
    // Every tool is marked closed after the load, so the first click on any button opens its tool.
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
    if (!fenPrin()) {
        return;
    }
    const forms::Form& prin = *fenPrin();
    // Offsets from the main window's corner, after which the toolbox is pulled back on screen
    // against it.
    setLeft(prin.Left() + 630);
    setTop(prin.Top() + 3210);
    forms::keepOnScreen(window(), prin.window());
}

} // namespace app
