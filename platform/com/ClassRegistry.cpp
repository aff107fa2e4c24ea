/*
 * Keeps the class registry as a map of entries, each a map of text values, and converts it to and
 * from the file's line format with parse and serialized. Readers go through load, which uses the
 * copy kept in memory for this path when there is one and otherwise reads the file. Writers go
 * through change, which takes the folder's lock, reads the file, applies an edit and writes the
 * whole file back through a temporary file. When any step of change fails, the registry moves into
 * memory for the rest of the run, and after that load and change never touch the file. Control
 * libraries are loaded once and kept loaded. Creation by name goes from the ProgID entry to the
 * CLSID entry, then to the library's class object.
 */
#include "ClassRegistry.h"

#include "ControlHost.h"
#include "platform/OpenAt.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

namespace com {

namespace {

using platform::Fd;
using platform::Folders;
using platform::Place;
using platform::Reached;

// entry ("CLSID/{...}") -> its values
using Entries = QMap<QString, QVariantMap>;

// Read cap of 1 << 20 = 1048576 bytes, passed to readRegularFile; when it yields nothing, readAt
// treats the registry as empty.
constexpr qint64 kMostBytes = 1 << 20;
// How long change waits for the registry's lock file before it falls back to memory.
constexpr std::chrono::milliseconds kLockWait{2000};

// A value on one line: backslashes, line feeds and carriage returns escaped.
QByteArray escaped(const QString& value) {
    QByteArray out;
    // Works on UTF-8 bytes: the bytes of a multibyte character are never backslash, LF or CR, so
    // they pass through unchanged.
    for (const char c : value.toUtf8()) {
        out += c == '\\'   ? QByteArray("\\\\")
               : c == '\n' ? QByteArray("\\n")
               : c == '\r' ? QByteArray("\\r")
                           : QByteArray(1, c);
    }
    return out;
}

QString unescaped(QByteArrayView value) {
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A backslash as the last byte is kept as is. An unknown escape gives the escaped byte
        // itself, so "\q" reads as "q" and "\\" as one backslash.
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += c;
        }
    }
    return QString::fromUtf8(out);
}

// "[entry]" lines, each followed by its "key=value" lines. Lines of anything else (an older
// file's) are left out, and go at the next write.
Entries parse(const QByteArray& bytes) {
    Entries entries;
    QVariantMap* entry = nullptr;
    for (const QByteArray& line : bytes.split('\n')) {
        // A header must hold '/', as "[CLSID/{...}]" does; a bracketed line without one is read
        // like any other line. Lines before the first header are dropped because entry is still
        // null.
        if (line.startsWith('[') && line.endsWith(']') && line.contains('/')) {
            // A header seen twice reuses the same map, so both sections merge.
            entry = &entries[QString::fromUtf8(line.mid(1, line.size() - 2))];
        } else if (const qsizetype eq = line.indexOf('='); entry && eq > 0) {
            entry->insert(QString::fromUtf8(line.left(eq)),
                          unescaped(QByteArrayView(line).sliced(eq + 1)));
        }
    }
    return entries;
}

QByteArray serialized(const Entries& entries) {
    QByteArray out;
    // QMap iterates in key order, so the file is always written sorted by entry and, within each
    // entry, by key.
    for (auto e = entries.constBegin(); e != entries.constEnd(); ++e) {
        // An entry left without values is written with no header, so it disappears from the file.
        if (e->isEmpty()) {
            continue;
        }
        out += '[' + e.key().toUtf8() + "]\n";
        for (auto v = e->constBegin(); v != e->constEnd(); ++v) {
            out += v.key().toUtf8() + '=' + escaped(v.value().toString()) + '\n';
        }
    }
    return out;
}

// The registry kept in memory for the run when its file can't be written, by registry path. One
// for the process, seen by every module that carries this code (the program and each control
// library has its own copy), through the application object; a static without one.
constexpr char kMemory[] = "tavelo.classRegistryInMemory";

QVariantMap& memoryWithoutApp() {
    static QVariantMap memory;
    return memory;
}

QVariantMap memories() {
    const QCoreApplication* app = QCoreApplication::instance();
    // Returns a copy, so any change is only stored when keepInMemory writes the whole map back.
    return app ? app->property(kMemory).toMap() : memoryWithoutApp();
}

// nullopt means the path was never moved to memory, which differs from a registry kept in memory
// but empty.
std::optional<Entries> inMemory(const QString& path) {
    const QVariantMap all = memories();
    if (!all.contains(path)) {
        return std::nullopt;
    }
    Entries entries;
    const QVariantMap kept = all.value(path).toMap();
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) {
        entries.insert(it.key(), it.value().toMap());
    }
    return entries;
}

