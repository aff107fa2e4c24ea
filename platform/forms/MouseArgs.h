// The Button and Shift arguments of the controls' mouse events, and the MousePointer shapes.
#pragma once

#include <Qt>
#include <optional>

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

// The pointer shape of a MousePointer number: 1 and 4 arrow, 2 cross, 3 I-beam, 5 and 15 four-way
// move, 6 to 9 the sizing arrows (NE-SW, N-S, NW-SE, W-E), 10 up arrow, 11 hourglass, 12 no drop,
// 13 busy, 14 help. nullopt for 0 (default), 99 (custom icon) and unknown numbers.
constexpr std::optional<Qt::CursorShape> mousePointerShape(int pointer) {
    switch (pointer) {
    case 1:
    case 4:
        return Qt::ArrowCursor;
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return std::nullopt;
    }
}

} // namespace forms
