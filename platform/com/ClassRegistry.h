// The per-user class registry: class names, class ids and the libraries that serve them, written
// by the libraries' DllRegisterServer/DllUnregisterServer, read by hosts that create by name.
// It is a text file at $XDG_DATA_HOME/Tavelo/classes.ini: each entry a "[kind/key]" line
// ("CLSID/{...}", "ProgID/Name", "TypeLib/{...}", "Interface/{...}") followed by its "name=value"
// lines. It is reached, read and written under the rules of every file the program writes
// (platform/OpenAt.h): another user's link on the way is neither read nor written. When the file
// can't be written (its folder read-only, another user's link), the registry is kept in memory
// for the rest of the run, for the program and its control libraries alike, and one line on
// stderr says why.
#pragma once

#include "Com.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace com {

// The registry file.
QString classRegistryPath();

// Writes the values under an entry, as texts (kept values not named are left alone).
HRESULT writeRegistryEntry(const QString& entry, const QVariantMap& values);
// Removes an entry and everything under it.
HRESULT removeRegistryEntry(const QString& entry);
// The values of an entry; empty when it is missing.
QVariantMap readRegistryEntry(const QString& entry);

// Key names used by the entries.
inline const QString kClsidEntry = QStringLiteral("CLSID/");
inline const QString kProgIdEntry = QStringLiteral("ProgID/");
inline const QString kTypeLibEntry = QStringLiteral("TypeLib/");
inline const QString kInterfaceEntry = QStringLiteral("Interface/");

struct RegisteredClass {
    Guid clsid;
    QString progId;
    QString library;
};

// Resolves a class name to its class id and library; nullopt when it isn't registered.
std::optional<RegisteredClass> findClass(const QString& progId);

// Registers, as an installer would, every control library in dir (lib*.so exporting the four
// entry points) that no registered class points to yet. Returns how many were registered.
int registerLibrariesBeside(const QString& dir);

// Creates an instance of a registered class and asks it for iid. Throws Error when the class is
// not registered, its library can't be loaded or it refuses to create.
void* createInstance(const QString& progId, const Guid& iid);

} // namespace com
