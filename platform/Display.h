// The X display that Qt's xcb platform would open, tried before the application is built, so a
// missing display ends the program with one clear line instead of Qt's abort.
#pragma once

#include <QString>
#include <optional>

namespace platform {

// Nothing when the display answers or another platform is asked for (QT_QPA_PLATFORM naming
// another one, such as offscreen); otherwise one line naming the display that could not be
// reached.
std::optional<QString> unreachableDisplay();

} // namespace platform
