#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// One axis of a screen of scale `ratio`: a place in Qt's pixels from the screen's edge becomes
// the nearest device pixel, as Qt hands it to the window system.
class Axis {
public:
    explicit Axis(qreal ratio) : m_ratio(ratio) {}

    int device(int pixels) const { return qRound(pixels * m_ratio); }

    // The first place whose device pixel is at `low` or after it.
    int firstFrom(int low) const {
        int p = static_cast<int>(std::floor(low / m_ratio)) - 1;
        while (device(p) < low) {
            ++p;
        }
        return p;
    }
    // The last place whose device pixel is at `high` or before it.
    int lastUpTo(int high) const {
        int p = static_cast<int>(std::ceil(high / m_ratio)) + 1;
        while (device(p) > high) {
            --p;
        }
        return p;
    }

    // The device pixels of an area that starts at `start` and spans `length` in Qt's pixels,
    // which Qt rounded from its device pixels: [low, high). Of the device areas that round to it,
    // the one that starts last and the one that ends first (none starts before the screen's edge).
    int lowOf(int start) const { return ceilOf((start + 0.5) * m_ratio) - 1; }
    int highOf(int start, int length) const {
        const int first = ceilOf((start - 0.5) * m_ratio);
        return (start >= 0 ? std::max(0, first) : first) + ceilOf((length - 0.5) * m_ratio);
    }

private:
    // Up to the next whole number; one that a product only misses by its rounding stays.
    static int ceilOf(qreal x) { return static_cast<int>(std::ceil(x - 1e-9)); }

    qreal m_ratio;
};

// The start that moves a span of `length` at `start` the least to lie in the area from `low` that
// spans `room`, all from the screen's edge; a span longer than the room starts at the area's start.
int keptInside(int start, int length, int low, int room, const Axis& axis) {
    const int deviceLow = axis.lowOf(low);
    const int deviceHigh = axis.highOf(low, room);
    const int deviceLength = axis.device(length);
    if (axis.device(start) + deviceLength > deviceHigh) {
        start = axis.lastUpTo(deviceHigh - deviceLength);
    }
    if (axis.device(start) < deviceLow) {
        start = axis.firstFrom(deviceLow);
    }
    return start;
}

} // namespace

QPoint keptInside(const QRect& window, const QRect& area, qreal ratio, const QPoint& origin) {
    const Axis axis(ratio);
    const QRect w = window.translated(-origin);
    const QRect a = area.translated(-origin);
    return origin + QPoint(keptInside(w.x(), w.width(), a.x(), a.width(), axis),
                           keptInside(w.y(), w.height(), a.y(), a.height(), axis));
}

namespace {

// The screen under the middle of `reference`; one mostly off every screen still has one of its
// own.
QScreen* screenOf(const QWidget* reference) {
    QScreen* screen = nullptr;
    if (reference) {
        screen = QGuiApplication::screenAt(reference->frameGeometry().center());
        if (!screen) {
            screen = reference->screen();
        }
    }
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

QRect availableArea(const QWidget* reference) {
    const QScreen* screen = screenOf(reference);
    return screen ? screen->availableGeometry() : QRect();
}

void keepOnScreen(QWidget* window, const QWidget* reference) {
    if (!window) {
        return;
    }
    const QScreen* screen = screenOf(reference ? reference : window);
    if (!screen || screen->availableGeometry().isEmpty()) {
        return;
    }
    const QRect frame = window->frameGeometry();
    const QPoint at = keptInside(frame, screen->availableGeometry(), screen->devicePixelRatio(),
                                 screen->geometry().topLeft());
    if (at != frame.topLeft()) {
        window->move(window->pos() + (at - frame.topLeft()));
    }
}

} // namespace forms
