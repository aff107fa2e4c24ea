/*
 * Defines both categories; messages below warning level are off by default.
 */
#include "Logging.h"

namespace app {

Q_LOGGING_CATEGORY(lcApp, "tavelo.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTools, "tavelo.tools", QtWarningMsg)

} // namespace app
