// The pattern every tool window follows: its chrome, its place over the main window, its closed
// flag in the toolbox, and the keep-on-top press of the clock and the two calendars.
#pragma once

#include "Chrome.h"
#include "Coloriage.h"
#include "Couleurs.h"
#include "Programme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <functional>

namespace app {

// A window placed over the main window, which it is given where the windows are wired
// (app/Fenetres.cpp).
class SurFenPrin {
public:
    virtual ~SurFenPrin() = default;
    void setFenPrin(const forms::Form& prin) { m_prin = &prin; }

protected:
    const forms::Form* fenPrin() const { return m_prin.data(); }
    // Centres the window on the main window: top = main height / 2 + main top - own height / 2,
    // then left likewise (exact halves, in twips); then moves it the least needed to keep it
    // inside the available area of the main window's screen. Nothing before the main window is
    // given.
    void centrerSurFenPrin(forms::Form& fenetre) const;

private:
    QPointer<const forms::Form> m_prin;
};

// The keep-on-top press on a tool's face or grid: any button but the right one plays sound 19
// and makes the window topmost without activating it; the right button makes it an ordinary
// window again, without sound.
void premierPlan(forms::Form& fenetre, int bouton);

// The face's tooltip while the pointer is over it: the text while tooltips are on, else empty.
QString bullePremierPlan();

// The chrome colours of a tool window: gradient CoulDeb to CoulFin on the title and close
// buttons, Forme2, Forme4 and Forme7, the reverse on Forme1, Forme3, Forme5 and Forme6; caption
// CoulTxt and highlight CoulLumiere on the title and close buttons; window background
// CoulFondFen. What the window lacks is skipped.
void couleursCadre(forms::Form& fenetre, const Cadre& cadre);

// The face or grid of the clock and the two calendars: a press keeps the window on top (or
// releases it, with the right button), its tooltip follows the tooltip option at each move of
// the pointer over it, and the window's bars keep no tooltip.
void faceAuPremierPlan(forms::Form& fenetre, const Cadre& cadre, forms::PictureBox* face);

// Runs `action` when a key that `touche` takes is pressed (not held) on w or, unless they take it,
// on the controls inside it; the key goes no further.
void surTouche(QWidget* w, std::function<bool(QKeyEvent*)> touche, std::function<void()> action);

// A number field kept in step with its spinner: reads the field's text as a number (no number:
// false, nothing else happens), brings it within bas..haut by writing the bound into the field,
// then gives the spinner its nearest whole value (a half to the even neighbour). Setting the
// field's text re-enters the field's own handling, which is what ends the chain.
bool accorderCurseur(forms::TextBox* champ, forms::ScrollBar* curseur, int bas, int haut);
// The spinner's side: the field shows a blank followed by the spinner's value.
void ecrireValeur(forms::TextBox* champ, const forms::ScrollBar* curseur);

// The toolbox's side of a tool window: whether the toolbox counts it as closed (every tool does
// once the toolbox loads, open or not), and whether the toolbox has opened it, which lets the
// timers of the two count windows run.
class OutilDeBoite {
public:
    virtual ~OutilDeBoite() = default;
    bool ferme() const { return m_ferme; }
    void setFerme(bool ferme) { m_ferme = ferme; }
    bool ouvertParBoite() const { return m_ouvertParBoite; }
    void setOuvertParBoite(bool ouvert) { m_ouvertParBoite = ouvert; }

private:
    bool m_ferme = true;
    bool m_ouvertParBoite = false;
};

// A tool window. Its load wires and colours its chrome, then runs the tool's own part
// (chargement), which sets the window's size with placer: the window is then centred on the main
// window, and again at each activation. Its close button, and a close asked by the window
// system, mark the tool closed for the toolbox and unload the window.
template <class Ui>
class FenetreOutil : public forms::FormWith<Ui>, public OutilDeBoite, public SurFenPrin {
protected:
    // The tool's own part of the load.
    virtual void chargement() = 0;

    // The window's size in twips, then its place over the main window.
    void placer(int largeur, int hauteur) {
        this->setWidth(largeur);
        this->setHeight(hauteur);
        this->centrerSurFenPrin(*this);
    }
    // See faceAuPremierPlan.
    void premierPlanSur(forms::PictureBox* face) {
        faceAuPremierPlan(*this, cadre(this->ui), face);
    }

    void onLoad() override {
        const Cadre c = cadre(this->ui);
        installChrome(*this, c, [this] { onCloseRequest(); });
        couleursCadre(*this, c);
        chargement();
    }
    void onActivate() override { this->centrerSurFenPrin(*this); }
    void onCloseRequest() override {
        this->setFerme(true);
        this->Unload();
    }
};

// The two count windows (days since 2001, countdown to 2010): the text field AfficheTemps and
// Timer1, which runs from the load when the toolbox has opened the window. The load and each
// tick put texte() into AfficheTemps.
template <class Ui> class FenetreCompte : public FenetreOutil<Ui> {
public:
    // One tick: the text of the current moment.
    void Tick() { this->ui.AfficheTemps->setCaption(texte()); }

protected:
    // The text for the current time; may stop the timer.
    virtual QString texte() = 0;
    void arreter() { this->ui.Timer1->setEnabled(false); }

    void chargement() override {
        const Ui& c = this->ui;
        QObject::connect(c.Timer1, &forms::Timer::Timer_, this, &FenetreCompte::Tick);
        c.AfficheTemps->setAlignment(Qt::AlignCenter);
        const CouleursInterface& couleurs = programme().couleurs();
        c.AfficheTemps->setForeColor(couleurs.CoulAutrTxt.ole());
        c.AfficheTemps->setBackColor(couleurs.CoulVisu.ole());
        this->placer(6795, 1650);
        if (this->ouvertParBoite()) {
            c.Timer1->setEnabled(true);
            // The count shows from the start rather than after the first tick.
            Tick();
        }
    }
};

} // namespace app
