#include "Settings.h"

#include "Errors.h"
#include "IniDocument.h"
#include "OpenAt.h"
#include "RegularFile.h"
#include "TestSeam.h"
#include "VbError.h"

#include <QFileInfo>
#include <QIODevice>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kApplication = QStringLiteral("Tavelo");

// How long a save waits for another process's save lock; once a wait has run out, later saves
// only try briefly until one gets the lock again.
constexpr std::chrono::milliseconds kSaveLockWait{2000};
constexpr std::chrono::milliseconds kSaveLockRetry{100};

// A change on disk within this time of the moment the file was read may keep the file's size
// and times (timestamps are coarse): such a file is compared byte for byte at the next read.
constexpr qint64 kRacyNs = 50'000'000;

// A save's temporary file is named ".<file>.tavelo-save.<random>.tmp", random being 1 to 13
// digits and lower-case letters (a 64-bit number in base 36): a name no other program makes.
// One older than a minute that no save holds was left by a save that never ended.
constexpr char kTempTag[] = ".tavelo-save.";
constexpr char kTempEnd[] = ".tmp";
constexpr qsizetype kTempRandomMax = 13;
constexpr qint64 kLeftoverNs = 60'000'000'000;

// ForeignLink: a link that is not followed (see foreignLink).
enum class FileKind { Missing, Regular, NotRegular, Unreadable, ForeignLink };

