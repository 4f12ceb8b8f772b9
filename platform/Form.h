// The form: a top-level window with OnCreate and OnShow. It says when it is
// being closed; the application ends when its main form is.
#pragma once

#include "Events.h"

#include <QWidget>

class QCloseEvent;
class QShowEvent;

class TForm : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    // Fires OnCreate once the most derived constructor has finished, so that
    // the handler sees every control. TApplication::CreateForm calls it; code
    // that constructs a form itself calls it right after.
    void AfterConstruction();

    void Show() { show(); }

    TNotifyEvent OnCreate;
    // Fires each time the program shows the hidden form, before the window
    // appears; restoring a minimised window does not count.
    TNotifyEvent OnShow;

signals:
    // The window is being closed, before it hides.
    void Closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool created_ = false;
};
