// The application object over QApplication.
#include "Application.h"

#include "QuotedValue.h"

#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include <cstdlib>

#include <poll.h>
#include <fontconfig/fontconfig.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

TApplication* Application = nullptr;

namespace {

// The last guard: an error that got past the handler guards still must not
// cross Qt's event loop.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        CallHandler([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }

    // True while the quit request is carried out: Qt then closes every
    // window, and the main form's close must not ask to quit once more.
    static inline bool quitting = false;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::Quit)
            return QApplication::event(event);
        quitting = true;
        const bool handled = QApplication::event(event);
        quitting = false;
        return handled;
    }
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// How long a display server has to answer the probe. A server that takes
// the connection and never answers (stopped, or something else listening
// there) would otherwise hang the start with no word.
constexpr int kProbeSeconds = 3;

// Whether digits are a plain decimal within int: xcb reads the display and
// screen numbers with strtoul into an int, so a sign, blanks or more than
// int holds would name another display or screen than the one written.
bool WholeNumberWithinInt(std::string_view digits) {
    if (digits.empty())
        return false;
    unsigned long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + unsigned(c - '0');
        if (value > 2147483647ull)
            return false;
    }
    return true;
}

} // namespace

std::string XDisplayNameProblem(std::string_view display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos)
        return " is not a display name (HOST:D or HOST:D.S)";
    const std::string_view numbers = display.substr(colon + 1);
    const std::size_t dot = numbers.find('.');
    const std::string_view number = numbers.substr(0, dot);
    if (!WholeNumberWithinInt(number))
        return " is not a display name: its display number " + QuotedValue(number) +
               " is not a whole number from 0 to 2147483647";
    if (dot == std::string_view::npos)
        return {};
    const std::string_view screen = numbers.substr(dot + 1);
    if (!screen.empty() && screen.find_first_not_of("0123456789") == std::string_view::npos &&
        !WholeNumberWithinInt(screen))
        return " has no screen " +
               (screen.size() <= 20 ? std::string(screen) : QuotedValue(screen));
    if (!WholeNumberWithinInt(screen))
        return " is not a display name: its screen number " + QuotedValue(screen) +
               " is not a whole number";
    return {};
}

namespace {

// What keeps the X display (":0", "host:1.0") from being used: "" if
// nothing, else the end of a sentence naming it (" does not answer", " has
// no screen 1"). The name is checked before xcb reads it: xcb takes ":0.-1"
// for screen -1, which it lets through and Qt's screen set-up then reads
// outside the server's list of screens.
std::string XServerProblemNow(const std::string& display) {
    const std::string nameProblem = XDisplayNameProblem(display);
    if (!nameProblem.empty())
        return nameProblem;
    // Asked for the screen, xcb checks that the server has it.
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN) {
        char* host = nullptr;
        int number = 0;
        xcb_parse_display(display.c_str(), &host, &number, &screen);
        std::free(host);
        return " has no screen " + std::to_string(screen);
    }
    return error != 0 ? " does not answer" : "";
}

