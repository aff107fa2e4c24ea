#include "Display.h"

#include <QByteArray>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Whether Qt would pick its xcb platform.
bool xcbPlatform() {
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (!asked.isEmpty()) {
        return asked.startsWith("xcb");
    }
    // A Wayland session without X: Qt's own choice, which may be its Wayland platform.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

DisplayProbe::DisplayProbe() {
    if (!xcbPlatform()) {
        return;
    }
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty()) {
        m_problem =
            QStringLiteral("Tavelo : aucun affichage X à joindre (la variable DISPLAY est vide).");
        return;
    }
    m_connection = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0) {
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
