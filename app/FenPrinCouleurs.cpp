// The main window's interface colours and its options panel.
#include "FenPrin.h"

#include "Chrome.h"
#include "Coloriage.h"
#include "Logging.h"
#include "Module.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/VbError.h"
#include "platform/com/ControlHost.h"

#include <QScopeGuard>

namespace app {

namespace {

enum Couleur { Deb, Fin, Txt, Lumiere, AutrTxt, FondFen, Visu, Aucune = -1 };

CouleurInterface& couleur(int c) {
    return *couleursInterface()[static_cast<size_t>(c)].couleur;
}

// The colour buttons in the order of the colours.
struct BoutonCouleur {
    button::VykBttn* ui::FenPrin::*bouton;
    bool* drapeau;
    CouleurInterface* sauvegarde;
};
const BoutonCouleur kBoutons[] = {
    {&ui::FenPrin::CmdCoulDeb, &ChgCoulDeb, &SavCoulDeb},
    {&ui::FenPrin::CmdCoulFin, &ChgCoulFin, &SavCoulFin},
    {&ui::FenPrin::CmdCoulTxt, &ChgCoulTxt, &SavCoulTxt},
    {&ui::FenPrin::CmdLumiere, &ChgCoulLumiere, &SavCoulLumiere},
    {&ui::FenPrin::CmdAutrTxt, &ChgCoulAutrTxt, &SavCoulAutrTxt},
    {&ui::FenPrin::CmdCoulFondFen, &ChgCoulFondFen, &SavCoulFondFen},
    {&ui::FenPrin::CmdCoulVisu, &ChgCoulVisu, &SavCoulVisu},
};

// The colour the dialog is for: the first flag set, CoulVisu when none of the six others is.
int couleurChoisie() {
    for (int c = Deb; c < Visu; ++c) {
        if (*kBoutons[c].drapeau) {
            return c;
        }
    }
    return Visu;
}

// Which colour each control takes for its gradient start, gradient end, text, highlight and
// background, in the order the colours are applied.
struct Ligne {
    QList<QWidget*> controles;
    int debut, fin, texte, lumiere, fond;
};

QList<Ligne> tableCouleurs(const ui::FenPrin& ui, QWidget* fenetre) {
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

void FenPrin::ProcCoulDefUtil() {
    const QList<Ligne> table = tableCouleurs(ui, window());
    for (int c = Deb; c <= Visu; ++c) {
        const platform::OLE_COLOR valeur = couleur(c).ole();
        for (const Ligne& ligne : table) {
            const int proprietes[] = {ligne.debut, ligne.fin, ligne.texte, ligne.lumiere,
                                      ligne.fond};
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

void FenPrin::ProcChangeCoul() {
    const int c = couleurChoisie();
    // The flags say which colour the dialog is for; they are cleared whatever it gives.
    const auto effacerDrapeaux = qScopeGuard([] {
        for (const BoutonCouleur& b : kBoutons) {
            *b.drapeau = false;
        }
    });
    CommonDialog1.CancelError = true;
    CommonDialog1.Flags = 1;
    try {
        CommonDialog1.ShowColor();
    } catch (const platform::VbError& e) {
        if (e.number() != platform::kCancelled) {
            throw;
        }
        couleur(c) = *kBoutons[c].sauvegarde;
        return;
    }
    couleur(c).setNumber(static_cast<qint32>(CommonDialog1.Color));
}

void FenPrin::cacherMenu() {
    ui.PopUpInfos->setVisible(false);
}

void FenPrin::connecterCouleurs() {
    for (int c = Deb; c <= Visu; ++c) {
        const BoutonCouleur& b = kBoutons[c];
        const DefinitionCouleur& d = couleursInterface()[static_cast<size_t>(c)];
        surClic(ui.*b.bouton, [this, &b, &d] {
            cacherMenu();
            *b.drapeau = true;
            *b.sauvegarde = *d.couleur;
            ProcChangeCoul();
            // Stored whether the dialog was confirmed or cancelled.
            d.reglage->ecrire(*d.couleur);
            ProcCoulDefUtil();
        });
    }
    surClic(ui.CmdReset, [this] {
        cacherMenu();
        for (const DefinitionCouleur& d : couleursInterface()) {
            d.couleur->setNumber(d.defaut());
        }
        for (const DefinitionCouleur& d : couleursInterface()) {
            d.reglage->ecrire(*d.couleur);
        }
        ProcCoulDefUtil();
    });
}

namespace {

// Removes every stored setting once the user has confirmed it.
void supprimerReglages() {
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
    surClicMenu(ui.CmdApropos2, [] {
        if (ouvrirApropos) {
            ouvrirApropos();
        }
    });
    surClicMenu(ui.CmdFerMnu, [] {});
    surClicMenu(ui.CmdBulAide, [this] {
        BulAide = !BulAide;
        BulAideTxt = (BulAide ? reglages::kOui : reglages::kNon).toString();
        montrerInfoBulles();
        reglages::InfoBulles.ecrire(BulAideTxt);
    });
    surClicMenu(ui.CmdConseilDem, [this] {
        ConseilDem = (ConseilDem == reglages::kOui ? reglages::kNon : reglages::kOui).toString();
        montrerConseilDem();
        reglages::ConseilDemarrage.ecrire(ConseilDem);
    });
    surClicMenu(ui.CmdSupprCle, supprimerReglages);
    surClicMenu(ui.CmdRegEdit, [] { platform::openInEditor(platform::SettingsFilePath()); });
}

} // namespace app
