// The free pair's window: the figure, its handles and its controls.
#include "FreePairWindow.h"

#include "FigurePipeline.h"
#include "QtCanvas.h"
#include "Scene.h"
#include "Translations.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineF>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <thread>
#include <utility>

namespace {

// Widget pixels per model unit are the figure's pixels per unit (kScale)
// times the fitting scale.
constexpr double kUnitPixels = kScale;

// A coordinate as the window shows it: whole units as they are, else to a
// tenth, with the language's decimal sign, without a thousands separator
// (1,000 would read as one in English and as a decimal in German) and with
// a real minus sign.
QString Coordinate(double v) {
    const double tenths = std::round(v * 10) / 10 + 0.0; // no "-0"
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(tenths, 'f', tenths == std::round(tenths) ? 0 : 1);
    return text.replace(QLatin1Char('-'), QChar(0x2212));
}

// The pair with one point moved to (x, y): M carries P and Q along, as they
// are given relative to it.
TConjugatePair Moved(TConjugatePair pair, TFreePairHandle::TWhich which, double x, double y) {
    // x and y are absolute model coordinates, but P and Q are stored as offsets from M, so the
    // centre is subtracted. With M at (10, 5), moving P to (90, 25) stores MP = (80, 20).
    switch (which) {
    case TFreePairHandle::M:
        pair.MX = x;
        pair.MY = y;
        break;
    case TFreePairHandle::P:
        pair.PX = x - pair.MX;
        pair.PY = y - pair.MY;
        break;
    case TFreePairHandle::Q:
        pair.QX = x - pair.MX;
        pair.QY = y - pair.MY;
        break;
    }
    return pair;
}

// The counterpart of Moved: adds the centre back, so callers work with absolute points for all
// three handles. M leaves the switch and takes the return at the end.
QPointF Position(const TConjugatePair& pair, TFreePairHandle::TWhich which) {
    switch (which) {
    case TFreePairHandle::M:
        break;
    case TFreePairHandle::P:
        return QPointF(pair.MX + pair.PX, pair.MY + pair.PY);
    case TFreePairHandle::Q:
        return QPointF(pair.MX + pair.QX, pair.MY + pair.QY);
    }
    return QPointF(pair.MX, pair.MY);
}

// Why the core refuses the pair, in the window's language; "" if it takes
// it. The core decides; the text names the part and the fault by the same
// limits.
QString Refusal(const TConjugatePair& pair) {
    // An empty text from the core means the pair is accepted. The tests below only choose the
    // wording, and the last return serves a refusal that neither of them explains.
    if (CheckConjugatePair(pair).empty())
        return QString();
    const struct {
        QString name;
        double x, y;
    } parts[] = {{QStringLiteral("M"), pair.MX, pair.MY},
                 {QStringLiteral("MP"), pair.PX, pair.PY},
                 {QStringLiteral("MQ"), pair.QX, pair.QY}};
    // Finiteness is tested by itself because a comparison with NaN is false, so the range test
    // would let NaN through.
    for (const auto& part : parts)
        for (double v : {part.x, part.y})
            if (!std::isfinite(v) || std::fabs(v) > kMaxFreeCoordinate)
                return TFreePairWindow::tr("Not taken: %1 would leave the range of −%2 to %2 "
                                           "units.")
                    .arg(part.name)
                    .arg(kMaxFreeCoordinate);
    // M is left out here: it is a place and may be (0, 0), while MP and MQ are lengths. The length
    // counts, not the single coordinate, so an offset with one zero coordinate can pass.
    for (const auto& part : {parts[1], parts[2]})
        if (std::hypot(part.x, part.y) < kMinSemiDiameter)
            return TFreePairWindow::tr("Not taken: %1 would be shorter than %2 units, no "
                                       "semi-diameter.")
                .arg(part.name)
                .arg(QLocale().toString(kMinSemiDiameter));
    return TFreePairWindow::tr("Not taken: the pair makes no figure.");
}

} // namespace

