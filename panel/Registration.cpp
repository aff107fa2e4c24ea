/*
 * Registers and unregisters the panel in the registry, hands out its class factory, and tells
 * whether the library may be unloaded. registerServer writes the type library, its three
 * interfaces, the panel class, its ProgID and the General page; unregisterServer removes the same
 * keys. Each key is built from the same constants and the braced GUID. getClassObject hands out
 * the single static factory, whose CreateInstance makes a VykPanel. canUnloadNow reads the server
 * locks kept here and the live panel count kept in VykPanel.cpp.
 */
#include "Registration.h"

#include "VykPanel.h"

#include <platform/com/ClassRegistry.h>

#include <QFileInfo>
#include <atomic>
#include <dlfcn.h>

namespace vykpanel {

using namespace com;

namespace {

// The sum of LockServer(true) and LockServer(false) calls; canUnloadNow needs it at zero.
std::atomic<int> g_locks{0};

// Every key name and every value that refers to an id goes through this, so registration and
// unregistration build identical keys.
QString braces(const Guid& g) {
    return g.toString(QUuid::WithBraces).toUpper();
}

class ClassFactory final : public IClassFactory {
public:
    virtual ~ClassFactory() = default;
    // Both accepted interfaces give the same pointer; any other iid leaves *out null.
    HRESULT QueryInterface(const Guid& iid, void** out) override {
        if (!out) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The class object is static: its references don't keep the library loaded.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }

    // A new panel starts with one reference, QueryInterface adds one on success, and Release drops
    // the creation reference. So on success the caller holds the only reference (1, 2, 1), and on
    // failure the count reaches 0 and the panel deletes itself (1, 0).
    HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) override {
        if (!out) {
            return E_POINTER;
        }
        *out = nullptr;
        // Aggregation is refused with *out already null.
        if (outer) {
            return CLASS_E_NOAGGREGATION;
        }
        auto* panel = new VykPanel();
        const HRESULT hr = panel->QueryInterface(iid, out);
        panel->Release();
        return hr;
    }
    HRESULT LockServer(bool lock) override {
        g_locks += lock ? 1 : -1;
        return S_OK;
    }
};

// The one class object; getClassObject only ever hands out its address.
ClassFactory g_factory;

// Only its address matters: dladdr maps it to the shared object that contains it, which is this
// library rather than the host executable.
int anchor = 0;

} // namespace

QString libraryPath() {
    Dl_info info{};
    // dladdr returns zero when the address is in no loaded object, and dli_fname may be null.
    if (dladdr(&anchor, &info) && info.dli_fname) {
        // canonicalFilePath is empty when the file no longer exists, which is the case
        // registerServer refuses.
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
    }
    return QString();
}

HRESULT registerServer(const QString& library) {
    // A library that can't say where it lies (its file is gone) registers nothing.
    if (library.isEmpty()) {
        return SELFREG_E_CLASS;
    }
    // A relative path is stored as absolute, since the entries outlive the current directory.
    const QString lib = QFileInfo(library).absoluteFilePath();
    // The type library entry comes first; on the first failure here or among the interfaces, the
    // function returns at once and the class entries are not written.
    if (failed(writeRegistryEntry(kTypeLibEntry + braces(LIBID_VykPanelControl6),
                                  {{QStringLiteral("Name"), kTypeLibName},
                                   {QStringLiteral("Version"), QStringLiteral("1.0")},
                                   {QStringLiteral("Lcid"), kTypeLibLcid},
                                   {QStringLiteral("Path"), lib}}))) {
        return SELFREG_E_TYPELIB;
    }
    // Each interface entry points back to the type library by its braced LIBID.
    for (const auto& [iid, name] : {std::pair{IID__VykPanel, QStringLiteral("_VykPanel")},
                                    std::pair{DIID___VykPanel, QStringLiteral("__VykPanel")},
                                    std::pair{IID__General, QStringLiteral("_General")}}) {
        if (failed(writeRegistryEntry(
                kInterfaceEntry + braces(iid),
                {{QStringLiteral("Name"), name},
                 {QStringLiteral("TypeLib"), braces(LIBID_VykPanelControl6)}}))) {
            return SELFREG_E_TYPELIB;
        }
    }
    // The class, ProgID and property page writes are all attempted even when an earlier one fails;
    // any failure among them gives SELFREG_E_CLASS. ToolboxBitmap32 is stored as "path,id".
    const HRESULT cls =
        writeRegistryEntry(kClsidEntry + braces(CLSID_VykPanel),
                           {{QStringLiteral("Name"), QStringLiteral("VykPanel")},
                            {QStringLiteral("ProgID"), kProgId},
                            {QStringLiteral("InprocServer32"), lib},
                            {QStringLiteral("Control"), true},
                            {QStringLiteral("ToolboxBitmap32"),
                             QStringLiteral("%1,%2").arg(lib).arg(kToolboxBitmapId)},
                            {QStringLiteral("TypeLib"), braces(LIBID_VykPanelControl6)},
                            {QStringLiteral("Version"), QStringLiteral("1.0")},
                            {QStringLiteral("PropertyPages"), braces(CLSID_General)}});
    // The ProgID key maps the name back to the braced CLSID.
    const HRESULT prog = writeRegistryEntry(kProgIdEntry + kProgId,
                                            {{QStringLiteral("CLSID"), braces(CLSID_VykPanel)}});
    const HRESULT page = writeRegistryEntry(kClsidEntry + braces(CLSID_General),
                                            {{QStringLiteral("Name"), QStringLiteral("General")},
                                             {QStringLiteral("InprocServer32"), lib}});
    return failed(cls) || failed(prog) || failed(page) ? SELFREG_E_CLASS : S_OK;
}

// Every removal is attempted, and hr keeps the code of the last one that failed. For example, a
// failed class removal followed by a failed type library removal reports SELFREG_E_TYPELIB.
HRESULT unregisterServer() {
    HRESULT hr = S_OK;
    const auto remove = [&hr](const QString& entry, HRESULT code) {
        if (failed(removeRegistryEntry(entry))) {
            hr = code;
        }
    };
    remove(kClsidEntry + braces(CLSID_VykPanel), SELFREG_E_CLASS);
    remove(kProgIdEntry + kProgId, SELFREG_E_CLASS);
    remove(kClsidEntry + braces(CLSID_General), SELFREG_E_CLASS);
    remove(kInterfaceEntry + braces(IID__VykPanel), SELFREG_E_TYPELIB);
    remove(kInterfaceEntry + braces(DIID___VykPanel), SELFREG_E_TYPELIB);
    remove(kInterfaceEntry + braces(IID__General), SELFREG_E_TYPELIB);
    remove(kTypeLibEntry + braces(LIBID_VykPanelControl6), SELFREG_E_TYPELIB);
    return hr;
}

// Only CLSID_VykPanel is served; the factory answers only IUnknown and IClassFactory.
HRESULT getClassObject(const Guid* clsid, const Guid* iid, void** out) {
    if (!out || !clsid || !iid) {
        return E_POINTER;
    }
    *out = nullptr;
    if (*clsid != CLSID_VykPanel) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return g_factory.QueryInterface(*iid, out);
}

HRESULT canUnloadNow() {
    // S_OK only when no panel is alive and no lock is held; otherwise S_FALSE.
    return VykPanel::liveObjects() == 0 && g_locks == 0 ? S_OK : S_FALSE;
}

} // namespace vykpanel
