// The main window's views (normal, counter, moon) and its shell buttons.
#include "FenPrin.h"

#include "Chrome.h"
#include "Logging.h"
#include "platform/Errors.h"
#include "platform/Shell.h"
#include "platform/com/ControlHost.h"

namespace app {

namespace {

// The main window's two geometries, in twips.
struct Geometrie {
    // Tops and heights in twips for the shapes and side bars, and the window's own height, which
    // disposer sets last.
    int hautForme3et8, hautForme7, hauteurForme1et5, hauteurForme2et6, hautForme2et6, hauteur;
    // The normal one redraws the two side bars once they have their height; the enlarged one
    // leaves them to the repaint their resize brings. Either way they show their new height.
    bool redessiner;
};
constexpr Geometrie kNormale{4725, 5040, 2100, 2025, 2700, 5340, true};
constexpr Geometrie kAgrandie{7245, 7560, 3480, 3165, 4080, 7875, false};

} // namespace

void FenPrin::disposer(bool agrandie) {
    const Geometrie& g = agrandie ? kAgrandie : kNormale;
    forms::setTop(ui.Forme3, g.hautForme3et8);
    forms::setTop(ui.Forme8, g.hautForme3et8);
    forms::setTop(ui.Forme7, g.hautForme7);
    forms::setHeight(ui.Forme1, g.hauteurForme1et5);
    forms::setHeight(ui.Forme5, g.hauteurForme1et5);
    if (g.redessiner) {
        ui.Forme1->Refresh();
        ui.Forme5->Refresh();
    }
    forms::setHeight(ui.Forme2, g.hauteurForme2et6);
    forms::setHeight(ui.Forme6, g.hauteurForme2et6);
    forms::setTop(ui.Forme2, g.hautForme2et6);
    forms::setTop(ui.Forme6, g.hautForme2et6);
    setHeight(g.hauteur);
}

void FenPrin::ProcDispCompteur() {
    // The counter and moon views exclude each other: each sets its own flag and clears the
    // other's.
    m_fenAgrandie = true;
    m_affCompteur = true;
    m_affLune = false;
    disposer(true);
    ui.Image1->setVisible(false);
    ui.Image2->setVisible(false);
    ui.CmdPremDate->setVisible(true);
    ui.CmdDeuxDate->setVisible(true);
    ui.TexteNBJ->setVisible(true);
    ui.Forme3->setVisible(false);
    // The counter's first date is the serial date ProcPhaseLune computed for the shown day, after
    // any 1582 shift.
    m_datePrem = m_dateGreg;
}

void FenPrin::ProcDispLune() {
    m_fenAgrandie = true;
    m_affLune = true;
    m_affCompteur = false;
    disposer(true);
    ui.CmdPremDate->setVisible(false);
    ui.CmdDeuxDate->setVisible(false);
    ui.TexteNBJ->setVisible(false);
    ui.Image2->setVisible(true);
    ui.Image1->setVisible(true);
    ui.Forme3->setVisible(true);
}

void FenPrin::couvrirListes() {
    ui.CmdAnMois->setVisible(true);
    // Shows the month-year button with no caption; montrerListes hides it again and shows the two
    // lists.
    ui.CmdAnMois->setCaption(QString());
}

void FenPrin::basculerCompteur() {
    cacherMenu();
    // When the counter is showing (enlarged, not the moon), the window returns to normal;
    // otherwise, the moon view included, the counter replaces what is shown.
    if (!m_affLune && m_fenAgrandie) {
        m_fenAgrandie = false;
        m_affCompteur = false;
        disposer(false);
        couvrirListes();
    } else {
        ProcDispCompteur();
    }
}

void FenPrin::basculerLune() {
    // The same toggle for the moon; leaving it also hides the two pictures and Forme3, which
    // disposer leaves alone.
    if (!m_affCompteur && m_fenAgrandie) {
        m_fenAgrandie = false;
        m_affLune = false;
        disposer(false);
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
    // A right-click switches the button between no caption and formeCourte().
    surBoutonDroit(ui.CmdAnMois, [this] {
        auto* anMois = ui.CmdAnMois;
        anMois->setCaption(anMois->caption().isEmpty() ? formeCourte() : QString());
    });
    surClic(ui.CmdBOutils, [this] { emit boiteAOutilsDemandee(); });
    // A right-click on the toolbox button shows the month-year button again.
    surBoutonDroit(ui.CmdBOutils, [this] { ui.CmdAnMois->setVisible(true); });
    // The help callback gives 2 while the counter is shown, 1 otherwise.
    brancherAide(ui.CmdAide, m_dialogue, [this] { return m_affCompteur ? 2 : 1; });
    surClic(ui.CmdFuseauxHoraires, [] { platform::openDateTimeSettings(); });
    surClic(ui.CmdConfig, [this] { emit configurationDemandee(); });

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
