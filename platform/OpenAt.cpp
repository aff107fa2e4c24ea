/*
 * Resolves paths one name at a time from open descriptors, never letting the kernel follow a
 * symbolic link by itself. reachFolder starts at "/" and walks each name, opening it with O_PATH
 * and O_NOFOLLOW and checking its type. A link is followed only when followsLinkOf accepts its
 * owner, and one counter caps all links on the way. reachFile and reachName then resolve the last
 * name through any chain of links, giving a Place, which is an open folder descriptor plus a name.
 * look, open, create, renameOver and sync all act relative to that descriptor. A failure comes
 * back as a Reached carrying errno, the path where the walk stopped, and a ForeignLink when a
 * link's owner was refused.
 */
#include "OpenAt.h"

#include "TestSeam.h"

#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

#ifdef TAVELO_TEST_SEAMS
namespace {
// Null unless a test sets it, so seam() then does nothing.
SeamHook g_seamHook = nullptr;
} // namespace

SeamHook setSeamHook(SeamHook hook) {
    // The previous hook is returned so that a caller can put it back.
    const SeamHook old = g_seamHook;
    g_seamHook = hook;
    return old;
}

void seam(const char* step) {
    if (g_seamHook) {
        g_seamHook(step);
    }
}
#endif

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

QByteArray joined(const QByteArray& folder, QByteArrayView name) {
    // joined("/", "a") gives "/a"; joined("/tmp", "a") gives "/tmp/a".
    return folder + (folder.endsWith('/') ? "" : "/") + name.toByteArray();
}

QByteArray parentOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    // Text only: "/a/b" gives "/a", while "/a" or a path with no slash gives "/".
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

Reached stopped(int error, const QByteArray& at) {
    Reached r;
    r.error = error;
    r.at = at;
    return r;
}

Reached reachedPlace(Fd folder, const QByteArray& folderPath, const QByteArray& name) {
    Reached r;
    r.place = Place{std::move(folder), folderPath, name};
    return r;
}

// The text of the link opened as fd; empty, errno set, when it can't be read.
QByteArray linkTextOf(int fd) {
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    // An empty name makes readlinkat read the link that fd itself refers to, which needs an
    // O_PATH, O_NOFOLLOW descriptor as openPath makes.
    const ssize_t n = ::readlinkat(fd, "", text.data(), text.size());
    // A result that fills the whole buffer may have been cut off, so it counts as too long.
    if (n <= 0 || n >= text.size()) {
        errno = n < 0 ? errno : ENAMETOOLONG;
        return {};
    }
    text.truncate(n);
    return text;
}

Fd openPath(int folder, const char* name, int more = 0) {
    // With O_NOFOLLOW, O_PATH opens a link as the link itself, and needs no read right on what it
    // opens.
    return Fd(::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC | more));
}

