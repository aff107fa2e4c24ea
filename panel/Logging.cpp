/*
 * Defines the panel logging category, enabled from warnings up by default.
 */
#include "Logging.h"

namespace vykpanel {

Q_LOGGING_CATEGORY(lcPanel, "tavelo.panel", QtWarningMsg)

} // namespace vykpanel
