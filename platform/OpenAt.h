// Files reached folder by folder through descriptors, for every file the program writes. Each
// name on the way is opened without following a link (O_NOFOLLOW) and what was opened is looked
// at (fstat), never a path looked at and then opened. A link, at a folder or at the file, is
// followed only when it belongs to the user running the program or to root: whoever could write
// the folder that holds another user's link may have made it lead anywhere, root's files
// included. Files are then opened, made and renamed through the descriptor of their folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// A descriptor, closed with the object.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& o) noexcept : m_fd(o.release()) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            reset(o.release());
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// A link that is not followed.
struct ForeignLink {
    QByteArray path;
    uid_t owner = 0;
};

// Whether a link of this owner is followed: this user's or root's.
bool followsLinkOf(uid_t owner);
// Whether the class of the mode that applies to this process (owner, else group, else other)
// may write. The mode decides, not the process's privileges: root, too, leaves a file or a
// folder that was made read-only alone, another user's among them.
bool modeLetsUsWrite(const struct stat& st);

// "l'utilisateur « name »", or its number when the system knows no name.
QString userNamed(uid_t uid);
// Why a link is not followed, as a line says it.
QString foreignLinkText(const ForeignLink& link);

// A name in an opened folder: where a file is, or will be made.
struct Place {
    Fd folder;             // opened for reading when it may be read, else as a path only
    QByteArray folderPath; // the folder's path, as reached
    QByteArray name;       // the file's name in it

    QByteArray path() const;
    // What stands at the name now, not followed; false (errno set) when nothing can be looked at.
    bool look(struct stat& st) const;
    // Opens the name, never through a link (a link there fails with ELOOP); -1 and errno on
    // failure. O_NOFOLLOW, O_CLOEXEC and O_NOCTTY are added to flags.
    int open(int flags, mode_t mode = 0) const;
    // Makes a new file of a name that begins with head and ends with tail (O_EXCL), open for
    // writing; its name in name. -1 and errno on failure.
    int create(const QByteArray& head, const QByteArray& tail, QByteArray& name,
               mode_t mode = 0666) const;
    // Renames from (a name in the folder) to the place's name: what stands there is replaced,
    // a link too, never what it leads to.
    int renameOver(const QByteArray& from) const;
    // Flushes the folder's entries to disk, when it can be opened for reading.
    void sync() const;
};

// Where reaching a path stopped.
struct Reached {
    std::optional<Place> place;
    int error = 0;                      // errno, when no place: ENOENT, ENOTDIR, ELOOP, EACCES...
    QByteArray at;                      // the path where it stopped
    std::optional<ForeignLink> foreign; // another user's link on the way (error EPERM)
    QByteArray link;                    // the link at the file, when one was followed
    QByteArray linkText;                // what that link says
};

enum class Folders { Existing, Made };

// The folder at path (absolute), as a place whose name is empty; with Folders::Made, missing
// folders on the way are made (mode 0777 less the umask), never in a folder whose mode doesn't
// let us write it (EACCES, at that folder).
Reached reachFolder(const QByteArray& path, Folders folders = Folders::Existing);
// The file at path: its folder reached as reachFolder does, then a link at the file followed by
// the same rule, to the folder and name of the file it leads to, which may be missing.
Reached reachFile(const QByteArray& path, Folders folders = Folders::Existing);
// The same from a folder already reached: the name in it, a link there followed.
Reached reachName(const Place& folder, const QByteArray& name);

// An exclusive lock: a file of a name in a folder, on which the holder keeps an flock (as
// QLockFile does, so that both see each other), removed when the lock is let go. A lock file
// that no process holds is taken over.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits up to wait while another process holds it; false when it is not taken, errno
    // EWOULDBLOCK when it stays held.
    bool take(const Place& folder, const QByteArray& name, std::chrono::milliseconds wait);

private:
    Fd m_fd;
    Fd m_folder;
    QByteArray m_name;
};

// Writes bytes whole; false with errno set.
bool writeAll(int fd, const QByteArray& bytes);

} // namespace platform
