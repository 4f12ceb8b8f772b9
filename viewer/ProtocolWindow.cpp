// The construction protocol's controls and how they follow the main window.
#include "ProtocolWindow.h"

#include "ConstructionSteps.h"
#include "FreePairWindow.h"
#include "NamedViews.h"
#include "PictureExtras.h"
#include "ProjectionBox.h"
#include "Solids.h"
#include "Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace {

// A number as the window shows it: with the language's decimal sign, no
// thousands separator and a real minus sign (the ratio 0,5 in German).
QString ShownNumber(double v) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v + 0.0, 'g', 6)
        .replace(QLatin1Char('-'), QChar(0x2212));
}

// The button and the name of each standard view, by its name in NamedViews.
struct TViewTexts {
    // Button carries the ampersand that marks the mnemonic key; Name has none, because it goes
    // into ViewLabel as plain text.
    QString Button;
    QString Name;
};

// Compares the characters with strcmp, since two equal names need not share one address.
TViewTexts ViewTexts(const char* name) {
    if (std::strcmp(name, "isometric") == 0)
        return {TProtocolWindow::tr("&Isometric"), TProtocolWindow::tr("isometric")};
    if (std::strcmp(name, "dimetric") == 0)
        return {TProtocolWindow::tr("&Dimetric"), TProtocolWindow::tr("dimetric")};
    if (std::strcmp(name, "front") == 0)
        return {TProtocolWindow::tr("&Front"), TProtocolWindow::tr("front view")};
    if (std::strcmp(name, "side") == 0)
        return {TProtocolWindow::tr("&Side"), TProtocolWindow::tr("side view")};
    if (std::strcmp(name, "top") == 0)
        return {TProtocolWindow::tr("&Top"), TProtocolWindow::tr("top view")};
    // A view without texts here still gets a button and a label, under its own untranslated name.
    return {QString::fromLatin1(name), QString::fromLatin1(name)};
}

// The switch has no default, and a value outside the six faces falls through to the empty string
// at the end.
QString FaceText(TFace face) {
    switch (face) {
    case TFace::Top:
        return TProtocolWindow::tr("top (Z = 100)");
    case TFace::X100:
        return TProtocolWindow::tr("x100 (X = 100)");
    case TFace::Y100:
        return TProtocolWindow::tr("y100 (Y = 100)");
    case TFace::Bottom:
        return TProtocolWindow::tr("bottom (Z = 0)");
    case TFace::X0:
        return TProtocolWindow::tr("x0 (X = 0)");
    case TFace::Y0:
        return TProtocolWindow::tr("y0 (Y = 0)");
    }
    return QString();
}

// Pixels left free between the main window's frame and this one, on whichever side PlaceBeside
// puts it.
constexpr int kGap = 8;

} // namespace

QString TProtocolWindow::StepText(int step) {
    // The step table's sentence, in the construction's context.
    return QCoreApplication::translate(kConstructionContext, StepSentence(step, false));
}

QString TProtocolWindow::StepText(int step, std::optional<TSolidKind> solid) {
    if (const TSolidStep* own = solid ? SolidStep(*solid, step) : nullptr)
        return QCoreApplication::translate(kConstructionContext, own->Sentence);
    return StepText(step);
}

