// Whether another copy of the program runs: a lock file in the user's runtime folder, held from
// the first call for the rest of the process's life.
#pragma once

#include <QString>

namespace platform {

// True when another running process holds the lock; otherwise this process takes it.
bool AnotherInstanceRunning();
QString instanceLockPath();

} // namespace platform
