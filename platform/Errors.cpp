/*
 * Defines the program's four logging categories, each showing warnings and above unless logging
 * rules say otherwise, and writes the line for an ignored error: a warning when Unexpected,
 * otherwise debug.
 */
#include "Errors.h"

namespace platform {

Q_LOGGING_CATEGORY(lcForms, "tavelo.forms", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "tavelo.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCom, "tavelo.com", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShell, "tavelo.shell", QtWarningMsg)

void logIgnored(Category category, const char* what, const char* why, Ignored how) noexcept {
    if (how == Ignored::Unexpected) {
        qCWarning(category(), "%s ignored: %s", what, why);
    } else {
        qCDebug(category(), "%s ignored: %s", what, why);
    }
}

} // namespace platform
