// The main window's interface colours and its options panel.
#include "FenPrin.h"

#include "Chrome.h"
#include "Coloriage.h"
#include "Logging.h"
#include "Programme.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/VbError.h"
#include "platform/com/ControlHost.h"

#include <optional>

namespace app {

namespace {

// The colour buttons, in the order of the colours.
using Bouton = button::VykBttn* ui::FenPrin::*;
// Members of ui::FenPrin set in field order CoulDeb..CoulVisu, so that ui.*kBoutons[c] gives the
// button of colour c.
const ParCouleur<Bouton> kBoutons{&ui::FenPrin::CmdCoulDeb, &ui::FenPrin::CmdCoulFin,
                                  &ui::FenPrin::CmdCoulTxt, &ui::FenPrin::CmdLumiere,
                                  &ui::FenPrin::CmdAutrTxt, &ui::FenPrin::CmdCoulFondFen,
                                  &ui::FenPrin::CmdCoulVisu};

// Which colour each control takes for its gradient start, gradient end, text, highlight and
// background, in the order the colours are applied.
struct Ligne {
    QList<QWidget*> controles;
    // Each field's position (0 to 4) is passed to colorier as its Role, so the field order decides
    // which property each Coul sets. An empty field leaves that property alone.
    std::optional<Coul> debut, fin, texte, lumiere, fond;
};

// Rebuilt on every call from the current controls. `fenetre` is the top-level window, which takes
// only the window background colour.
QList<Ligne> tableCouleurs(const ui::FenPrin& ui, QWidget* fenetre) {
    using enum Coul;
    constexpr std::nullopt_t Aucune = std::nullopt;
    return {
        {{ui.CmdDeplaceFen, ui.CmdReduire, ui.CmdFermer}, Deb, Fin, Txt, Lumiere, Aucune},
        {{ui.Forme1, ui.Forme3, ui.Forme5, ui.Forme8}, Deb, Fin, Aucune, Aucune, Aucune},
        {{ui.Forme2, ui.Forme4, ui.Forme6, ui.Forme7}, Fin, Deb, Aucune, Aucune, Aucune},
        {{ui.PopUpInfos}, Fin, Deb, Txt, Aucune, Aucune},
        {{ui.Fond}, Deb, Fin, Aucune, Aucune, Aucune},
        {{ui.CmdDateJour}, Deb, Fin, AutrTxt, Lumiere, Aucune},
        {{ui.Jour.begin(), ui.Jour.end()}, Deb, Fin, AutrTxt, Lumiere, Aucune},
        {{ui.CmdBOutils}, Fin, Deb, AutrTxt, Lumiere, Aucune},
        {{ui.CmdAnMois}, Deb, Fin, AutrTxt, Lumiere, Aucune},
        {{ui.CmdCompteur, ui.CmdLune, ui.CmdFuseauxHoraires, ui.CmdCopier, ui.CmdConfig, ui.CmdAide,
          ui.CmdApropos},
         Deb,
         Fin,
         Aucune,
         Aucune,
         Aucune},
        {{ui.CmdPremDate, ui.CmdDeuxDate}, Fin, Deb, AutrTxt, Lumiere, Aucune},
        {{ui.FondTexteNBJ}, Fin, Deb, Aucune, Aucune, Aucune},
        {{ui.CmdDateAJ}, Fin, Deb, AutrTxt, Lumiere, Aucune},
        {{ui.CmdApropos2, ui.CmdCoulDeb, ui.CmdCoulFin, ui.CmdLumiere, ui.CmdCoulTxt, ui.CmdAutrTxt,
          ui.CmdCoulFondFen, ui.CmdCoulVisu, ui.CmdReset, ui.CmdBulAide, ui.CmdConseilDem,
          ui.CmdSupprCle, ui.CmdRegEdit, ui.CmdFerMnu},
         Aucune,
         Aucune,
         AutrTxt,
         Lumiere,
         Aucune},
        {{ui.LblChangerCoul}, Aucune, Aucune, AutrTxt, Aucune, Aucune},
        {{ui.Line1, ui.Line2, ui.Line3, ui.Line4}, Aucune, Aucune, AutrTxt, Aucune, Aucune},
        {{ui.LDAnnee, ui.LDMois}, Aucune, Aucune, AutrTxt, Aucune, Visu},
        {{ui.TexteNBJ}, Aucune, Aucune, AutrTxt, Aucune, Aucune},
        {{fenetre}, Aucune, Aucune, Aucune, Aucune, FondFen},
    };
}

} // namespace

// For each colour, every row and every one of its five properties is checked, and each control
// whose property names that colour is painted. A control listed under two colours for the same
// property ends with the later colour in kCouls order.
void FenPrin::ProcCoulDefUtil() {
    const QList<Ligne> table = tableCouleurs(ui, window());
    const CouleursInterface& couleurs = programme().couleurs();
    for (Coul c : kCouls) {
        const platform::OLE_COLOR valeur = couleurs[c].ole();
        for (const Ligne& ligne : table) {
            const std::optional<Coul> proprietes[] = {ligne.debut, ligne.fin, ligne.texte,
                                                      ligne.lumiere, ligne.fond};
            for (int p = 0; p < 5; ++p) {
                if (proprietes[p] != c) {
                    continue;
                }
                for (QWidget* w : ligne.controles) {
                    colorier(w, static_cast<Role>(p), valeur);
                }
            }
        }
    }
}

CouleurInterface FenPrin::ProcChangeCoul(Coul c) {
    // With CancelError set, cancelling the dialog throws a VbError numbered kCancelled instead of
    // returning normally.
    m_dialogue.CancelError = true;
    m_dialogue.Flags = 1;
    try {
        m_dialogue.ShowColor();
    } catch (const platform::VbError& e) {
        // Any failure other than a cancel goes on to the click handler.
        if (e.number() != platform::kCancelled) {
            throw;
        }
        // A cancel returns the current colour, so the caller stores the value that is already
        // there.
        return programme().couleurs()[c];
    }
    return CouleurInterface::de(static_cast<qint32>(m_dialogue.Color));
}

void FenPrin::cacherMenu() {
    ui.PopUpInfos->setVisible(false);
}

void FenPrin::connecterCouleurs() {
    for (Coul c : kCouls) {
        // `c` is captured by value, so each button keeps its own colour.
        surClic(ui.*kBoutons[c], [this, c] {
            cacherMenu();
            // This window is recoloured as it listens to the colours; the colour is stored
            // whether the dialog was confirmed or cancelled.
            Programme& p = programme();
            // The dialog runs before setCouleur, so a failure that ProcChangeCoul passes on stores
            // nothing and saves nothing.
            p.setCouleur(c, ProcChangeCoul(c));
            p.enregistrer();
        });
    }
    surClic(ui.CmdReset, [this] {
        cacherMenu();
        Programme& p = programme();
        // The window does not recolour itself here; it is repainted through the couleursChangees
        // connection made in ecouterReglages.
        p.setCouleurs(CouleursInterface::parDefaut());
        p.enregistrer();
    });
}

// This window takes every change of the settings it shows at once; an unloaded window no longer
// listens (see onUnload).
void FenPrin::ecouterReglages() {
    Programme* p = &programme();
    QWidget* w = window();
    // Each connection has the window as its context object, so the handlers stop when the window
    // is destroyed, and onUnload can remove them all together.
    connect(p, &Programme::couleursChangees, w, [this] { ProcCoulDefUtil(); });
    // A change of either the sky or the moon colour recolours and repaints both pictures.
    for (auto signal : {&Programme::cielChange, &Programme::luneChange}) {
        connect(p, signal, w, [this] {
            colorierCiel();
            ui.Image2->update();
            ui.Image1->update();
        });
    }
    connect(p, &Programme::bulAideChange, w, [this] { montrerInfoBulles(); });
    connect(p, &Programme::conseilDemChange, w, [this] { montrerConseilDem(); });
    connect(p, &Programme::anneesChangees, w, [this] { suivreAnnees(); });
}

void FenPrin::onUnload() {
    // Removes every connection from the program to the window, the ones ecouterReglages made
    // included.
    disconnect(&programme(), nullptr, window(), nullptr);
}

namespace {

// Removes every stored setting once the user has confirmed it.
void supprimerReglages() {
    // No is the default button, so accepting the default keeps the settings.
    const auto reponse = platform::MsgBox(
        QStringLiteral("Cette opération ne devrait être effectuée que si vous souhaitez "
                       "désinstaller le programme.\nEtes-vous sûr(e) de vouloir supprimer la "
                       "clé d'enregistrement des données d'initialisation dans la base du "
                       "Registre ?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Critical, QStringLiteral("DÉSINSTALLATION"),
        platform::MsgResult::No);
    if (reponse == platform::MsgResult::Yes) {
        // Nothing stored any more is no error to report.
        platform::ignoreErrors(lcApp, "removing the stored settings",
                               [] { platform::DeleteApplicationSettings(); });
    }
}

} // namespace

void FenPrin::connecterOptions() {
    surClic(ui.CmdApropos, [this] {
        com::HostedControl* menu = ui.PopUpInfos;
        // Works as a toggle: a shown panel hides, while a hidden one is placed at a fixed
        // position, shown and raised above the other controls.
        if (!menu->isHidden()) {
            menu->setVisible(false);
        } else {
            forms::moveTo(menu, 1140, 300);
            menu->setVisible(true);
            menu->raise();
        }
    });
    setTip(ui.CmdApropos, QStringLiteral("A propos de Tavelo - Changer les couleurs - Etc."));
    // Every button of the panel hides it first.
    const auto surClicMenu = [this](button::VykBttn* bouton, std::function<void()> action) {
        surClic(bouton, [this, action = std::move(action)] {
            cacherMenu();
            action();
        });
    };
    surClicMenu(ui.CmdApropos2, [this] { emit aproposDemande(); });
    // Its only work is the hiding that every panel button does.
    surClicMenu(ui.CmdFerMnu, [] {});
    // The caption follows the option (see ecouterReglages).
    surClicMenu(ui.CmdBulAide, [] {
        Programme& p = programme();
        p.setBulAide(!p.bulAide());
        p.enregistrer();
    });
    surClicMenu(ui.CmdConseilDem, [] {
        Programme& p = programme();
        // Flips the option and saves it. The caption is updated through conseilDemChange, and
        // again by onActivate.
        p.setConseilDem(!p.conseilDem());
        p.enregistrer();
    });
    surClicMenu(ui.CmdSupprCle, supprimerReglages);
    // Opens the settings file at the path the platform reports.
    surClicMenu(ui.CmdRegEdit, [] { platform::openInEditor(platform::SettingsFilePath()); });
}

} // namespace app
