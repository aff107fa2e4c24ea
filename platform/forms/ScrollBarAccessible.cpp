/*
 * Answers Qt's accessibility queries for a ScrollBar from the bar itself: the value interface and
 * the Value text both read its Value(). A value set from outside is clamped to the bounds before
 * it reaches setValue. The bounds are put in order here, so a bar whose Min is above Max still
 * reports a minimum no greater than its maximum.
 */
#include "ScrollBarAccessible.h"

#include "Controls.h"

#include <algorithm>

namespace forms {

ScrollBarAccessible::ScrollBarAccessible(ScrollBar* bar)
    : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

ScrollBar* ScrollBarAccessible::bar() const {
    return static_cast<ScrollBar*>(widget());
}

void* ScrollBarAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QString ScrollBarAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return QString::number(bar()->Value());
    }
    return QAccessibleWidget::text(t);
}

QVariant ScrollBarAccessible::currentValue() const {
    return bar()->Value();
}

void ScrollBarAccessible::setCurrentValue(const QVariant& value) {
    // std::clamp needs its low bound first, which the ordered bounds give even when Min is above
    // Max: with Min 100, Max 0 and a request of 150, the bar is set to 100.
    bar()->setValue(std::clamp(value.toInt(), minimumValue().toInt(), maximumValue().toInt()));
}

QVariant ScrollBarAccessible::maximumValue() const {
    return std::max(bar()->Min(), bar()->Max());
}

QVariant ScrollBarAccessible::minimumValue() const {
    return std::min(bar()->Min(), bar()->Max());
}

QVariant ScrollBarAccessible::minimumStepSize() const {
    return bar()->singleStep();
}

} // namespace forms