// --- Handles -------------------------------------------------------------------

TFreePairHandle::TFreePairHandle(TWhich which, TFreePairView* view)
    : QWidget(view), which_(which), view_(view) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::OpenHandCursor);
    // With a radius of 7 this gives 17 pixels. The odd size leaves a true middle pixel, (8, 8),
    // which PlaceHandles sets on the point.
    resize(2 * kRadius + 3, 2 * kRadius + 3);
}

void TFreePairHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The focus ring is 3 pixels wide and centred on the outline, so 1.5 pixels lie outside it and
    // would be cut off at the widget's edge without this inset. What remains of the 17 pixels is a
    // disc of 14, twice kRadius.
    const QRectF disc = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // Faintly filled, so it shows that it can be taken; hovered or dragged:
    // filled; focused: a thick ring in the highlight colour, so the keys'
    // target is always to be seen.
    const QColor highlight = palette().color(QPalette::Highlight);
    QColor fill = highlight;
    fill.setAlpha(hover_ || dragging_ ? 120 : 35);
    painter.setBrush(fill);
    painter.setPen(QPen(hasFocus() ? highlight : QColor(90, 90, 90), hasFocus() ? 3 : 1));
    painter.drawEllipse(disc);
}

void TFreePairHandle::keyPressEvent(QKeyEvent* event) {
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit view_->StepRequested(which_, -step, 0);
        return;
    case Qt::Key_Right:
        emit view_->StepRequested(which_, step, 0);
        return;
    case Qt::Key_Up:
        // Up is positive because model y points up, against the widget's y.
        emit view_->StepRequested(which_, 0, step);
        return;
    case Qt::Key_Down:
        emit view_->StepRequested(which_, 0, -step);
        return;
    default:
        // The base class ignores the event, so other keys travel on to the parent widgets. The
        // arrow keys return before this and stay with the handle.
        QWidget::keyPressEvent(event);
    }
}

void TFreePairHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
    // The mapping must be frozen before the first move is handled. Otherwise each redraw would
    // refit the figure, the same pointer position would mean another model point, and the handle
    // would run away from the pointer.
    view_->BeginDrag();
    update();
}

void TFreePairHandle::mouseMoveEvent(QMouseEvent* event) {
    // Moves also arrive while another button is held down, and those must not move the point.
    if (!dragging_)
        return;
    // The position is converted to the view's coordinates because the handle itself moves during
    // the drag. The request below ends in PlaceHandles before this method returns, unless the
    // window refuses the point or finds it unchanged; then the handle stays where it is.
    const QPointF model = view_->ToModel(mapTo(view_, event->position().toPoint()));
    // Whole units, as the keys step: the pair stays one the exporter's
    // --conjugate writes exactly.
    emit view_->MoveRequested(which_, std::round(model.x()), std::round(model.y()));
}

void TFreePairHandle::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go of another button during a drag does not end it.
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    // The view now makes up for the fits it skipped, so the handle can jump away from the pointer
    // to its place in the new fit.
    view_->EndDrag();
    update();
}

void TFreePairHandle::enterEvent(QEnterEvent*) {
    hover_ = true;
    update();
}

void TFreePairHandle::leaveEvent(QEvent*) {
    hover_ = false;
    update();
}

void TFreePairHandle::focusInEvent(QFocusEvent* event) {
    raise(); // over the others where they meet
    update();
    QWidget::focusInEvent(event);
}

void TFreePairHandle::focusOutEvent(QFocusEvent* event) {
    // The ring in paintEvent depends on hasFocus(), so losing the focus needs a repaint just as
    // gaining it does.
    update();
    QWidget::focusOutEvent(event);
}

// --- The figure -------------------------------------------------------------------

