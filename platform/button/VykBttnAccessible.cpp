/*
 * Wraps a VykBttn for assistive technologies, naming it from several sources and pressing it
 * through click.
 */
#include "VykBttnAccessible.h"

#include "VykBttn.h"

namespace button {

VykBttnAccessible::VykBttnAccessible(VykBttn* b) : PushButtonAccessible(b) {}

VykBttn* VykBttnAccessible::button() const {
    // The cast holds because the constructor only accepts a VykBttn.
    return static_cast<VykBttn*>(widget());
}

QStringList VykBttnAccessible::names() const {
    return {widget()->accessibleName(), button()->caption(), widget()->toolTip(),
            widget()->accessibleDescription()};
}

void VykBttnAccessible::press() {
    button()->click();
}

} // namespace button
