// What every tool window shares: its place over the main window and the keep-on-top press.
#pragma once

#include "Chrome.h"
#include "Couleurs.h"
#include "Module.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QString>

namespace com {
class HostedControl;
}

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
void couleursCadre(forms::Form& fenetre, const Cadre& cadre);

// The two count windows (days since 2001, countdown to 2010): chrome, the text field
// AfficheTemps and Timer1, which runs from the load when the toolbox marked the window opened.
// Each tick puts texte() into AfficheTemps.
template <class Ui> class FenetreCompte : public forms::FormWith<Ui> {
public:
    // ferme: the toolbox's closed flag, set by the close button; ouvert: the flag that lets the
    // load start the timer.
    FenetreCompte(bool& ferme, const bool& ouvert) : m_ferme(ferme), m_ouvert(ouvert) {}

    // One tick: the text of the current moment.
    void Tick() { this->ui.AfficheTemps->setCaption(texte()); }

protected:
    // The text for the current time; may stop the timer.
    virtual QString texte() = 0;
    void arreter() { this->ui.Timer1->setEnabled(false); }

    void onLoad() override {
        const Ui& c = this->ui;
        installChrome(*this, cadre(c), [this] { onCloseRequest(); });
        QObject::connect(c.Timer1, &forms::Timer::Timer_, this, &FenetreCompte::Tick);
        c.AfficheTemps->setAlignment(Qt::AlignCenter);

        couleursCadre(*this, cadre(c));
        c.AfficheTemps->setForeColor(CoulAutrTxt.ole());
        c.AfficheTemps->setBackColor(CoulVisu.ole());
        this->setWidth(6795);
        this->setHeight(1650);
        centrerSurFenPrin(*this);
        if (m_ouvert) {
            c.Timer1->setEnabled(true);
        }
    }
    void onActivate() override { centrerSurFenPrin(*this); }
    // The close button, and a close asked by the window system: marks the tool closed.
    void onCloseRequest() override {
        m_ferme = true;
        this->Unload();
    }

private:
    bool& m_ferme;
    const bool& m_ouvert;
};

} // namespace app
