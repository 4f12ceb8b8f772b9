// Start-up of the window against its floor, a bare Qt window with the same
// widgets (startup_floor): both are started in turn under one Xvfb that this
// program starts, and each run measures the time from the fork to the first
// frame drawn on the screen and the resident memory at that moment.
//
// The first frame is seen from outside, the same way for both programs: the
// X server's Damage extension reports the first drawing into any window
// after the program starts (a Qt window has no background of its own, so
// mapping it draws nothing; the first damage is the program's first painted
// frame arriving on the screen). At that moment VmRSS and VmHWM are read from
// /proc/PID/status; then the program is killed, and its processor time to
// that moment (all threads) is taken from wait4: less bent by a busy machine
// than the time to the frame, which is the figure that counts.
//
// Usage: startup_bench [--runs N] [--program PATH] [--floor PATH] [--verbose]
// The runs alternate (program, floor, floor, program, ...), after one
// unmeasured warm-up run of each. The last line printed is the ratio of the
// medians, time first.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct TSample {
    double Milliseconds = 0;
    double MappedMilliseconds = 0; // the window mapped, not yet drawn
    long RssKiB = 0;               // VmRSS at the first frame
    long HwmKiB = 0;               // VmHWM at the first frame: the peak so far
    double CpuMilliseconds = 0;    // on a processor, all threads, to the first frame
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The file that takes the programs' output, removed on every way out.
std::string logPath;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "startup_bench: %s\n", message.c_str());
    if (!logPath.empty())
        ::unlink(logPath.c_str());
    std::exit(1);
}

bool verbose = false;

// One line of /proc/PID/status in KiB ("VmRSS:", "VmHWM:").
long StatusKiB(pid_t pid, const char* key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t keyLength = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, keyLength, key) == 0)
            return std::atol(line.c_str() + keyLength);
    return -1;
}

// Xvfb on a display number of its own choosing, ended with this object.
class TVirtualDisplay {
public:
    TVirtualDisplay() {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            Fail("pipe: " + std::string(std::strerror(errno)));
        pid_ = ::fork();
        if (pid_ < 0)
            Fail("fork: " + std::string(std::strerror(errno)));
        if (pid_ == 0) {
            // Ends with the benchmark, however that ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(pipeFds[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0)
                ::dup2(quiet, 2);
            const std::string fd = std::to_string(pipeFds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(pipeFds[1]);
        std::string number;
        char c;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeFds[0]);
        if (number.empty())
            Fail("Xvfb did not start (is it installed?)");
        name_ = ":" + number;
    }
    ~TVirtualDisplay() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    TVirtualDisplay(const TVirtualDisplay&) = delete;
    TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The watcher's connection: damage anywhere on the screen, and the
// windows made and mapped (for --verbose).
class TWatcher {
public:
    explicit TWatcher(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection_))
            Fail("cannot connect to " + display);
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!extension || !extension->present)
            Fail("the X server has no Damage extension");
        damageEvent_ = extension->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection_,
                                            xcb_damage_query_version(connection_, 1, 1), nullptr));

        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        // Damage to the root window includes the drawing into every window
        // on it.
        damage_ = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage_, root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        Settle(0);
    }
    ~TWatcher() { xcb_disconnect(connection_); }
    TWatcher(const TWatcher&) = delete;
    TWatcher& operator=(const TWatcher&) = delete;

    // Waits quietMs, then forgets every event and all damage so far.
    void Settle(int quietMs) {
        if (quietMs > 0)
            ::usleep(quietMs * 1000);
        xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
        // A round trip: everything before it has been answered.
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            free(event);
    }

    // Waits for the first damage until child exits or the time runs out;
    // false if no frame came.
    bool WaitForFrame(pid_t child, Clock::time_point start, double& mappedMs) {
        const int fd = xcb_get_file_descriptor(connection_);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const int type = event->response_type & 0x7f;
                const bool frame = type == damageEvent_;
                if (type == XCB_MAP_NOTIFY && mappedMs == 0)
                    mappedMs = Since(start);
                if (verbose)
                    Log(event, type, start);
                free(event);
                if (frame)
                    return true;
            }
            if (xcb_connection_has_error(connection_))
                Fail("lost the connection to the X server");
            if (::waitpid(child, nullptr, WNOHANG) == child)
                return false;
            if (Clock::now() - start > std::chrono::seconds(60))
                return false;
            pollfd waiting{fd, POLLIN, 0};
            ::poll(&waiting, 1, 20);
        }
    }

private:
    void Log(const xcb_generic_event_t* event, int type, Clock::time_point start) const {
        const double ms = Since(start);
        if (type == damageEvent_) {
            const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            std::fprintf(stderr, "  %8.2f ms damage %dx%d+%d+%d\n", ms, damage->area.width,
                         damage->area.height, damage->area.x, damage->area.y);
        } else if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            std::fprintf(stderr, "  %8.2f ms created 0x%x %dx%d\n", ms, created->window,
                         created->width, created->height);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            std::fprintf(stderr, "  %8.2f ms mapped 0x%x\n", ms, mapped->window);
        }
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_damage_damage_t damage_ = 0;
    int damageEvent_ = 0;
};

