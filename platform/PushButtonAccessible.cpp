/*
 * Maps a push-button control onto what assistive technologies query. Role and state follow
 * accessibleChecked, the name comes from names(), and the press action is listed and run only
 * while the widget is enabled and pressable().
 */
#include "PushButtonAccessible.h"

#include <QWidget>

namespace platform {

PushButtonAccessible::PushButtonAccessible(QWidget* w) : WidgetAccessible(w, QAccessible::Button) {}

QAccessible::Role PushButtonAccessible::role() const {
    // Any checked value, false included, makes the control a check box.
    return accessibleChecked(widget()) ? QAccessible::CheckBox : WidgetAccessible::role();
}

QAccessible::State PushButtonAccessible::state() const {
    QAccessible::State s = WidgetAccessible::state();
    if (const std::optional<bool> checked = accessibleChecked(widget())) {
        s.checkable = true;
        s.checked = *checked;
    }
    return s;
}

QString PushButtonAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) {
        return WidgetAccessible::text(t);
    }
    // The first name that is not all whitespace is returned untrimmed; if every name is blank, the
    // name is empty.
    for (const QString& name : names()) {
        if (!name.trimmed().isEmpty()) {
            return name;
        }
    }
    return {};
}

QStringList PushButtonAccessible::actionNames() const {
    QStringList actions = WidgetAccessible::actionNames();
    if (widget()->isEnabled() && pressable()) {
        actions.prepend(pressAction());
    }
    return actions;
}

void PushButtonAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction()) {
        WidgetAccessible::doAction(actionName);
    } else if (widget()->isEnabled() && pressable()) {
        press();
    }
}

} // namespace platform
