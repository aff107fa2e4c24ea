/*
 * Finds the program's folders from where the running executable lies; the library and data folders
 * join it with relative paths that the build must define, or compilation fails.
 */
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#if !defined(TAVELO_LIBDIR_FROM_BIN) || !defined(TAVELO_DATADIR_FROM_BIN)
#error "the build gives the library and data folders relative to the program's folder"
#endif

namespace platform {

namespace {
QString besideProgram(const char* relative) {
    return QDir::cleanPath(ProgramFolder() + QLatin1Char('/') + QString::fromUtf8(relative));
}
} // namespace

QString ProgramFolder() {
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    // Before an application object exists, /proc/self/exe is resolved and cut at its last slash:
    // /a/bin/prog gives /a/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

QString LibraryFolder() {
    return besideProgram(TAVELO_LIBDIR_FROM_BIN);
}

QString DataFolder() {
    return besideProgram(TAVELO_DATADIR_FROM_BIN);
}

} // namespace platform
