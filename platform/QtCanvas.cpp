// The Qt canvas: lines with a one-pixel cosmetic pen, no antialiasing, so
// the picture is the same pixel for pixel wherever it is drawn.
#include "QtCanvas.h"

#include <QString>

namespace {

QColor ToQColor(TColor c) {
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

} // namespace

TQtCanvas::TQtCanvas(QImage& image) : image_(image) {}

TQtCanvas::~TQtCanvas() { Flush(); }

QFont TQtCanvas::DefaultFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

QPainter& TQtCanvas::painter() {
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(QPen(ToQColor(pen_), 0)); // cosmetic: exactly one pixel wide
        painter_.setFont(DefaultFont());
        painter_.setBackground(ToQColor(brush_));
    }
    return painter_;
}

void TQtCanvas::Flush() {
    if (painter_.isActive())
        painter_.end();
}

void TQtCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void TQtCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    painter().drawLine(position_, to);
    position_ = to;
}

void TQtCanvas::SetPenColor(TColor color) {
    pen_ = color;
    if (painter_.isActive())
        painter_.setPen(QPen(ToQColor(pen_), 0));
}

void TQtCanvas::FillRect(const TRect& r) {
    painter().fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(brush_));
}

void TQtCanvas::TextOut(int x, int y, const std::string& text) {
    QPainter& p = painter();
    const QString s = QString::fromStdString(text);
    // The text stands on the brush, like a label: its box is filled first.
    const QRect box = p.fontMetrics().boundingRect(
        QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
    p.fillRect(box, ToQColor(brush_));
    p.setPen(QPen(ToQColor(clBlack)));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, s);
    p.setPen(QPen(ToQColor(pen_), 0));
}

QImage NewPictureBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    return image;
}