// Where a link's text starts from: the root, or the folder that holds the link.
bool linkStart(const QByteArray& text, int folder, const QByteArray& folderPath, Fd& start,
               QByteArray& startPath) {
    if (text.startsWith('/')) {
        start = Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        startPath = "/";
    } else {
        // A relative text starts in the link's own folder. That folder is duplicated because walk
        // takes ownership of the Fd it is given.
        start = Fd(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
        startPath = folderPath;
    }
    return bool(start);
}

// The link opened as fd at path, when followed: its text; nothing, and why in r, otherwise.
std::optional<QByteArray> followed(int fd, const struct stat& st, const QByteArray& path,
                                   int& links, Reached& r) {
    // Only links owned by the effective user or by root are followed. Any other link stops the
    // walk with EPERM, and its owner is returned so that the caller can name it.
    if (!followsLinkOf(st.st_uid)) {
        r = stopped(EPERM, path);
        r.foreign = ForeignLink{path, st.st_uid};
        return std::nullopt;
    }
    // links is shared by reference across the whole resolution, recursion included, so the 41st
    // link met stops with ELOOP.
    if (++links > kMaxLinks) {
        r = stopped(ELOOP, path);
        return std::nullopt;
    }
    QByteArray text = linkTextOf(fd);
    if (text.isEmpty()) {
        r = stopped(errno, path);
        return std::nullopt;
    }
    return text;
}

// The folder reached from an opened folder along a relative path, each name opened without
// following and looked at, links followed by the rule.
Reached walk(Fd folder, QByteArray folderPath, QByteArrayView rest, Folders folders, int& links) {
    // "a//b/./c" splits into "a", "", "b", ".", "c", and the empty and "." names are skipped.
    // nameZ stays a QByteArray so that constData() ends with a NUL.
    for (const QByteArray& nameZ : rest.toByteArray().split('/')) {
        const QByteArrayView name = nameZ;
        if (name.isEmpty() || name == ".") {
            continue;
        }
        // The kernel opens ".." from the folder descriptor, while the path text only drops its
        // last name.
        const QByteArray path = name == ".." ? parentOf(folderPath) : joined(folderPath, name);
        Fd next = openPath(folder.get(), nameZ.constData());
        if (!next && errno == ENOENT && folders == Folders::Made && name != "..") {
            struct stat here {};
            // Without the write bit for us, the walk stops with EACCES at the folder. If fstat
            // itself failed, st_mode stays zero and fstat's errno is returned instead.
            if (::fstat(folder.get(), &here) != 0 || !modeLetsUsWrite(here)) {
                return stopped(here.st_mode ? EACCES : errno, folderPath);
            }
            // EEXIST is accepted: a folder made by someone else between the open and mkdirat is
            // simply opened below.
            if (::mkdirat(folder.get(), nameZ.constData(), 0777) != 0 && errno != EEXIST) {
                return stopped(errno, path);
            }
            next = openPath(folder.get(), nameZ.constData());
        }
        struct stat st {};
        if (!next || ::fstat(next.get(), &st) != 0) {
            return stopped(errno, path);
        }
        if (S_ISLNK(st.st_mode)) {
            Reached r;
            const auto text = followed(next.get(), st, path, links, r);
            Fd start;
            QByteArray startPath;
            if (!text || !linkStart(*text, folder.get(), folderPath, start, startPath)) {
                // With a text, a failure comes from opening the start folder, so errno is used;
                // without one, followed() has already filled r.
                return text ? stopped(errno, path) : std::move(r);
            }
            // The link's text is walked like any path, sharing the link count. The folder it
            // reaches replaces the link, and its path text replaces folderPath.
            r = walk(std::move(start), startPath, *text, folders, links);
            if (!r.place) {
                return r;
            }
            next = std::move(r.place->folder);
            folderPath = r.place->folderPath;
        } else if (!S_ISDIR(st.st_mode)) {
            // A file or anything else that is not a folder in the middle of the path stops the
            // walk.
            return stopped(ENOTDIR, path);
        } else {
            folderPath = path;
        }
        folder = std::move(next);
    }
    // The name is empty: the Place is the folder itself.
    return reachedPlace(std::move(folder), folderPath, {});
}

Reached reachNameFollowing(const Place& at, const QByteArray& name, int& links) {
    const QByteArray path = joined(at.folderPath, name);
    // The returned Place gets its own descriptor; the caller's Place keeps its own.
    Fd dup(::fcntl(at.folder.get(), F_DUPFD_CLOEXEC, 0));
    if (!dup) {
        return stopped(errno, at.folderPath);
    }
    // The last name must be one plain name; anything else stops with EISDIR.
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/')) {
        return stopped(EISDIR, path);
    }
    const Fd leaf = openPath(at.folder.get(), name.constData());
    struct stat st {};
    if (!leaf) {
        // A name that does not exist is still reached, so that the caller can create it.
        return errno == ENOENT ? reachedPlace(std::move(dup), at.folderPath, name)
                               : stopped(errno, path);
    }
    if (::fstat(leaf.get(), &st) != 0) {
        return stopped(errno, path);
    }
    if (!S_ISLNK(st.st_mode)) {
        // Anything that is not a link is reached as it is; its type is left for the caller to
        // check.
        return reachedPlace(std::move(dup), at.folderPath, name);
    }
    Reached r;
    auto text = followed(leaf.get(), st, path, links, r);
    if (!text) {
        return r;
    }
    // "dir/target/" becomes "dir/target", so the base is "target". The text "/" stays as it is,
    // its base is empty, and the recursive call below stops with EISDIR.
    while (text->size() > 1 && text->endsWith('/')) {
        text->chop(1);
    }
    const qsizetype slash = text->lastIndexOf('/');
    const QByteArray base = text->mid(slash + 1);
    Fd start;
    QByteArray startPath;
    if (!linkStart(*text, at.folder.get(), at.folderPath, start, startPath)) {
        return stopped(errno, path);
    }
    // Behind a link, only existing folders are walked; none is made. The base is then resolved
    // again, since it may itself be a link.
    r = walk(std::move(start), startPath, slash < 0 ? QByteArrayView() : text->left(slash),
             Folders::Existing, links);
    if (r.place) {
        r = reachNameFollowing(*r.place, base, links);
    }
    // The first link on the way is the one named.
    r.link = path;
    // A relative text is joined to the link's folder: the link "/home/u/cfg" holding "../x" gives
    // "/home/u/../x". Both fields overwrite what inner links set.
    r.linkText = text->startsWith('/') ? *text : joined(at.folderPath, *text);
    return r;
}

} // namespace

void Fd::reset(int fd) {
    // Closes any descriptor held before taking the new one; reset(-1) only closes.
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = fd;
}

bool followsLinkOf(uid_t owner) {
    return owner == ::geteuid() || owner == 0;
}

bool inOurGroups(gid_t gid) {
    if (gid == ::getegid()) {
        return true;
    }
    // The first call counts the supplementary groups and the second fills them. qMax turns a
    // failed call into an empty list.
    std::vector<gid_t> groups(static_cast<size_t>(qMax(0, ::getgroups(0, nullptr))));
    const int n = qMax(0, ::getgroups(static_cast<int>(groups.size()), groups.data()));
    return std::find(groups.begin(), groups.begin() + n, gid) != groups.begin() + n;
}

