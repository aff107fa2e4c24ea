// The X display that the program runs on, tried before the application is built, and Qt's
// platform plugin, watched while it is built, so that a missing or silent display or a platform
// that cannot be loaded ends the program with one clear line instead of Qt's abort or a hang.
// The program draws and places its own frameless windows, which only X lets it do: a Wayland
// session is used through XWayland, never through Qt's Wayland platform.
#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace platform {

// How long the display may take to answer the connection.
inline constexpr std::chrono::milliseconds kDisplayAnswerWait{5000};

// A connection to that display, kept until Qt has opened its own (close()): an X server with no
// other client resets when its last client leaves, and a connection asked for during the reset
// fails.
class DisplayProbe {
public:
    // Asks Qt for its xcb platform unless QT_QPA_PLATFORM names one that needs no display (such
    // as offscreen), then connects to DISPLAY, waiting at most `wait` for its answer.
    explicit DisplayProbe(std::chrono::milliseconds wait = kDisplayAnswerWait);
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // Nothing when the display answers or a platform without display is asked for; otherwise
    // one line naming what was looked for.
    const std::optional<QString>& problem() const { return m_problem; }
    void close();

private:
    xcb_connection_t* m_connection = nullptr;
    std::optional<QString> m_problem;
};

// Qt's platform plugin, loaded while the application is built. Qt ends a platform it cannot
// load or start with its own text and an abort (a core file); while this lives, that ends the
// program with one line naming the platform asked for, and status 1. Qt's other messages
// meanwhile are held back, then passed on in their order by done(), so that a failed load prints
// that line alone. A platform that loads but gives no screen (linuxfb without its framebuffer)
// is a problem() once done: its messages are dropped the same way. One at a time.
class PlatformLoad {
public:
    // The platform asked for: the arguments' -platform NAME (as Qt reads them), else
    // QT_QPA_PLATFORM.
    PlatformLoad(int argc, const char* const* argv);
    ~PlatformLoad();
    PlatformLoad(const PlatformLoad&) = delete;
    PlatformLoad& operator=(const PlatformLoad&) = delete;

    // The application is built: Qt's messages go their usual way again.
    void done();

    // Once done: nothing when the platform gives a screen; otherwise one line naming it.
    const std::optional<QString>& problem() const { return m_problem; }

private:
    bool m_watching = false;
    std::optional<QString> m_problem;
};

} // namespace platform
