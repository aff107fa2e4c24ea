/*
 * Subclasses a widget by giving it an event filter that sends every event to the owning panel
 * first. Hook records the owner's address and the window itself as properties, creates one filter
 * for each window and keeps it in a hash shared by the whole library. The filter calls
 * HookWindowProc, which passes the event to the panel's WindowProc and ends the hook when that
 * call fails. Unhook, or the window's destruction, removes the filter from the hash and deletes
 * it.
 */
#include "MHookMe.h"

#include "Logging.h"
#include "VykPanel.h"

#include <platform/Errors.h>

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace vykpanel::MHookMe {

namespace {

constexpr const char* kObjectPointer = "ObjectPointer";
constexpr const char* kOldWindowProc = "OldWindowProc";

// One filter per window; it is owned through the filters() hash, not through a Qt parent.
class HookFilter : public QObject {
public:
    explicit HookFilter(QWidget* window) : QObject(nullptr), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Events of any other object it may be watching pass on untouched.
        if (watched != m_window) {
            return false;
        }
        return HookWindowProc(m_window, event);
    }

private:
    QWidget* m_window;
};

QHash<const QObject*, HookFilter*>& filters() {
    static QHash<const QObject*, HookFilter*> all;
    return all;
}

// With alive false the window is being destroyed, so only the filter is deleted and the window
// itself is left untouched.
void removeHook(QObject* window, bool alive) {
    HookFilter* filter = filters().take(window);
    if (!filter) {
        return;
    }
    // Clearing both properties here keeps isHooked false once the hook is gone.
    if (alive) {
        window->removeEventFilter(filter);
        window->setProperty(kObjectPointer, QVariant());
        window->setProperty(kOldWindowProc, QVariant());
    }
    delete filter;
}

} // namespace

// Judged by the property, not the hash, so Hook refuses a window that has the property even
// without a filter.
bool isHooked(const QWidget* window) {
    return window && window->property(kOldWindowProc).isValid();
}

int hookedCount() {
    return static_cast<int>(filters().size());
}

void Hook(QWidget* window, VykPanel* owner) {
    if (!window || isHooked(window)) {
        return;
    }
    // The address is stored as an integer, so the window holds no ownership of the panel.
    window->setProperty(kObjectPointer, QVariant::fromValue(reinterpret_cast<quintptr>(owner)));
    // The handling before the hook is the window's own event handling.
    window->setProperty(kOldWindowProc, QVariant::fromValue(reinterpret_cast<quintptr>(window)));
    auto* filter = new HookFilter(window);
    filters().insert(window, filter);
    window->installEventFilter(filter);
    // The window's end removes the hook, after the window has handled its own end.
    QObject::connect(window, &QObject::destroyed, filter, [window] { removeHook(window, false); });
}

void Unhook(QWidget* window) {
    if (!window) {
        return;
    }
    // A window with the properties but no filter gets only its properties cleared.
    if (filters().contains(window)) {
        removeHook(window, true);
    } else {
        window->setProperty(kObjectPointer, QVariant());
        window->setProperty(kOldWindowProc, QVariant());
    }
}

// Runs inside the filter, so returning true stops the event before the window sees it.
bool HookWindowProc(QWidget* window, QEvent* event) {
    const auto address = window->property(kObjectPointer).value<quintptr>();
    // When no owner address is stored, the event is stopped without calling any panel.
    if (address == 0) {
        return true;
    }
    // Borrowed, not owned.
    auto* panel = reinterpret_cast<VykPanel*>(address);
    bool handled = false;
    // A failing call ends the subclassing: the window goes on with its own handling.
    if (!platform::ignoreErrors(lcPanel, "the panel's window procedure",
                                [&] { handled = panel->WindowProc(window, event); })) {
        // handled stays false after a failure, so this event still reaches the window.
        Unhook(window);
    }
    return handled;
}

} // namespace vykpanel::MHookMe
