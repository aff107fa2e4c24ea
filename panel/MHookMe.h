// Window subclassing: a hooked window hands every event to its owning panel first.
// The window keeps the properties "ObjectPointer" (the owner's address, not a reference) and
// "OldWindowProc" (the handling installed before) while it is hooked.
#pragma once

class QEvent;
class QWidget;

namespace vykpanel {
class VykPanel;
}

namespace vykpanel::MHookMe {

// Subclasses the window; nothing when it is already hooked.
void Hook(QWidget* window, VykPanel* owner);
// Removes the subclassing.
void Unhook(QWidget* window);
// The handling installed by Hook; true when the event must go no further.
bool HookWindowProc(QWidget* window, QEvent* event);

bool isHooked(const QWidget* window);
// Windows hooked at the moment, in the whole library.
int hookedCount();

} // namespace vykpanel::MHookMe
