// Where the program places its windows: kept inside the room a screen leaves for them.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace forms {

// The top-left corner that moves a window of geometry `window` the least so that it lies inside
// `area`. A window taller than the area gets its top at the area's top; a wider one, its left
// edge at the area's left.
QPoint keptInside(const QRect& window, const QRect& area);

// The available area (without panels and docks) of the screen that holds `reference`.
QRect availableArea(const QWidget* reference);

// Moves the top-level `window` the least needed so that it lies inside the available area of the
// screen that holds `reference` (the window itself when null).
void keepOnScreen(QWidget* window, const QWidget* reference = nullptr);

} // namespace forms
