#include "Instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace platform {

QString instanceLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QDir::tempPath();
    }
    return dir + QStringLiteral("/Tavelo.lock");
}

bool AnotherInstanceRunning() {
    static std::unique_ptr<QLockFile> held;
    if (held) {
        return false;
    }
    auto lock = std::make_unique<QLockFile>(instanceLockPath());
    // A lock is stale only when its process is gone, however long ago it was taken.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held = std::move(lock);
        return false;
    }
    return lock->error() == QLockFile::LockFailedError;
}

} // namespace platform
