// The chrome every window but the start-up window carries: title button that moves the window,
// close and minimise buttons, decorative bars, and tooltips set when the pointer enters a button.
#pragma once

#include "platform/button/VykBttn.h"
#include "platform/forms/Form.h"

#include <functional>

namespace app {

// Gives the button the tooltip `text` each time the pointer enters it while tooltips are on, and
// an empty tooltip while they are off. Assistive technologies read the text at any time.
void setTip(button::VykBttn* b, const QString& text);

// Wires the title button (move on any mouse button, "Déplacement de la fenêtre"), the close
// button ("Fermer", `onClose` on click) and, when the window has one, the minimise button
// ("Réduire"), and names the buttons without a telling caption for assistive technologies: the
// close and minimise buttons by their tooltips, the disabled bars Forme1 to Forme8 as the
// window's border.
void installChrome(forms::Form& form, const std::function<void()>& onClose);

// Keeps the bars Forme1 to Forme7 without tooltip whenever the pointer enters them, whatever the
// tooltip option (the windows whose face is clicked to keep them on top).
void clearBarTips(forms::Form& form);

} // namespace app
