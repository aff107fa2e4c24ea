// One look on every desktop: the windows are drawn for one light palette and one style, so the
// program sets both for itself, whatever the desktop's theme; fonts and scaling stay the
// desktop's.
#pragma once

#include <QPalette>

class QFocusEvent;
class QPainter;

namespace platform {

// The light palette of the program's style, with every colour role of every group set.
QPalette lightPalette();

// Sets the program's style and palette; the QApplication must exist.
void useOneLook();

// The dotted frame of keyboard focus, inside r, in `color`.
void paintFocusFrame(QPainter& p, const QRect& r, const QColor& color);
// Whether a focus came from the keyboard (Tab, Shift+Tab, a shortcut): its frame then shows.
bool keyboardFocus(const QFocusEvent* e);

} // namespace platform
