/*
 * Starts a pointer-driven move of a widget's top-level window. The window system's own move is
 * asked for first; only when there is no handle, or it declines, does a ManualMove take over.
 * ManualMove catches mouse moves throughout the application and keeps the pointer at its first
 * offset from the window, until no button is held.
 */
#include "WindowMove.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace forms {

namespace {

// Follows the pointer until the buttons are released.
class ManualMove : public QObject {
public:
    explicit ManualMove(QWidget* window)
        : QObject(window), m_window(window), m_offset(QCursor::pos() - window->pos()) {
        qApp->installEventFilter(this);
        m_window->grabMouse();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove) {
            m_window->move(QCursor::pos() - m_offset);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            // A release while another button is still held keeps the move going, and it is
            // swallowed all the same.
            if (me->buttons() == Qt::NoButton) {
                m_window->releaseMouse();
                qApp->removeEventFilter(this);
                deleteLater();
            }
            return true;
        }
        return false;
    }

private:
    QWidget* m_window;
    QPoint m_offset;
};

} // namespace

void startWindowMove(QWidget* window) {
    if (!window) {
        return;
    }
    window = window->window();
    QWindow* handle = window->windowHandle();
    if (handle && handle->startSystemMove()) {
        return;
    }
    new ManualMove(window);
}

} // namespace forms
