// Whether another copy of the program runs: a lock file in the user's runtime folder, held (an
// flock on it) from the first call for the rest of the process's life; the kernel lets go of it
// when the process ends, however it ends. The file names its owner as QLockFile does (process
// id, program name, host name), so that a lock of an earlier version is understood both ways.
#pragma once

#include <QString>

namespace platform {

// True when another running copy of this program holds the lock; otherwise this process takes
// it (or, when no lock can be taken there, goes on without one). A lock file that a process
// holds is alive, whatever it says. One that no process holds is taken over, unless it names a
// running copy of this program (an earlier version held none); a folder or anything else that
// is no regular file in its place is removed and the lock taken, whatever its age; a lock file
// this process can't open counts as alive while it is younger than a few seconds. The runtime
// folder is reached under the rule of links of every file the program writes (OpenAt.h): behind
// another user's link no lock is taken, and one line on stderr says so.
bool AnotherInstanceRunning();
QString instanceLockPath();

} // namespace platform
