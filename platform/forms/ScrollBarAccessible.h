// What assistive technologies see of a ScrollBar: the value it stands for, between its bounds,
// the lower first (Min may be above Max).
#pragma once

#include "../Accessible.h"

namespace forms {

class ScrollBar;

class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(ScrollBar* bar);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    // A value outside the bounds is taken as the nearer bound.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    ScrollBar* bar() const;
};

// Qt's accessibility creates the interface above for every ScrollBar; run at the first bar.
inline void installScrollBarAccessibility() {
    platform::AccessibleFactory<ScrollBar, ScrollBarAccessible>::install();
}

} // namespace forms