// Starts path on display, waits for its first frame, reads its memory and
// ends it. Its output goes to log (shown if it fails).
TSample Run(const std::string& path, const std::string& display, TWatcher& watcher,
            const std::string& log) {
    watcher.Settle(150);
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        Fail("fork: " + std::string(std::strerror(errno)));
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "cannot start: %s\n", std::strerror(errno));
        std::_Exit(127);
    }
    if (verbose)
        std::fprintf(stderr, "%s\n", path.c_str());
    TSample sample;
    const bool framed = watcher.WaitForFrame(pid, start, sample.MappedMilliseconds);
    sample.Milliseconds = Since(start);
    sample.RssKiB = StatusKiB(pid, "VmRSS:");
    sample.HwmKiB = StatusKiB(pid, "VmHWM:");
    // Killed at once, its processor time is that to the first frame, of
    // every thread it had (also those that have ended).
    ::kill(pid, SIGKILL);
    rusage usage{};
    ::wait4(pid, nullptr, 0, &usage);
    sample.CpuMilliseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (!framed) {
        std::ifstream output(log);
        std::string text((std::istreambuf_iterator<char>(output)),
                         std::istreambuf_iterator<char>());
        Fail(path + " showed no frame; its output:\n" + text);
    }
    return sample;
}

template <class Field> double Median(const std::vector<TSample>& samples, Field field) {
    std::vector<double> values;
    for (const TSample& s : samples)
        values.push_back(static_cast<double>(s.*field));
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class Field>
std::pair<double, double> Quartiles(const std::vector<TSample>& samples, Field field) {
    std::vector<double> values;
    for (const TSample& s : samples)
        values.push_back(static_cast<double>(s.*field));
    std::sort(values.begin(), values.end());
    return {values[values.size() / 4], values[values.size() * 3 / 4]};
}

void Report(const char* name, const std::vector<TSample>& samples) {
    const auto [q1, q3] = Quartiles(samples, &TSample::Milliseconds);
    std::printf("%-8s first frame %6.1f ms (quartiles %.1f..%.1f; mapped at %.1f), CPU %6.1f ms"
                "   VmRSS %5.1f MiB   VmHWM %5.1f MiB\n",
                name, Median(samples, &TSample::Milliseconds), q1, q3,
                Median(samples, &TSample::MappedMilliseconds),
                Median(samples, &TSample::CpuMilliseconds),
                Median(samples, &TSample::RssKiB) / 1024, Median(samples, &TSample::HwmKiB) / 1024);
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 15;
    std::string program = STARTUP_PROGRAM;
    std::string floor = STARTUP_FLOOR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--program" && i + 1 < argc)
            program = argv[++i];
        else if (arg == "--floor" && i + 1 < argc)
            floor = argv[++i];
        else if (arg == "--verbose")
            verbose = true;
        else
            Fail("unknown argument '" + arg +
                 "'; usage: startup_bench [--runs N] [--program PATH] [--floor PATH] "
                 "[--verbose]");
    }
    if (runs < 1)
        Fail("--runs needs a positive count");

    char logName[] = "/tmp/startup_bench.XXXXXX";
    const int logFd = ::mkstemp(logName);
    if (logFd < 0)
        Fail("mkstemp: " + std::string(std::strerror(errno)));
    ::close(logFd);
    logPath = logName;
    const std::string& log = logPath;

    std::vector<TSample> programSamples;
    std::vector<TSample> floorSamples;
    {
        TVirtualDisplay display;
        TWatcher watcher(display.Name());
        std::printf("program  %s\nfloor    %s\ndisplay  Xvfb %s, %d runs each, alternating\n",
                    program.c_str(), floor.c_str(), display.Name().c_str(), runs);
        std::fflush(stdout);
        // Warm-up: libraries and fonts into the page cache.
        Run(program, display.Name(), watcher, log);
        Run(floor, display.Name(), watcher, log);
        // Program, floor, floor, program, ...: a drift of the machine's load
        // falls on both alike.
        for (int i = 0; i < runs; ++i) {
            if (i % 2 == 0) {
                programSamples.push_back(Run(program, display.Name(), watcher, log));
                floorSamples.push_back(Run(floor, display.Name(), watcher, log));
            } else {
                floorSamples.push_back(Run(floor, display.Name(), watcher, log));
                programSamples.push_back(Run(program, display.Name(), watcher, log));
            }
        }
    }
    ::unlink(log.c_str());
    logPath.clear();

    Report("program", programSamples);
    Report("floor", floorSamples);
    std::printf("ratio program/floor: CPU %.2f\n",
                Median(programSamples, &TSample::CpuMilliseconds) /
                    Median(floorSamples, &TSample::CpuMilliseconds));
    std::printf("ratio program/floor: time %.2f  VmRSS %.2f  VmHWM %.2f\n",
                Median(programSamples, &TSample::Milliseconds) /
                    Median(floorSamples, &TSample::Milliseconds),
                Median(programSamples, &TSample::RssKiB) / Median(floorSamples, &TSample::RssKiB),
                Median(programSamples, &TSample::HwmKiB) / Median(floorSamples, &TSample::HwmKiB));
    return 0;
}
