/*
 * Routes one colour to the setter that fits the control's type and the role asked. colorier tries
 * a button, then a hosted panel, a line and the plain control types, and finally a top-level
 * window's background. peindreDegrade sends both gradient ends through it. couleursBoutons applies
 * the program's interface colours to a window's button groups and to its background.
 */
#include "Coloriage.h"

#include "Panneau.h"
#include "Programme.h"
#include "platform/forms/Form.h"

#include "platform/button/VykBttn.h"
#include "platform/com/ControlHost.h"
#include "platform/forms/Controls.h"

namespace app {

namespace {
// Returns true as soon as the type matches, even for a role this type doesn't take; that ends
// colorier's chain with nothing set.
template <class T> bool texteOuFond(QWidget* w, Role role, platform::OLE_COLOR c) {
    auto* t = qobject_cast<T*>(w);
    if (!t) {
        return false;
    }
    if (role == Role::Fond) {
        t->setBackColor(c);
    } else if (role == Role::Texte) {
        t->setForeColor(c);
    }
    return true;
}
} // namespace

void colorier(QWidget* w, Role role, platform::OLE_COLOR c) {
    // Buttons are tried first; they take no background, so Fond leaves them unchanged.
    if (auto* b = qobject_cast<button::VykBttn*>(w)) {
        switch (role) {
        case Role::DebutDegrade:
            b->setGradientColorStart(c);
            break;
        case Role::FinDegrade:
            b->setGradientColorEnd(c);
            break;
        case Role::Texte:
            b->setForeColor(c);
            break;
        case Role::Lumiere:
            b->setHighlightColor(c);
            break;
        case Role::Fond:
            break;
        }
        return;
    }
    // Panels take no highlight colour, so Lumiere leaves them unchanged.
    if (auto* panneau = qobject_cast<com::HostedControl*>(w)) {
        using panneau::Couleur;
        switch (role) {
        case Role::DebutDegrade:
            panneau::ecrireCouleur(panneau, Couleur::GradientColorStart, c);
            break;
        case Role::FinDegrade:
            panneau::ecrireCouleur(panneau, Couleur::GradientColorEnd, c);
            break;
        case Role::Texte:
            panneau::ecrireCouleur(panneau, Couleur::ForeColor, c);
            break;
        case Role::Lumiere:
            break;
        case Role::Fond:
            panneau::ecrireCouleur(panneau, Couleur::BackColor, c);
            break;
        }
        return;
    }
    if (auto* ligne = qobject_cast<forms::Line*>(w)) {
        // A line takes the colour as its border whatever the role.
        ligne->setBorderColor(c);
        return;
    }
    if (texteOuFond<forms::Label>(w, role, c) || texteOuFond<forms::ComboList>(w, role, c) ||
        texteOuFond<forms::TextBox>(w, role, c) || texteOuFond<forms::CheckBox>(w, role, c) ||
        texteOuFond<forms::OptionButton>(w, role, c)) {
        return;
    }
    // Reached for null and for controls of no listed type; only a top-level window with role Fond
    // changes. Auto-fill makes the palette's Window colour actually paint the background.
    if (w && w->isWindow() && role == Role::Fond) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, platform::translateColor(c));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

void peindreDegrade(QWidget* w, const CouleurInterface& debut, const CouleurInterface& fin) {
    colorier(w, Role::DebutDegrade, debut.ole());
    colorier(w, Role::FinDegrade, fin.ole());
}

void couleursBoutons(forms::Form& fenetre, std::initializer_list<QWidget*> directs,
                     std::initializer_list<QWidget*> inverses,
                     std::initializer_list<button::VykBttn*> titres) {
    const CouleursInterface& c = programme().couleurs();
    // A control listed both in a gradient list and in titres gets its gradient first, then the
    // caption and highlight colours.
    for (QWidget* w : directs) {
        if (w) {
            peindreDegrade(w, c.CoulDeb, c.CoulFin);
        }
    }
    for (QWidget* w : inverses) {
        if (w) {
            peindreDegrade(w, c.CoulFin, c.CoulDeb);
        }
    }
    for (button::VykBttn* b : titres) {
        if (b) {
            b->setForeColor(c.CoulTxt.ole());
            b->setHighlightColor(c.CoulLumiere.ole());
        }
    }
    fenetre.setBackColor(c.CoulFondFen.ole());
}

} // namespace app
