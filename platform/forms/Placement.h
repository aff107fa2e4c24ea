// Where the program places its windows: kept inside the room a screen leaves for them.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace forms {

// The top-left corner that moves a window of geometry `window` the least so that it lies inside
// `area`, in the device pixels of a screen of scale `ratio` whose top-left corner is `origin`
// (all in Qt's pixels: the window system sees each place and size rounded to device pixels).
// A window taller than the area gets its top at the area's top; a wider one, its left edge at
// the area's left. Where the area's device pixels can't be told exactly from Qt's pixels, the
// smaller area of those that round to it is kept.
QPoint keptInside(const QRect& window, const QRect& area, qreal ratio = 1,
                  const QPoint& origin = {});

// The available area (without panels and docks) of the screen that holds `reference`.
QRect availableArea(const QWidget* reference);

// Moves the top-level `window` the least needed so that it lies inside the available area of the
// screen that holds `reference` (the window itself when null), to the last device pixel.
void keepOnScreen(QWidget* window, const QWidget* reference = nullptr);

} // namespace forms
