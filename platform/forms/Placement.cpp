#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace forms {

namespace {

// The start that moves a span of `length` the least to lie in [low, low + room); a span longer
// than the room starts at low.
int keptInside(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

QPoint keptInside(const QRect& window, const QRect& area) {
    return {keptInside(window.x(), window.width(), area.x(), area.width()),
            keptInside(window.y(), window.height(), area.y(), area.height())};
}

QRect availableArea(const QWidget* reference) {
    QScreen* screen = nullptr;
    if (reference) {
        // The screen under its middle; one mostly off every screen still has one of its own.
        screen = QGuiApplication::screenAt(reference->frameGeometry().center());
        if (!screen) {
            screen = reference->screen();
        }
    }
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect();
}

void keepOnScreen(QWidget* window, const QWidget* reference) {
    if (!window) {
        return;
    }
    const QRect area = availableArea(reference ? reference : window);
    if (area.isEmpty()) {
        return;
    }
    const QRect frame = window->frameGeometry();
    const QPoint at = keptInside(frame, area);
    if (at != frame.topLeft()) {
        window->move(window->pos() + (at - frame.topLeft()));
    }
}

} // namespace forms
