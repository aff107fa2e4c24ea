// What assistive technologies see of a control that acts as a push button: a name, the first of
// its texts that isn't blank, and a press action while it is enabled. An on/off item
// (setAccessibleChecked) is a check box, checked while on.
#pragma once

#include "Accessible.h"

namespace platform {

class PushButtonAccessible : public WidgetAccessible {
public:
    explicit PushButtonAccessible(QWidget* w);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    // The texts that may name the control, first choice first.
    virtual QStringList names() const = 0;
    // What a press does; asked only while the control is enabled and pressable.
    virtual void press() = 0;
    // Whether the control acts as a push button now.
    virtual bool pressable() const { return true; }
};

} // namespace platform