void keepInMemory(const QString& path, const Entries& entries) {
    // Converts the entries to nested QVariantMaps, so they can be held as one QVariant property on
    // the application object.
    QVariantMap kept;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        kept.insert(it.key(), it.value());
    }
    QVariantMap all = memories();
    all.insert(path, kept);
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->setProperty(kMemory, all);
    } else {
        memoryWithoutApp() = all;
    }
}

// The entries of the file reached; none when it is missing, can't be read or the way to it
// holds another user's link.
Entries readAt(const Reached& file) {
    if (!file.place) {
        return {};
    }
    // O_NONBLOCK keeps the open from blocking, for example on a FIFO that has no writer.
    const Fd fd(file.place->open(O_RDONLY | O_NONBLOCK));
    const std::optional<QByteArray> bytes =
        fd ? platform::readRegularFile(fd.get(), kMostBytes) : std::nullopt;
    return bytes ? parse(*bytes) : Entries();
}

Entries load() {
    const QString path = classRegistryPath();
    // Once a path is held in memory, its file is no longer read.
    if (auto kept = inMemory(path)) {
        return *kept;
    }
    return readAt(platform::reachFile(QFile::encodeName(path)));
}

// Writes the file at the place whole: a new file beside it, renamed over it. 0 or an errno.
int writeAt(const Place& file, const QByteArray& bytes) {
    struct stat old {};
    // Whether the old file's permission bits should be carried over to its replacement. When the
    // file is missing or not a regular file, the new one keeps the mode create gives it.
    const bool existed = file.look(old) && S_ISREG(old.st_mode);
    QByteArray temp;
    // create fills temp with the name it chose; renameOver and unlinkat then refer to the file by
    // that name.
    const Fd fd(file.create('.' + file.name + '.', ".tmp", temp));
    if (!fd) {
        return errno;
    }
    int error = 0;
    // Order matters: mode, then content, then fsync, all before the rename, so the registry path
    // only ever names a complete file. A failure at any step stops the chain.
    if ((existed && ::fchmod(fd.get(), old.st_mode & 07777) != 0) ||
        !platform::writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 ||
        file.renameOver(temp) != 0) {
        // errno is saved before unlinkat, which could change it, and the temporary file is removed
        // so no leftover remains beside the registry.
        error = errno;
        ::unlinkat(file.folder.get(), temp.constData(), 0);
    }
    // Runs after success and failure alike.
    file.sync();
    return error;
}

// From now on the registry at path lives in memory, from entries; said once.
void goToMemory(const QString& path, const Entries& entries, const QString& why) {
    // Later calls to change find this path in memory and return early, so this message is printed
    // only at the first fallback.
    keepInMemory(path, entries);
    std::fprintf(stderr, "%s\n",
                 QStringLiteral("Tavelo : le registre des classes « %1 » n'est pas enregistré : "
                                "%2 ; il est gardé en mémoire pour cette exécution.")
                     .arg(path, why)
                     .toLocal8Bit()
                     .constData());
}

// Why the folder at where can't be written.
QString notWritten(const QByteArray& where, int error) {
    return QStringLiteral("le dossier « %1 » ne peut pas être écrit (%2)")
        .arg(QFile::decodeName(where), qt_error_string(error));
}

// Changes the registry: in its file, read and written again under its lock; in memory for the
// rest of the run when the file can't be written there (its folder's mode, a read-only or full
// disk, another user's link on the way).
HRESULT change(const std::function<void(Entries&)>& edit) {
    const QString path = classRegistryPath();
    // Fast path once the registry lives in memory: the edit is applied to the kept copy and stored
    // back, with no file access and no lock.
    if (auto kept = inMemory(path)) {
        edit(*kept);
        keepInMemory(path, *kept);
        return S_OK;
    }
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    // Reads whatever the file holds when it can be reached, applies the edit to that, and keeps
    // the result in memory. Callers get S_OK even though nothing reached the disk.
    const auto toMemory = [&](const Reached& file, const QString& why) {
        Entries entries = readAt(file);
        edit(entries);
        goToMemory(path, entries, why);
        return S_OK;
    };
    const Reached folder =
        platform::reachFolder(QFile::encodeName(info.absolutePath()), Folders::Made);
    if (!folder.place) {
        return toMemory(platform::reachFile(QFile::encodeName(path)),
                        folder.foreign ? platform::foreignLinkText(*folder.foreign)
                                       : notWritten(folder.at, folder.error));
    }
    struct stat st {};
    // A failed fstat does not stop the attempt. Only a mode that forbids writing leads to the
    // early fallback, reported as EACCES.
    if (::fstat(folder.place->folder.get(), &st) == 0 && !platform::modeLetsUsWrite(st)) {
        return toMemory(platform::reachName(*folder.place, name),
                        notWritten(folder.place->folderPath, EACCES));
    }
    platform::FileLock lock;
    // The lock is a separate file, for example "classes.ini.lock", in the same folder.
    if (!lock.take(*folder.place, name + ".lock", kLockWait)) {
        return toMemory(platform::reachName(*folder.place, name),
                        notWritten(folder.place->folderPath, errno));
    }
    // The file is reached and read only after the lock is held, so the read, edit and write happen
    // under the lock.
    const Reached file = platform::reachName(*folder.place, name);
    if (!file.place) {
        return toMemory(file, file.foreign ? platform::foreignLinkText(*file.foreign)
                                           : notWritten(file.at, file.error));
    }
    Entries entries = readAt(file);
    edit(entries);
    // When the write fails, toMemory reads the unchanged file again and runs edit a second time on
    // that copy.
    if (const int error = writeAt(*file.place, serialized(entries))) {
        return toMemory(file, notWritten(file.place->folderPath, error));
    }
    return S_OK;
}

