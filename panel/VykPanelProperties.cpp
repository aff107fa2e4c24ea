// Reading and setting the panel's properties.
#include "VykPanel.h"

#include "Logging.h"

#include <platform/Accessible.h>
#include <platform/Errors.h>
#include <platform/Pictures.h>

namespace vykpanel {

using namespace com;

// ---- Reading ---------------------------------------------------------------------------------

HRESULT VykPanel::getProperty(DISPID id, QVariant* value) {
    // A null out pointer is rejected before the property is looked up, so nothing is written.
    if (!value) {
        return E_POINTER;
    }
    const PanelProperty* p = findProperty(id);
    if (!p) {
        return DISP_E_MEMBERNOTFOUND;
    }
    *value = currentValue(*p);
    // A picture property holding a null image reads as an empty QVariant, so a caller sees no
    // picture rather than an empty image.
    if (p->kind == PropertyKind::Picture && value->value<QImage>().isNull()) {
        *value = QVariant(); // none
    }
    return S_OK;
}

// The tooltip text and the two handles are computed on each read; a property with no member
// (monostate) is read back from the surface; every other property comes from its member.
QVariant VykPanel::currentValue(const PanelProperty& p) const {
    switch (p.dispid) {
    case dispid::ToolTipText:
        return toolTipText();
    case dispid::hdc:
    case dispid::hWnd:
        return handleValue(p.dispid);
    default:
        break;
    }
    if (std::holds_alternative<std::monostate>(p.member)) {
        return surfaceValue(p.surface);
    }
    return readMember(*this, p);
}

QVariant VykPanel::surfaceValue(SurfaceSlot slot) const {
    switch (slot) {
    case SurfaceSlot::MouseIcon:
        // Without a surface these read as a null image and 0.
        return m_surface ? m_surface->mouseIcon() : QImage();
    case SurfaceSlot::MousePointer:
        return int(m_surface ? m_surface->mousePointer() : 0);
    case SurfaceSlot::DropMode:
        return int(m_surface ? m_surface->dropMode() : 0);
    default:
        return {};
    }
}

// The device context is the surface's image. At a device pixel ratio above 1 it holds the
// screen's pixels and carries that ratio: a host drawing into it through a QPainter draws in the
// window's units, as it would at a ratio of 1.
QVariant VykPanel::handleValue(DISPID id) const {
    // Reading hdc marks the image as lent, and surfacePaintRequest then redraws even when its
    // inputs are unchanged. The value is the address of the surface's image, or 0 without a
    // surface; hWnd gives the address of the surface itself.
    if (id == dispid::hdc) {
        m_imageLent = m_surface != nullptr;
        return QVariant::fromValue<qulonglong>(
            m_surface ? reinterpret_cast<quintptr>(&m_surface->image()) : 0);
    }
    return QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(m_surface.data()));
}

// The host's tooltip text when it has one, else the panel's own.
QString VykPanel::toolTipText() const {
    QVariant v;
    // Only a successful extender read wins; with no site or a failed read, the panel's own text is
    // returned.
    if (m_site && succeeded(m_site->GetExtender(QStringLiteral("ToolTipText"), &v))) {
        return v.toString();
    }
    return m_ToolTipText;
}

// ---- Setting ---------------------------------------------------------------------------------

