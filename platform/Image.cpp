// The picture control over QWidget: paints from the bitmap only, never
// asks the program to redraw.
#include "Image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height())
        return;
    canvas_.Flush();
    width_ = width;
    height_ = height;
    QImage resized = NewPictureBitmap(width, height);
    if (!image_.isNull() && !resized.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    image_ = resized;
}

const QImage& TBitmap::Image() {
    canvas_.Flush();
    return image_;
}

namespace {

TShiftState ShiftFrom(const QMouseEvent* event) {
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event->modifiers();
    if (keys & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (keys & Qt::AltModifier)
        shift.Include(ssAlt);
    if (keys & Qt::ControlModifier)
        shift.Include(ssCtrl);
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        shift.Include(ssLeft);
    if (buttons & Qt::RightButton)
        shift.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        shift.Include(ssMiddle);
    return shift;
}

// The pixel under the pointer (logical pixels may come with fractions).
QPoint PixelAt(const QMouseEvent* event) {
    const QPointF p = event->position();
    return QPoint(qFloor(p.x()), qFloor(p.y()));
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // Moves without a button held are events too.
    setMouseTracking(true);
}

TCanvas& TImage::Canvas() {
    update();
    return bitmap_.Canvas();
}

void TImage::SetOverlay(const QImage& overlay) {
    if (overlay.isNull() && overlay_.isNull())
        return;
    overlay_ = overlay;
    update();
}

QImage TImage::Shown() {
    QImage shown = bitmap_.Image().convertToFormat(QImage::Format_RGB32);
    if (!overlay_.isNull() && !shown.isNull()) {
        QPainter p(&shown);
        p.drawImage(0, 0, overlay_);
    }
    return shown;
}

void TImage::paintEvent(QPaintEvent*) {
    // One bitmap pixel per logical pixel, no scaling to the control's size;
    // outside the bitmap the form's background shows.
    QPainter painter(this);
    const QImage& bitmap = bitmap_.Image();
    if (bitmap.format() != QImage::Format_Grayscale8) {
        painter.drawImage(0, 0, bitmap);
        if (!overlay_.isNull())
            painter.drawImage(0, 0, overlay_);
        return;
    }
    // Qt would convert the grey rows to the screen's 32 bits on its thread
    // pool, whose wake-ups cost more than this loop; every drag step repaints
    // the whole picture.
    if (screen_.size() != bitmap.size())
        screen_ = QImage(bitmap.size(), QImage::Format_RGB32);
    const int width = bitmap.width();
    const int height = bitmap.height();
    uchar* const rows = screen_.bits(); // one detach, not one per row
    const qsizetype stride = screen_.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const uchar* in = bitmap.constScanLine(y);
        QRgb* out = reinterpret_cast<QRgb*>(rows + y * stride);
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(in[x], in[x], in[x]);
    }
    painter.drawImage(0, 0, screen_);
    if (!overlay_.isNull())
        painter.drawImage(0, 0, overlay_);
}

void TImage::mousePressEvent(QMouseEvent* event) { MouseDown(event, false); }

// Qt turns the second press of a double click into this event alone.
void TImage::mouseDoubleClickEvent(QMouseEvent* event) { MouseDown(event, true); }

void TImage::MouseDown(QMouseEvent* event, bool secondOfDouble) {
    TMouseButton button;
    switch (event->button()) {
    case Qt::LeftButton:
        button = mbLeft;
        break;
    case Qt::RightButton:
        button = mbRight;
        break;
    case Qt::MiddleButton:
        button = mbMiddle;
        break;
    default:
        event->ignore();
        return;
    }
    TShiftState shift = ShiftFrom(event);
    if (secondOfDouble)
        shift.Include(ssDouble);
    const QPoint at = PixelAt(event);
    CallHandler([&] {
        if (OnMouseDown)
            OnMouseDown(this, button, shift, at.x(), at.y());
    });
    event->accept();
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    const TShiftState shift = ShiftFrom(event);
    const QPoint at = PixelAt(event);
    CallHandler([&] {
        if (OnMouseMove)
            OnMouseMove(this, shift, at.x(), at.y());
    });
    event->accept();
}
