// What assistive technologies see of a Label: a text that reads as it shows (its given name, else
// its caption), or a push button while it acts as one; invisible while out of sight.
#pragma once

#include "../PushButtonAccessible.h"

namespace forms {

class Label;

class LabelAccessible : public platform::PushButtonAccessible {
public:
    explicit LabelAccessible(Label* label);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;

protected:
    QStringList names() const override;
    void press() override;
    bool pressable() const override;

private:
    Label* label() const;
};

// Qt's accessibility creates the interface above for every Label; run at the first label.
inline void installLabelAccessibility() {
    platform::AccessibleFactory<Label, LabelAccessible>::install();
}

} // namespace forms
