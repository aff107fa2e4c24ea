// Errors that the program chooses to ignore: one helper runs the statement, and a failure is
// logged under a category at debug level (QT_LOGGING_RULES="tavelo.*.debug=true" shows them).
#pragma once

#include <QLoggingCategory>
#include <exception>
#include <utility>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcForms)    // tavelo.forms: windows, layouts and standard controls
Q_DECLARE_LOGGING_CATEGORY(lcSettings) // tavelo.settings: the settings store
Q_DECLARE_LOGGING_CATEGORY(lcCom)      // tavelo.com: class registry and control hosting
Q_DECLARE_LOGGING_CATEGORY(lcShell)    // tavelo.shell: programs, help, clipboard, sound

// A category as Q_DECLARE_LOGGING_CATEGORY declares it: ignoreErrors(lcForms, ...).
using Category = const QLoggingCategory& (*)();

// Writes one debug line: "<what> ignored: <why>".
void logIgnored(Category category, const char* what, const char* why) noexcept;

// Runs statement; an exception it throws is logged and dropped. Returns whether it succeeded.
template <class Statement>
bool ignoreErrors(Category category, const char* what, Statement&& statement) noexcept {
    try {
        std::forward<Statement>(statement)();
        return true;
    } catch (const std::exception& e) {
        logIgnored(category, what, e.what());
    } catch (...) {
        logIgnored(category, what, "unknown error");
    }
    return false;
}

} // namespace platform