// XServerProblemNow within kProbeSeconds. xcb has no timeout of its own:
// the probe runs on a thread of its own, left behind if it hangs (the
// program then ends at once).
std::string XServerProblem(const std::string& display) {
    struct TProbe {
        std::mutex Mutex;
        std::condition_variable Done;
        bool Finished = false;
        std::string Problem;
    };
    const auto probe = std::make_shared<TProbe>();
    std::thread([probe, display] {
        std::string problem = XServerProblemNow(display);
        const std::lock_guard<std::mutex> lock(probe->Mutex);
        probe->Problem = std::move(problem);
        probe->Finished = true;
        probe->Done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(probe->Mutex);
    if (!probe->Done.wait_for(lock, std::chrono::seconds(kProbeSeconds),
                              [&] { return probe->Finished; }))
        return " does not answer";
    return probe->Problem;
}

bool XServerAnswers(const std::string& display) { return XServerProblem(display).empty(); }

// Whether a Wayland compositor listens on the socket that WAYLAND_DISPLAY
// names: an absolute path, or a name in XDG_RUNTIME_DIR.
bool WaylandAnswers(const std::string& display) {
    std::string path = display;
    if (path.empty())
        return false;
    if (path[0] != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        path = runtime + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Connected is not yet answering: a wl_display.sync request (object 1,
    // opcode 0, 12 bytes, new callback object 2) must be answered by an
    // event within the probe's time.
    const std::uint32_t sync[3] = {1, (12u << 16) | 0u, 2};
    bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, sync, sizeof sync, MSG_NOSIGNAL) == ssize_t(sizeof sync);
    if (answers) {
        pollfd reply{fd, POLLIN, 0};
        char event[8];
        answers = ::poll(&reply, 1, kProbeSeconds * 1000) == 1 &&
                  ::recv(fd, event, sizeof event, MSG_DONTWAIT) > 0;
    }
    ::close(fd);
    return answers;
}

bool WaylandPluginInstalled() {
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             "/platforms/libqwayland-generic.so");
}

// Whether one entry of QT_QPA_PLATFORM ("xcb", "wayland:option", ...) can
// start: X and Wayland are checked, anything else is the user's to know.
bool PlatformUsable(const std::string& entry, const std::string& x, const std::string& wayland) {
    const std::string name = entry.substr(0, entry.find(':'));
    if (name == "xcb")
        return !x.empty() && XServerAnswers(x);
    if (name.rfind("wayland", 0) == 0)
        return WaylandAnswers(wayland.empty() ? "wayland-0" : wayland);
    return !name.empty();
}

} // namespace

std::string PrepareDisplay() {
    const std::string chosen = Environment("QT_QPA_PLATFORM");
    const std::string x = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    const std::string advice = "; run it on a desktop or under xvfb-run";

    if (!chosen.empty()) {
        // The user's choice stands; Qt itself tries a list ("wayland;xcb")
        // in order, so one usable entry is enough.
        for (std::size_t start = 0; start <= chosen.size();) {
            const std::size_t end = std::min(chosen.find(';', start), chosen.size());
            if (PlatformUsable(chosen.substr(start, end - start), x, wayland))
                return {};
            start = end + 1;
        }
        return "no display for QT_QPA_PLATFORM=" + QuotedValue(chosen) + " (DISPLAY " +
               (x.empty() ? "unset" : QuotedValue(x)) + ", WAYLAND_DISPLAY " +
               (wayland.empty() ? "unset" : QuotedValue(wayland)) + ")" + advice;
    }
    if (x.empty() && wayland.empty())
        return "no display (DISPLAY and WAYLAND_DISPLAY are unset)" + advice;
    // Natively on Wayland where a compositor answers and Qt's plugin is
    // there, else on X (also Xwayland's).
    if (!wayland.empty() && WaylandPluginInstalled() && WaylandAnswers(wayland)) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        return {};
    }
    const std::string xProblem = x.empty() ? std::string() : XServerProblem(x);
    if (!x.empty() && xProblem.empty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return {};
    }
    if (xProblem != " does not answer" && !xProblem.empty())
        return "no display: X display " + QuotedValue(x) + xProblem + advice;
    std::string which;
    if (!wayland.empty())
        which = "Wayland display " + QuotedValue(wayland);
    if (!x.empty())
        which += (which.empty() ? "X display " : " and X display ") + QuotedValue(x);
    return "no display: " + which +
           (x.empty() || wayland.empty() ? " does not answer" : " do not answer") + advice;
}

namespace {

// Fontconfig reads its configuration and every font cache when the first text
// is measured, about a tenth of the way to the first frame. Begun on a thread
// of its own, that runs while Qt connects to the display and loads its
// platform plugin, and is done when Qt asks for the fonts.
std::unique_ptr<QApplication> NewApplication(int& argc, char** argv) {
    struct TFontSetUp {
        std::thread thread{[] { FcInit(); }};
        ~TFontSetUp() { thread.join(); }
    } fonts;
    return std::make_unique<GuardedApplication>(argc, argv);
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : qt_(NewApplication(argc, argv)) {
    // Only the main form ends the program, and it does so through Terminate.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    created->AfterConstruction();
    if (!mainForm_) {
        mainForm_ = created;
        // Closing the main form ends the program as "end" does.
        QObject::connect(created, &TForm::Closing, created, [this] { Terminate(); });
    }
}

void TApplication::Run() {
    if (mainForm_)
        mainForm_->Show();
    QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    // Posted, not sent: the handler that asked returns first, and a request
    // made before Run ends the loop as soon as it starts.
    if (!GuardedApplication::quitting)
        QCoreApplication::postEvent(qt_.get(), new QEvent(QEvent::Quit));
}