TProtocolWindow::TProtocolWindow(TForm1* form, const QList<QAction*>& keys)
    : QWidget(form, Qt::Window), form_(form) {
    setWindowTitle(tr("Construction protocol"));
    // The main window's keys work here too.
    addActions(keys);

    // Everything in one column that scrolls where the screen is lower than
    // the column (a school's 1366 x 768 or 1280 x 720 projector screen).
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Scroll = new QScrollArea(this);
    Scroll->setWidgetResizable(true);
    Scroll->setFrameShape(QFrame::NoFrame);
    Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Scroll->setFocusPolicy(Qt::NoFocus); // no tab stop of its own
    auto* contents = new QWidget(Scroll);
    auto* layout = new QVBoxLayout(contents);

    layout->addWidget(BuildViewBox());

    ProjectionBox = new TProjectionBox(form_, this);
    layout->addWidget(ProjectionBox);

    layout->addWidget(BuildConstructionBox(), 1);

    DashedBox = new QCheckBox(tr("Hidden &edges dashed"), this);
    layout->addWidget(DashedBox);

    auto* fileRow = new QHBoxLayout;
    SaveButton = new QPushButton(tr("Save Picture &As…"), this);
    CopyButton = new QPushButton(tr("C&opy Picture"), this);
    fileRow->addWidget(SaveButton);
    fileRow->addWidget(CopyButton);
    layout->addLayout(fileRow);

    // Rytz's construction in the plane, of any pair, in a window of its own.
    FreePairButton = new QPushButton(tr("Free conj&ugate diameters…"), this);
    FreePairButton->setToolTip(tr("Opens a window in which M, P and Q of any pair of "
                                  "conjugate semi-diameters are dragged or moved by the "
                                  "keys (F3)."));
    layout->addWidget(FreePairButton);
    Scroll->setWidget(contents);
    outer->addWidget(Scroll);

    Connect();

    const TViewAngles angles =
        AnglesFromSliders(form_->TrackBar1->Position(), form_->TrackBar2->Position());
    ShowAngles(angles.Azimuth, angles.Elevation);
    ShowExtras();
}

// The view: the angles, the standard view's name and its buttons.
QGroupBox* TProtocolWindow::BuildViewBox() {
    auto* viewBox = new QGroupBox(tr("View"), this);
    auto* viewLayout = new QGridLayout(viewBox);
    AzimuthLabel = new QLabel(viewBox);
    ElevationLabel = new QLabel(viewBox);
    ViewLabel = new QLabel(viewBox);
    viewLayout->addWidget(AzimuthLabel, 0, 0);
    viewLayout->addWidget(ElevationLabel, 0, 1);
    viewLayout->addWidget(ViewLabel, 0, 2);
    const std::vector<TNamedView>& views = NamedViews();
    for (std::size_t i = 0; i < views.size(); ++i) {
        auto* button = new QPushButton(ViewTexts(views[i].Name).Button, viewBox);
        button->setToolTip(tr("Sets the sliders to the nearest whole degrees of this view."));
        viewLayout->addWidget(button, 1 + int(i) / 3, int(i) % 3);
        connect(button, &QPushButton::clicked, this, [this, i] { ChooseView(int(i)); });
        ViewButtons.push_back(button);
    }
    return viewBox;
}

