// The construction protocol: a second window beside the main one that shows
// the current angles and steers everything beyond the main window's own
// picture: the face whose construction is shown, the solid stood on its
// circle, the steps (the base's eight, then the solid's), the quarter turn
// and the exercise, the standard views, hidden edges, saving
// and copying. Every change goes
// through the form's extras or sliders, so the main window redraws and keeps
// its focus on "end".
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

enum class TSolidKind;

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class TForm1;
class TFreePairWindow;
class TProjectionBox;

class TProtocolWindow : public QWidget {
    Q_OBJECT

public:
    // A window of the form's, which takes the form's keys too. Save and Copy
    // only emit their signals: the owner does the saving and copying.
    TProtocolWindow(TForm1* form, const QList<QAction*>& keys);

    // Shows the window, beside the main window the first time, and
    // activates it.
    void Open();

    // Where a window of this outer size goes beside the main window's frame
    // on a screen's available room: its frame's top-left corner.
    static QPoint PlaceBeside(const QRect& mainFrame, const QSize& outer, const QRect& room);

    // The window's size for its column of controls (content) on a screen's
    // available room, with the frame the window manager adds: the column
    // whole, or as high as the room and scrolling.
    static QSize FitSize(const QSize& content, const QMargins& frame, const QRect& room,
                         int scrollBarWidth);

    // The one-sentence explanation of a step, 1 to 8, as the list shows it;
    // with a solid, its steps after the base's too.
    static QString StepText(int step);
    static QString StepText(int step, std::optional<TSolidKind> solid);

    // Opens the window of the free conjugate diameters, made the first time.
    void OpenFreePair();
    TFreePairWindow* FreePair() const;

    QLabel* AzimuthLabel;
    QLabel* ElevationLabel;
    QLabel* ViewLabel;  // the standard view the sliders were set to, or empty
    QComboBox* FaceBox; // none, then the faces in their order
    QComboBox* SolidBox; // none, cylinder, cone: stood on the face's circle
    QListWidget* StepList;
    QComboBox* TurnBox;     // larger circle, left, right
    QCheckBox* ExerciseBox; // the task instead of the solution
    QPushButton* FirstButton;
    QPushButton* PreviousButton;
    QPushButton* NextButton;
    QPushButton* LastButton;
    std::vector<QPushButton*> ViewButtons; // in the order of NamedViews()
    QCheckBox* DashedBox;
    QPushButton* SaveButton;
    QPushButton* CopyButton;
    // Opens the free conjugate diameters' window (F3 here too).
    QPushButton* FreePairButton;
    TProjectionBox* ProjectionBox; // orthogonal, oblique or a free axis cross
    QScrollArea* Scroll;           // holds all of the above

signals:
    void SaveRequested();
    void CopyRequested();

private:
    // The parts of the window, made in the order of its tab chain.
    QGroupBox* BuildViewBox();
    QGroupBox* BuildConstructionBox();
    void Connect();
    void ShowAngles(double azimuth, double elevation);
    void ShowExtras();
    void ChooseFace(int index);
    void ChooseSolid(int index);
    // The step list's rows: the base's steps and the solid's.
    void ListSteps(std::optional<TSolidKind> solid);
    void ChooseStep(int step);
    void ChooseView(int index);
    void PlaceBesideMainWindow();

    TForm1* form_;
    QPointer<TFreePairWindow> freePair_;
    bool placed_ = false;
    std::optional<TSolidKind> listed_; // the solid whose steps the list holds
    // The standard view the sliders were set to (-1: none) and the whole
    // degrees they took; it is named as long as the view stays there.
    int view_ = -1;
    double viewAzimuth_ = 0;
    double viewElevation_ = 0;
    bool settingView_ = false;
};
