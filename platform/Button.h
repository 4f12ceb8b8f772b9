// The push button: a caption, a click event, keyboard focus on request.
#pragma once

#include "Events.h"

#include <QPushButton>

class TButton : public QPushButton, public TObject {
    Q_OBJECT

public:
    explicit TButton(const QString& caption, QWidget* parent = nullptr);

    // The button's own setting: a hidden button stays hidden when its form
    // is shown.
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

    // Gives the button the keyboard focus; in a form not yet shown, the
    // focus goes to it when the form becomes active.
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    TNotifyEvent OnClick;
};
