// startup_map: times a program's start the way its user sees it. It watches the X server for
// the map of a top-level window with the given name, starts the program, and when the server
// reports that map it stops the program and prints, on one line:
//     <microseconds from exec to the map> <resident kB> <CPU microseconds, all threads>
//     <minor page faults>
// then ends the program. The program's own output goes to standard error.
//
// Usage: startup_map [--timeout SECONDS] [--trace] [--before NAME] WINDOW_NAME PROGRAM
//                    [ARGUMENT...]
// --before adds a fifth number to the line: the microseconds from exec to the map of the
// program's first window named NAME, or -1 when none was mapped before WINDOW_NAME.
// --trace also prints every top-level map on standard error: its time from the exec and on the
// monotonic clock (perf record -k CLOCK_MONOTONIC), and the window's name.
// Exit status: 0 measured; 1 the program ended or the time ran out before the window showed;
// 2 bad usage, no X server, or the program could not be started.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Atoms {
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t netWmPid = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
};

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
}

std::optional<std::string> property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name,
                                    xcb_atom_t type) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 4096), nullptr);
    std::optional<std::string> value;
    if (r && r->type != XCB_ATOM_NONE) {
        value.emplace(static_cast<const char*>(xcb_get_property_value(r)),
                      static_cast<std::size_t>(xcb_get_property_value_length(r)));
    }
    std::free(r);
    return value;
}

// The window's name as the desktop shows it: _NET_WM_NAME, else WM_NAME.
std::string windowName(xcb_connection_t* c, xcb_window_t w, const Atoms& atoms) {
    if (auto name = property(c, w, atoms.netWmName, atoms.utf8)) {
        return *name;
    }
    return property(c, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY).value_or(std::string());
}

// The process that says it owns the window, 0 when it doesn't say.
pid_t windowPid(xcb_connection_t* c, xcb_window_t w, const Atoms& atoms) {
    const auto value = property(c, w, atoms.netWmPid, XCB_ATOM_CARDINAL);
    if (!value || value->size() < sizeof(std::uint32_t)) {
        return 0;
    }
    std::uint32_t pid = 0;
    std::memcpy(&pid, value->data(), sizeof pid);
    return static_cast<pid_t>(pid);
}

std::string readFile(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

long residentKb(pid_t pid) {
    const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::strtol(status.c_str() + at + 6, nullptr, 10);
}

// The numbers of /proc/PID/stat from its fourth field (the parent) on: fields[n - 4] is field n.
std::vector<long long> statFields(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    std::vector<long long> fields;
    const std::size_t paren = stat.rfind(')');
    if (paren == std::string::npos || paren + 3 >= stat.size()) {
        return fields;
    }
    // After the command: the state, then the numbers.
    for (const char* p = std::strchr(stat.c_str() + paren + 2, ' '); p; p = std::strchr(p, ' ')) {
        fields.push_back(std::strtoll(++p, nullptr, 10));
    }
    return fields;
}

long long statField(pid_t pid, std::size_t field) {
    const std::vector<long long> fields = statFields(pid);
    return field >= 4 && field - 4 < fields.size() ? fields[field - 4] : -1;
}

// CPU time of the whole process, threads that have ended included, from its CPU-time clock;
// falls back to the clock ticks of /proc/PID/stat (user and system time, fields 14 and 15).
long long cpuMicroseconds(pid_t pid) {
    clockid_t clock{};
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &t) == 0) {
        return static_cast<long long>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
    }
    const long long ticks = statField(pid, 14) + statField(pid, 15);
    return ticks < 0 ? -1 : ticks * 1'000'000 / sysconf(_SC_CLK_TCK);
}

// Page faults served without reading the disk (field 10).
long long minorFaults(pid_t pid) {
    return statField(pid, 10);
}

pid_t parentOf(pid_t pid) {
    return static_cast<pid_t>(std::max(0LL, statField(pid, 4)));
}

// Whether pid is the program started or runs under it (a wrapper such as strace).
bool startedBy(pid_t pid, pid_t program) {
    for (int depth = 0; pid > 1 && depth < 16; ++depth, pid = parentOf(pid)) {
        if (pid == program) {
            return true;
        }
    }
    return false;
}

