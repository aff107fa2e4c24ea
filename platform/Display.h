// The X display that Qt's xcb platform would open, tried before the application is built, so a
// missing display ends the program with one clear line instead of Qt's abort.
#pragma once

#include <QString>
#include <optional>

struct xcb_connection_t;

namespace platform {

// A connection to that display, kept until Qt has opened its own (close()): an X server with no
// other client resets when its last client leaves, and a connection asked for during the reset
// fails.
class DisplayProbe {
public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // Nothing when the display answers or another platform is asked for (QT_QPA_PLATFORM naming
    // another one, such as offscreen); otherwise one line naming the display that could not be
    // reached.
    const std::optional<QString>& problem() const { return m_problem; }
    void close();

private:
    xcb_connection_t* m_connection = nullptr;
    std::optional<QString> m_problem;
};

} // namespace platform
