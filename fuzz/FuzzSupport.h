// What the fuzz targets share: one headless application, a private folder, checks that stop
// the run with the failing input, and the platform's errors caught by number.
#pragma once

#include "platform/Folders.h"
#include "platform/VbError.h"
#include "platform/com/ClassRegistry.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace fuzz {

// The application object, headless unless the environment asks for a platform.
inline QApplication& app() {
    static int argc = 1;
    static char name[] = "tavelo-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return new QApplication(argc, argv);
    }();
    return *a;
}

// A folder for the whole run, removed when the run ends; in memory where the system offers it,
// since a save waits for the disk.
inline QString scratch() {
    static QTemporaryDir dir((QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                  ? QStringLiteral("/dev/shm")
                                  : QDir::tempPath()) +
                             QStringLiteral("/tavelo-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::abort();
    }
    return dir.path();
}

// The application, with settings and a class registry of the run's own where the control library
// beside the target is registered: windows and hosts find their panels there.
inline void appWithControlLibrary() {
    app();
    qputenv("XDG_DATA_HOME", (scratch() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (scratch() + QStringLiteral("/config")).toUtf8());
    com::registerLibrariesBeside(platform::LibraryFolder());
}

// A broken expectation: says which and stops, so that libFuzzer keeps the input.
inline void require(bool condition, const char* what, const QString& detail = {}) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s %s\n", what, qPrintable(detail));
        std::abort();
    }
}

// The number of the platform error that f throws, 0 when it throws none. Any other exception
// leaves the target, and libFuzzer reports it.
template <class F> int vbErrorOf(F&& f) {
    try {
        f();
    } catch (const platform::VbError& e) {
        return e.number();
    }
    return 0;
}

inline bool oneOf(int n, std::initializer_list<int> allowed) {
    for (int a : allowed) {
        if (n == a) {
            return true;
        }
    }
    return false;
}

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace fuzz
