/*
 * Routes every start and every URL open through one shared handler: when a ShellHandler is set,
 * openUrl and startProgram give it a ShellCall and return its answer instead of acting; otherwise
 * QDesktopServices or a detached QProcess does the work. startFirstFound walks program and
 * argument pairs in order and starts only the first one found on PATH.
 */
#include "Shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A function-local static, so setShellHandler and every call share one handler, empty until first
// set.
ShellHandler& handler() {
    static ShellHandler h;
    return h;
}

using Candidate = std::pair<QString, QStringList>;

// Starts the first candidate program found on PATH.
Start startFirstFound(const std::vector<Candidate>& candidates) {
    for (const auto& [program, args] : candidates) {
        const QString path = findOnPath({program});
        // Stops at the first program found even when it fails to start: that gives Failed, and
        // later candidates are not tried.
        if (!path.isEmpty()) {
            return startProgram(path, args) ? Start::Started : Start::Failed;
        }
    }
    return Start::NotFound;
}

} // namespace

bool openUrl(const QUrl& url) {
    if (handler()) {
        return handler()({{}, {}, url});
    }
    return QDesktopServices::openUrl(url);
}

bool openInEditor(const QString& path) {
    // Goes through startProgram, so a set handler sees a program call to xdg-open rather than a
    // URL; only without xdg-open is the file opened as a URL.
    const QString xdgOpen = findOnPath({QStringLiteral("xdg-open")});
    if (!xdgOpen.isEmpty()) {
        return startProgram(xdgOpen, {path});
    }
    return openUrl(QUrl::fromLocalFile(path));
}

bool startProgram(const QString& program, const QStringList& args) {
    if (handler()) {
        return handler()({program, args, {}});
    }
    return QProcess::startDetached(program, args);
}

QString findOnPath(const QStringList& candidates) {
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) {
            return path;
        }
    }
    return {};
}

bool openDateTimeSettings() {
    // Both Failed and NotFound give false here.
    return Start::Started ==
           startFirstFound({
               {QStringLiteral("gnome-control-center"), {QStringLiteral("datetime")}},
               {QStringLiteral("systemsettings"), {QStringLiteral("kcm_clock")}},
               {QStringLiteral("kcmshell6"), {QStringLiteral("kcm_clock")}},
               {QStringLiteral("kcmshell5"), {QStringLiteral("clock")}},
               {QStringLiteral("cinnamon-settings"), {QStringLiteral("calendar")}},
               {QStringLiteral("mate-time-admin"), {}},
               {QStringLiteral("time-admin"), {}},
           });
}

Start startClipboardViewer() {
    return startFirstFound({
        {QStringLiteral("xclipboard"), {}},
        {QStringLiteral("copyq"), {QStringLiteral("show")}},
        {QStringLiteral("gpaste-client"), {QStringLiteral("ui")}},
        {QStringLiteral("diodon"), {}},
    });
}

void setShellHandler(ShellHandler h) {
    handler() = std::move(h);
}

} // namespace platform
