#include "Display.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QGuiApplication>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

enum class Asked { Xcb, Wayland, Other };

// The platform that QT_QPA_PLATFORM asks for first ("name:arguments;fallback"); an empty one
// leaves the choice to Qt, which may choose Wayland.
Asked askedPlatform(const QByteArray& asked) {
    const QByteArray first = asked.split(';').constFirst().split(':').constFirst().trimmed();
    if (first == "xcb") {
        return Asked::Xcb;
    }
    return first.isEmpty() || first.startsWith("wayland") ? Asked::Wayland : Asked::Other;
}

// A connection whose setup may never be answered: made on a thread of its own, so that the
// wait can end. A connection that comes after the wait is closed by that thread.
class Connecting {
public:
    xcb_connection_t* wait(const QByteArray& name, std::chrono::milliseconds limit) {
        std::thread([self = m_self, name] {
            xcb_connection_t* c = xcb_connect(name.constData(), nullptr);
            const std::lock_guard<std::mutex> guard(self->mutex);
            if (self->abandoned) {
                xcb_disconnect(c);
                return;
            }
            self->connection = c;
            self->done = true;
            self->ready.notify_one();
        }).detach();
        std::unique_lock<std::mutex> lock(m_self->mutex);
        if (!m_self->ready.wait_for(lock, limit, [this] { return m_self->done; })) {
            m_self->abandoned = true;
            return nullptr;
        }
        return m_self->connection;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable ready;
        xcb_connection_t* connection = nullptr;
        bool done = false;
        bool abandoned = false;
    };
    std::shared_ptr<Shared> m_self = std::make_shared<Shared>();
};

} // namespace

DisplayProbe::DisplayProbe(std::chrono::milliseconds wait) {
    switch (askedPlatform(qgetenv("QT_QPA_PLATFORM"))) {
    case Asked::Other:
        return;
    case Asked::Wayland:
        qputenv("QT_QPA_PLATFORM", "xcb");
        break;
    case Asked::Xcb:
        break;
    }
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty()) {
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        m_problem =
            wayland.isEmpty()
                ? QStringLiteral("Tavelo : aucun affichage X à joindre (la variable DISPLAY est "
                                 "vide).")
                : QStringLiteral("Tavelo : aucun affichage X à joindre (la variable DISPLAY est "
                                 "vide) ; dans la session Wayland « %1 », Tavelo passe par "
                                 "XWayland.")
                      .arg(QString::fromLocal8Bit(wayland));
        return;
    }
    m_connection = Connecting().wait(name, wait);
    if (!m_connection || xcb_connection_has_error(m_connection) != 0) {
        close();
        m_problem = QStringLiteral("Tavelo : impossible de joindre l'affichage X « %1 ».")
                        .arg(QString::fromLocal8Bit(name));
    }
}

DisplayProbe::~DisplayProbe() {
    close();
}

void DisplayProbe::close() {
    if (m_connection) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

namespace {

// A message that came while the platform loaded, kept whole for its handler.
struct Held {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// What the handler needs: a plain function, it finds it here. Messages may come from Qt's
// threads too.
struct Watch {
    std::mutex mutex;
    QByteArray platform;
    QtMessageHandler previous = nullptr;
    std::vector<Held> held;
    bool holding = false;
};

Watch& watch() {
    static Watch w;
    return w;
}

const char* orNull(const QByteArray& b) {
    return b.isNull() ? nullptr : b.constData();
}

void pass(QtMessageHandler to, const Held& m) {
    const QMessageLogContext context(orNull(m.file), m.line, orNull(m.function),
                                     orNull(m.category));
    to(m.type, context, m.text);
}

void watchLoad(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Watch& w = watch();
    std::unique_lock<std::mutex> lock(w.mutex);
    if (type == QtFatalMsg) {
        // Qt aborts once this returns: the program ends here, with our line instead of its text.
        const QString line =
            QStringLiteral("Tavelo : impossible de charger la plateforme Qt « %1 ».")
                .arg(QString::fromLocal8Bit(w.platform));
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        ::_exit(1);
    }
    if (w.holding) {
        w.held.push_back({type, QByteArray(context.file), context.line,
                          QByteArray(context.function), QByteArray(context.category), text});
        return;
    }
    const QtMessageHandler to = w.previous;
    lock.unlock();
    to(type, context, text);
}

// The platform Qt will try, read as Qt reads it: "--platform" is "-platform", and the last one
// with a value wins over QT_QPA_PLATFORM.
QByteArray platformAskedFor(int argc, const char* const* argv) {
    QByteArray name = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!arg || arg[0] != '-') {
            continue;
        }
        if (arg[1] == '-') {
            ++arg;
        }
        if (std::strcmp(arg, "-platform") == 0 && i + 1 < argc) {
            name = argv[++i];
        }
    }
    return name;
}

} // namespace

PlatformLoad::PlatformLoad(int argc, const char* const* argv) : m_watching(true) {
    Watch& w = watch();
    const std::lock_guard<std::mutex> guard(w.mutex);
    w.platform = platformAskedFor(argc, argv);
    w.holding = true;
    w.previous = qInstallMessageHandler(&watchLoad);
}

PlatformLoad::~PlatformLoad() {
    done();
}

void PlatformLoad::done() {
    if (!m_watching) {
        return;
    }
    m_watching = false;
    Watch& w = watch();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::screens().isEmpty()) {
        const std::lock_guard<std::mutex> guard(w.mutex);
        m_problem = QStringLiteral("Tavelo : la plateforme Qt « %1 » ne donne aucun écran.")
                        .arg(QString::fromLocal8Bit(w.platform));
        w.held.clear();
    }
    // Passed on outside the lock, in rounds: what comes meanwhile (from the handler itself too)
    // waits for the next round, until none is left.
    for (;;) {
        std::vector<Held> round;
        {
            const std::lock_guard<std::mutex> guard(w.mutex);
            if (w.held.empty()) {
                w.holding = false;
                break;
            }
            round.swap(w.held);
        }
        for (const Held& m : round) {
            pass(w.previous, m);
        }
    }
    qInstallMessageHandler(w.previous);
}

} // namespace platform
