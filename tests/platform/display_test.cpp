#include "TestSupport.h"
#include "platform/Display.h"
#include "tests/LogCapture.h"

#include <QGuiApplication>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace platform;

namespace {

// The environment a start sees: each variable set to a value or, when null, unset; restored
// afterwards.
class Environment {
public:
    Environment(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (const auto& [name, value] : vars) {
            m_old.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            if (value) {
                qputenv(name, value);
            } else {
                qunsetenv(name);
            }
        }
    }
    ~Environment() {
        for (const Old& o : m_old) {
            if (o.had) {
                qputenv(o.name, o.value);
            } else {
                qunsetenv(o.name);
            }
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    struct Old {
        const char* name;
        bool had;
        QByteArray value;
    };
    std::vector<Old> m_old;
};

// An X display number on the loopback whose port accepts connections and never answers.
class SilentDisplay {
public:
    SilentDisplay() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int n = 90; n < 190 && m_number < 0; ++n) {
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(static_cast<uint16_t>(6000 + n));
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                ::listen(m_fd, 4) == 0) {
                m_number = n;
            }
        }
    }
    ~SilentDisplay() { ::close(m_fd); }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;
    QByteArray name() const { return "127.0.0.1:" + QByteArray::number(m_number); }
    bool ok() const { return m_number >= 0; }

private:
    int m_fd = -1;
    int m_number = -1;
};

} // namespace

// Without an X display the probe names what it looked for, whatever else the session offers;
// a Wayland platform, asked or left to Qt's choice, becomes xcb.
TEST(DisplayTest, WithoutAnXDisplayOneLineNamesIt) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        const char* named;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "DISPLAY"},
        {nullptr, "wayland-0", nullptr, "wayland-0"},
        {nullptr, "wayland-0", "wayland", "DISPLAY"},
        {"", "wayland-1", "wayland-egl;xcb", "wayland-1"},
        {":0.x", "wayland-0", nullptr, ":0.x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "DISPLAY=" << (c.display ? c.display : "(unset)")
                                        << " WAYLAND_DISPLAY=" << (c.wayland ? c.wayland : "")
                                        << " QT_QPA_PLATFORM=" << (c.platform ? c.platform : ""));
        Environment env{{"DISPLAY", c.display},
                        {"WAYLAND_DISPLAY", c.wayland},
                        {"QT_QPA_PLATFORM", c.platform}};
        const DisplayProbe probe;
        ASSERT_TRUE(probe.problem().has_value());
        EXPECT_TRUE(probe.problem()->contains(QLatin1String(c.named)))
            << probe.problem()->toStdString();
        EXPECT_FALSE(probe.problem()->contains(u'\n'));
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");
    }
}

// A platform that needs no display is left as it is and asks for none.
TEST(DisplayTest, APlatformWithoutDisplayNeedsNone) {
    for (const char* platform : {"offscreen", "minimal", "vnc:size=800x600"}) {
        Environment env{{"DISPLAY", nullptr}, {"QT_QPA_PLATFORM", platform}};
        const DisplayProbe probe;
        EXPECT_FALSE(probe.problem().has_value()) << platform;
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), platform);
    }
}

// A display that takes the connection and never answers is given up after the wait.
TEST(DisplayTest, ASilentDisplayIsGivenUp) {
    const SilentDisplay silent;
    ASSERT_TRUE(silent.ok());
    Environment env{{"DISPLAY", silent.name().constData()}, {"QT_QPA_PLATFORM", "xcb"}};
    const DisplayProbe probe(std::chrono::milliseconds(300));
    ASSERT_TRUE(probe.problem().has_value());
    EXPECT_TRUE(probe.problem()->contains(QString::fromLatin1(silent.name())))
        << probe.problem()->toStdString();
}

// A platform Qt cannot load, asked by QT_QPA_PLATFORM or by the arguments, ends the program while
// the application is built: one line naming it, status 1, instead of Qt's text and abort.
TEST(PlatformLoadTest, APlatformThatFailsToLoadEndsWithOneLine) {
    struct Case {
        const char* platform;
        std::vector<std::string> arguments;
        const char* named;
    };
    const Case cases[] = {
        {"bogus", {}, "« bogus »"},
        {"bogus;nothing:x=1", {}, "« bogus;nothing:x=1 »"},
        {"offscreen", {"-platform", "bogus"}, "« bogus »"},
        {"offscreen", {"--platform", "bogus", "-platform"}, "« bogus »"},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        Environment env{{"QT_QPA_PLATFORM", c.platform}};
        std::vector<std::string> strings{"tavelo"};
        strings.insert(strings.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& s : strings) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        int argc = static_cast<int>(strings.size());
        // That line alone: Qt's own messages are not shown.
        const std::string line = std::string("^Tavelo : [^\n]*") + c.named + "[^\n]*\n$";
        EXPECT_EXIT(
            {
                PlatformLoad load(argc, argv.data());
                const QGuiApplication app(argc, argv.data());
            },
            testing::ExitedWithCode(1), line);
    }
}

// Qt's messages while the application is built wait until it is, then go on in their order,
// with their category, to the handler that was there before.
TEST(PlatformLoadTest, MessagesWhileLoadingArePassedOnAfter) {
    static const QLoggingCategory category("tavelo.test");
    LogCapture capture;
    char name[] = "tavelo";
    char* argv[] = {name, nullptr};
    PlatformLoad load(1, argv);
    qCWarning(category) << "first";
    qInfo() << "second";
    EXPECT_TRUE(capture.lines.empty());
    load.done();
    qWarning() << "third";
    ASSERT_EQ(capture.lines.size(), 3u);
    EXPECT_EQ(capture.lines[0].text, QStringLiteral("first"));
    EXPECT_EQ(capture.lines[0].category, "tavelo.test");
    EXPECT_EQ(capture.lines[0].type, QtWarningMsg);
    EXPECT_EQ(capture.lines[1].text, QStringLiteral("second"));
    EXPECT_EQ(capture.lines[1].type, QtInfoMsg);
    EXPECT_EQ(capture.lines[2].text, QStringLiteral("third"));
}

// A platform that loads and gives no screen is a problem once the application is built: one
// line naming it, and Qt's messages about it are not passed on. One with a screen is none.
TEST(PlatformLoadTest, APlatformWithoutScreenIsOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* platform : {"linuxfb:fb=/dev/tavelo-no-fb", "offscreen"}) {
        SCOPED_TRACE(platform);
        const bool screen = std::string(platform) == "offscreen";
        Environment env{{"QT_QPA_PLATFORM", platform}};
        char name[] = "tavelo";
        char* argv[] = {name, nullptr};
        int argc = 1;
        const std::string line =
            screen ? std::string() : std::string("^Tavelo : [^\n]*« ") + platform + " »[^\n]*\n$";
        EXPECT_EXIT(
            {
                PlatformLoad load(argc, argv);
                const QGuiApplication app(argc, argv);
                load.done();
                if (const auto& problem = load.problem()) {
                    std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
                    std::fflush(stderr);
                    ::_exit(1);
                }
                ::_exit(0);
            },
            testing::ExitedWithCode(screen ? 0 : 1), line);
    }
}
