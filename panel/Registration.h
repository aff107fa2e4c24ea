// The library as a component: registration, its class object and whether it may be unloaded.
#pragma once

#include "PanelTypes.h"

namespace vykpanel {

// The path of the file this code was loaded from; empty when that file is gone.
QString libraryPath();

// Registers the library's classes as served by `library`; fails when it is empty.
com::HRESULT registerServer(const QString& library);
com::HRESULT unregisterServer();
com::HRESULT getClassObject(const com::Guid* clsid, const com::Guid* iid, void** out);
com::HRESULT canUnloadNow();

} // namespace vykpanel
