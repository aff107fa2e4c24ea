// What assistive technologies see of a VykBttn: a push button with a name, which can be pressed.
#pragma once

#include "../PushButtonAccessible.h"

namespace button {

class VykBttn;

class VykBttnAccessible : public platform::PushButtonAccessible {
public:
    explicit VykBttnAccessible(VykBttn* b);

protected:
    // The name the program gives the button, else its caption, else its tooltip, else the tooltip
    // text the program gives it (shown only while tooltips are on).
    QStringList names() const override;
    // Clicks the button, as the keyboard does.
    void press() override;

private:
    VykBttn* button() const;
};

// Qt's accessibility creates the interface above for every VykBttn; run at the first button.
inline void installButtonAccessibility() {
    platform::AccessibleFactory<VykBttn, VykBttnAccessible>::install();
}

} // namespace button
