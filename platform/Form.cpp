// The form's creation, show and close events.
#include "Form.h"

#include <QCloseEvent>
#include <QShowEvent>

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::AfterConstruction() {
    if (created_)
        return;
    created_ = true;
    CallHandler([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::showEvent(QShowEvent* event) {
    // Qt sends the program's show() before mapping the window; the window
    // system's show events (restore, uncover) are spontaneous.
    if (!event->spontaneous()) {
        CallHandler([this] {
            if (OnShow)
                OnShow(this);
        });
    }
    QWidget::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    emit Closing();
    QWidget::closeEvent(event);
}