// The construction: the face, the steps with their sentences, the quarter
// turn, the exercise and the step buttons.
QGroupBox* TProtocolWindow::BuildConstructionBox() {
    auto* constructionBox = new QGroupBox(tr("Rytz's construction"), this);
    auto* constructionLayout = new QVBoxLayout(constructionBox);
    auto* faceRow = new QHBoxLayout;
    auto* faceLabel = new QLabel(tr("Fa&ce:"), constructionBox);
    FaceBox = new QComboBox(constructionBox);
    FaceBox->addItem(tr("none"));
    for (int face = 0; face < kFaceCount; ++face)
        FaceBox->addItem(FaceText(static_cast<TFace>(face)));
    faceLabel->setBuddy(FaceBox);
    faceRow->addWidget(faceLabel);
    faceRow->addWidget(FaceBox, 1);
    constructionLayout->addLayout(faceRow);

    // The cylinder to the opposite face's circle or the cone with its apex
    // at the opposite face's centre, constructed after the base's ellipse.
    auto* solidRow = new QHBoxLayout;
    auto* solidLabel = new QLabel(tr("Solid on t&he circle:"), constructionBox);
    SolidBox = new QComboBox(constructionBox);
    SolidBox->addItem(QCoreApplication::translate("Solid", "none"));
    SolidBox->addItem(QCoreApplication::translate("Solid", "cylinder"));
    SolidBox->addItem(QCoreApplication::translate("Solid", "cone"));
    SolidBox->setToolTip(tr("The cylinder from the face's circle to the opposite face's, or "
                            "the cone with its apex at the opposite face's centre: its "
                            "outline constructed in the steps after the ellipse's."));
    solidLabel->setBuddy(SolidBox);
    solidRow->addWidget(solidLabel);
    solidRow->addWidget(SolidBox, 1);
    constructionLayout->addLayout(solidRow);

    auto* stepsLabel = new QLabel(tr("Ste&ps:"), constructionBox);
    StepList = new QListWidget(constructionBox);
    StepList->setWordWrap(true);
    StepList->setAlternatingRowColors(true);
    for (int step = 1; step <= kConstructionSteps; ++step)
        StepList->addItem(QStringLiteral("%1. %2").arg(step).arg(StepText(step)));
    // Tall enough for all eight steps in either language, without scrolling
    // (a solid's further steps scroll).
    StepList->setMinimumSize(380, 360);
    stepsLabel->setBuddy(StepList);
    constructionLayout->addWidget(stepsLabel);
    constructionLayout->addWidget(StepList, 1);

    auto* choiceRow = new QHBoxLayout;
    auto* turnLabel = new QLabel(tr("&Quarter turn:"), constructionBox);
    TurnBox = new QComboBox(constructionBox);
    TurnBox->addItem(tr("larger circle"));
    TurnBox->addItem(tr("left"));
    TurnBox->addItem(tr("right"));
    TurnBox->setToolTip(tr("Which way MP is turned about M: the way that gives the larger "
                           "Rytz circle, or left or right. The axes are the same."));
    turnLabel->setBuddy(TurnBox);
    ExerciseBox = new QCheckBox(tr("E&xercise"), constructionBox);
    ExerciseBox->setToolTip(tr("Shows the task instead of the solution: the picture without "
                               "the face's ellipse, with M, P and Q."));
    choiceRow->addWidget(turnLabel);
    choiceRow->addWidget(TurnBox, 1);
    choiceRow->addWidget(ExerciseBox);
    constructionLayout->addLayout(choiceRow);

    auto* stepRow = new QHBoxLayout;
    FirstButton = new QPushButton(tr("Fi&rst"), constructionBox);
    PreviousButton = new QPushButton(tr("Pre&vious"), constructionBox);
    NextButton = new QPushButton(tr("&Next"), constructionBox);
    LastButton = new QPushButton(tr("&Last"), constructionBox);
    for (QPushButton* button : {FirstButton, PreviousButton, NextButton, LastButton})
        stepRow->addWidget(button);
    constructionLayout->addLayout(stepRow);
    return constructionBox;
}

// The controls to the picture's extras and the window's requests, and the
// extras' changes to the controls.
void TProtocolWindow::Connect() {
    TPictureExtras* extras = form_->Extras;
    connect(FaceBox, qOverload<int>(&QComboBox::activated), this, &TProtocolWindow::ChooseFace);
    connect(SolidBox, qOverload<int>(&QComboBox::activated), this, &TProtocolWindow::ChooseSolid);
    connect(StepList, &QListWidget::currentRowChanged, this,
            [this](int row) { ChooseStep(row + 1); });
    connect(FirstButton, &QPushButton::clicked, this, [this] { ChooseStep(1); });
    connect(PreviousButton, &QPushButton::clicked, this,
            [this, extras] { ChooseStep(extras->Step() - 1); });
    connect(NextButton, &QPushButton::clicked, this,
            [this, extras] { ChooseStep(extras->Step() + 1); });
    connect(LastButton, &QPushButton::clicked, this,
            [this, extras] { ChooseStep(extras->LastStep()); });
    connect(TurnBox, qOverload<int>(&QComboBox::activated), this, [extras](int index) {
        extras->SetTurn(index == 1   ? TTurnChoice::Left
                        : index == 2 ? TTurnChoice::Right
                                     : TTurnChoice::Larger);
    });
    connect(ExerciseBox, &QCheckBox::toggled, this, [extras](bool exercise) {
        extras->SetExercise(exercise);
        if (exercise)
            extras->ShowConstruction(extras->Face());
    });
    connect(DashedBox, &QCheckBox::toggled, this, [extras](bool dashed) {
        extras->SetHidden(dashed ? THiddenEdges::Dashed : THiddenEdges::Shown);
    });
    connect(SaveButton, &QPushButton::clicked, this, &TProtocolWindow::SaveRequested);
    connect(CopyButton, &QPushButton::clicked, this, &TProtocolWindow::CopyRequested);
    connect(FreePairButton, &QPushButton::clicked, this, &TProtocolWindow::OpenFreePair);
    // A key of this window's own: the main window keeps its keys as they are.
    auto* freePairKey = new QAction(this);
    freePairKey->setShortcut(QKeySequence(Qt::Key_F3));
    freePairKey->setShortcutContext(Qt::WindowShortcut);
    connect(freePairKey, &QAction::triggered, this, &TProtocolWindow::OpenFreePair);
    addAction(freePairKey);

    connect(extras, &TPictureExtras::Changed, this, &TProtocolWindow::ShowExtras);
    connect(extras, &TPictureExtras::Redrawn, this, &TProtocolWindow::ShowAngles);
}

