#include "Settings.h"

#include "Errors.h"
#include "IniDocument.h"
#include "RegularFile.h"
#include "VbError.h"

#include <QFileInfo>
#include <QIODevice>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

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

struct Link {
    QByteArray path;
    uid_t owner = 0;
};

// The first link on the way from path to a file (path itself, then the links it leads to) that
// belongs neither to this user nor to root. Such a link is never followed: whoever could write
// its folder may have made it lead anywhere, root's files included. Links to folders on the way
// are not looked at.
std::optional<Link> foreignLink(const QByteArray& path) {
    QByteArray at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(at.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return std::nullopt;
        }
        if (st.st_uid != ::geteuid() && st.st_uid != 0) {
            return Link{at, st.st_uid};
        }
        QByteArray to(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(at.constData(), to.data(), to.size());
        if (n <= 0 || n >= to.size()) {
            return std::nullopt;
        }
        to.truncate(n);
        at = to.startsWith('/') ? to : at.left(at.lastIndexOf('/') + 1) + to;
    }
    return std::nullopt;
}

FileState stateOf(const QByteArray& path) {
    if (foreignLink(path)) {
        return {FileKind::ForeignLink, {}};
    }
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        return {errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unreadable, {}};
    }
    if (!S_ISREG(st.st_mode)) {
        return {FileKind::NotRegular, {}};
    }
    return {FileKind::Regular, Signature::of(st)};
}

// Reads the regular file stateOf saw at path (it may have changed since): whole, or its first
// block alone when that shows a file of no text, which the rest can't change.
FileState readFile(const QByteArray& path, const FileState& seen, QByteArray& bytes) {
    bytes.clear();
    if (seen.kind != FileKind::Regular) {
        return seen;
    }
    struct stat st {};
    std::optional<QByteArray> read =
        readRegularFile(path, std::numeric_limits<qint64>::max(), &st, &IniDocument::noTextFrom);
    if (read) {
        bytes = std::move(*read);
        return {FileKind::Regular, Signature::of(st)};
    }
    if (st.st_mode == 0) {
        return {errno == ENOENT ? FileKind::Missing : FileKind::Unreadable, {}};
    }
    return {S_ISREG(st.st_mode) ? FileKind::Unreadable : FileKind::NotRegular, {}};
}

std::function<void(const char*)>& saveStop() {
    static std::function<void(const char*)> stop;
    return stop;
}

