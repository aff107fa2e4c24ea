/*
 * Gives assistive technologies a push-button view of a panel's surface widget. Its names come from
 * the accessible name the host gave the widget, the caption with its mnemonic markers removed, and
 * the tooltip, the last two read from the owning panel through getProperty. A press is sent as a
 * real left-button press and release at the widget's centre, so the panel reacts as it does to the
 * mouse.
 */
#include "PanelAccessible.h"

#include "PanelDraw.h"
#include "PanelSurface.h"
#include "VykPanel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace vykpanel {

PanelAccessible::PanelAccessible(PanelSurface* surface) : PushButtonAccessible(surface) {}

// Without an owner, or when the panel can't give the property, this returns an empty string.
QString PanelAccessible::property(com::DISPID id) const {
    VykPanel* panel = static_cast<PanelSurface*>(widget())->owner();
    QVariant value;
    if (!panel || com::failed(panel->getProperty(id, &value))) {
        return {};
    }
    return value.toString();
}

QStringList PanelAccessible::names() const {
    return {widget()->accessibleName(), plainCaption(property(dispid::Caption)),
            property(dispid::ToolTipText)};
}

void PanelAccessible::press() {
    // QPointer becomes null if the widget is deleted while the press is handled; the check below
    // relies on this.
    QPointer<QWidget> surface = widget();
    const QPointF at = QRectF(surface->rect()).center();
    const QPointF global = surface->mapToGlobal(at);
    QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &down);
    // A handler of the press may have closed the window.
    if (surface) {
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &up);
    }
}

// Registers the factory, so Qt creates a PanelAccessible for each PanelSurface it is asked about.
void installPanelAccessibility() {
    platform::AccessibleFactory<PanelSurface, PanelAccessible>::install();
}

} // namespace vykpanel
