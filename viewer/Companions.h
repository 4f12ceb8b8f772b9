// Everything beside the main window's own form: the keys of the construction
// figure and of hidden edges, Save Picture As…, Copy Picture, the
// construction protocol (F2) and the help window (F1). The keys are actions
// on the form with window context, so they act whichever control has the
// focus, and they take no key that a slider or "end" uses.
#pragma once

#include "PictureFile.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QPointer>

#include <atomic>

class QAction;
class QWidget;
class TForm1;
class THelpWindow;
class TProtocolWindow;

class TCompanions : public QObject {
    Q_OBJECT

public:
    // Owned by the form; adds the actions to it.
    explicit TCompanions(TForm1* form);

    // The construction: C steps through the faces top, x100, y100, bottom,
    // x0, y0 and then switches it off; Shift+C goes the other way.
    void NextFace();
    void PreviousFace();
    // + and -: the next and the previous step of the construction shown.
    void NextStep();
    void PreviousStep();
    // Esc.
    void ConstructionOff();
    // H: hidden edges dashed or drawn like every other line.
    void ToggleHiddenEdges();

    // What the picture shows now: the slider angles and the extras.
    TFigureView CurrentPicture() const;
    // The same as the request Save passes on, with these print options.
    TFigureRequest CurrentRequest(const TPrintRequest& print = {}) const;
    // Writes the current picture, in the format its name's suffix names
    // (else format, its suffix appended: see PictureTarget); on failure
    // shows the reason in a message box (unless quiet) and returns false,
    // and where name and format disagreed says what was written. A PDF is
    // put on paper as pdf asks.
    bool SavePicture(const QString& path, TPictureFormat format, bool quiet = false,
                     const TPdfChoices& pdf = TPdfChoices());
    // Ctrl+S: asks for a file name, then saves.
    void SavePictureAs();
    // Whether a save is being written just now (the window goes on meanwhile),
    // and its cancellation (the button of its progress dialog).
    bool Saving() const { return saving_; }
    void CancelSave();
    // Ctrl+C: the picture as shown, construction included, to the clipboard.
    void CopyPicture();

    // F2: opens the construction protocol, or closes it when open.
    void ToggleProtocol();
    TProtocolWindow* Protocol() const;
    // F1.
    void ShowHelp();
    THelpWindow* Help() const;

    // Every key of the program's windows; the protocol window takes them too.
    const QList<QAction*>& Actions() const { return actions_; }

    TForm1* Form() const { return form_; }

private:
    QAction* AddAction(const QList<QKeySequence>& keys, void (TCompanions::*slot)());
    QWidget* DialogParent() const;
    // Writes data on a thread of its own while the window's events go on;
    // false with the reason (empty if cancelled).
    bool WriteInBackground(const QString& path, const QByteArray& data, QString& error);

    TForm1* form_;
    QList<QAction*> actions_;
    QPointer<TProtocolWindow> protocol_;
    QPointer<THelpWindow> help_;
    TPdfChoices pdfChoices_; // the last ones saved with, offered again
    bool saving_ = false;
    std::atomic<bool> cancelSave_{false};
};

// Sets the companions up for the form, once; the program calls it after it
// created the form, and tests that drive the keys and windows do too.
TCompanions* InstallCompanions(TForm1* form);

// Where the main window's frame at its own place would reach past the
// screen's available room (a 1366 x 768 school screen), moves it, once it
// is shown and has its frame, as little as brings it onto the screen; its
// size and form stay as they are.
QPoint PlaceOnScreen(const QRect& frame, const QRect& room);
void KeepOnScreen(QWidget* window);