bool modeLetsUsWrite(const struct stat& st) {
    // The first class that matches decides, as in the kernel's mode check: an owner without the
    // write bit is refused even when the group may write.
    if (st.st_uid == ::geteuid()) {
        return (st.st_mode & S_IWUSR) != 0;
    }
    if (inOurGroups(st.st_gid)) {
        return (st.st_mode & S_IWGRP) != 0;
    }
    return (st.st_mode & S_IWOTH) != 0;
}

QString userNamed(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // With no entry, or an entry larger than the fixed buffer, the uid number is shown instead.
    const bool named =
        ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found;
    return QStringLiteral("l'utilisateur « %1 »")
        .arg(named ? QString::fromLocal8Bit(found->pw_name) : QString::number(uid));
}

QString foreignLinkText(const ForeignLink& link) {
    return QStringLiteral("« %1 » est un lien qui appartient à %2 ; Tavelo ne suit que les liens "
                          "de l'utilisateur qui le lance ou de root")
        .arg(QString::fromLocal8Bit(link.path), userNamed(link.owner));
}

QByteArray Place::path() const {
    return name.isEmpty() ? folderPath : joined(folderPath, name);
}

bool Place::look(struct stat& st) const {
    // An empty name looks at the folder itself through ".".
    return ::fstatat(folder.get(), name.isEmpty() ? "." : name.constData(), &st,
                     AT_SYMLINK_NOFOLLOW) == 0;
}

int Place::open(int flags, mode_t mode) const {
    // O_NOFOLLOW refuses the name if it has become a link since it was reached.
    return ::openat(folder.get(), name.constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                    mode);
}

int Place::create(const QByteArray& head, const QByteArray& tail, QByteArray& made,
                  mode_t mode) const {
    for (int attempt = 0; attempt < 8; ++attempt) {
        // A random base-36 name between head and tail. O_EXCL fails on any existing entry, links
        // included. Only that failure is retried, up to 8 times, and then EEXIST is returned.
        made = head + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + tail;
        const int fd = ::openat(folder.get(), made.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

int Place::renameOver(const QByteArray& from) const {
    // Both names lie in the same folder, so rename replaces the target in one step.
    return ::renameat(folder.get(), from.constData(), folder.get(), name.constData());
}

void Place::sync() const {
    // The folder descriptor may be an O_PATH one, which fsync refuses, so the folder is opened
    // again for reading.
    const Fd readable(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable) {
        ::fsync(readable.get());
    }
}

Reached reachFolder(const QByteArray& path, Folders folders) {
    // Only absolute paths are accepted.
    if (!path.startsWith('/')) {
        return stopped(EINVAL, path);
    }
    Fd root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root) {
        return stopped(errno, "/");
    }
    int links = 0;
    return walk(std::move(root), "/", path, folders, links);
}

Reached reachFile(const QByteArray& path, Folders folders) {
    const qsizetype slash = path.lastIndexOf('/');
    // "/etc" gives the folder "/" and the name "etc"; "/a/" gives an empty name, which reachName
    // stops with EISDIR.
    Reached folder = reachFolder(slash <= 0 ? QByteArray("/") : path.left(slash), folders);
    if (!folder.place) {
        return folder;
    }
    return reachName(*folder.place, path.mid(slash + 1));
}

Reached reachName(const Place& folder, const QByteArray& name) {
    int links = 0;
    return reachNameFollowing(folder, name, links);
}

FileLock::~FileLock() {
    // The file is removed while still locked, which is why take() checks again that the locked
    // file is still the named one.
    if (m_fd) {
        ::unlinkat(m_folder.get(), m_name.constData(), 0);
    }
}

bool FileLock::take(const Place& folder, const QByteArray& name, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    // Its own descriptor, so the lock outlives the caller's Place.
    m_folder = Fd(::fcntl(folder.folder.get(), F_DUPFD_CLOEXEC, 0));
    m_name = name;
    // If duplicating the folder failed, the loop never runs and take() returns false.
    while (m_folder) {
        Fd fd(::openat(m_folder.get(), name.constData(),
                       O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
            // A name that holds no regular file fails with EINVAL.
            errno = fd ? EINVAL : errno;
            return false;
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            // Still the file of that name: its last holder may have removed it meanwhile.
            struct stat now {};
            if (::fstatat(m_folder.get(), name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
                m_fd = std::move(fd);
                return true;
            }
            // The locked file was removed or replaced since it was opened, so the name is opened
            // again. This retry does not check the deadline.
            continue;
        }
        // Any other error, or the deadline passed, fails. A wait of zero gives a single try.
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, bytes.size() - done);
        // An interrupted write is retried, and a partial write continues from where it stopped.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets EIO, so a false result always comes with errno set.
            errno = n == 0 ? EIO : errno;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace platform