// The loaded libraries stay loaded for the whole run: their objects may outlive any host.
QLibrary* loadLibrary(const QString& path) {
    // Keyed by path. A library that fails to load is not stored, so the next call with that path
    // tries to load it again.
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
    // A library counts as a control library only when it exports all four entry points.
    return lib.resolve("DllRegisterServer") && lib.resolve("DllUnregisterServer") &&
           lib.resolve("DllGetClassObject") && lib.resolve("DllCanUnloadNow");
}

} // namespace

QString classRegistryPath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) {
        // Used when Qt reports no writable generic data location.
        base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return base + QStringLiteral("/Tavelo/classes.ini");
}

HRESULT writeRegistryEntry(const QString& entry, const QVariantMap& values) {
    return change([&](Entries& entries) {
        // operator[] creates the entry when it is missing. With no values, the entry stays empty
        // and serialized drops it.
        QVariantMap& kept = entries[entry];
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            // Each value is stored as text, so an int 5 is kept as "5" and read back as a string.
            kept.insert(it.key(), it.value().toString());
        }
    });
}

HRESULT removeRegistryEntry(const QString& entry) {
    return change([&](Entries& entries) {
        for (auto it = entries.begin(); it != entries.end();) {
            // Removing "TypeLib/{g}" also removes "TypeLib/{g}/1.0", but not "TypeLib/{g}x",
            // because the prefix must end with '/'.
            it = it.key() == entry || it.key().startsWith(entry + u'/') ? entries.erase(it)
                                                                        : std::next(it);
        }
    });
}

QVariantMap readRegistryEntry(const QString& entry) {
    // Each call runs load, so the whole file is read again, or the memory copy is converted again.
    return load().value(entry);
}

std::optional<RegisteredClass> findClass(const QString& progId) {
    if (progId.isEmpty()) {
        return std::nullopt;
    }
    const QVariantMap byName = readRegistryEntry(kProgIdEntry + progId);
    const QString clsidText = byName.value(QStringLiteral("CLSID")).toString();
    // An unparsable CLSID text gives a null QUuid, so the class counts as unregistered.
    const Guid clsid(clsidText);
    if (clsid.isNull()) {
        return std::nullopt;
    }
    // The CLSID key is built from the text as stored, and QMap lookups are case-sensitive. The
    // letter case must therefore match the CLSID entry's header exactly.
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
    const Entries entries = load();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const QString lib = it->value(QStringLiteral("InprocServer32")).toString();
        // exists is checked first because canonicalFilePath is empty for a missing file.
        if (it.key().startsWith(kClsidEntry) && !lib.isEmpty() && QFileInfo::exists(lib)) {
            served << QFileInfo(lib).canonicalFilePath();
        }
    }
    int count = 0;
    const QFileInfoList files =
        QDir(dir).entryInfoList({QStringLiteral("lib*.so")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // Canonical paths resolve symbolic links, so a link in dir that points to an already
        // registered library is skipped.
        if (served.contains(file.canonicalFilePath())) {
            continue;
        }
        // A library loaded here stays loaded through loadLibrary's cache, even when it turns out
        // not to be a control library.
        QLibrary* lib = loadLibrary(file.canonicalFilePath());
        if (!lib) {
            continue;
        }
        if (!isControlLibrary(*lib)) {
            continue;
        }
        auto reg = reinterpret_cast<DllRegisterServerFn>(lib->resolve("DllRegisterServer"));
        // Only registrations that report success are counted.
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
    // A success code with a null factory is reported as CLASS_E_CLASSNOTAVAILABLE.
    if (failed(hr) || !factory) {
        throw Error(failed(hr) ? hr : CLASS_E_CLASSNOTAVAILABLE,
                    QStringLiteral("classe non disponible: %1").arg(progId));
    }
    void* out = nullptr;
    // A null outer means no aggregation. The factory is released whatever CreateInstance returns,
    // and the caller gets the pointer it produced.
    hr = factory->CreateInstance(nullptr, iid, &out);
    factory->Release();
    if (failed(hr) || !out) {
        throw Error(failed(hr) ? hr : E_FAIL,
                    QStringLiteral("création impossible: %1").arg(progId));
    }
    return out;
}

} // namespace com