TFreePairView::TFreePairView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(240, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    // Only the window colour is changed, so the figure stands on white under a dark desktop theme
    // too, while the handles, which inherit this palette, keep the theme's highlight colour.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The array is indexed by the enum value, so M, P and Q must stay 0, 1 and 2; the tab order
    // below relies on it as well. The view owns the handles as their parent.
    for (auto which : {TFreePairHandle::M, TFreePairHandle::P, TFreePairHandle::Q})
        handles_[which] = new TFreePairHandle(which, this);
    // Tab goes M, P, Q.
    setTabOrder(handles_[0], handles_[1]);
    setTabOrder(handles_[1], handles_[2]);
}

// Takes over a new figure together with the pair it was made from, so drawing and handles agree.
// During a drag the frame and its origin may change with every call, but scale_ and originAt_
// stay; paintEvent lines the new frame up by its origin, so M's surroundings do not shift on the
// screen.
void TFreePairView::SetFigure(std::vector<TCanvasCall> calls, QSize frame, QPointF originInFrame,
                              const TConjugatePair& pair) {
    calls_ = std::move(calls);
    frame_ = frame;
    origin_ = originInFrame;
    pair_ = pair;
    if (!holding_)
        Fit();
    PlaceHandles();
    update();
}

// Scales and turns y over, as the widget's y points down. With scale_ * kUnitPixels = 2 and
// originAt_ = (300, 200), the model point (80, 20) lands at (460, 160).
QPointF TFreePairView::ToWidget(double x, double y) const {
    return originAt_ + scale_ * kUnitPixels * QPointF(x, -y);
}

// The exact inverse of ToWidget: with the same numbers (460, 160) gives (80, 20) again. A change
// to one of the two needs the same change in the other, or dragged handles miss the pointer.
QPointF TFreePairView::ToModel(QPointF widget) const {
    const QPointF d = (widget - originAt_) / (scale_ * kUnitPixels);
    return QPointF(d.x(), -d.y());
}

// Fit must come before PlaceHandles, which uses the mapping that Fit sets.
void TFreePairView::EndDrag() {
    holding_ = false;
    Fit();
    PlaceHandles();
    update();
}

void TFreePairView::Fit() {
    // Before the first SetFigure there is no frame, and the division below would be by zero; the
    // initial mapping is kept until then.
    if (frame_.isEmpty())
        return;
    // The smaller ratio shows the whole frame, and the room left over is split evenly. A frame of
    // 800 x 400 in a widget of 600 x 500 gives min(0.75, 1.25) = 0.75 and the corner (0, 100); a
    // model origin at (400, 200) in the frame then comes to (300, 250).
    scale_ = std::min(double(width()) / frame_.width(), double(height()) / frame_.height());
    const QPointF corner((width() - scale_ * frame_.width()) / 2,
                         (height() - scale_ * frame_.height()) / 2);
    originAt_ = corner + scale_ * origin_;
}

// Must run after every change of the pair or of the mapping, since the handles are widgets with
// positions of their own and do not follow the painted figure. Subtracting the rect's centre turns
// the point into the top left corner that move() expects.
void TFreePairView::PlaceHandles() {
    for (TFreePairHandle* handle : handles_) {
        const QPointF at = Position(pair_, handle->Which());
        const QPointF centre = ToWidget(at.x(), at.y());
        handle->move(QPoint(int(std::lround(centre.x())), int(std::lround(centre.y()))) -
                     handle->rect().center());
    }
}

void TFreePairView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Fit();
    PlaceHandles();
}

void TFreePairView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The frame's pixels onto the widget: its model origin where the fit
    // (or the drag) put it.
    painter.translate(originAt_ - scale_ * origin_);
    painter.scale(scale_, scale_);
    TQtCanvas canvas(painter);
    Replay(calls_, canvas);
    canvas.Flush();
}

// --- The window -------------------------------------------------------------------

