// The main window's views (normal, counter, moon) and its shell buttons.
#include "FenPrin.h"

#include "Chrome.h"
#include "Logging.h"
#include "Programme.h"
#include "platform/Errors.h"
#include "platform/Shell.h"
#include "platform/com/ControlHost.h"

namespace app {

void FenPrin::layoutNormal() {
    forms::setTop(ui.Forme3, 4725);
    forms::setTop(ui.Forme8, 4725);
    forms::setTop(ui.Forme7, 5040);
    forms::setHeight(ui.Forme1, 2100);
    forms::setHeight(ui.Forme5, 2100);
    ui.Forme1->Refresh();
    ui.Forme5->Refresh();
    forms::setHeight(ui.Forme2, 2025);
    forms::setHeight(ui.Forme6, 2025);
    forms::setTop(ui.Forme2, 2700);
    forms::setTop(ui.Forme6, 2700);
    setHeight(5340);
}

void FenPrin::layoutAgrandi() {
    forms::setTop(ui.Forme3, 7245);
    forms::setTop(ui.Forme8, 7245);
    forms::setTop(ui.Forme7, 7560);
    forms::setHeight(ui.Forme1, 3480);
    forms::setHeight(ui.Forme5, 3480);
    forms::setHeight(ui.Forme2, 3165);
    forms::setHeight(ui.Forme6, 3165);
    forms::setTop(ui.Forme2, 4080);
    forms::setTop(ui.Forme6, 4080);
    setHeight(7875);
}

void FenPrin::ProcDispCompteur() {
    FenAgrandie = true;
    AffCompteur = true;
    AffLune = false;
    layoutAgrandi();
    ui.Image1->setVisible(false);
    ui.Image2->setVisible(false);
    ui.CmdPremDate->setVisible(true);
    ui.CmdDeuxDate->setVisible(true);
    ui.TexteNBJ->setVisible(true);
    ui.Forme3->setVisible(false);
    DatePrem = DateGreg;
}

void FenPrin::ProcDispLune() {
    FenAgrandie = true;
    AffLune = true;
    AffCompteur = false;
    layoutAgrandi();
    ui.CmdPremDate->setVisible(false);
    ui.CmdDeuxDate->setVisible(false);
    ui.TexteNBJ->setVisible(false);
    ui.Image2->setVisible(true);
    ui.Image1->setVisible(true);
    ui.Forme3->setVisible(true);
}

void FenPrin::couvrirListes() {
    ui.CmdAnMois->setVisible(true);
    ui.CmdAnMois->setCaption(QString());
}

void FenPrin::basculerCompteur() {
    cacherMenu();
    if (!AffLune && FenAgrandie) {
        FenAgrandie = false;
        AffCompteur = false;
        layoutNormal();
        couvrirListes();
    } else {
        ProcDispCompteur();
    }
}

void FenPrin::basculerLune() {
    if (!AffCompteur && FenAgrandie) {
        FenAgrandie = false;
        AffLune = false;
        layoutNormal();
        couvrirListes();
        ui.Image2->setVisible(false);
        ui.Image1->setVisible(false);
        ui.Forme3->setVisible(false);
    } else {
        couvrirListes();
        ProcDispLune();
    }
}

void FenPrin::montrerListes() {
    cacherMenu();
    ui.CmdAnMois->setVisible(false);
    ui.LDAnnee->setVisible(true);
    ui.LDMois->setVisible(true);
}

void FenPrin::connecterVues() {
    surClic(ui.CmdCompteur, [this] { basculerCompteur(); });
    surClic(ui.CmdLune, [this] { basculerLune(); });
    surClic(ui.CmdAnMois, [this] { montrerListes(); });
    surBoutonDroit(ui.CmdAnMois, [this] {
        auto* anMois = ui.CmdAnMois;
        anMois->setCaption(anMois->caption().isEmpty() ? formeCourte() : QString());
    });
    surClic(ui.CmdBOutils, [] {
        const bool ouvrir = !programme().BOutilsOuverte;
        if (basculerBOutils) {
            basculerBOutils(ouvrir);
        }
        programme().BOutilsOuverte = ouvrir;
    });
    surBoutonDroit(ui.CmdBOutils, [this] { ui.CmdAnMois->setVisible(true); });
    brancherAide(ui.CmdAide, CommonDialog1, [this] { return AffCompteur ? 2 : 1; });
    surClic(ui.CmdFuseauxHoraires, [] { platform::openDateTimeSettings(); });
    surClic(ui.CmdConfig, [] {
        if (ouvrirConfig) {
            ouvrirConfig();
        }
    });

    setTip(ui.CmdBOutils, QStringLiteral("\"Boîte à outils\"/Masquer la sélection mois-année"));
    setTip(ui.CmdCompteur, QStringLiteral("Compteur"));
    setTip(ui.CmdLune, QStringLiteral("Phases de la Lune"));
    setTip(ui.CmdFuseauxHoraires, QStringLiteral("Fuseaux horaires"));
    setTip(ui.CmdConfig, QStringLiteral("Configuration"));

    // A repaint asked by the window system has no caller to report to.
    connect(ui.Image2, &forms::PictureBox::Paint, this, [this] {
        platform::ignoreUnexpected(lcApp, "drawing the sky", [this] { DessineCiel(); });
    });
    connect(ui.Image1, &forms::PictureBox::Paint, this, [this] {
        platform::ignoreUnexpected(lcApp, "drawing the moon", [this] { DessineLune(); });
    });
}

} // namespace app
