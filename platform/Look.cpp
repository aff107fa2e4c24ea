/*
 * Gives the application one fixed look: the Fusion style and a light palette in which every role
 * of every group is set, so a desktop theme has nothing left to fill in. PressKeys holds one piece
 * of state per control. presses() filters key events, focusChanged() records whether the current
 * focus came from the keyboard, and paintFrame() reads that record when it draws.
 * WithoutGtkAccessibility sets NO_AT_BRIDGE while it lives. On the first end() or at destruction,
 * it puts back the earlier value or removes the variable.
 */
#include "Look.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QWidget>

namespace platform {

namespace {

const QString kStyle = QStringLiteral("Fusion");
// What GTK reads to leave its accessibility bridge out.
constexpr char kNoBridge[] = "NO_AT_BRIDGE";

} // namespace

QPalette lightPalette() {
    // The colours of the program's style on a light desktop, fixed: the style's own palette
    // follows the desktop's theme.
    const QColor window(239, 239, 239);
    // Both shades are derived from the window grey: darker(150) divides its brightness by 1.5, so
    // 239 gives about 159, and darker(130) gives about 184.
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor text(Qt::black);
    const QColor white(Qt::white);
    // The arguments are, in order: window text, button, light, dark, mid, text, bright text, base
    // and window. The constructor fills all three groups alike, and the lines below then adjust
    // single roles.
    QPalette palette(text, window, window.lighter(150), dark, mid, text, white, white, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Shadow, dark.darker(135));
    palette.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    // Only the Inactive group's highlight changes here; every other inactive role keeps the value
    // set for all groups.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(145, 141, 126));
    const QColor disabledText(190, 190, 190);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    // The disabled shadow starts from the active shadow (dark made darker by 135) and is then made
    // lighter by 150.
    palette.setColor(QPalette::Disabled, QPalette::Shadow, dark.darker(135).lighter(150));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 141, 126));
    // Every role of every group counts as set: nothing is left for a theme to fill in.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            // NoRole names no colour, so it is skipped.
            if (r != QPalette::NoRole) {
                palette.setBrush(g, r, palette.brush(g, r));
            }
        }
    }
    return palette;
}

void useOneLook() {
    QApplication::setStyle(QStyleFactory::create(kStyle));
    // Every role set: a theme that changes while the program runs changes none of them.
    QApplication::setPalette(lightPalette());
}

bool PressKeys::presses(QKeyEvent* e) {
    // Auto-repeated events are refused, so a key held down presses the control once.
    const bool press =
        !e->isAutoRepeat() &&
        (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
    if (press) {
        // An accepted key event is not passed on to the parent widget.
        e->accept();
    }
    return press;
}

void PressKeys::focusChanged(QWidget* control, const QFocusEvent* e) {
    // A mouse click or any other focus reason hides the frame, and so does a focus-out event,
    // since gotFocus() is then false.
    m_frame = e->gotFocus() &&
              (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
               e->reason() == Qt::ShortcutFocusReason);
    // Schedules a repaint, so that paintFrame runs again with the new state.
    control->update();
}

void PressKeys::paintFrame(QPainter& p, const QWidget* control, const QRect& r,
                           const QColor& color) const {
    // The frame sits 2 pixels in at the top and left and 3 at the bottom and right. A
    // 10-pixel-wide rectangle gives a frame rectangle 5 wide, and 6 pixels or less is too small
    // for any frame.
    if (m_frame && control->hasFocus() && r.width() > 6 && r.height() > 6) {
        p.setPen(QPen(color, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

WithoutGtkAccessibility::WithoutGtkAccessibility() {
    // The earlier value is kept only when the variable was set, so end() can tell an unset
    // variable from an empty one.
    if (qEnvironmentVariableIsSet(kNoBridge)) {
        m_before = qgetenv(kNoBridge);
    }
    qputenv(kNoBridge, "1");
}

WithoutGtkAccessibility::~WithoutGtkAccessibility() {
    end();
}

void WithoutGtkAccessibility::end() {
    // Runs at most once: after an explicit end(), the destructor leaves the environment alone.
    if (m_ended) {
        return;
    }
    m_ended = true;
    if (m_before) {
        qputenv(kNoBridge, *m_before);
    } else {
        qunsetenv(kNoBridge);
    }
}

} // namespace platform