TFreePairWindow::TFreePairWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Free conjugate diameters"));
    request_.Kind = TFreeFigure{TConjugatePair{0, 0, 80, 20, 30, 60}};
    request_.Texts = &WindowTexts();

    auto* layout = new QVBoxLayout(this);
    View = new TFreePairView(this);
    View->setAccessibleName(tr("Figure of the free conjugate diameters"));
    View->setAccessibleDescription(
        tr("Rytz's construction of the conjugate semi-diameters MP and MQ; the handles M, P "
           "and Q move with the arrow keys (Shift: 10 units) or by dragging"));
    layout->addWidget(View, 1);

    PositionLabel = new QLabel(this);
    PositionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(PositionLabel);
    StatusLabel = new QLabel(this);
    StatusLabel->setAccessibleName(tr("Status line"));
    layout->addWidget(StatusLabel);

    auto* row = new QHBoxLayout;
    auto* stepLabel = new QLabel(tr("&Step:"), this);
    StepBox = new QSpinBox(this);
    StepBox->setRange(1, kConstructionSteps);
    StepBox->setValue(request_.Steps.front());
    stepLabel->setBuddy(StepBox);
    auto* turnLabel = new QLabel(tr("&Quarter turn:"), this);
    TurnBox = new QComboBox(this);
    TurnBox->addItem(tr("larger circle"));
    TurnBox->addItem(tr("left"));
    TurnBox->addItem(tr("right"));
    turnLabel->setBuddy(TurnBox);
    ExerciseBox = new QCheckBox(tr("E&xercise"), this);
    ExerciseBox->setToolTip(tr("Shows the task instead of the solution: M, P and Q given."));
    FaceButton = new QPushButton(tr("Take the main window's &face"), this);
    FaceButton->setToolTip(
        tr("P and Q of the image of the face whose construction the main window shows."));
    FaceButton->hide();
    row->addWidget(stepLabel);
    row->addWidget(StepBox);
    row->addWidget(turnLabel);
    row->addWidget(TurnBox);
    row->addWidget(ExerciseBox);
    row->addStretch(1);
    row->addWidget(FaceButton);
    SaveButton = new QPushButton(tr("Save Picture &As…"), this);
    SaveButton->setToolTip(tr("PNG, SVG or PDF, as the exporter writes this pair with "
                              "--conjugate and --centre."));
    row->addWidget(SaveButton);
    layout->addLayout(row);

    for (auto which : {TFreePairHandle::M, TFreePairHandle::P, TFreePairHandle::Q})
        View->Handle(which)->setAccessibleName(HandleName(which));
    setTabOrder(View->Handle(TFreePairHandle::Q), StepBox);

    connect(View, &TFreePairView::MoveRequested, this, &TFreePairWindow::Move);
    connect(View, &TFreePairView::StepRequested, this, &TFreePairWindow::Step);
    connect(StepBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int step) {
        request_.Steps.assign(1, step);
        Redraw();
    });
    connect(TurnBox, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        request_.Construction.Turn = index == 1   ? TTurnChoice::Left
                                     : index == 2 ? TTurnChoice::Right
                                                  : TTurnChoice::Larger;
        Redraw();
    });
    connect(ExerciseBox, &QCheckBox::toggled, this, [this](bool exercise) {
        exercise_ = exercise;
        StepBox->setEnabled(!exercise);
        Redraw();
    });
    connect(FaceButton, &QPushButton::clicked, this, [this] {
        TConjugatePair pair = Pair();
        QString why;
        if (!faceSource_ || !faceSource_(pair, why)) {
            StatusLabel->setText(why);
            return;
        }
        SetPair(pair);
    });

    connect(SaveButton, &QPushButton::clicked, this, &TFreePairWindow::SavePictureAs);

    resize(720, 600);
    Redraw();
}

QString TFreePairWindow::HandleName(TFreePairHandle::TWhich which) const {
    switch (which) {
    case TFreePairHandle::M:
        return tr("Centre M");
    case TFreePairHandle::P:
        return tr("End P");
    case TFreePairHandle::Q:
        return tr("End Q");
    }
    return QString();
}

