// Waiting for a modal dialog in a Qt Test: the window tests' way of acting
// as the user does once the dialog is up.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Acts on the next modal dialog of type T once it is up and has the
// keyboard: the active modal widget, shown, the active window and holding
// the focus, the state in which a user starts typing. The dialog's own
// event loop runs the check. A dialog that never gets there is a failure,
// and whatever modal is up then is closed so that its exec() returns.
template <typename T> class TWhenModal {
public:
    explicit TWhenModal(std::function<void(T*)> action) : action_(std::move(action)) {
        clock_.start();
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(10);
    }

    bool Acted() const { return acted_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* focus = QApplication::focusWidget();
        auto* dialog = qobject_cast<T*>(modal);
        if (dialog && dialog->isVisible() && QApplication::activeWindow() == dialog && focus &&
            dialog->isAncestorOf(focus)) {
            poll_.stop();
            acted_ = true;
            action_(dialog);
        } else if (clock_.hasExpired(60000)) {
            poll_.stop();
            ADD_FAILURE() << T::staticMetaObject.className() << " never had the keyboard";
            if (modal)
                modal->close();
        }
    }

    std::function<void(T*)> action_;
    QTimer poll_;
    QElapsedTimer clock_;
    bool acted_ = false;
};
