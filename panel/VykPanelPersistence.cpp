// A new panel, and restoring from and storing into the host's property bag: every step and
// every key stands alone, so a damaged key costs only its own property.
#include "VykPanel.h"

#include "Logging.h"

#include <platform/Errors.h>

namespace vykpanel {

using namespace com;

namespace {

// Keys are written in this order.
constexpr DISPID kStoreOrder[] = {
    dispid::BackColor,         dispid::ForeColor,
    dispid::Enabled,           dispid::Font,
    dispid::BorderStyle,       dispid::Caption,
    dispid::CaptionAlign,      dispid::Picture,
    dispid::GradientBackColor, dispid::GradientColorStart,
    dispid::GradientColorEnd,  dispid::GradientSens,
    dispid::ToolTipText,       dispid::URLPicture,
    dispid::MouseIcon,         dispid::MousePointer,
    dispid::CaptionSens,       dispid::MaskColor,
    dispid::UseMaskColor,      dispid::OLEDropMode,
};

// The stored value of a key, or its default when the bag has none.
QVariant readOr(IPropertyBag* bag, const QString& key, const QVariant& fallback) {
    QVariant v;
    return succeeded(bag->Read(key, &v)) ? v : fallback;
}

QByteArray describe(const char* doing, const PanelProperty& p) {
    return QByteArray(doing) + ' ' + p.name;
}

} // namespace

// The members take the values a new instance starts from; the caption is the host's name for
// the instance. Nothing is forwarded to the surface and nothing is repainted.
HRESULT VykPanel::InitNew() {
    drawDeferred();
    const QFont ambient = ambientFont();
    for (const PanelProperty& p : panelProperties()) {
        writeMember(*this, p, defaultOf(p, ambient));
    }
    m_Caption = extenderName();
    return S_OK;
}

// Restores a stored panel. The repaints of the steps that go through a property draw with what
// is restored so far; the host's sizing afterwards paints the whole panel.
HRESULT VykPanel::Load(IPropertyBag* bag) {
    if (!bag) {
        return E_POINTER;
    }
    m_Font = ambientFont();
    restore(bag, dispid::MaskColor, Restore::IntoState);
    restore(bag, dispid::UseMaskColor, Restore::IntoState);
    platform::ignoreErrors(lcPanel, "restoring the picture", [this, bag] { restorePicture(bag); });
    restore(bag, dispid::BackColor, Restore::ThroughProperty);
    restore(bag, dispid::ForeColor, Restore::ThroughProperty);
    restore(bag, dispid::Enabled, Restore::ThroughProperty);
    restore(bag, dispid::Font, Restore::ThroughProperty);
    restore(bag, dispid::BorderStyle, Restore::IntoState);
    restore(bag, dispid::Caption, Restore::IntoState);
    restore(bag, dispid::CaptionAlign, Restore::IntoState);
    restore(bag, dispid::GradientBackColor, Restore::IntoState);
    restore(bag, dispid::GradientColorStart, Restore::IntoState);
    restore(bag, dispid::GradientColorEnd, Restore::IntoState);
    restore(bag, dispid::GradientSens, Restore::IntoState);
    restore(bag, dispid::ToolTipText, Restore::ThroughProperty);
    restore(bag, dispid::OLEDropMode, Restore::IntoState);
    restore(bag, dispid::MouseIcon, Restore::ThroughProperty);
    restore(bag, dispid::MousePointer, Restore::IntoState);
    restore(bag, dispid::CaptionSens, Restore::IntoState);
    platform::ignoreErrors(lcPanel, "setting the access key", [this] { SetAccessKeys(); });
    platform::ignoreErrors(lcPanel, "setting up the tooltip", [this] { InitToolTip(); });
    return S_OK;
}

// A missing key gives the property's default; an unreadable one leaves what was there.
void VykPanel::restore(IPropertyBag* bag, DISPID id, Restore how) {
    const PanelProperty& p = propertyOf(id);
    platform::ignoreErrors(lcPanel, describe("restoring", p).constData(), [&] {
        const PropertyValue v =
            toPropertyValue(p.kind, readOr(bag, p.key(), defaultOf(p, ambientFont())));
        if (!v) {
            return;
        }
        if (how == Restore::ThroughProperty) {
            putProperty(id, v.value);
        } else {
            // A waiting drawing shows what the repaints so far drew.
            drawDeferred();
            keep(p, v.value);
        }
    });
}

// A non-empty address wins (and starts the download); else a stored picture is set.
void VykPanel::restorePicture(IPropertyBag* bag) {
    const QString address = readOr(bag, propertyOf(dispid::URLPicture).key(), QString()).toString();
    if (!address.isEmpty()) {
        putURLPicture(address);
        return;
    }
    QVariant stored;
    if (failed(bag->Read(propertyOf(dispid::Picture).key(), &stored))) {
        return;
    }
    const PropertyValue picture = toPropertyValue(PropertyKind::Picture, stored);
    if (picture && !picture.value.value<QImage>().isNull()) {
        putPicture(picture.value.value<QImage>());
    }
}

// Every key on its own; a value equal to its default is left out.
HRESULT VykPanel::Save(IPropertyBag* bag) {
    if (!bag) {
        return E_POINTER;
    }
    const QFont ambient = ambientFont();
    for (const DISPID id : kStoreOrder) {
        store(bag, id, ambient);
    }
    return S_OK;
}

// The panel's own value: a tooltip text held by the host's extender is the host's to store.
void VykPanel::store(IPropertyBag* bag, DISPID id, const QFont& ambient) {
    const PanelProperty& p = propertyOf(id);
    platform::ignoreErrors(lcPanel, describe("storing", p).constData(), [&] {
        const QVariant value = std::holds_alternative<std::monostate>(p.member)
                                   ? surfaceValue(p.surface)
                                   : readMember(*this, p);
        if (!isDefault(p, value, ambient)) {
            bag->Write(p.key(), value);
        }
    });
}

} // namespace vykpanel