// A system call of a save that changes the disk has returned result: where tests stop a save.
template <class Result> Result stepped(const char* call, Result result) {
    if (const auto& stop = saveStop()) {
        const int error = errno;
        stop(call);
        errno = error;
    }
    return result;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            stepped("write", ::write(fd, bytes.constData() + done, bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            errno = n == 0 ? EIO : errno;
            return false;
        }
        done += n;
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool inOurGroups(gid_t gid) {
    if (gid == ::getegid()) {
        return true;
    }
    std::vector<gid_t> groups(static_cast<size_t>(qMax(0, ::getgroups(0, nullptr))));
    const int n = ::getgroups(static_cast<int>(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + qMax(0, n), gid) !=
           groups.begin() + qMax(0, n);
}

// Whether the class of the mode that applies to this process (owner, else group, else other)
// may write. The mode decides, not the process's privileges: root, too, leaves a file or a
// folder that was made read-only alone.
bool modeLetsUsWrite(const struct stat& st) {
    if (st.st_uid == ::geteuid()) {
        return (st.st_mode & S_IWUSR) != 0;
    }
    if (inOurGroups(st.st_gid)) {
        return (st.st_mode & S_IWGRP) != 0;
    }
    return (st.st_mode & S_IWOTH) != 0;
}

// "l'utilisateur « name »", or its number when the system knows no name.
QString userNamed(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    const bool named =
        ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found;
    return QStringLiteral("l'utilisateur « %1 »")
        .arg(named ? QString::fromLocal8Bit(found->pw_name) : QString::number(uid));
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

// The reason not to write path when its mode doesn't let us; nothing otherwise.
std::optional<QString> writeRefused(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || modeLetsUsWrite(st)) {
        return std::nullopt;
    }
    return refusal(path, st);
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

QByteArray temporaryName(const QByteArray& fileName) {
    return '.' + fileName + kTempTag +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36) + kTempEnd;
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

// Removes the temporary files that saves which never ended left beside the file at path, in one
// reading of its folder; never in a read-only folder.
void removeLeftovers(const QString& path) {
    const QFileInfo info(path);
    DIR* dir = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (!dir) {
        return;
    }
    struct stat st {};
    if (::fstat(::dirfd(dir), &st) == 0 && modeLetsUsWrite(st)) {
        const QByteArray head = '.' + QFile::encodeName(info.fileName()) + kTempTag;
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
           stepped("fchown", ::fchown(fd, old.st_uid, old.st_gid)) == 0;
}

// Flushes the names in the folder to disk.
void syncFolder(const QByteArray& dir) {
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// The side file of an in-place rewrite of the file at path: ".<file>.tavelo-rewrite" beside it.
// It holds a first line "tavelo-rewrite DEVICE INODE SIZE" naming the file rewritten, then the
// SIZE bytes of its new text. A save writes it as a temporary file, flushes it and renames it
// (so a side file is whole), then rewrites the file, then removes it.
constexpr char kSideTag[] = ".tavelo-rewrite";
constexpr char kSideHead[] = "tavelo-rewrite";

QByteArray sidePath(const QByteArray& path) {
    const QFileInfo info(QFile::decodeName(path));
    return QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) +
           kSideTag;
}

QByteArray sideText(const struct stat& file, const QByteArray& bytes) {
    return kSideHead + (' ' + QByteArray::number(quint64(file.st_dev))) + ' ' +
           QByteArray::number(quint64(file.st_ino)) + ' ' + QByteArray::number(bytes.size()) +
           '\n' + bytes;
}

// The file a side file names and its new text; nothing for a text of another form.
std::optional<std::pair<struct stat, QByteArray>> readSideText(const QByteArray& text) {
    const qsizetype end = text.indexOf('\n');
    const QList<QByteArray> head = text.left(qMax<qsizetype>(end, 0)).split(' ');
    bool ok[3] = {};
    if (end < 0 || head.size() != 4 || head[0] != kSideHead) {
        return std::nullopt;
    }
    struct stat file {};
    file.st_dev = static_cast<dev_t>(head[1].toULongLong(&ok[0]));
    file.st_ino = static_cast<ino_t>(head[2].toULongLong(&ok[1]));
    const qsizetype size = head[3].toLongLong(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2] || size != text.size() - end - 1) {
        return std::nullopt;
    }
    return std::pair{file, text.mid(end + 1)};
}

// Rewrites the regular file at path in place, when it is still the file old and its mode lets
// us write: it keeps its owner, group, mode and links. The room for the new bytes is taken
// first, so that a full disk leaves the old bytes whole; touched tells whether the old bytes
// may have changed. Returns 0 or an errno.
int rewriteInPlace(const QByteArray& path, const QByteArray& bytes, const struct stat& old,
                   bool& touched) {
    touched = false;
    const int fd =
        stepped("open", ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode) || !sameFile(st, old)) {
        error = ESTALE;
    } else if (!modeLetsUsWrite(st)) {
        error = EACCES;
    } else if (bytes.size() > st.st_size) {
        error = stepped("fallocate", ::posix_fallocate(fd, 0, bytes.size()));
        // A reservation that failed may have made the file longer: it is given its size back.
        if (error != 0 && stepped("ftruncate", ::ftruncate(fd, st.st_size)) != 0) {
            touched = true;
        }
    }
    if (error == 0) {
        touched = true;
        if (!writeAll(fd, bytes) || stepped("ftruncate", ::ftruncate(fd, bytes.size())) != 0 ||
            stepped("fsync", ::fsync(fd)) != 0) {
            error = errno;
        }
    }
    if (stepped("close", ::close(fd)) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Rewrites the file at path in place through its side file, written from fd, the temporary file
// temp: a kill at any step leaves the old text whole, or a whole side file from which the next
// start finishes the rewrite (finishRewrite). When the rewrite fails once the old bytes may have
// changed, the side file stays for the next save or start to finish. Returns 0 or an errno.
int rewriteThroughSide(const QByteArray& path, const QByteArray& bytes, const struct stat& old,
                       int fd, const QByteArray& temp) {
    const QByteArray side = sidePath(path);
    int error = 0;
    if (stepped("fchmod", ::fchmod(fd, 0600)) != 0 || !writeAll(fd, sideText(old, bytes)) ||
        stepped("fsync", ::fsync(fd)) != 0) {
        error = errno;
    }
    if (stepped("close", ::close(fd)) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && stepped("rename", ::rename(temp.constData(), side.constData())) != 0) {
        error = errno;
    }
    if (error != 0) {
        stepped("unlink", ::unlink(temp.constData()));
        return error;
    }
    const QByteArray dir = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    syncFolder(dir);
    bool touched = false;
    error = rewriteInPlace(path, bytes, old, touched);
    if (error == 0 || !touched) {
        stepped("unlink", ::unlink(side.constData()));
        syncFolder(dir);
    }
    return error;
}

// Finishes the in-place rewrite of the file at path (the file itself, not a link to it) that a
// save left unfinished: when the side file beside it is this user's or root's, whole, and names
// that file, the file takes its text, then it goes; one that names another file, or none, goes.
// Another user's side file, or one in a folder that is read-only, is left alone. For a save
// holding the save lock.
void finishRewrite(const QByteArray& path) {
    const QByteArray side = sidePath(path);
    const int fd =
        ::open(side.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return;
    }
    struct stat st {};
    struct stat dir {};
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(side)).absolutePath());
    const std::optional<QByteArray> text =
        readRegularFd(fd, std::numeric_limits<qint64>::max(), &st);
    ::close(fd);
    if (!text || (st.st_uid != ::geteuid() && st.st_uid != 0) || st.st_nlink != 1 ||
        ::stat(folder.constData(), &dir) != 0 || !modeLetsUsWrite(dir)) {
        qCDebug(lcSettings, "the side file %s is left alone", side.constData());
        return;
    }
    const auto rewrite = readSideText(*text);
    bool touched = false;
    const int error =
        rewrite ? rewriteInPlace(path, rewrite->second, rewrite->first, touched) : ESTALE;
    if (error != 0 && error != ESTALE && error != ENOENT) {
        logIgnored(lcSettings, "finishing the rewrite of the settings file",
                   qt_error_string(error).toLocal8Bit().constData());
        return;
    }
    // Done, or for a file that is no longer there (ESTALE: another file in its place).
    struct stat still {};
    if (::lstat(side.constData(), &still) == 0 && sameFile(still, st)) {
        stepped("unlink", ::unlink(side.constData()));
        syncFolder(folder);
    }
    qCDebug(lcSettings, "the side file %s is used and removed (%s)", side.constData(),
            error == 0 ? "rewritten" : "for another file");
}

// Whether a side file lies beside the file at path.
bool hasSide(const QByteArray& path) {
    struct stat st {};
    return ::lstat(sidePath(path).constData(), &st) == 0;
}

// Writes a temporary file beside path, flushes it to disk and renames it over path: a reader
// sees the old file or the new one, never a part. The new file takes the mode, owner and group
// of old (the file at path, or the one it was before being put aside). When the process may not
// give it that owner, the file at path, still old, is rewritten in place instead, through a side
// file (rewriteThroughSide): a user saving a file shared with others doesn't take it over. The
// temporary file is held (an flock) while it is written, so that no other start takes it for a
// left-over. Returns 0, or the errno of the step that failed.
int replaceFile(const QByteArray& path, const QByteArray& bytes, const struct stat* old) {
    const QFileInfo info(QFile::decodeName(path));
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = dir + '/' + temporaryName(QFile::encodeName(info.fileName()));
        fd = stepped("open",
                     ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd < 0 && errno != EEXIST) {
            return errno;
        }
    }
    if (fd < 0) {
        return EEXIST;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        logIgnored(lcSettings, "holding the temporary settings file",
                   qt_error_string(errno).toLocal8Bit().constData());
    }
    if (old && !giveOwner(fd, *old)) {
        const int error = errno;
        struct stat now {};
        if (::stat(path.constData(), &now) == 0 && sameFile(now, *old)) {
            return rewriteThroughSide(path, bytes, *old, fd, temp);
        }
        logIgnored(lcSettings, "giving the settings file its owner",
                   qt_error_string(error).toLocal8Bit().constData());
    }
    int error = 0;
    if ((old && stepped("fchmod", ::fchmod(fd, old->st_mode & 07777)) != 0) ||
        !writeAll(fd, bytes) || stepped("fsync", ::fsync(fd)) != 0) {
        error = errno;
    }
    if (stepped("close", ::close(fd)) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && stepped("rename", ::rename(temp.constData(), path.constData())) != 0) {
        error = errno;
    }
    if (error != 0) {
        stepped("unlink", ::unlink(temp.constData()));
        return error;
    }
    syncFolder(dir);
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

// The folder, made with its missing parents; false, said, when it is read-only or can't be
// made.
bool usableFolder(const QString& folder) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(folder);
    if (::stat(native.constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            return cannotSave(QStringLiteral("« %1 » n'est pas un dossier").arg(folder));
        }
        return modeLetsUsWrite(st) || cannotSave(refusal(folder, st));
    }
    int error = errno;
    const QString parent = QFileInfo(folder).absolutePath();
    if (error == ENOENT && parent != folder) {
        if (!usableFolder(parent)) {
            return false;
        }
        if (stepped("mkdir", ::mkdir(native.constData(), 0777)) == 0 || errno == EEXIST) {
            return true;
        }
        error = errno;
    }
    return cannotSave(QStringLiteral("le dossier « %1 » ne peut pas être créé (%2)")
                          .arg(folder, qt_error_string(error)));
}

// The file a link at path leads to, or path when it is none; empty for a link that leads
// nowhere. Only for a link that is followed (see foreignLink).
QString linkTarget(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

// The file that saves to path write: the file itself or the one its link leads to; empty for
// a link that is not followed or leads nowhere.
QString writtenFile(const QString& path) {
    return foreignLink(QFile::encodeName(path)) ? QString() : linkTarget(path);
}

// The file as last read or written, and when.
class Store {
public:
    // The document of the file at path, read again when it changed.
    const IniDocument& current(const QString& path) {
        refresh(path, false);
        return m_doc;
    }

    bool save(const QString& path, const QList<SettingText>& settings) {
        // The lock lies beside the file: never in a read-only folder either.
        if (!usableFolder(QFileInfo(path).absolutePath())) {
            return false;
        }
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!stepped("lock", acquire(lock, path))) {
            return false;
        }
        finishRewriteOf(path);
        refresh(path, true);
        if (m_state.kind == FileKind::NotRegular) {
            return cannotSave(QStringLiteral("« %1 » n'est pas un fichier ordinaire").arg(path));
        }
        if (m_state.kind == FileKind::Unreadable) {
            return cannotSave(QStringLiteral("« %1 » ne peut pas être lu").arg(path));
        }
        if (m_state.kind == FileKind::ForeignLink) {
            const std::optional<Link> link = foreignLink(QFile::encodeName(path));
            return cannotSave(
                QStringLiteral("« %1 » est un lien qui appartient à %2 ; Tavelo ne suit que les "
                               "liens de l'utilisateur qui le lance ou de root")
                    .arg(link ? QFile::decodeName(link->path) : path,
                         link ? userNamed(link->owner) : QStringLiteral("un autre utilisateur")));
        }
        // A link is followed: the file it points to is replaced, the link stays.
        const QString target = linkTarget(path);
        if (target.isEmpty()) {
            return cannotSave(QStringLiteral("« %1 » est un lien vers « %2 », qui n'existe pas")
                                  .arg(path, QFileInfo(path).symLinkTarget()));
        }
        const QString targetFolder = QFileInfo(target).absolutePath();
        if (const auto why = target != path ? writeRefused(targetFolder) : std::nullopt) {
            return cannotSave(*why);
        }
        if (const auto why =
                m_state.kind == FileKind::Regular ? writeRefused(target) : std::nullopt) {
            return cannotSave(*why);
        }
        const auto stored = [this](const SettingText& s) {
            return m_doc.value(s.section, s.key) == s.value;
        };
        if (std::all_of(settings.begin(), settings.end(), stored)) {
            return true;
        }
        IniDocument doc = m_doc;
        struct stat old {};
        const bool existed = ::stat(QFile::encodeName(target).constData(), &old) == 0;
        if (!doc.isText()) {
            if (!keepAside(target)) {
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
        return write(path, target, doc, existed ? &old : nullptr);
    }

    void remove(const QString& path) {
        refresh(path, false);
        if (m_state.kind != FileKind::Regular || !m_doc.hasKeys()) {
            throw VbError(kInvalidCall);
        }
        if (writeRefused(QFileInfo(path).absolutePath())) {
            throw VbError(kPathFileAccess);
        }
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!acquire(lock, path)) {
            throw VbError(kPathFileAccess);
        }
        refresh(path, true);
        if (m_state.kind != FileKind::Regular || !m_doc.hasKeys()) {
            throw VbError(kInvalidCall);
        }
        if (::unlink(QFile::encodeName(path).constData()) != 0) {
            throw VbError(kPathFileAccess);
        }
        refresh(path, true);
    }

private:
    // At the first use of a file in a run (its first reading), the temporary files of saves that
    // never ended go, beside the file and beside the one its link leads to, and an in-place
    // rewrite left unfinished is finished, under the save lock unless locked (a save, which
    // finishes it itself, holds it).
    void settle(const QString& path, bool locked) {
        if (path == m_settled) {
            return;
        }
        m_settled = path;
        removeLeftovers(path);
        const QString target = writtenFile(path);
        if (!target.isEmpty() && target != path) {
            removeLeftovers(target);
        }
        if (!locked && !target.isEmpty() && hasSide(QFile::encodeName(target)) &&
            !writeRefused(QFileInfo(path).absolutePath())) {
            QLockFile lock(path + QStringLiteral(".lock"));
            if (lock.tryLock(kSaveLockWait)) {
                finishRewriteOf(path);
            }
        }
    }

    // The in-place rewrite of the file that saves to path write, when one was left unfinished.
    // Under the save lock.
    static void finishRewriteOf(const QString& path) {
        const QString target = writtenFile(path);
        if (!target.isEmpty() && hasSide(QFile::encodeName(target))) {
            finishRewrite(QFile::encodeName(target));
        }
    }

    // Reads the file again when its signature changed, or, when it changed on disk close to the
    // moment it was read (or always when strict, as saves read it under the save lock), when its
    // bytes differ.
    void refresh(const QString& path, bool strict) {
        const bool samePath = path == m_path;
        if (!samePath) {
            settle(path, strict);
        }
        const QByteArray native = QFile::encodeName(path);
        const FileState state = stateOf(native);
        const bool same =
            samePath && state.kind == m_state.kind && state.signature == m_state.signature;
        if (same && (state.kind != FileKind::Regular || (!strict && !m_racy))) {
            return;
        }
        const qint64 readAt = nowNs();
        QByteArray bytes;
        const FileState read = readFile(native, state, bytes);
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

    // Writes doc into target, the file at path or the one its link points to; old is the file
    // it replaces.
    bool write(const QString& path, const QString& target, const IniDocument& doc,
               const struct stat* old) {
        if (const int error = replaceFile(QFile::encodeName(target), doc.bytes(), old)) {
            return cannotSave(error == ENOSPC ? noRoom(target)
                                              : QStringLiteral("« %1 » ne peut pas être écrit (%2)")
                                                    .arg(target, qt_error_string(error)));
        }
        m_path = path;
        m_state = stateOf(QFile::encodeName(path));
        m_doc = doc;
        m_racy = true;
        return true;
    }

    // The file holds no text the store can edit: it is kept beside the new one, never replaced.
    // path is the file itself, not a link to it.
    bool keepAside(const QString& path) {
        QString kept = path + QStringLiteral(".illisible");
        for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n) {
            kept = path + QStringLiteral(".illisible.%1").arg(n);
        }
        if (stepped("rename", ::rename(QFile::encodeName(path).constData(),
                                       QFile::encodeName(kept).constData())) != 0) {
            const int error = errno;
            return cannotSave(QStringLiteral("« %1 » ne peut pas être mis de côté (%2)")
                                  .arg(path, qt_error_string(error)));
        }
        static std::atomic<bool> told{false};
        tellOnce(told, QStringLiteral("Tavelo : le fichier de paramètres « %1 » est illisible ; il "
                                      "est conservé sous « %2 » et un nouveau fichier est écrit.")
                           .arg(path, kept));
        return true;
    }

    bool acquire(QLockFile& lock, const QString& path) {
        if (lock.tryLock(m_lockMissed ? kSaveLockRetry : kSaveLockWait)) {
            m_lockMissed = false;
            return true;
        }
        const QString lockPath = path + QStringLiteral(".lock");
        if (lock.error() != QLockFile::LockFailedError) {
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

void setSaveStopForTesting(std::function<void(const char*)> stop) {
    saveStop() = std::move(stop);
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
