// Shared helpers of the platform tests: one application object, private folders per test.
#pragma once

#include "platform/VbError.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline QApplication& testApp() {
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The number of the VbError that f throws, 0 when it throws none.
template <class F> int errorOf(F f) {
    try {
        f();
    } catch (const platform::VbError& e) {
        return e.number();
    }
    return 0;
}

// Makes what is at path (a link itself, not what it points to) seconds old.
inline void age(const QByteArray& path, int seconds) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Points an environment variable at a value for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A fresh settings folder for each test.
class FreshConfig : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedEnv env{"XDG_CONFIG_HOME", dir.path().toUtf8()};
};
