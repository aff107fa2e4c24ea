// What every tool window shares: its place over the main window and the keep-on-top press.
#pragma once

#include "Chrome.h"
#include "Couleurs.h"
#include "platform/forms/Form.h"

namespace forms {
class Label;
}
namespace button {
class VykBttn;
}
namespace com {
class HostedControl;
}

#include <QString>

namespace app {

// Centres the window on the main window: top = main height / 2 + main top - own height / 2, then
// left likewise (exact halves, in twips).
void centrerSurFenPrin(forms::Form& fenetre);

// The keep-on-top press on a tool's face or grid: any button but the right one plays sound 19
// and makes the window topmost without activating it; the right button makes it an ordinary
// window again, without sound.
void premierPlan(forms::Form& fenetre, int bouton);

// The face's tooltip while the pointer is over it: the text while tooltips are on, else empty.
QString bullePremierPlan();

// A button's gradient from `debut` to `fin`.
void peindreDegrade(button::VykBttn* b, const CouleurInterface& debut, const CouleurInterface& fin);
// A background panel's gradient, CoulDeb to CoulFin.
void peindreDegrade(com::HostedControl* panneau);

// The chrome colours of a tool window: gradient CoulDeb to CoulFin on the title and close
// buttons, Forme2, Forme4 and Forme7, the reverse on Forme1, Forme3, Forme5 and Forme6; caption
// CoulTxt and highlight CoulLumiere on the title and close buttons; window background
// CoulFondFen. What the window lacks is skipped.
void couleursCadre(forms::Form& fenetre);
void couleursCadre(forms::Form& fenetre, const Cadre& cadre);

// The two count windows (days since 2001, countdown to 2010): chrome, the text field
// AfficheTemps and Timer1, which runs from the load when the toolbox marked the window opened.
// Each tick puts texte() into AfficheTemps.
class FenetreCompte : public forms::Form {
    Q_OBJECT
public:
    // ferme: the toolbox's closed flag, set by the close button; ouvert: the flag that lets the
    // load start the timer.
    FenetreCompte(const QString& nom, bool& ferme, const bool& ouvert);

    // One tick: the text of the current moment.
    void Tick();

protected:
    // The text for the current time; may stop the timer.
    virtual QString texte() = 0;
    void arreter();
    void onLoad() override;
    void onActivate() override;
    // The close button, and a close asked by the window system: marks the tool closed.
    void onCloseRequest() override;

private:
    bool& m_ferme;
    const bool& m_ouvert;
};

} // namespace app
