#include "Display.h"

#include <QByteArray>
#include <QByteArrayList>
#include <condition_variable>
#include <mutex>
#include <thread>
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

} // namespace platform
