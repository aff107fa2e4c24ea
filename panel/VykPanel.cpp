/*
 * Covers the panel's identity and lifetime: reference counting, interface lookup, and the dispatch
 * object that turns late-bound calls into getProperty, putProperty and callMethod. It also creates
 * the surface widget, tears the panel down, and makes the few calls back to the host site. The
 * constructor builds the dispatch object, the picture helper and the surface; the host then sets a
 * site and asks for the window. The last Release deletes the panel, whose destructor runs Close.
 * The live count kept here is what canUnloadNow reads.
 */
#include "VykPanel.h"

#include "Logging.h"
#include "MHookMe.h"
#include "TypeLibrary.h"
#include "frmAbout.h"
#include "modSoftButton.h"

#include <platform/Errors.h>

namespace vykpanel {

using namespace com;

namespace {

// Raised in the constructor and lowered in the destructor.
std::atomic<int> g_liveObjects{0};

} // namespace

// The dispatch interface of the panel; its lifetime is the panel's.
class VykPanel::DispatchImpl : public IDispatch {
public:
    // m_owner is not owned: the panel owns this object through m_dispatch, so both die together.
    explicit DispatchImpl(VykPanel* owner) : m_owner(owner) {}
    virtual ~DispatchImpl() = default;
    // Identity and counting go to the panel, so both interfaces share one m_refs and one set of
    // pointers.
    HRESULT QueryInterface(const Guid& iid, void** out) override {
        return m_owner->QueryInterface(iid, out);
    }
    std::uint32_t AddRef() override { return m_owner->AddRef(); }
    std::uint32_t Release() override { return m_owner->Release(); }
    HRESULT GetIDsOfNames(const QString& name, DISPID* id) override { return memberId(name, id); }
    // Gets and methods take no argument and puts take exactly one; a put with two arguments fails
    // with DISP_E_BADPARAMCOUNT before the id is looked at.
    HRESULT Invoke(DISPID id, InvokeKind kind, QVariantList& args, QVariant* result) override {
        switch (kind) {
        case InvokeKind::PropertyGet:
            if (!args.isEmpty()) {
                return DISP_E_BADPARAMCOUNT;
            }
            return m_owner->getProperty(id, result);
        case InvokeKind::PropertyPut:
        case InvokeKind::PropertyPutRef:
            if (args.size() != 1) {
                return DISP_E_BADPARAMCOUNT;
            }
            return m_owner->putProperty(id, args.first());
        case InvokeKind::Method:
            if (!args.isEmpty()) {
                return DISP_E_BADPARAMCOUNT;
            }
            return m_owner->callMethod(id);
        }
        // Reached only for a kind outside the listed cases.
        return DISP_E_MEMBERNOTFOUND;
    }
    QList<MemberInfo> TypeInfo() override { return typeLibrary(); }

private:
    VykPanel* m_owner;
};

// If making the picture helper throws, m_DrawPictures stays null and TilePicture then skips masked
// tiles.
VykPanel::VykPanel() : m_dispatch(std::make_unique<DispatchImpl>(this)) {
    ++g_liveObjects;
    platform::ignoreErrors(lcPanel, "creating the masked-copy object",
                           [this] { m_DrawPictures = std::make_unique<clsDrawPictures>(); });
    // m_surface is a QPointer, so it reads null once the widget is deleted; the methods that use
    // it check for that first.
    m_surface = new PanelSurface(this);
}

VykPanel::~VykPanel() {
    Close();
    --g_liveObjects;
}

int VykPanel::liveObjects() {
    return g_liveObjects;
}

HRESULT VykPanel::QueryInterface(const Guid& iid, void** out) {
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    // IUnknown and IOleControl give the panel itself, while IDispatch and IID__VykPanel give the
    // dispatch object.
    if (iid == IID_IUnknown || iid == IID_IOleControl) {
        *out = static_cast<IOleControl*>(this);
    } else if (iid == IID_IDispatch || iid == IID__VykPanel) {
        *out = static_cast<IDispatch*>(m_dispatch.get());
    } else {
        return E_NOINTERFACE;
    }
    // AddRef runs only on success.
    AddRef();
    return S_OK;
}

std::uint32_t VykPanel::AddRef() {
    return ++m_refs;
}

std::uint32_t VykPanel::Release() {
    // At zero the panel deletes itself; the destructor is private, so this is the only way a panel
    // ends.
    const std::uint32_t n = --m_refs;
    if (n == 0) {
        delete this;
    }
    return n;
}

// Stored as a raw pointer; report, fire, ambientFont and extenderName do nothing or fall back
// while it is null.
HRESULT VykPanel::SetClientSite(IControlSite* site) {
    m_site = site;
    return S_OK;
}

// The same surface is returned each time, re-parented and resized to fill the parent; after Close
// has deleted it, the result is null.
QWidget* VykPanel::CreateWindow(QWidget* parent) {
    if (!m_surface) {
        return nullptr;
    }
    m_surface->setParent(parent);
    if (parent) {
        m_surface->setGeometry(parent->rect());
    }
    m_surface->show();
    return m_surface;
}

IDispatch* VykPanel::Dispatch() {
    return m_dispatch.get();
}

HRESULT VykPanel::callMethod(DISPID id) {
    switch (id) {
    case dispid::ShowAboutBox:
        showAboutBox(m_surface);
        return S_OK;
    case dispid::Refresh:
        PaintPanel();
        return S_OK;
    case dispid::OLEDrag:
        startDrag();
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

// The panel ends: each step stands alone.
HRESULT VykPanel::Close() {
    // Each step is guarded on its own, so a failure in one does not stop the later ones. Unhooking
    // comes before the surface is deleted.
    platform::ignoreErrors(lcPanel, "removing the subclassing", [this] {
        if (m_surface) {
            MHookMe::Unhook(m_surface);
        }
    });
    platform::ignoreErrors(lcPanel, "destroying the tooltip window", [this] {
        if (m_ToolTipCreated && m_hWndToolTip) {
            delete m_hWndToolTip.data();
        }
    });
    m_DrawPictures.reset();
    if (m_surface) {
        m_surface->detach();
        delete m_surface.data();
    }
    return S_OK;
}

// ---- Host traffic ----------------------------------------------------------------------------

QFont VykPanel::ambientFont() const {
    // Uses the host's ambient font, else the surface's font, else a default QFont.
    return m_site ? m_site->AmbientFont() : (m_surface ? m_surface->font() : QFont());
}

QString VykPanel::extenderName() const {
    QVariant name;
    // The name is empty without a site or when GetExtender fails.
    if (m_site && succeeded(m_site->GetExtender(QStringLiteral("Name"), &name))) {
        return name.toString();
    }
    return QString();
}

void VykPanel::report(const QString& name) {
    if (m_site) {
        m_site->PropertyChanged(name);
    }
}

void VykPanel::notify() {
    platform::ignoreErrors(lcPanel, "notifying the windows inside",
                           [this] { modSoftButton::notifyChildWindows(m_surface); });
}

// args is passed by non-const reference, so callers read the values the host's handler left in it.
void VykPanel::fire(DISPID id, const QString& name, QVariantList& args) {
    if (m_site) {
        m_site->FireEvent(id, name, args);
    }
}

} // namespace vykpanel
