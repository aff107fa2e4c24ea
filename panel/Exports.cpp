// The four entry points of the control library.
#include "Registration.h"

// Exported with C linkage and default visibility, so the host finds each entry point by its plain
// name in the library.
#define VYK_EXPORT extern "C" __attribute__((visibility("default")))

VYK_EXPORT com::HRESULT DllRegisterServer() {
    return vykpanel::registerServer(vykpanel::libraryPath());
}

VYK_EXPORT com::HRESULT DllUnregisterServer() {
    return vykpanel::unregisterServer();
}

// Hands the request on unchanged; the class object for clsid is returned through out.
VYK_EXPORT com::HRESULT DllGetClassObject(const com::Guid* clsid, const com::Guid* iid,
                                          void** out) {
    return vykpanel::getClassObject(clsid, iid, out);
}

VYK_EXPORT com::HRESULT DllCanUnloadNow() {
    return vykpanel::canUnloadNow();
}
