// Rytz's construction of a free pair of conjugate semi-diameters in a window
// of its own, apart from the cube: M, P and Q are handles that the mouse
// drags and the keyboard moves, and the construction follows at every move,
// up to the chosen step, with the quarter turn and the exercise chosen as in
// the construction protocol. The figure is the exporter's own (RecordFigure
// of the same options), replayed on the Qt canvas and fitted to the window.
#pragma once

#include "Figure.h"
#include "FigureRequest.h"
#include "PictureFile.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TFreePairView;

// One of the three points, a small focusable widget over the figure: Tab
// reaches it, the arrow keys move it (Shift: ten times as far), the mouse
// drags it; its accessible description says where it stands.
class TFreePairHandle : public QWidget {
    Q_OBJECT

public:
    enum TWhich { M, P, Q };
    TFreePairHandle(TWhich which, TFreePairView* view);
    TWhich Which() const { return which_; }
    // Its radius in window pixels; the widget is a square about the point.
    static constexpr int kRadius = 7;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TWhich which_;
    TFreePairView* view_;
    bool hover_ = false;
    bool dragging_ = false;
};

// The figure and the three handles over it. The figure is fitted to the
// widget (its whole construction, as the exporter fits it) and refitted on
// every change, except while a handle is dragged: then the scale and the
// place of the model origin hold, so the handle stays under the pointer.
class TFreePairView : public QWidget {
    Q_OBJECT

public:
    explicit TFreePairView(QWidget* parent);

    // The figure to draw: the recorded calls in the frame of width x height
    // pixels, whose model origin is at originInFrame.
    void SetFigure(std::vector<TCanvasCall> calls, QSize frame, QPointF originInFrame,
                   const TConjugatePair& pair);
    const std::vector<TCanvasCall>& Calls() const { return calls_; }

    // Model point (units, y up) and widget point.
    QPointF ToWidget(double x, double y) const;
    QPointF ToModel(QPointF widget) const;
    // The scale in widget pixels per frame pixel.
    double Scale() const { return scale_; }

    TFreePairHandle* Handle(TFreePairHandle::TWhich which) const { return handles_[which]; }

    // Holds the mapping from model to widget while a handle is dragged.
    void BeginDrag() { holding_ = true; }
    void EndDrag();

signals:
    // A handle asks to go to the model point (x, y).
    void MoveRequested(TFreePairHandle::TWhich which, double x, double y);
    // A handle asks to move by whole units.
    void StepRequested(TFreePairHandle::TWhich which, int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();
    void PlaceHandles();

    std::vector<TCanvasCall> calls_;
    QSize frame_;
    QPointF origin_; // the model origin in the frame
    TConjugatePair pair_;
    double scale_ = 1; // widget pixels per frame pixel
    QPointF originAt_; // the model origin in the widget
    bool holding_ = false;
    TFreePairHandle* handles_[3];
};

class TFreePairWindow : public QWidget {
    Q_OBJECT

public:
    // A window of parent's (no parent: a window of its own), starting with
    // a general pair.
    explicit TFreePairWindow(QWidget* parent = nullptr);

    const TConjugatePair& Pair() const { return std::get<TFreeFigure>(request_.Kind).Pair; }
    // Takes the pair if it makes a figure; else keeps the one it has, shows
    // why in the status line and returns false.
    bool SetPair(const TConjugatePair& pair);
    // The figure as a request of one view, as the exporter takes it
    // (--conjugate, --centre, --step, --turn, --exercise): what Save passes.
    const TFigureRequest& Request() const { return request_; }
    // The options of its one view.
    // As the exporter prepares them: the figure names its step.
    TFigureOptions Options() const {
        TFigureOptions o = TFigureSeries(request_).View(0).Options;
        o.Print.StepLine = true;
        return o;
    }
    // What the window draws: the exporter's calls for Options().
    const std::vector<TCanvasCall>& Calls() const { return View->Calls(); }

    // Writes the figure as the exporter writes it for the same pair and
    // options (the format by the name's suffix, else format's, appended);
    // false with the reason, or with none if cancelled. The bytes go out on
    // a thread of their own while the window goes on, with a progress
    // dialog whose Cancel (or CancelSave) ends a write that waits (a reader
    // that does not read).
    bool SavePicture(const QString& path, TPictureFormat format, QString& error);
    // Asks for a file name in Qt's dialog, asks before replacing the file
    // it writes, then saves and says under which name where that is not the
    // name given; a failure in a message box.
    void SavePictureAs();
    bool Saving() const { return saving_; }
    void CancelSave() { cancelSave_ = true; }

    // Where the main window's picture is: the "take the face" button turns
    // that face's image into the pair. Without it the button stays hidden.
    void SetFaceSource(std::function<bool(TConjugatePair&, QString&)> source);

    TFreePairView* View;
    QLabel* PositionLabel; // M, P and Q in model units
    QLabel* StatusLabel;   // why a move was refused, or the case shown
    QSpinBox* StepBox;
    QComboBox* TurnBox; // larger circle, left, right
    QCheckBox* ExerciseBox;
    QPushButton* FaceButton;
    QPushButton* SaveButton;

signals:
    void Changed();

private:
    void Move(TFreePairHandle::TWhich which, double x, double y);
    void Step(TFreePairHandle::TWhich which, int dx, int dy);
    void Redraw();
    void ShowPositions();
    QString HandleName(TFreePairHandle::TWhich which) const;

    TFigureRequest request_;
    bool saving_ = false;
    std::atomic<bool> cancelSave_{false};
    bool exercise_ = false; // asked for; drawn where the pair makes a task
    std::function<bool(TConjugatePair&, QString&)> faceSource_;
};