void TProtocolWindow::Open() {
    // Placed at the first opening only; later the window comes back where the user left it.
    if (!placed_) {
        placed_ = true;
        PlaceBesideMainWindow();
    }
    show();
    raise();
    activateWindow();
}

QPoint TProtocolWindow::PlaceBeside(const QRect& main, const QSize& outer, const QRect& room) {
    // Right of the main window's frame if there is room, else left; on a
    // screen too narrow for both, at its right edge: over the picture's
    // right part, which stays blank in most views (the cube stands left of
    // the middle), rather than over the cube.
    int left = main.right() + 1 + kGap;
    // QRect::right() is the last column inside, hence the + 1 on both sides. Example: a main frame
    // from 298 to 1066 gives left = 1075; a window 420 wide then ends at 1495, which fits a room
    // 1920 wide but not one of 1366. There the left side would give 298 - 8 - 420 = -130, so it
    // goes to 1366 - 420 = 946.
    if (left + outer.width() > room.right() + 1) {
        left = main.left() - kGap - outer.width();
        if (left < room.left())
            left = std::max(room.left(), room.right() + 1 - outer.width());
    }
    // Level with the main window's top, moved up if the bottom would leave the room. The inner max
    // keeps the upper bound from falling below the lower, which std::clamp requires: a window
    // higher than the room starts at the room's top and runs over at the bottom.
    const int top = std::clamp(main.top(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - outer.height()));
    return QPoint(left, top);
}

QSize TProtocolWindow::FitSize(const QSize& content, const QMargins& frame, const QRect& room,
                                int scrollBarWidth) {
    // The whole column where it fits; else as high as the room, the column
    // scrolling, a scroll bar wider.
    const int height = room.height() - frame.top() - frame.bottom();
    // The frame counts against the room, as the result is the size inside it. With a room 728 high
    // and a frame of 31 above and 8 below, 689 remain: a column 400 x 650 is returned as it is,
    // one of 400 x 900 with a bar of 17 becomes 417 x 689.
    if (content.height() <= height)
        return content;
    // At least 1 high, even if the frame alone fills the room.
    return QSize(content.width() + scrollBarWidth, std::max(height, 1));
}

void TProtocolWindow::PlaceBesideMainWindow() {
    // Not yet shown, the window has no frame of its own: it will get one
    // like the main window's.
    const QRect main = form_->frameGeometry();
    const QRect inner = form_->geometry();
    // The frame's thickness on each side: frameGeometry() includes the frame, geometry() does not.
    const QMargins frame(inner.left() - main.left(), inner.top() - main.top(),
                         main.right() - inner.right(), main.bottom() - inner.bottom());
    QScreen* screen = form_->screen();
    // Without a screen the main window's own frame stands in for the room.
    const QRect room = screen ? screen->availableGeometry() : main;
    Scroll->widget()->adjustSize();
    resize(FitSize(Scroll->widget()->sizeHint(), frame, room,
                   Scroll->verticalScrollBar()->sizeHint().width()));
    // resize() set the size without the frame, but move() places the frame's corner, so the
    // margins are added back before PlaceBeside compares with the room.
    move(PlaceBeside(main, size().grownBy(frame), room));
}