// The function is called at each click, so whatever it refers to must live as long as it is set
// here. An empty function hides the button again.
void TFreePairWindow::SetFaceSource(std::function<bool(TConjugatePair&, QString&)> source) {
    faceSource_ = std::move(source);
    FaceButton->setVisible(bool(faceSource_));
}

bool TFreePairWindow::SetPair(const TConjugatePair& pair) {
    const QString why = Refusal(pair);
    if (!why.isEmpty()) {
        StatusLabel->setText(why);
        QAccessibleEvent event(StatusLabel, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        return false;
    }
    request_.Kind = TFreeFigure{pair};
    Redraw();
    return true;
}

void TFreePairWindow::Move(TFreePairHandle::TWhich which, double x, double y) {
    const QPointF at = Position(Pair(), which);
    if (at == QPointF(x, y))
        return;
    const TConjugatePair moved = Moved(Pair(), which, x, y);
    // A point dragged onto another would hide that one's handle under its
    // own: a drag keeps P and Q a handle's radius from the other points, or
    // lets one go farther from a point it is nearer already. The keys still
    // step nearer, down to the core's half unit. (M carries P and Q along.)
    if (which != TFreePairHandle::M && Refusal(moved).isEmpty()) {
        const QPointF to = View->ToWidget(x, y), from = View->ToWidget(at.x(), at.y());
        for (auto other : {TFreePairHandle::M, TFreePairHandle::P, TFreePairHandle::Q}) {
            if (other == which)
                continue;
            const QPointF o = Position(Pair(), other);
            const QPointF there = View->ToWidget(o.x(), o.y());
            const double apart = QLineF(to, there).length();
            if (apart < TFreePairHandle::kRadius && apart < QLineF(from, there).length()) {
                StatusLabel->setText(tr("Not taken: a dragged point stays clear of the other "
                                        "points' handles; the arrow keys take it nearer."));
                QAccessibleEvent event(StatusLabel, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
                return;
            }
        }
    }
    SetPair(moved);
}

void TFreePairWindow::Step(TFreePairHandle::TWhich which, int dx, int dy) {
    // Steps count from the present position, so a fraction survives: from x = 12.3 one step right
    // leads to 13.3, while a drag rounds to whole units.
    const QPointF at = Position(Pair(), which);
    SetPair(Moved(Pair(), which, at.x() + dx, at.y() + dy));
}

void TFreePairWindow::Redraw() {
    // The exercise where the pair makes one; a circle or a segment has no
    // axes to find, and the solution shows why.
    const std::string noTask = FreeExerciseRefusal(Pair());
    request_.Construction.Exercise = exercise_ && noTask.empty();
    if (exercise_ && !noTask.empty())
        StatusLabel->setText(tr("No exercise: the pair's ellipse is a circle, or M, P and Q "
                                "lie on one line."));
    else
        StatusLabel->clear();

    // The figure as the exporter draws it from the same request, in the
    // frame it fits it into (both from one construction), and where the
    // model origin lands in it. A pair that makes a figure always fits.
    TFigureTarget target;
    target.Format = TExportFormat::Trace;
    TPreparedFigures figures;
    PrepareFigures(request_, target, figures);
    const TRect& frame = figures.Views.front().Options.Print.Frame;
    const TPixel origin = FreeOriginPixel();
    View->SetFigure(std::move(figures.Drawn), QSize(frame.Width(), frame.Height()),
                    QPointF(origin.X - frame.Left, origin.Y - frame.Top), Pair());
    ShowPositions();
    emit Changed();
}

void TFreePairWindow::ShowPositions() {
    QStringList parts;
    for (auto which : {TFreePairHandle::M, TFreePairHandle::P, TFreePairHandle::Q}) {
        const QPointF at = Position(Pair(), which);
        const QString where = tr("%1 at x = %2, y = %3")
                                  .arg(HandleName(which), Coordinate(at.x()), Coordinate(at.y()));
        TFreePairHandle* handle = View->Handle(which);
        if (handle->accessibleDescription() != where) {
            handle->setAccessibleDescription(where);
            handle->setToolTip(where);
            QAccessibleEvent event(handle, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
        //: A point and its coordinates, as a textbook writes them: P(1, 2).
        parts << tr("%1(%2, %3)").arg(QString(QLatin1Char("MPQ"[which])), Coordinate(at.x()),
                                      Coordinate(at.y()));
    }
    PositionLabel->setText(parts.join(QStringLiteral("    ")));
}

bool TFreePairWindow::SavePicture(const QString& path, TPictureFormat format, QString& error) {
    error.clear();
    if (saving_)
        return false; // one save at a time
    // A reader that goes away (a FIFO, a pipe) must not end the window: the
    // write fails with "Broken pipe" instead.
    ::signal(SIGPIPE, SIG_IGN);
    const TPictureTarget target = PictureTarget(path, format);
    QByteArray bytes;
    if (!RenderPictureFile(target.Format, Request(), bytes, error))
        return false;
    saving_ = true;
    cancelSave_ = false;
    QEventLoop loop;
    bool written = false;
    QString reason;
    std::thread writer([&] {
        written = WritePictureFile(target.Path, bytes, reason, &cancelSave_);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QProgressDialog progress(tr("Saving “%1”…").arg(QFileInfo(target.Path).fileName()),
                             tr("Cancel"), 0, 0, this);
    progress.setWindowTitle(tr("Save Picture As"));
    progress.setWindowModality(Qt::NonModal);
    progress.setMinimumDuration(500);
    connect(&progress, &QProgressDialog::canceled, this, [this] { cancelSave_ = true; });
    progress.setValue(0);
    loop.exec();
    writer.join();
    saving_ = false;
    error = written ? QString() : reason;
    return written;
}

void TFreePairWindow::SavePictureAs() {
    auto filter = [](TPictureFormat format) {
        switch (format) {
        case TPictureFormat::Svg:
            return tr("SVG drawing (*.svg)");
        case TPictureFormat::Pdf:
            return tr("PDF document (*.pdf)");
        default:
            return tr("PNG image (*.png)");
        }
    };
    QStringList filters;
    for (const TPictureFormatInfo& info : PictureFormats())
        filters << filter(info.Format);
    // Qt's own dialog on every desktop, as the main window's Save.
    if (saving_)
        return;
    QFileDialog dialog(this, tr("Save Picture As"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The name written may have the format's suffix appended: the question
    // about replacing a file is asked below, about that name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QLatin1String(PictureSuffix(PictureFormats().front().Format)));
    dialog.selectFile(QStringLiteral("rytz-free.") +
                      QLatin1String(PictureSuffix(PictureFormats().front().Format)));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        for (const TPictureFormatInfo& info : PictureFormats())
            if (filter(info.Format) == chosen)
                dialog.setDefaultSuffix(QLatin1String(info.Suffix));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    TPictureFormat format = PictureFormats().front().Format;
    for (const TPictureFormatInfo& info : PictureFormats())
        if (filter(info.Format) == dialog.selectedNameFilter())
            format = info.Format;
    PictureFormatFromName(path, format);
    const TPictureTarget target = PictureTarget(path, format);
    const QFileInfo existing(target.Path);
    if (existing.exists() || existing.isSymLink()) {
        // Qt's own question, in Qt's own words and translations.
        const QString question =
            QCoreApplication::translate("QFileDialog",
                                        "%1 already exists.\nDo you want to replace it?")
                .arg(existing.fileName());
        if (QMessageBox::warning(this, tr("Save Picture As"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    QString error;
    if (SavePicture(path, format, error)) {
        // "Saved as x.gif.svg": the name written, where it is not the one given.
        if (!target.Note.isEmpty())
            QMessageBox::information(this, tr("Save Picture As"), target.Note);
    } else if (!error.isEmpty()) { // cancelled: nothing to report
        QMessageBox::warning(this, tr("Save Picture As"), error);
    }
}
