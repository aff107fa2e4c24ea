#include "ClassRegistry.h"

#include "ControlHost.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSettings>
#include <QStandardPaths>
#include <map>
#include <memory>

namespace com {

namespace {

QSettings openRegistry() {
    const QString path = classRegistryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return QSettings(path, QSettings::IniFormat);
}

// The loaded libraries stay loaded for the whole run: their objects may outlive any host.
QLibrary* loadLibrary(const QString& path) {
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    auto it = loaded.find(path);
    if (it != loaded.end()) {
        return it->second.get();
    }
    auto lib = std::make_unique<QLibrary>(path);
    if (!lib->load()) {
        return nullptr;
    }
    return loaded.emplace(path, std::move(lib)).first->second.get();
}

bool isControlLibrary(QLibrary& lib) {
    return lib.resolve("DllRegisterServer") && lib.resolve("DllUnregisterServer") &&
           lib.resolve("DllGetClassObject") && lib.resolve("DllCanUnloadNow");
}

} // namespace

QString classRegistryPath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return base + QStringLiteral("/Tavelo/classes.ini");
}

HRESULT writeRegistryEntry(const QString& entry, const QVariantMap& values) {
    QSettings s = openRegistry();
    if (!s.isWritable()) {
        return E_FAIL;
    }
    s.beginGroup(entry);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        s.setValue(it.key(), it.value());
    }
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError ? S_OK : E_FAIL;
}

HRESULT removeRegistryEntry(const QString& entry) {
    QSettings s = openRegistry();
    if (!s.isWritable()) {
        return E_FAIL;
    }
    s.remove(entry);
    s.sync();
    return s.status() == QSettings::NoError ? S_OK : E_FAIL;
}

QVariantMap readRegistryEntry(const QString& entry) {
    QSettings s = openRegistry();
    QVariantMap values;
    s.beginGroup(entry);
    for (const QString& key : s.allKeys()) {
        values.insert(key, s.value(key));
    }
    return values;
}

std::optional<RegisteredClass> findClass(const QString& progId) {
    if (progId.isEmpty()) {
        return std::nullopt;
    }
    const QVariantMap byName = readRegistryEntry(kProgIdEntry + progId);
    const QString clsidText = byName.value(QStringLiteral("CLSID")).toString();
    const Guid clsid(clsidText);
    if (clsid.isNull()) {
        return std::nullopt;
    }
    const QVariantMap cls = readRegistryEntry(kClsidEntry + clsidText);
    const QString library = cls.value(QStringLiteral("InprocServer32")).toString();
    if (library.isEmpty()) {
        return std::nullopt;
    }
    return RegisteredClass{clsid, progId, library};
}

int registerLibrariesBeside(const QString& dir) {
    // The libraries the registered classes point to.
    QStringList served;
    {
        QSettings s = openRegistry();
        s.beginGroup(kClsidEntry.chopped(1));
        for (const QString& group : s.childGroups()) {
            const QString lib = s.value(group + QStringLiteral("/InprocServer32")).toString();
            if (!lib.isEmpty() && QFileInfo::exists(lib)) {
                served << QFileInfo(lib).canonicalFilePath();
            }
        }
    }
    int count = 0;
    const QFileInfoList files =
        QDir(dir).entryInfoList({QStringLiteral("lib*.so")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (served.contains(file.canonicalFilePath())) {
            continue;
        }
        QLibrary* lib = loadLibrary(file.canonicalFilePath());
        if (!lib) {
            continue;
        }
        if (!isControlLibrary(*lib)) {
            continue;
        }
        auto reg = reinterpret_cast<DllRegisterServerFn>(lib->resolve("DllRegisterServer"));
        if (succeeded(reg())) {
            ++count;
        }
    }
    return count;
}

void* createInstance(const QString& progId, const Guid& iid) {
    const auto cls = findClass(progId);
    if (!cls) {
        throw Error(REGDB_E_CLASSNOTREG, QStringLiteral("classe non enregistrée: %1").arg(progId));
    }
    QLibrary* lib = loadLibrary(cls->library);
    if (!lib) {
        throw Error(REGDB_E_CLASSNOTREG,
                    QStringLiteral("classe non enregistrée: %1 (bibliothèque introuvable: %2)")
                        .arg(progId, cls->library));
    }
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(lib->resolve("DllGetClassObject"));
    if (!getClassObject) {
        throw Error(CLASS_E_CLASSNOTAVAILABLE,
                    QStringLiteral("classe non disponible: %1").arg(progId));
    }
    IClassFactory* factory = nullptr;
    HRESULT hr =
        getClassObject(&cls->clsid, &IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (failed(hr) || !factory) {
        throw Error(failed(hr) ? hr : CLASS_E_CLASSNOTAVAILABLE,
                    QStringLiteral("classe non disponible: %1").arg(progId));
    }
    void* out = nullptr;
    hr = factory->CreateInstance(nullptr, iid, &out);
    factory->Release();
    if (failed(hr) || !out) {
        throw Error(failed(hr) ? hr : E_FAIL,
                    QStringLiteral("création impossible: %1").arg(progId));
    }
    return out;
}

} // namespace com
