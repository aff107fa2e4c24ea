// Errors that the program chooses to ignore: one helper runs the statement, and a failure is
// logged under a category. An error the design ignores (a bad value typed in a field, a drawing
// step of a panel) is logged at debug level (QT_LOGGING_RULES="tavelo.*.debug=true" shows them);
// one caught only because no caller is left to report it to (a button's handler, a repaint) is
// logged as a warning, so that it shows by default.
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

enum class Ignored {
    ByDesign,   // debug level
    Unexpected, // warning level
};

// Writes one line: "<what> ignored: <why>".
void logIgnored(Category category, const char* what, const char* why,
                Ignored how = Ignored::ByDesign) noexcept;

namespace detail {
template <class Statement>
bool runIgnoring(Category category, const char* what, Statement&& statement, Ignored how) noexcept {
    try {
        std::forward<Statement>(statement)();
        return true;
    } catch (const std::exception& e) {
        logIgnored(category, what, e.what(), how);
    } catch (...) {
        logIgnored(category, what, "unknown error", how);
    }
    return false;
}
} // namespace detail

// Runs statement; an exception it throws is logged and dropped. Returns whether it succeeded.
template <class Statement>
bool ignoreErrors(Category category, const char* what, Statement&& statement) noexcept {
    return detail::runIgnoring(category, what, std::forward<Statement>(statement),
                               Ignored::ByDesign);
}

// The same for a failure that nothing in the design expects.
template <class Statement>
bool ignoreUnexpected(Category category, const char* what, Statement&& statement) noexcept {
    return detail::runIgnoring(category, what, std::forward<Statement>(statement),
                               Ignored::Unexpected);
}

} // namespace platform
