// Starting outside programs and opening documents on the desktop. Programs are started with
// argument lists, never through a shell, and not waited for.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace platform {

bool openUrl(const QUrl& url);          // browser, mail program, file viewer
bool openInEditor(const QString& path); // the desktop's default application (xdg-open)
bool startProgram(const QString& program, const QStringList& args);
// The full path of the first candidate found on PATH, empty when none is.
QString findOnPath(const QStringList& candidates);
// The desktop's date and time settings, the first found of a short list; false when none.
bool openDateTimeSettings();
// The outcome of starting the first program found of a list.
enum class Start { Started, NotFound, Failed };
// A clipboard viewer, xclipboard first, then a short list.
Start startClipboardViewer();

// What would be started: a program with its arguments, or a URL to open (program empty).
struct ShellCall {
    QString program;
    QStringList arguments;
    QUrl url;
};
using ShellHandler = std::function<bool(const ShellCall&)>;
// Records calls instead of making them (tests); its result is the call's result. An empty
// handler makes the calls again.
void setShellHandler(ShellHandler handler);

} // namespace platform
