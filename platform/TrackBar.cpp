// The slider: Qt's scroll actions become change notices, and the manual
// tick marks are painted over Qt's groove and handle.
#include "TrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

TTrackBar::TTrackBar(TTrackBarOrientation orientation, QWidget* parent)
    : QSlider(orientation == trHorizontal ? Qt::Horizontal : Qt::Vertical, parent) {
    setSingleStep(1);
    setPageStep(2);
    // The marks go below (right of) the groove; Qt only reserves the room,
    // paintEvent draws them.
    setTickPosition(QSlider::TicksBelow);
    if (orientation == trVertical) {
        // Qt puts a vertical minimum at the bottom and lets the wheel turned
        // up raise the value; here the minimum is at the top.
        setInvertedAppearance(true);
        setInvertedControls(true);
    }
    // actionTriggered comes for every key, page, wheel and drag step, with
    // the slider position already moved, before Qt commits the value.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int) { UserStep(); });
}

void TTrackBar::SetRange(int min, int max) {
    setRange(min, max);
    position_ = std::clamp(position_, minimum(), maximum());
    setValue(position_);
}

void TTrackBar::SetPosition(int position) {
    position = std::clamp(position, minimum(), maximum());
    if (position == position_)
        return;
    position_ = position;
    setValue(position_);
    Changed();
}

void TTrackBar::SetTick(int value) {
    if (value < minimum() || value > maximum())
        return;
    ticks_.insert(value);
    update();
}

std::vector<int> TTrackBar::TickMarks() const {
    std::set<int> marks = ticks_;
    marks.insert(minimum());
    marks.insert(maximum());
    return std::vector<int>(marks.begin(), marks.end());
}

QPoint TTrackBar::HandleCentre(int value) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.sliderPosition = value;
    return style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this)
        .center();
}

void TTrackBar::UserStep() {
    position_ = sliderPosition();
    CallHandler([this] { Changed(); });
}

void TTrackBar::Changed() {
    if (OnChange)
        OnChange(this);
}

void TTrackBar::keyPressEvent(QKeyEvent* event) {
    // The same keys for both orientations: Left, Up and Page Up toward the
    // minimum, Right, Down and Page Down toward the maximum. With the vertical
    // minimum at the top, Up and Down move the thumb the way they point.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        QSlider::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TTrackBar::mousePressEvent(QMouseEvent* event) {
    QSlider::mousePressEvent(event);
    // A second button pressed during a drag is ignored by the slider; it
    // must not cancel the notice that ends the drag.
    if (event->isAccepted())
        pressed_ = true;
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    // The end of a drag or of a click on the channel is a notice of its own.
    if (pressed_ && event->buttons() == Qt::NoButton) {
        pressed_ = false;
        position_ = value();
        CallHandler([this] { Changed(); });
    }
}

void TTrackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Groove and handle as Qt draws them, with the room for marks that
    // TicksBelow leaves, but without Qt's evenly spaced marks.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    // Each mark stands at the handle's centre for its value.
    const int length = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const QRect box = rect();
    painter.setPen(palette().color(QPalette::WindowText));
    for (int value : TickMarks()) {
        const QPoint centre = HandleCentre(value);
        if (horizontal)
            painter.drawLine(centre.x(), box.bottom() - 1, centre.x(), box.bottom() - length);
        else
            painter.drawLine(box.right() - 1, centre.y(), box.right() - length, centre.y());
    }
}
