// The event vocabulary of the window layer: the sender base, mouse buttons,
// the shift state, handler types, and the guard that keeps a handler's error
// out of Qt's event loop.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>

// Every control that raises an event is a TObject; handlers receive it as
// their Sender.
class TObject {
public:
    virtual ~TObject() = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held during a mouse event, and whether a press is the
// second one of a double click.
enum TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

class TShiftState {
public:
    TShiftState() = default;
    TShiftState(std::initializer_list<TShiftFlag> flags) {
        for (TShiftFlag f : flags)
            Include(f);
    }

    void Include(TShiftFlag f) { bits_ |= bit(f); }
    bool Contains(TShiftFlag f) const { return (bits_ & bit(f)) != 0; }
    bool operator==(const TShiftState& o) const { return bits_ == o.bits_; }
    bool operator!=(const TShiftState& o) const { return bits_ != o.bits_; }

    // "{ssShift, ssLeft}": for messages and test output.
    std::string ToString() const;

private:
    static std::uint8_t bit(TShiftFlag f) { return static_cast<std::uint8_t>(1u << f); }
    std::uint8_t bits_ = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// A handler bound to a method of its form: Button2->OnClick =
// BindEvent(this, &TForm1::Button2Click).
template <class Form, class... Args>
std::function<void(Args...)> BindEvent(Form* form, void (Form::*method)(Args...)) {
    return [form, method](Args... args) { (form->*method)(args...); };
}

// Where an error escaping a handler is reported. The default shows the
// message in a critical message box and returns when it is dismissed.
using TErrorReporter = std::function<void(const std::string& message)>;
// Installs a reporter (an empty one restores the message box) and returns the
// previous one.
TErrorReporter SetErrorReporter(TErrorReporter reporter);
void ReportHandlerError(const std::string& message);

// Runs one handler call as the event loop's entry into program code: an error
// thrown inside is reported and goes no further, so the loop carries on.
template <class Call> void CallHandler(Call&& call) noexcept {
    try {
        call();
    } catch (const std::exception& e) {
        ReportHandlerError(e.what());
    } catch (...) {
        ReportHandlerError("Unknown error in an event handler");
    }
}
