// The main window's layout, its wiring and its handlers. The viewing angles
// live only in the two sliders; every change of either redraws the picture.
#include "Unit1.h"

#include "Application.h"
#include "PictureExtras.h"
#include "Scene.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    // Layout in logical pixels; Qt scales it to the screen's density. The
    // client area leaves the same 8-pixel margin right and below the
    // controls as left and above them.
    setWindowTitle(QStringLiteral("Parallelprojektion des Kreises     ") +
                   QString::fromUtf8(kSignature));
    move(298, 192);
    resize(753, 641);
    setFont(TQtCanvas::DefaultFont());

    // Created in tab order: the sliders, then "end"; the picture takes no
    // focus and the hidden Button1 is skipped.
    Image1 = new TImage(this);
    Image1->setGeometry(8, 8, kPictureWidth, kPictureHeight);

    Button1 = new TButton(QStringLiteral("Button1"), this);
    Button1->setGeometry(688, 576, 57, 25);
    Button1->SetVisible(false);

    TrackBar1 = new TTrackBar(trHorizontal, this);
    TrackBar1->setGeometry(8, 584, 673, 41);
    TrackBar1->SetRange(0, 360);
    TrackBar1->SetPosition(60);

    TrackBar2 = new TTrackBar(trVertical, this);
    TrackBar2->setGeometry(696, 8, 49, 561);
    TrackBar2->SetRange(0, 90);
    TrackBar2->SetPosition(70);

    Button2 = new TButton(QStringLiteral("end"), this);
    Button2->setGeometry(688, 608, 57, 25);

    // A change of the extras redraws like a slider step.
    Extras = new TPictureExtras(this);
    connect(Extras, &TPictureExtras::Changed, this, [this] { Button1Click(this); });

    // Handlers are attached after the start positions, so setting those
    // fires nothing.
    OnCreate = BindEvent(this, &TForm1::FormCreate);
    OnShow = BindEvent(this, &TForm1::FormShow);
    Image1->OnMouseDown = BindEvent(this, &TForm1::Image1MouseDown);
    Image1->OnMouseMove = BindEvent(this, &TForm1::Image1MouseMove);
    Button1->OnClick = BindEvent(this, &TForm1::Button1Click);
    TrackBar1->OnChange = BindEvent(this, &TForm1::TrackBar1Change);
    TrackBar2->OnChange = BindEvent(this, &TForm1::TrackBar2Change);
    Button2->OnClick = BindEvent(this, &TForm1::Button2Click);
}

void TForm1::FormCreate(TObject*) {
    // An 8-bit bitmap as large as the picture control is now.
    Image1->Bitmap().SetWidth(Image1->Width());
    Image1->Bitmap().SetHeight(Image1->Height());
}

void TForm1::Button1Click(TObject*) {
    // Orthogonal at the slider angles, unless the construction protocol
    // chose an axis cross, whose receding axis the sliders then steer.
    const TProjection projection =
        Extras->ProjectionAt(TrackBar1->Position(), TrackBar2->Position());
    DrawScene(Image1->Canvas(), Image1->Width(), Image1->Height(), projection,
              Extras->SceneOptions());
    Extras->PictureDrawn(*Image1, projection);
    Button2->SetFocus();
}

void TForm1::FormShow(TObject* Sender) {
    for (int i = 1; i <= 12; ++i)
        TrackBar1->SetTick(30 * i);
    for (int i = 1; i <= 9; ++i)
        TrackBar2->SetTick(10 * i);
    Button1Click(Sender);
}

void TForm1::TrackBar1Change(TObject* Sender) { Button1Click(Sender); }

void TForm1::TrackBar2Change(TObject* Sender) { Button1Click(Sender); }

void TForm1::Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    // Only a drag with the left button alone steers: no other button, no key.
    if (Shift != TShiftState{ssLeft})
        return;
    Image1MouseDown(Sender, mbLeft, Shift, X, Y);
}

void TForm1::Button2Click(TObject*) { Application->Terminate(); }

void TForm1::Image1MouseDown(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
    // Left edge azimuth 0, right edge 360; top edge elevation 90 (slider 0),
    // bottom edge 0 (slider 90). The sliders clamp pointers outside.
    const TImage& picture = dynamic_cast<const TImage&>(*Sender);
    TrackBar1->SetPosition(SliderPositionFromPointer(X, picture.Width(), 360));
    TrackBar2->SetPosition(SliderPositionFromPointer(Y, picture.Height(), 90));
}
