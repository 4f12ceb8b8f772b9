// The application object over QApplication.
#include "Application.h"

#include <QEvent>

#include <cstdlib>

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

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool DisplayConfigured() {
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") ||
           EnvironmentSet("QT_QPA_PLATFORM");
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
    if (!mainForm_)
        mainForm_ = created;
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
