// What assistive technologies see of a panel: a push button with a name, which can be pressed.
#pragma once

#include "PanelTypes.h"

#include <platform/PushButtonAccessible.h>

namespace vykpanel {

class PanelSurface;

class PanelAccessible : public platform::PushButtonAccessible {
public:
    explicit PanelAccessible(PanelSurface* surface);

protected:
    // The name its host gives the panel's window, else the caption as shown, else the tooltip.
    QStringList names() const override;
    // A left-button click on the middle of the panel.
    void press() override;

private:
    QString property(com::DISPID id) const;
};

// Qt's accessibility creates the interface above for every panel window; run at the first.
void installPanelAccessibility();

} // namespace vykpanel
