// Moving a window with the pointer while a mouse button is held, by the window system's move
// command where it has one, else by following the pointer.
#pragma once

class QWidget;

namespace forms {

void startWindowMove(QWidget* window);

} // namespace forms
