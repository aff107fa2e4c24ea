// The chrome every window but the start-up window carries: title button that moves the window,
// close and minimise buttons, decorative bars, and tooltips set when the pointer enters a button.
#pragma once

#include "platform/CommonDialog.h"
#include "platform/button/VykBttn.h"
#include "platform/forms/Form.h"

#include <array>
#include <functional>
#include <type_traits>

namespace app {

// The chrome of a window, from its typed controls: the title button CmdDeplaceFen it always
// has; the close button CmdFermer, the minimise button CmdReduire and the bars Forme1 to Forme8
// where its layout has them, else null.
struct Cadre {
    button::VykBttn* titre = nullptr;
    button::VykBttn* fermer = nullptr;
    button::VykBttn* reduire = nullptr;
    std::array<button::VykBttn*, 8> formes{};
    // Bar FormeN, N from 1 to 8.
    button::VykBttn* forme(int n) const { return formes[static_cast<std::size_t>(n - 1)]; }
};

// The control that `membre` takes from a window's typed controls, or null where the layout has
// none (then `membre` can't take it).
template <class Ui, class Membre> button::VykBttn* siPresent(const Ui& ui, Membre membre) {
    if constexpr (std::is_invocable_v<Membre, const Ui&>) {
        return membre(ui);
    } else {
        return nullptr;
    }
}

template <class Ui> Cadre cadre(const Ui& ui) {
    const auto de = [&ui](auto membre) { return siPresent(ui, membre); };
    return {
        .titre = ui.CmdDeplaceFen,
        .fermer = de([](const auto& u) -> decltype(u.CmdFermer) { return u.CmdFermer; }),
        .reduire = de([](const auto& u) -> decltype(u.CmdReduire) { return u.CmdReduire; }),
        .formes = {de([](const auto& u) -> decltype(u.Forme1) { return u.Forme1; }),
                   de([](const auto& u) -> decltype(u.Forme2) { return u.Forme2; }),
                   de([](const auto& u) -> decltype(u.Forme3) { return u.Forme3; }),
                   de([](const auto& u) -> decltype(u.Forme4) { return u.Forme4; }),
                   de([](const auto& u) -> decltype(u.Forme5) { return u.Forme5; }),
                   de([](const auto& u) -> decltype(u.Forme6) { return u.Forme6; }),
                   de([](const auto& u) -> decltype(u.Forme7) { return u.Forme7; }),
                   de([](const auto& u) -> decltype(u.Forme8) { return u.Forme8; })},
    };
}

// Gives the button the tooltip `text` each time the pointer enters it while tooltips are on, and
// an empty tooltip while they are off. Assistive technologies read the text at any time.
void setTip(button::VykBttn* b, const QString& text);

// Runs `action` on each click of the button. A failure ends the handler there: it is logged
// under tavelo.app and nothing is shown.
void surClic(button::VykBttn* bouton, std::function<void()> action);
// The same on each press of the right button (mouse-down with Button 2), never on a click.
void surBoutonDroit(button::VykBttn* bouton, std::function<void()> action);

// The help file the help buttons hand to the help: Tavelo.hlp in the program's data folder.
QString fichierAide();

// A window's help button: a click opens the help file at the topic `sujet` gives through the
// window's common dialog, the right button the whole help file; its tooltip names both.
void brancherAide(button::VykBttn* aide, platform::CommonDialog& dialogue,
                  std::function<int()> sujet);

// Wires the title button (move on any mouse button, "Déplacement de la fenêtre"), the close
// button ("Fermer", `onClose` on click) and, when the window has one, the minimise button
// ("Réduire"), and names the close and minimise buttons by their tooltips for assistive
// technologies, which don't see the disabled bars (decoration).
void installChrome(forms::Form& form, const Cadre& cadre, const std::function<void()>& onClose);

// Keeps the bars Forme1 to Forme7 without tooltip whenever the pointer enters them, whatever the
// tooltip option (the windows whose face is clicked to keep them on top).
void clearBarTips(const Cadre& cadre);

} // namespace app
