// One look on every desktop: the windows are drawn for one light palette and one style, so the
// program sets both for itself, whatever the desktop's theme; fonts and scaling stay the
// desktop's.
#pragma once

#include <QByteArray>
#include <QPalette>
#include <optional>

class QFocusEvent;
class QKeyEvent;
class QPainter;
class QWidget;

namespace platform {

// The light palette of the program's style, with every colour role of every group set.
QPalette lightPalette();

// Sets the program's style and palette; the QApplication must exist.
void useOneLook();

// The keyboard side of a control that presses like a button: Space and Enter (the main one or
// the keypad's), not repeated, press it, and a dotted frame shows while it keeps a focus that
// came from the keyboard (Tab, Shift+Tab, a shortcut).
class PressKeys {
public:
    // Whether the key presses the control; the key is then accepted.
    static bool presses(QKeyEvent* e);
    // From the control's focusInEvent and focusOutEvent: whether the frame shows from now on.
    // Repaints the control.
    void focusChanged(QWidget* control, const QFocusEvent* e);
    // Draws the frame inside r, in `color`, while it shows.
    void paintFrame(QPainter& p, const QWidget* control, const QRect& r, const QColor& color) const;

private:
    bool m_frame = false;
};

// From its creation to end(), GTK starts no accessibility bridge of its own. A desktop's platform
// theme (gtk3) starts GTK while the QApplication is built, and GTK's bridge would show screen
// readers a second, empty program beside the one Qt's bridge shows. Ended once the application
// exists, so that the programs started later (browser, editor) find the environment as it was.
class WithoutGtkAccessibility {
public:
    WithoutGtkAccessibility();
    ~WithoutGtkAccessibility();
    WithoutGtkAccessibility(const WithoutGtkAccessibility&) = delete;
    WithoutGtkAccessibility& operator=(const WithoutGtkAccessibility&) = delete;
    void end();

private:
    std::optional<QByteArray> m_before; // NO_AT_BRIDGE as it was, if it was set
    bool m_ended = false;
};

} // namespace platform
