#include "Instance.h"

#include "Errors.h"
#include "OpenAt.h"
#include "RegularFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A lock whose owner can't be read may be one being written right now; older than this, it is
// left over.
constexpr time_t kUnreadableOwnerSeconds = 5;

// The program a process runs: the file name of its executable, or its command name when that
// can't be read; empty when neither can.
QByteArray programOf(const QByteArray& pid) {
    char target[4096];
    const QByteArray proc = "/proc/" + pid;
    const ssize_t n = ::readlink((proc + "/exe").constData(), target, sizeof target - 1);
    if (n > 0) {
        QByteArray exe(target, n);
        if (exe.endsWith(" (deleted)")) {
            exe.chop(10);
        }
        return exe.mid(exe.lastIndexOf('/') + 1);
    }
    return readRegularFile(proc + "/comm", 64).value_or(QByteArray()).trimmed();
}

// /proc/PID/comm holds at most 15 bytes of the name.
bool sameProgram(const QByteArray& a, const QByteArray& b) {
    return !a.isEmpty() && (a == b || (qMin(a.size(), b.size()) == 15 && a.left(15) == b.left(15)));
}

bool processAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Whether the lock's content names a live process of this program: an earlier version, which
// held no flock, wrote its process id there.
bool namesRunningCopy(const QByteArray& content) {
    bool ok = false;
    const qint64 pid = content.left(content.indexOf('\n')).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0 || pid > INT32_MAX || pid == ::getpid() ||
        !processAlive(static_cast<pid_t>(pid))) {
        return false;
    }
    return sameProgram(programOf(QByteArray::number(pid)), programOf("self"));
}

// The lock's name in its folder, opened once.
struct LockAt {
    const Place& folder;
    const char* name;
};

// Removes what stands at the lock's name when it is still the thing looked at.
bool removeStale(const LockAt& lock, const struct stat& seen) {
    struct stat now {};
    const int dir = lock.folder.folder.get();
    if (::fstatat(dir, lock.name, &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    if (now.st_dev != seen.st_dev || now.st_ino != seen.st_ino) {
        return true; // someone else replaced it: look again
    }
    qCDebug(lcShell, "stale instance lock %s/%s removed", lock.folder.folderPath.constData(),
            lock.name);
    return ::unlinkat(dir, lock.name, S_ISDIR(now.st_mode) ? AT_REMOVEDIR : 0) == 0;
}

enum class Attempt { Taken, Running, Again, NoLock };

// A lock left over: removed, then taken again.
Attempt removeAndRetry(const LockAt& lock, const struct stat& st) {
    return removeStale(lock, st) ? Attempt::Again : Attempt::NoLock;
}

// A lock whose owner can't be read: one being made right now when young, else left over.
Attempt unreadableOwner(const LockAt& lock, const struct stat& st) {
    if (std::abs(std::time(nullptr) - st.st_mtim.tv_sec) < kUnreadableOwnerSeconds) {
        return Attempt::Running;
    }
    return removeAndRetry(lock, st);
}

Attempt tryTake(const LockAt& lock, int& held) {
    struct stat st {};
    const int dir = lock.folder.folder.get();
    if (::fstatat(dir, lock.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
        return removeAndRetry(lock, st); // a folder of an old version, or anything else
    }
    const int fd =
        ::openat(dir, lock.name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if ((errno == EACCES || errno == EPERM) &&
            ::fstatat(dir, lock.name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            return unreadableOwner(lock, st);
        }
        return errno == ELOOP ? Attempt::Again : Attempt::NoLock;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Attempt::Again;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Held: alive, whatever it says.
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Attempt::Running : Attempt::NoLock;
    }
    // Ours, unless a copy that holds no flock (an earlier version) names itself in it, or the file
    // was removed meanwhile.
    QByteArray content(512, Qt::Uninitialized);
    content.truncate(qMax<ssize_t>(0, ::pread(fd, content.data(), content.size(), 0)));
    struct stat now {};
    if (namesRunningCopy(content)) {
        ::close(fd);
        return Attempt::Running;
    }
    if (::fstatat(dir, lock.name, &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_ino != st.st_ino ||
        now.st_dev != st.st_dev) {
        ::close(fd);
        return Attempt::Again;
    }
    const QByteArray mine = QByteArray::number(::getpid()) + '\n' + programOf("self") + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, mine.constData(), mine.size(), 0) != mine.size()) {
        qCDebug(lcShell, "instance lock %s held, but its owner could not be written", lock.name);
    }
    held = fd;
    return Attempt::Taken;
}

} // namespace

QString instanceLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QDir::tempPath();
    }
    return dir + QStringLiteral("/Tavelo.lock");
}

bool AnotherInstanceRunning() {
    static int held = -1;
    if (held >= 0) {
        return false;
    }
    const QByteArray path = QFile::encodeName(instanceLockPath());
    // Its folder is reached once, under the rule of links of every file the program writes.
    const Reached folder =
        reachFolder(QFile::encodeName(QFileInfo(instanceLockPath()).absolutePath()));
    if (!folder.place) {
        if (folder.foreign) {
            std::fprintf(stderr, "%s\n",
                         QStringLiteral("Tavelo : pas de verrou d'instance : %1.")
                             .arg(foreignLinkText(*folder.foreign))
                             .toLocal8Bit()
                             .constData());
        }
        qCDebug(lcShell, "no instance lock at %s: going on without one", path.constData());
        return false;
    }
    const QByteArray name = QFile::encodeName(QFileInfo(instanceLockPath()).fileName());
    const LockAt lock{*folder.place, name.constData()};
    for (int attempt = 0; attempt < 4; ++attempt) {
        switch (tryTake(lock, held)) {
        case Attempt::Taken:
            return false;
        case Attempt::Running:
            return true;
        case Attempt::NoLock:
            qCDebug(lcShell, "no instance lock at %s: going on without one", path.constData());
            return false;
        case Attempt::Again:
            break;
        }
    }
    return false;
}

} // namespace platform