// Ends the program: asked first, then forced; then whatever is left of its process group (the
// program under a wrapper, say).
void finish(pid_t pid) {
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        if (!ended) {
            usleep(10'000);
        }
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    kill(-pid, SIGKILL);
}

int usage() {
    std::fprintf(stderr, "usage: startup_map [--timeout SECONDS] [--trace] [--before NAME] "
                         "WINDOW_NAME PROGRAM [ARGUMENT...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int arg = 1;
    double timeout = 30;
    bool trace = false;
    const char* before = nullptr;
    for (;;) {
        if (arg + 1 < argc && std::strcmp(argv[arg], "--timeout") == 0) {
            timeout = std::strtod(argv[arg + 1], nullptr);
            arg += 2;
        } else if (arg + 1 < argc && std::strcmp(argv[arg], "--before") == 0) {
            before = argv[arg + 1];
            arg += 2;
        } else if (arg < argc && std::strcmp(argv[arg], "--trace") == 0) {
            trace = true;
            ++arg;
        } else {
            break;
        }
    }
    if (argc - arg < 2 || timeout <= 0) {
        return usage();
    }
    const std::string wanted = argv[arg];
    char** program = argv + arg + 1;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_map: no X server on DISPLAY\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const Atoms atoms{intern(c, "_NET_WM_NAME"), intern(c, "_NET_WM_PID"),
                      intern(c, "UTF8_STRING")};
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    // The selection is in force once the server has answered it, before the program starts.
    if (xcb_generic_error_t* e = xcb_request_check(c, selected)) {
        std::fprintf(stderr, "startup_map: the root window's events can't be selected\n");
        std::free(e);
        return 2;
    }

    // The child writes the moment of its exec, then, only when the exec fails, its errno; the
    // pipe closes on a successful exec.
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        std::perror("startup_map: pipe");
        return 2;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startup_map: fork");
        return 2;
    }
    if (pid == 0) {
        // A process group of its own, which finish() ends as a whole.
        setpgid(0, 0);
        close(channel[0]);
        close(xcb_get_file_descriptor(c));
        dup2(STDERR_FILENO, STDOUT_FILENO);
        const std::int64_t started = monotonicNs();
        ssize_t ignored = write(channel[1], &started, sizeof started);
        execv(program[0], program);
        const int error = errno;
        ignored = write(channel[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    setpgid(pid, pid);
    close(channel[1]);
    std::int64_t started = 0;
    int execError = 0;
    const bool told = read(channel[0], &started, sizeof started) == sizeof started;
    const bool failed = read(channel[0], &execError, sizeof execError) == sizeof execError;
    close(channel[0]);
    if (!told || failed) {
        std::fprintf(stderr, "startup_map: %s can't be started: %s\n", program[0],
                     std::strerror(failed ? execError : EIO));
        waitpid(pid, nullptr, 0);
        return 2;
    }

    const std::int64_t deadline = started + static_cast<std::int64_t>(timeout * 1e9);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    std::int64_t beforeMapped = -1;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
                std::free(event);
                continue;
            }
            const std::int64_t mapped = monotonicNs();
            const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            pid_t owner = windowPid(c, w, atoms);
            if (owner == 0) {
                owner = pid;
            }
            const std::string name = windowName(c, w, atoms);
            if (trace) {
                std::fprintf(stderr,
                             "startup_map: %.1f ms (monotonic clock %.6f s): map of 0x%x \"%s\" "
                             "(process %d)\n",
                             static_cast<double>(mapped - started) / 1e6,
                             static_cast<double>(mapped) / 1e9, w, name.c_str(),
                             static_cast<int>(owner));
            }
            if (before && beforeMapped < 0 && name == before && startedBy(owner, pid)) {
                beforeMapped = mapped;
            }
            if (startedBy(owner, pid) && name == wanted) {
                // Stopped, so the figures below are those of the map (give or take the two
                // questions to the server above).
                kill(owner, SIGSTOP);
                const long rss = residentKb(owner);
                const long long cpu = cpuMicroseconds(owner);
                const long long faults = minorFaults(owner);
                kill(owner, SIGCONT);
                std::printf("%lld %ld %lld %lld", static_cast<long long>((mapped - started) / 1000),
                            rss, cpu, faults);
                if (before) {
                    std::printf(" %lld", beforeMapped < 0 ? -1LL
                                                          : static_cast<long long>(
                                                                (beforeMapped - started) / 1000));
                }
                std::printf("\n");
                std::fflush(stdout);
                // Under a wrapper, the program goes first, so that the wrapper sees it end and
                // writes what it gathered.
                if (owner != pid) {
                    kill(owner, SIGKILL);
                }
                finish(pid);
                xcb_disconnect(c);
                return 0;
            }
        }
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "startup_map: the X server went away\n");
            finish(pid);
            return 1;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(
                stderr, "startup_map: %s ended (status %d) before a window named \"%s\" showed\n",
                program[0], WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                wanted.c_str());
            return 1;
        }
        const std::int64_t left = deadline - monotonicNs();
        if (left <= 0) {
            std::fprintf(stderr, "startup_map: no window named \"%s\" after %g s\n", wanted.c_str(),
                         timeout);
            finish(pid);
            return 1;
        }
        // Wake for the server, and now and then to see whether the program is still there.
        poll(&fd, 1, static_cast<int>(std::min<std::int64_t>(left / 1'000'000 + 1, 100)));
    }
}
