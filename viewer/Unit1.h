// The main window: the picture, the azimuth and elevation sliders and the
// button "end", with the handlers that steer, redraw and quit.
#pragma once

#include "Button.h"
#include "Form.h"
#include "Image.h"
#include "TrackBar.h"

class TPictureExtras;

class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    TButton* Button1;     // hidden; its click is the redraw pass
    TImage* Image1;       // the picture
    TTrackBar* TrackBar1; // azimuth, 0 to 360
    TTrackBar* TrackBar2; // 90 minus the elevation, 0 to 90
    TButton* Button2;     // "end"

    // Beyond the window's own picture, off at start-up: the construction
    // overlay and hidden edges. Owned by the form.
    TPictureExtras* Extras;

    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);
    void FormShow(TObject* Sender);
    void TrackBar1Change(TObject* Sender);
    void TrackBar2Change(TObject* Sender);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Button2Click(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
};

extern TForm1* Form1;
