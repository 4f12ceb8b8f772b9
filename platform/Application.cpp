// The application object over QApplication.
#include "Application.h"

#include "QuotedValue.h"

#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>

#include <algorithm>
#include <cstring>

#include <cstdlib>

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

// Whether an X server answers at display (":0", "host:1.0"): a malformed
// name fails here just as a server that is not there.
bool XServerAnswers(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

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
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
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
    if (!x.empty() && XServerAnswers(x)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return {};
    }
    std::string which;
    if (!wayland.empty())
        which = "Wayland display " + QuotedValue(wayland);
    if (!x.empty())
        which += (which.empty() ? "X display " : " and X display ") + QuotedValue(x);
    return "no display: " + which +
           (x.empty() || wayland.empty() ? " does not answer" : " do not answer") + advice;
}

TApplication::TApplication(int& argc, char** argv)
    : qt_(std::make_unique<GuardedApplication>(argc, argv)) {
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