HRESULT VykPanel::putProperty(DISPID id, const QVariant& value) {
    const PanelProperty* p = findProperty(id);
    if (!p) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // ReadOnly is answered as not found, Own goes to the switch below, and every other effect
    // takes the table path.
    switch (p->effect) {
    case SetEffect::ReadOnly:
        return DISP_E_MEMBERNOTFOUND;
    case SetEffect::Own:
        break;
    default:
        return putTableProperty(*p, value);
    }
    switch (id) {
    case dispid::Picture:
        // A value that does not convert to a picture goes to refuse with a type mismatch, so the
        // property's BadValue rule decides the result.
        if (const PropertyValue picture = toPropertyValue(p->kind, value)) {
            return putPicture(picture.value.value<QImage>());
        }
        return refuse(*p, DISP_E_TYPEMISMATCH);
    case dispid::URLPicture:
        return putURLPicture(value.toString());
    case dispid::ToolTipText:
        return putToolTipText(value.toString());
    // An Own property without a case here is answered as not found.
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

// Store, forward to the surface, then repaint, notify and report as the table says. Nothing is
// compared with the old value.
HRESULT VykPanel::putTableProperty(const PanelProperty& p, const QVariant& value) {
    // The conversion's own error code is handed to refuse.
    const PropertyValue v = toPropertyValue(p.kind, value);
    if (!v) {
        return refuse(p, v.hr);
    }
    // Taken before keep so that the name change is announced only when the caption text really
    // changes.
    const QString captionBefore = m_Caption;
    keep(p, v.value);
    // The two repaint effects differ only in whether notify or report comes first; every other
    // effect only reports.
    switch (p.effect) {
    case SetEffect::RepaintNotifyReport:
        PaintPanel();
        notify();
        report(p.key());
        break;
    case SetEffect::RepaintReportNotify:
        PaintPanel();
        report(p.key());
        notify();
        break;
    default:
        report(p.key());
        break;
    }
    if (p.dispid == dispid::Caption) {
        // The access keys are set again on every caption put, even when the text is unchanged.
        SetAccessKeys();
        // Assistive technologies read the caption as the panel's name.
        if (m_surface && m_Caption != captionBefore) {
            platform::announceNameChange(m_surface);
        }
    }
    return S_OK;
}

// Refuse passes the error back, ReportAnyway reports the key yet returns S_OK, and Ignore returns
// S_OK without reporting.
HRESULT VykPanel::refuse(const PanelProperty& p, HRESULT why) {
    switch (p.badValue) {
    case BadValue::Refuse:
        return why;
    case BadValue::ReportAnyway:
        report(p.key());
        return S_OK;
    case BadValue::Ignore:
        break;
    }
    return S_OK;
}

// The member is written before the value is forwarded; Load's IntoState steps also use this path,
// which neither repaints nor reports.
void VykPanel::keep(const PanelProperty& p, const QVariant& value) {
    writeMember(*this, p, value);
    forwardToSurface(p.surface, value);
}

void VykPanel::forwardToSurface(SurfaceSlot slot, const QVariant& value) {
    // Without a surface the value stays only in the member.
    if (!m_surface) {
        return;
    }
    switch (slot) {
    case SurfaceSlot::None:
        break;
    case SurfaceSlot::BackColor:
        m_surface->setBackColor(value.toUInt());
        break;
    case SurfaceSlot::ForeColor:
        m_surface->setForeColor(value.toUInt());
        break;
    case SurfaceSlot::Enabled:
        m_surface->setEnabled(value.toBool());
        break;
    case SurfaceSlot::Font:
        m_surface->setFont(value.value<QFont>());
        break;
    case SurfaceSlot::MouseIcon:
        m_surface->setMouseIcon(value.value<QImage>());
        break;
    case SurfaceSlot::MousePointer:
        m_surface->setMousePointer(static_cast<short>(value.toInt()));
        break;
    case SurfaceSlot::DropMode:
        m_surface->setDropMode(static_cast<short>(value.toInt()));
        break;
    }
}

// ---- Picture and address ---------------------------------------------------------------------

HRESULT VykPanel::putPicture(const QImage& picture) {
    // A picture that did not come from an address clears the stored address. m_ClearingURL makes
    // putURLPicture only record the empty address and report it, without calling putPicture again.
    // Example: an address is set, then putPicture(img) calls putURLPicture(""), which stores "",
    // reports URLPicture and returns; putPicture then repaints, reports and notifies.
    m_Picture = picture;
    if (!m_PictureFromURL) {
        m_ClearingURL = true;
        putURLPicture(QString());
        m_ClearingURL = false;
    }
    PaintPanel();
    report(QStringLiteral("Picture"));
    notify();
    return S_OK;
}

HRESULT VykPanel::putURLPicture(const QString& address) {
    // The same address again neither reports nor starts a download; this also ends a clearing call
    // when the address is already empty.
    if (address == m_URLPicture) {
        return S_OK;
    }
    // While true, the putPicture(QImage()) of an empty address skips the clearing step above; it
    // is reset before returning.
    m_PictureFromURL = !m_ClearingURL;
    m_URLPicture = address;
    report(QStringLiteral("URLPicture"));
    if (!m_ClearingURL) {
        platform::ignoreErrors(lcPanel, "taking the picture's address", [this, &address] {
            if (address.isEmpty()) {
                putPicture(QImage());
            } else if (m_site) {
                // The download runs through the site, and its result comes back in
                // AsyncReadComplete under the name Picture.
                m_site->AsyncRead(address, QStringLiteral("Picture"));
            }
        });
    }
    m_PictureFromURL = false;
    return S_OK;
}

void VykPanel::AsyncReadComplete(const QString& propertyName, const QByteArray& data, bool ok) {
    // The name is compared without regard to case; failed reads and reads of other properties are
    // dropped.
    if (propertyName.compare(QStringLiteral("Picture"), Qt::CaseInsensitive) != 0 || !ok) {
        return;
    }
    const QImage picture = platform::readPicture(data);
    // Data that does not decode leaves the current picture as it is.
    if (picture.isNull()) {
        return;
    }
    // Set so that putPicture keeps the address that started this download.
    m_PictureFromURL = true;
    putPicture(picture);
    m_PictureFromURL = false;
}

// ---- Tooltip text ----------------------------------------------------------------------------

// The host keeps the text when it can; else the panel keeps it and shows it itself.
HRESULT VykPanel::putToolTipText(const QString& text) {
    const HRESULT hr =
        m_site ? m_site->PutExtender(QStringLiteral("ToolTipText"), text) : DISP_E_MEMBERNOTFOUND;
    // Any failure, including having no site, makes the panel keep the text and switches on the
    // relaying in WindowProc; the result is S_OK either way.
    if (failed(hr)) {
        m_ToolTipText = text;
        m_OwnToolTipText = true;
        m_RelayToolTip = true;
    }
    report(QStringLiteral("ToolTipText"));
    return S_OK;
}

} // namespace vykpanel
