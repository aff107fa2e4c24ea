// Putting an interface colour into a control by the role it plays there.
#pragma once

#include "Couleurs.h"
#include "platform/OleColor.h"

#include <initializer_list>

class QWidget;

namespace button {
class VykBttn;
}
namespace forms {
class Form;
}

namespace app {

enum class Role { DebutDegrade, FinDegrade, Texte, Lumiere, Fond };

// Buttons take gradient ends, caption and highlight colours; panels gradient ends, text and
// background; labels, lines, lists, text fields, check and option buttons their text (or line)
// colour and background; a window its background.
void colorier(QWidget* w, Role role, platform::OLE_COLOR c);

// A button's or a panel's gradient from `debut` to `fin`.
void peindreDegrade(QWidget* w, const CouleurInterface& debut, const CouleurInterface& fin);

// The interface colours of a window's buttons: gradient CoulDeb to CoulFin on `directs`, CoulFin
// to CoulDeb on `inverses`, caption CoulTxt and highlight CoulLumiere on `titres` (null entries
// are skipped); the window's background CoulFondFen.
void couleursBoutons(forms::Form& fenetre, std::initializer_list<QWidget*> directs,
                     std::initializer_list<QWidget*> inverses,
                     std::initializer_list<button::VykBttn*> titres);

} // namespace app
