// What every tool window shares: its place over the main window and the keep-on-top press.
#pragma once

#include "platform/forms/Form.h"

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

} // namespace app
