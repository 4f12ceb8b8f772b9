// The application object: creates the forms, runs the event loop until the
// quit request, and guards the loop against errors from handlers.
#pragma once

#include "Form.h"

#include <QApplication>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TApplication {
public:
    // Makes this the global Application; there is one at a time.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Creates a form owned by the application, fills reference, then fires
    // OnCreate. The first form created is the main form.
    template <class Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        Adopt(std::move(form));
    }

    // Shows the main form and runs the event loop until the quit request.
    void Run();
    // Posts the quit request: the loop ends when it reaches it.
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> qt_;
    // Declared after qt_: the forms go before the Qt application does.
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

extern TApplication* Application;

// Finds a display before QApplication is made, since Qt aborts with pages of
// advice where none answers: on Wayland where a compositor answers and
// Qt's plugin is installed, else on X; sets QT_QPA_PLATFORM accordingly. A
// platform the user chose in QT_QPA_PLATFORM stands, but is checked too.
// Returns an empty string, or one line saying why there is no display.
std::string PrepareDisplay();

// "" if an X display name (":0", "host:1.0") is well formed with its display
// and screen numbers plain decimals within int, else the end of a sentence
// after the name (" has no screen 99999999999").
std::string XDisplayNameProblem(std::string_view display);
