/*
 * Presents a Label to assistive technologies as a push button while it is pressable, using the
 * base behaviour, or else as static text.
 */
#include "LabelAccessible.h"

#include "Controls.h"

namespace forms {

LabelAccessible::LabelAccessible(Label* label) : PushButtonAccessible(label) {}

Label* LabelAccessible::label() const {
    return static_cast<Label*>(widget());
}

QAccessible::Role LabelAccessible::role() const {
    return pressable() ? PushButtonAccessible::role() : QAccessible::StaticText;
}

QString LabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && !pressable()) {
        const QString given = widget()->accessibleName();
        // The given accessible name wins; the caption is used only when that name is empty.
        return given.isEmpty() ? label()->text() : given;
    }
    return PushButtonAccessible::text(t);
}

QStringList LabelAccessible::names() const {
    return {widget()->accessibleName(), label()->text()};
}

void LabelAccessible::press() {
    // Accessible activation goes through the label's own press().
    label()->press();
}

bool LabelAccessible::pressable() const {
    return label()->isPressable();
}

} // namespace forms
