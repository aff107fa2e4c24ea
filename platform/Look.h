// One look on every desktop: the windows are drawn for one light palette and one style, so the
// program sets both for itself, whatever the desktop's theme; fonts and scaling stay the
// desktop's.
#pragma once

#include <QPalette>

namespace platform {

// The light palette of the program's style, with every colour role of every group set.
QPalette lightPalette();

// Sets the program's style and palette; the QApplication must exist.
void useOneLook();

} // namespace platform