// What tells a changed file: its identity, size and times.
struct Signature {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};

    static Signature of(const struct stat& st) {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
    bool operator==(const Signature& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
               ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

qint64 nanoseconds(const timespec& t) {
    return static_cast<qint64>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

qint64 nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

struct FileState {
    FileKind kind = FileKind::Missing;
    Signature signature;
};

// What stands at the place reached for the file, looked at without following a link.
FileState lookAt(const Reached& file) {
    if (file.foreign) {
        return {FileKind::ForeignLink, {}};
    }
    struct stat st {};
    if (!file.place || !file.place->look(st)) {
        const int error = file.place ? errno : file.error;
        return {error == ENOENT || error == ENOTDIR ? FileKind::Missing : FileKind::Unreadable, {}};
    }
    if (S_ISLNK(st.st_mode)) {
        // Put there since it was reached: looked at again at the next use.
        return {FileKind::Unreadable, {}};
    }
    if (!S_ISREG(st.st_mode)) {
        return {FileKind::NotRegular, {}};
    }
    return {FileKind::Regular, Signature::of(st)};
}

// Reads the regular file lookAt saw, whole (it may have changed since), never through a link
// put there meanwhile.
FileState readFile(const Reached& file, const FileState& seen, QByteArray& bytes) {
    bytes.clear();
    if (seen.kind != FileKind::Regular) {
        return seen;
    }
    const Fd fd(file.place->open(O_RDONLY | O_NONBLOCK));
    if (!fd) {
        return {errno == ENOENT ? FileKind::Missing : FileKind::Unreadable, {}};
    }
    struct stat st {};
    std::optional<QByteArray> read =
        readRegularFile(fd.get(), std::numeric_limits<qint64>::max(), &st);
    if (read) {
        bytes = std::move(*read);
        return {FileKind::Regular, Signature::of(st)};
    }
    return {S_ISREG(st.st_mode) ? FileKind::Unreadable : FileKind::NotRegular, {}};
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why a file or folder whose mode doesn't let us write is left alone. Root could write another
// user's: then the owner is the reason, not a read-only mode.
QString refusal(const QString& path, const struct stat& st) {
    const bool folder = S_ISDIR(st.st_mode);
    if (::geteuid() == 0 && st.st_uid != 0) {
        return (folder ? QStringLiteral("le dossier « %1 » appartient à %2 et ses droits ne "
                                        "laissent pas les autres utilisateurs y écrire ; Tavelo "
                                        "les respecte, même pour root")
                       : QStringLiteral("« %1 » appartient à %2 et ses droits ne laissent pas les "
                                        "autres utilisateurs l'écrire ; Tavelo les respecte, même "
                                        "pour root"))
            .arg(path, userNamed(st.st_uid));
    }
    return (folder ? QStringLiteral("le dossier « %1 » est en lecture seule")
                   : QStringLiteral("« %1 » est en lecture seule"))
        .arg(path);
}

// The reason not to write what was looked at when its mode doesn't let us; nothing otherwise.
std::optional<QString> writeRefused(const QByteArray& path, const struct stat& st) {
    if (modeLetsUsWrite(st)) {
        return std::nullopt;
    }
    return refusal(QFile::decodeName(path), st);
}

// The same for the folder of a place.
std::optional<QString> folderRefused(const Place& place) {
    struct stat st {};
    if (::fstat(place.folder.get(), &st) != 0) {
        return std::nullopt;
    }
    return writeRefused(place.folderPath, st);
}

// Whether the file system that holds path has no room left for this process.
bool diskFull(const QString& path) {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(path).constData(), &fs) != 0) {
        return false;
    }
    const bool root = ::geteuid() == 0;
    // A file system without a count of files says 0 files and 0 free.
    return (root ? fs.f_bfree : fs.f_bavail) == 0 ||
           (fs.f_files > 0 && (root ? fs.f_ffree : fs.f_favail) == 0);
}

QString noRoom(const QString& file) {
    return QStringLiteral("il n'y a plus de place sur le disque qui porte « %1 »").arg(file);
}

QByteArray temporaryHead(const QByteArray& fileName) {
    return '.' + fileName + kTempTag;
}

bool isTemporaryName(QByteArrayView name, QByteArrayView head) {
    const qsizetype end = qsizetype(sizeof kTempEnd) - 1;
    if (name.size() <= head.size() + end || !name.startsWith(head) || !name.endsWith(kTempEnd)) {
        return false;
    }
    const QByteArrayView random = name.sliced(head.size(), name.size() - head.size() - end);
    return random.size() <= kTempRandomMax && std::all_of(random.begin(), random.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

// Removes one temporary file that a save left when it is regular, old enough and no save
// holds it.
void removeLeftover(int folder, const char* name, qint64 now) {
    struct stat seen {};
    if (::fstatat(folder, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
        now - nanoseconds(seen.st_mtim) < kLeftoverNs) {
        return;
    }
    const int fd =
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return;
    }
    struct stat opened {};
    struct stat still {};
    if (::fstat(fd, &opened) == 0 && sameFile(opened, seen) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &still, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(still, opened) &&
        ::unlinkat(folder, name, 0) == 0) {
        qCDebug(lcSettings, "left-over %s removed", name);
    }
    ::close(fd);
}

// Removes the temporary files that saves which never ended left beside the file at the place,
// in one reading of its folder; never in a read-only folder.
void removeLeftovers(const Place& file) {
    const int fd = ::openat(file.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0) {
            ::close(fd);
        }
        return;
    }
    struct stat st {};
    if (::fstat(::dirfd(dir), &st) == 0 && modeLetsUsWrite(st)) {
        const QByteArray head = temporaryHead(file.name);
        const qint64 now = nowNs();
        while (const dirent* entry = ::readdir(dir)) {
            if (isTemporaryName(entry->d_name, head)) {
                removeLeftover(::dirfd(dir), entry->d_name, now);
            }
        }
    }
    ::closedir(dir);
}

// Gives the new file the old one's owner and group; false when the process may not.
bool giveOwner(int fd, const struct stat& old) {
    struct stat made {};
    return (::fstat(fd, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid) ||
           ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Rewrites the regular file at the place in place: it keeps its owner, group, mode and links.
// Only the file that was looked at (old) is written. The room for the new bytes is taken first,
// so that a full disk leaves the old bytes whole; a reader may see part of the change while it
// is written. Returns 0 or an errno.
int rewriteInPlace(const Place& file, const QByteArray& bytes, const struct stat& old) {
    const int fd = file.open(O_WRONLY | O_NONBLOCK);
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode) || !sameFile(st, old)) {
        error = EINVAL;
    } else if (bytes.size() > st.st_size) {
        error = ::posix_fallocate(fd, 0, bytes.size());
    }
    if (error == 0 &&
        (!writeAll(fd, bytes) || ::ftruncate(fd, bytes.size()) != 0 || ::fsync(fd) != 0)) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Writes a temporary file beside the file at the place, flushes it to disk and renames it over
// the file: a reader sees the old file or the new one, never a part. The new file takes the
// mode, owner and group of old, the file it replaces, when there is one; when the process can't
// give it that owner and group, the file is rewritten in place instead. Returns 0 or an errno.
int replaceFile(const Place& file, const QByteArray& bytes, const struct stat* old) {
    QByteArray temp;
    const int fd = file.create(temporaryHead(file.name), kTempEnd, temp);
    if (fd < 0) {
        return errno;
    }
    const auto removeTemp = [&file, &temp] { ::unlinkat(file.folder.get(), temp.constData(), 0); };
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        logIgnored(lcSettings, "holding the temporary settings file",
                   qt_error_string(errno).toLocal8Bit().constData());
    }
    if (old && !giveOwner(fd, *old)) {
        const int error = errno;
        struct stat now {};
        if (file.look(now) && sameFile(now, *old)) {
            ::close(fd);
            removeTemp();
            return rewriteInPlace(file, bytes, *old);
        }
        logIgnored(lcSettings, "giving the settings file its owner",
                   qt_error_string(error).toLocal8Bit().constData());
    }
    int error = 0;
    if ((old && ::fchmod(fd, old->st_mode & 07777) != 0) || !writeAll(fd, bytes) ||
        ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && file.renameOver(temp) != 0) {
        error = errno;
    }
    if (error != 0) {
        removeTemp();
        return error;
    }
    file.sync();
    return 0;
}

void tellOnce(std::atomic<bool>& told, const QString& text) {
    if (!told.exchange(true)) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

// Says on stderr why the settings are not saved, once in a run for each told; returns false.
bool notSaved(std::atomic<bool>& told, const QString& why) {
    tellOnce(told,
             QStringLiteral("Tavelo : les paramètres ne sont pas enregistrés : %1.").arg(why));
    return false;
}

// A save that can't be made: said once in a run, whatever the reason.
bool cannotSave(const QString& why) {
    static std::atomic<bool> told{false};
    return notSaved(told, why);
}

// Why a folder could not be reached, or made.
QString unreached(const Reached& r, bool made) {
    if (r.foreign) {
        return foreignLinkText(*r.foreign);
    }
    const QString at = QFile::decodeName(r.at);
    if (r.error == ENOTDIR) {
        return QStringLiteral("« %1 » n'est pas un dossier").arg(at);
    }
    struct stat st {};
    if (r.error == EACCES && made && ::stat(r.at.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        !modeLetsUsWrite(st)) {
        return refusal(at, st);
    }
    return QStringLiteral("le dossier « %1 » ne peut pas être créé (%2)")
        .arg(at, qt_error_string(r.error));
}

// The folder of the file, made with its missing parents; nothing, said, when it can't be
// reached, made or written.
std::optional<Place> usableFolder(const QString& folder) {
    Reached r = reachFolder(QFile::encodeName(folder), Folders::Made);
    if (!r.place) {
        cannotSave(unreached(r, true));
        return std::nullopt;
    }
    if (const auto why = folderRefused(*r.place)) {
        cannotSave(*why);
        return std::nullopt;
    }
    return std::move(r.place);
}

QByteArray folderOf(const QString& path) {
    return QFile::encodeName(QFileInfo(path).absolutePath());
}

QByteArray nameOf(const QString& path) {
    return QFile::encodeName(QFileInfo(path).fileName());
}

// The file as last read or written, and when.
class Store {
public:
    // The document of the file at path, read again when it changed.
    const IniDocument& current(const QString& path) {
        refresh(path, reachFile(QFile::encodeName(path)), false);
        return m_doc;
    }

    bool save(const QString& path, const QList<SettingText>& settings) {
        // The lock lies beside the file: never in a read-only folder either.
        const std::optional<Place> folder = usableFolder(QFileInfo(path).absolutePath());
        if (!folder) {
            return false;
        }
        FileLock lock;
        if (!acquire(lock, *folder, path)) {
            return false;
        }
        const Reached file = reachName(*folder, nameOf(path));
        refresh(path, file, true);
        if (m_state.kind == FileKind::NotRegular) {
            return cannotSave(QStringLiteral("« %1 » n'est pas un fichier ordinaire").arg(path));
        }
        if (m_state.kind == FileKind::Unreadable) {
            return cannotSave(QStringLiteral("« %1 » ne peut pas être lu").arg(path));
        }
        if (m_state.kind == FileKind::ForeignLink) {
            return cannotSave(foreignLinkText(*file.foreign));
        }
        // A link is followed: the file it points to is replaced, the link stays.
        if (!file.link.isEmpty() && (m_state.kind == FileKind::Missing || !file.place)) {
            return cannotSave(QStringLiteral("« %1 » est un lien vers « %2 », qui n'existe pas")
                                  .arg(path, QFile::decodeName(file.linkText)));
        }
        if (const auto why = !file.link.isEmpty() ? folderRefused(*file.place) : std::nullopt) {
            return cannotSave(*why);
        }
        struct stat old {};
        const bool existed = m_state.kind == FileKind::Regular && file.place->look(old);
        if (const auto why = existed ? writeRefused(file.place->path(), old) : std::nullopt) {
            return cannotSave(*why);
        }
        const auto stored = [this](const SettingText& s) {
            return m_doc.value(s.section, s.key) == s.value;
        };
        if (std::all_of(settings.begin(), settings.end(), stored)) {
            return true;
        }
        seam("settings: write");
        IniDocument doc = m_doc;
        if (!doc.isText()) {
            if (!keepAside(*file.place)) {
                return false;
            }
            doc = IniDocument();
        }
        for (const SettingText& s : settings) {
            if (!doc.setValue(s.section, s.key, s.value)) {
                qCDebug(lcSettings, "a name can't be written as a line: nothing saved");
                return false;
            }
        }
        return write(path, file, doc, existed ? &old : nullptr);
    }

    void remove(const QString& path) {
        refresh(path, reachFile(QFile::encodeName(path)), false);
        if (m_state.kind != FileKind::Regular || !m_doc.hasKeys()) {
            throw VbError(kInvalidCall);
        }
        Reached folder = reachFolder(folderOf(path));
        if (!folder.place) {
            throw VbError(kPathFileAccess);
        }
        if (const auto why = folderRefused(*folder.place)) {
            cannotRemove(*why);
        }
        FileLock lock;
        if (!lock.take(*folder.place, nameOf(path) + ".lock", kSaveLockWait)) {
            throw VbError(kPathFileAccess);
        }
        const Reached file = reachName(*folder.place, nameOf(path));
        refresh(path, file, true);
        if (m_state.kind != FileKind::Regular || !m_doc.hasKeys()) {
            throw VbError(kInvalidCall);
        }
        // What a save may not write is not removed either.
        struct stat st {};
        if (!file.place->look(st)) {
            throw VbError(kPathFileAccess);
        }
        if (const auto why = writeRefused(file.place->path(), st)) {
            cannotRemove(*why);
        }
        if (::unlinkat(folder.place->folder.get(), nameOf(path).constData(), 0) != 0) {
            throw VbError(kPathFileAccess);
        }
        refresh(path, reachFile(QFile::encodeName(path)), true);
    }

private:
    // Says once in a run why the settings are not removed, and fails.
    [[noreturn]] static void cannotRemove(const QString& why) {
        static std::atomic<bool> told{false};
        tellOnce(told,
                 QStringLiteral("Tavelo : les paramètres ne sont pas supprimés : %1.").arg(why));
        throw VbError(kPathFileAccess);
    }

    // At the first use of a file in a run (its first reading), the temporary files of saves that
    // never ended go, beside the file and beside the one its link leads to.
    void settle(const QString& path, const Reached& file) {
        if (path == m_settled) {
            return;
        }
        m_settled = path;
        if (const Reached folder = reachFolder(folderOf(path)); folder.place) {
            removeLeftovers(Place{Fd(::fcntl(folder.place->folder.get(), F_DUPFD_CLOEXEC, 0)),
                                  folder.place->folderPath, nameOf(path)});
        }
        if (file.place && !file.link.isEmpty()) {
            removeLeftovers(*file.place);
        }
    }

    // Reads the file again when its signature changed, or, when it changed on disk close to the
    // moment it was read (or always when strict), when its bytes differ.
    void refresh(const QString& path, const Reached& file, bool strict) {
        const bool samePath = path == m_path;
        if (!samePath) {
            settle(path, file);
        }
        const FileState state = lookAt(file);
        const bool same =
            samePath && state.kind == m_state.kind && state.signature == m_state.signature;
        if (same && (state.kind != FileKind::Regular || (!strict && !m_racy))) {
            return;
        }
        seam("settings: read");
        const qint64 readAt = nowNs();
        QByteArray bytes;
        const FileState read = readFile(file, state, bytes);
        const bool unchanged = samePath && read.kind == m_state.kind &&
                               read.kind == FileKind::Regular && bytes == m_doc.bytes();
        if (!unchanged) {
            m_doc = read.kind == FileKind::Regular ? IniDocument::parse(bytes) : IniDocument();
        }
        m_path = path;
        m_state = read;
        m_racy =
            read.kind == FileKind::Regular && readAt - nanoseconds(read.signature.mtime) < kRacyNs;
    }

    // Writes doc into the file reached for path (the file at path or the one its link points
    // to); old is the file it replaces, when it existed.
    bool write(const QString& path, const Reached& file, const IniDocument& doc,
               const struct stat* old) {
        const QString target = QFile::decodeName(file.place->path());
        if (const int error = replaceFile(*file.place, doc.bytes(), old)) {
            return cannotSave(error == ENOSPC ? noRoom(target)
                                              : QStringLiteral("« %1 » ne peut pas être écrit (%2)")
                                                    .arg(target, qt_error_string(error)));
        }
        m_path = path;
        m_state = lookAt(file);
        m_doc = doc;
        m_racy = true;
        return true;
    }

    // The file holds no text the store can edit: it is kept beside the new one, never replaced.
    // The place is the file itself, not a link to it.
    bool keepAside(const Place& file) {
        QByteArray kept = file.name + ".illisible";
        struct stat st {};
        for (int n = 2;
             ::fstatat(file.folder.get(), kept.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0; ++n) {
            kept = file.name + ".illisible." + QByteArray::number(n);
        }
        const QString path = QFile::decodeName(file.path());
        if (::renameat(file.folder.get(), file.name.constData(), file.folder.get(),
                       kept.constData()) != 0) {
            const int error = errno;
            return cannotSave(QStringLiteral("« %1 » ne peut pas être mis de côté (%2)")
                                  .arg(path, qt_error_string(error)));
        }
        static std::atomic<bool> told{false};
        tellOnce(told, QStringLiteral("Tavelo : le fichier de paramètres « %1 » est illisible ; il "
                                      "est conservé sous « %2 » et un nouveau fichier est écrit.")
                           .arg(path, QFile::decodeName(file.folderPath + '/' + kept)));
        return true;
    }

    bool acquire(FileLock& lock, const Place& folder, const QString& path) {
        if (lock.take(folder, nameOf(path) + ".lock",
                      m_lockMissed ? kSaveLockRetry : kSaveLockWait)) {
            m_lockMissed = false;
            return true;
        }
        const QString lockPath = path + QStringLiteral(".lock");
        if (errno != EWOULDBLOCK) {
            return cannotSave(diskFull(QFileInfo(path).absolutePath())
                                  ? noRoom(path)
                                  : QStringLiteral("« %1 » ne peut pas être créé").arg(lockPath));
        }
        m_lockMissed = true;
        static std::atomic<bool> told{false};
        return notSaved(
            told, QStringLiteral("« %1 » reste verrouillé par un autre programme").arg(lockPath));
    }

    QString m_settled;
    QString m_path;
    FileState m_state;
    IniDocument m_doc;
    bool m_racy = false;
    bool m_lockMissed = false;
};

std::mutex g_mutex;

Store& store() {
    static Store s;
    return s;
}

bool readIni(QIODevice& device, QSettings::SettingsMap& map) {
    for (const auto& e : IniDocument::parse(device.readAll()).entries()) {
        map.insert(e.section + u'/' + e.key, e.value);
    }
    return true;
}

bool writeIni(QIODevice& device, const QSettings::SettingsMap& map) {
    IniDocument doc;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash > 0) {
            doc.setValue(it.key().left(slash), it.key().mid(slash + 1), it.value().toString());
        }
    }
    return device.write(doc.bytes()) >= 0;
}

} // namespace

QSettings::Format readableIniFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readIni, writeIni);
    return format;
}

QString SettingsFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + u'/' + kApplication + u'/' + kApplication + QStringLiteral(".ini");
}

QString GetSetting(const QString& section, const QString& key, const QString& deflt) {
    const std::lock_guard<std::mutex> guard(g_mutex);
    return store().current(SettingsFilePath()).value(section, key).value_or(deflt);
}

bool SaveSetting(const QString& section, const QString& key, const QString& value) {
    return SaveSettings({{section, key, value}});
}

bool SaveSettings(const QList<SettingText>& settings) {
    const std::lock_guard<std::mutex> guard(g_mutex);
    return store().save(SettingsFilePath(), settings);
}

bool HasSettings() {
    const std::lock_guard<std::mutex> guard(g_mutex);
    return store().current(SettingsFilePath()).hasKeys();
}

void DeleteApplicationSettings() {
    const std::lock_guard<std::mutex> guard(g_mutex);
    store().remove(SettingsFilePath());
}

} // namespace platform
