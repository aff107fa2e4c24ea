// Where the program's files lie: everything is found relative to the program's own folder, so an
// installed tree can be moved, and a build folder (which has the same shape) runs as it is.
#pragma once

#include <QString>

namespace platform {

// The folder of the running program.
QString ProgramFolder();
// The program's own library folder: the control libraries it loads.
QString LibraryFolder();
// The program's data folder: help file, tips file, sounds.
QString DataFolder();

} // namespace platform
