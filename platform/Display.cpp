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

std::optional<QString> unreachableDisplay() {
    if (!xcbPlatform()) {
        return std::nullopt;
    }
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty()) {
        return QStringLiteral(
            "Tavelo : aucun affichage X à joindre (la variable DISPLAY est vide).");
    }
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (answered) {
        return std::nullopt;
    }
    return QStringLiteral("Tavelo : impossible de joindre l'affichage X « %1 ».")
        .arg(QString::fromLocal8Bit(name));
}

} // namespace platform
