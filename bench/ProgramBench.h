// What the benchmarks of the program's windows set up first: a headless platform unless one is
// named, private settings and class registry folders, the panel library beside the benchmark
// registered, the clock on 18 November 2001, and a message box that ends the run (a window's
// fatal message must not go unseen).
#pragma once

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/com/ClassRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

struct Headless {
    Headless() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
};

class ProgramBench : Headless {
public:
    ProgramBench(int& argc, char** argv) : m_application(argc, argv) {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        benchmark::Initialize(&argc, argv);
        com::registerLibrariesBeside(QCoreApplication::applicationDirPath());
        platform::setClockForTesting(QDateTime(QDate(2001, 11, 18), QTime(12, 0)));
        platform::setMessageBoxHandler([](const QString& text, platform::MsgButtons,
                                          platform::MsgIcon, const QString&, platform::MsgResult) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::exit(1);
            return platform::MsgResult::Ok;
        });
    }

private:
    QTemporaryDir m_config;
    QTemporaryDir m_data;
    QApplication m_application;
};