void TProtocolWindow::ShowAngles(double azimuth, double elevation) {
    if (const auto& cross = form_->Extras->Cross()) {
        // The sliders steer the receding x axis of the cross.
        AzimuthLabel->setText(tr("x axis: %1°").arg(ShownNumber(cross->X.Angle)));
        ElevationLabel->setText(tr("Ratio: %1").arg(ShownNumber(cross->X.Ratio)));
        ViewLabel->clear();
        view_ = -1;
        return;
    }
    AzimuthLabel->setText(tr("Azimuth: %1°").arg(ShownNumber(azimuth)));
    ElevationLabel->setText(tr("Elevation: %1°").arg(ShownNumber(elevation)));
    // The view's name stays until a slider leaves its degrees.
    if (view_ >= 0 && !settingView_ && (azimuth != viewAzimuth_ || elevation != viewElevation_))
        view_ = -1;
    if (view_ < 0) {
        ViewLabel->clear();
        return;
    }
    const TNamedView& view = NamedViews()[std::size_t(view_)];
    const bool exact =
        view.Angles.Azimuth == viewAzimuth_ && view.Angles.Elevation == viewElevation_;
    const QString name = ViewTexts(view.Name).Name;
    ViewLabel->setText(exact ? name : QStringLiteral("≈ ") + name);
}

void TProtocolWindow::ShowExtras() {
    const TPictureExtras& extras = *form_->Extras;
    const QSignalBlocker blockFace(FaceBox);
    const QSignalBlocker blockSolid(SolidBox);
    const QSignalBlocker blockSteps(StepList);
    const QSignalBlocker blockDashed(DashedBox);
    const QSignalBlocker blockTurn(TurnBox);
    const QSignalBlocker blockExercise(ExerciseBox);
    TurnBox->setCurrentIndex(extras.Turn() == TTurnChoice::Left    ? 1
                             : extras.Turn() == TTurnChoice::Right ? 2
                                                                   : 0);
    ExerciseBox->setChecked(extras.Exercise());
    FaceBox->setCurrentIndex(extras.ConstructionShown() ? 1 + static_cast<int>(extras.Face()) : 0);
    SolidBox->setCurrentIndex(extras.Solid() ? 1 + static_cast<int>(*extras.Solid()) : 0);
    ListSteps(extras.Solid());
    StepList->setCurrentRow(extras.Step() - 1);
    DashedBox->setChecked(extras.Hidden() == THiddenEdges::Dashed);
    // The exercise has no steps: it shows the task.
    const bool steps = !extras.Exercise();
    StepList->setEnabled(steps);
    PreviousButton->setEnabled(steps && extras.Step() > 1);
    FirstButton->setEnabled(steps && extras.Step() > 1);
    NextButton->setEnabled(steps && extras.Step() < extras.LastStep());
    LastButton->setEnabled(steps && extras.Step() < extras.LastStep());
    // A task the solid cannot go with is not offered beside it.
    ExerciseBox->setEnabled(extras.ExerciseOffered());
}

void TProtocolWindow::ListSteps(std::optional<TSolidKind> solid) {
    if (solid == listed_)
        return;
    listed_ = solid;
    while (StepList->count() > kConstructionSteps)
        delete StepList->takeItem(StepList->count() - 1);
    const int last = solid ? SolidLastStep(*solid) : kConstructionSteps;
    for (int step = kConstructionSteps + 1; step <= last; ++step)
        StepList->addItem(QStringLiteral("%1. %2").arg(step).arg(StepText(step, solid)));
}

void TProtocolWindow::ChooseFace(int index) {
    TPictureExtras& extras = *form_->Extras;
    // Index 0 is "none", and -1 is Qt's index for no item; neither may reach the cast.
    if (index <= 0)
        extras.HideConstruction();
    else
        extras.ShowConstruction(static_cast<TFace>(index - 1));
}

