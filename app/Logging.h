// The program's logging categories (see platform/Errors.h for the helper that uses them).
#pragma once

#include <QLoggingCategory>

namespace app {

Q_DECLARE_LOGGING_CATEGORY(lcApp)   // tavelo.app: the main window and its side windows
Q_DECLARE_LOGGING_CATEGORY(lcTools) // tavelo.tools: the toolbox and its tools

} // namespace app
