// Putting an interface colour into a control by the role it plays there.
#pragma once

#include "platform/OleColor.h"

class QWidget;

namespace app {

enum class Role { DebutDegrade, FinDegrade, Texte, Lumiere, Fond };

// Buttons take gradient ends, caption and highlight colours; panels gradient ends, text and
// background; labels, lines, lists, text fields, check and option buttons their text (or line)
// colour and background; a window its background.
void colorier(QWidget* w, Role role, platform::OLE_COLOR c);

} // namespace app
