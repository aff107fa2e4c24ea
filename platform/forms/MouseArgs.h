// The Button and Shift arguments of the controls' mouse events.
#pragma once

#include <Qt>

namespace forms {

// 1 left, 2 right, 4 middle; 0 for any other button.
constexpr int mouseButtonCode(Qt::MouseButton b) {
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}

// 1 Shift, 2 Ctrl, 4 Alt, added together.
constexpr int shiftCode(Qt::KeyboardModifiers m) {
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace forms
