// Whether another copy of the program runs: a lock file in the user's runtime folder, held (an
// flock on it) from the first call for the rest of the process's life; the kernel lets go of it
// when the process ends, however it ends. The file names its owner as QLockFile does (process
// id, program name, host name), so that a lock of an earlier version is understood both ways.
#pragma once

#include <QString>

namespace platform {

// True when another running copy of this program holds the lock; otherwise this process takes
// it (or, when no lock can be taken there, goes on without one). A lock is stale, and taken
// over, when no process holds it, when the process it names is not this program, and when its
// owner can't be read (an empty, unreadable or garbage file, a folder of that name) once it is
// older than a few seconds.
bool AnotherInstanceRunning();
QString instanceLockPath();

} // namespace platform