void TProtocolWindow::ChooseSolid(int index) {
    // Choosing a solid shows it, on the face chosen last (top at first).
    TPictureExtras& extras = *form_->Extras;
    extras.SetSolid(index <= 0 ? std::nullopt
                               : std::optional<TSolidKind>(static_cast<TSolidKind>(index - 1)));
    if (index > 0)
        extras.ShowConstruction(extras.Face());
}

void TProtocolWindow::ChooseStep(int step) {
    // Choosing a step shows it, of the face chosen last (top at first).
    TPictureExtras& extras = *form_->Extras;
    // The step is set before the construction is shown, so that the figure does not first appear
    // at the old step.
    extras.SetStep(step);
    extras.ShowConstruction(extras.Face());
    // Called directly as well, so that the list and the buttons agree with the extras even if
    // neither call above reports a change.
    ShowExtras();
}

void TProtocolWindow::ChooseView(int index) {
    // A standard view is an orthogonal one.
    ProjectionBox->Choose(TProjectionBox::Orthogonal);
    const TNamedView& view = NamedViews()[std::size_t(index)];
    // The view and its degrees are stored before the sliders move, because their redraws already
    // call ShowAngles, which reads them.
    view_ = index;
    viewAzimuth_ = std::round(view.Angles.Azimuth);
    viewElevation_ = std::round(view.Angles.Elevation);
    {
        // The first slider's redraw shows the new azimuth with the old
        // elevation: no reason yet to forget the view.
        const QScopedValueRollback<bool> setting(settingView_, true);
        form_->TrackBar1->SetPosition(int(viewAzimuth_));
        // This slider counts down from the top, so an elevation of 35 is position 55.
        form_->TrackBar2->SetPosition(90 - int(viewElevation_));
    }
    // If the sliders already stood at these degrees, moving them may cause no redraw, so the
    // labels are set here in any case. The guard is off again by now: a view whose degrees the
    // sliders did not take loses its name.
    const TViewAngles angles =
        AnglesFromSliders(form_->TrackBar1->Position(), form_->TrackBar2->Position());
    ShowAngles(angles.Azimuth, angles.Elevation);
}

void TProtocolWindow::OpenFreePair() {
    // The QPointer turns null when the window is deleted, so a later call makes a new one instead
    // of using a dangling pointer.
    if (!freePair_) {
        freePair_ = new TFreePairWindow(form_);
        TPictureExtras* extras = form_->Extras;
        TForm1* form = form_;
        // The face whose construction the main window shows, as a free pair:
        // P and Q of its image about M, to a tenth of a unit.
        freePair_->SetFaceSource([form, extras](TConjugatePair& pair, QString& why) {
            if (!extras->ConstructionShown()) {
                why = tr("The main window shows no construction: choose a face first.");
                return false;
            }
            const TViewAngles angles =
                AnglesFromSliders(form->TrackBar1->Position(), form->TrackBar2->Position());
            // Just M, P and Q of the construction are used here.
            const TRytzConstruction c = FaceConstruction(
                extras->Face(), FigureProjection(angles, extras->Options()), extras->Turn());
            // Rounds to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
            auto tenth = [](double v) { return std::round(v * 10) / 10; };
            TConjugatePair face{0,
                                0,
                                tenth(c.P.X - c.M.X),
                                tenth(c.P.Y - c.M.Y),
                                tenth(c.Q.X - c.M.X),
                                tenth(c.Q.Y - c.M.Y)};
            // Checked after rounding, because parts smaller than 0.05 become 0 and can leave a
            // semi-diameter without length that had a tiny one before.
            if (!CheckConjugatePair(face).empty()) {
                why = tr("The face is seen edge-on here: one of its semi-diameters has no "
                         "length.");
                return false;
            }
            pair = face;
            return true;
        });
    }
    // Also brings a window to the front that is already open behind others.
    freePair_->show();
    freePair_->raise();
    freePair_->activateWindow();
}

// Null until OpenFreePair has run, and again after that window is deleted.
TFreePairWindow* TProtocolWindow::FreePair() const { return freePair_; }
