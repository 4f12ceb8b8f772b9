// The push button over QPushButton.
#include "Button.h"

// Forwards Qt's clicks to whatever OnClick holds at that moment, with CallHandler stopping
// exceptions before Qt.
TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    connect(this, &QAbstractButton::clicked, this, [this] {
        CallHandler([this] {
            if (OnClick)
                OnClick(this);
        });
    });
}
