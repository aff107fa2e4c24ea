// The panel library's logging category (see platform/Errors.h for the helper that uses it).
#pragma once

#include <QLoggingCategory>

namespace vykpanel {

Q_DECLARE_LOGGING_CATEGORY(lcPanel) // tavelo.panel

} // namespace vykpanel
