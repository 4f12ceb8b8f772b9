// The Qt canvas: lines with a one-pixel cosmetic pen, no antialiasing, so
// the picture is the same pixel for pixel wherever it is drawn.
#include "QtCanvas.h"

#include "EllipseCurve.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// 0xRRGGBB is Qt's QRgb without its alpha, which QColor takes as opaque.
QColor ToQColor(TColor c) { return QColor(QRgb(c)); }

} // namespace

TQtCanvas::TQtCanvas(QImage& image) : image_(&image) {}

TQtCanvas::TQtCanvas(QPainter& painter) : paths_(&painter) { paths_->setFont(Font()); }

TQtCanvas::~TQtCanvas() { Flush(); }

QFont TQtCanvas::DefaultFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

QPainter& TQtCanvas::painter() {
    if (paths_)
        return *paths_;
    if (!painter_.isActive()) {
        painter_.begin(image_);
        painter_.setRenderHint(QPainter::Antialiasing, antialiasing_);
        painter_.setPen(Pen());
        painter_.setFont(Font());
        painter_.setBackground(ToQColor(brush_));
    }
    return painter_;
}

void TQtCanvas::SetAntialiasing(bool on) {
    antialiasing_ = on;
    if (painter_.isActive())
        painter_.setRenderHint(QPainter::Antialiasing, on);
}

void TQtCanvas::Flush() {
    FlushPath();
    if (painter_.isActive())
        painter_.end();
}

// A path's pen: its width in device pixels, mitred corners, and square caps
// for a solid line so that a line of length zero still shows as one dot.
QPen TQtCanvas::PathPen() const {
    QPen pen(ToQColor(pen_), width_);
    pen.setJoinStyle(Qt::MiterJoin);
    const std::vector<double>& pattern = PenPattern(style_);
    if (pattern.empty()) {
        pen.setCapStyle(Qt::SquareCap);
    } else {
        pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

void TQtCanvas::EllipseHint(const TEllipseShape& shape) {
    if (!paths_)
        return;
    FlushPath();
    hint_ = shape;
    hinted_ = true;
}

void TQtCanvas::Dot(int x, int y, int diameter) {
    FlushPath();
    QPainter& p = painter();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(pen_));
    const double r = std::max(diameter, 1) / 2.0;
    p.drawEllipse(QPointF(x + 0.5, y + 0.5), r, r);
    p.restore();
    position_ = QPoint(x + 1, y);
    phase_ = 0;
}

void TQtCanvas::FlushPath() {
    if (path_.isEmpty())
        return;
    if (hinted_) {
        constexpr QPointF kCentre{0.5, 0.5};
        const std::vector<TCubicArc> arcs = EllipseArcs(hint_);
        path_ = QPainterPath(QPointF(arcs.front().P0.X, arcs.front().P0.Y) + kCentre);
        for (const TCubicArc& a : arcs)
            path_.cubicTo(QPointF(a.P1.X, a.P1.Y) + kCentre, QPointF(a.P2.X, a.P2.Y) + kCentre,
                          QPointF(a.P3.X, a.P3.Y) + kCentre);
        hinted_ = false;
    }
    paths_->strokePath(path_, PathPen());
    path_ = QPainterPath();
}

// The window's picture uses only the first form: a cosmetic pen, exactly one
// pixel wide, solid.
QPen TQtCanvas::Pen() const {
    // An exact width is drawn as it is, never as the cosmetic pen.
    if (style_ == TPenStyle::Solid && width_ == 1 && !exact_)
        return QPen(ToQColor(pen_), 0);
    QPen pen(ToQColor(pen_), width_ == 1 && !exact_ ? 0 : width_);
    const std::vector<double>& pattern = PenPattern(style_);
    if (pattern.empty()) {
        pen.setCapStyle(Qt::RoundCap);
    } else {
        pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
        pen.setDashOffset(phase_ / width_);
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

void TQtCanvas::MoveTo(int x, int y) {
    FlushPath();
    position_ = QPoint(x, y);
    phase_ = 0;
}

void TQtCanvas::LineTo(int x, int y) {
    const QPoint from = position_;
    const QPoint to(x, y);
    position_ = to;
    if (paths_) {
        // On pixel centres.
        constexpr QPointF kCentre{0.5, 0.5};
        if (path_.isEmpty())
            path_.moveTo(QPointF(from) + kCentre);
        path_.lineTo(QPointF(to) + kCentre);
        return;
    }
    QPainter& p = painter();
    if (style_ != TPenStyle::Solid) {
        // The pattern goes on where the last segment left it.
        p.setPen(Pen());
        phase_ += std::hypot(double(to.x() - from.x()), double(to.y() - from.y()));
    }

    // Qt sets the pixels of a line on an 8-bit grey image in runs and hands
    // every run of 96 pixels or more to its thread pool, whose wake-up costs
    // far more than the pixels. So a long line is drawn in bands of kBand
    // pixels across its major axis, each through a clip rectangle. The clip
    // only picks which of the line's pixels are set (Qt places them against
    // the whole image either way): the union is the pixels of one drawLine.
    constexpr int kBand = 64;
    const long long dx = std::llabs(static_cast<long long>(to.x()) - from.x());
    const long long dy = std::llabs(static_cast<long long>(to.y()) - from.y());
    if (std::max(dx, dy) < kBand) {
        p.drawLine(from, to);
        return;
    }
    // Walked row by row when steeper than 45 degrees, else column by column;
    // the bands need only cover the image.
    const bool steep = dx < dy;
    const int extent = steep ? image_->height() : image_->width();
    const int first = std::max(steep ? std::min(from.y(), to.y()) : std::min(from.x(), to.x()), 0);
    const int last =
        std::min(steep ? std::max(from.y(), to.y()) : std::max(from.x(), to.x()), extent - 1);
    for (int start = first; start <= last; start += kBand) {
        p.setClipRect(steep ? QRect(0, start, image_->width(), kBand)
                            : QRect(start, 0, kBand, image_->height()));
        p.drawLine(from, to);
    }
    p.setClipping(false);
}

void TQtCanvas::SetPenColor(TColor color) {
    // A new colour starts a new path at the current position.
    FlushPath();
    pen_ = color;
    if (painter_.isActive())
        painter_.setPen(Pen());
}

void TQtCanvas::SetPenStyle(TPenStyle style) {
    FlushPath();
    style_ = style;
    if (painter_.isActive())
        painter_.setPen(Pen());
}

void TQtCanvas::SetPenWidth(int width) {
    FlushPath();
    width_ = std::max(width, 1);
    exact_ = false;
    if (painter_.isActive())
        painter_.setPen(Pen());
}

void TQtCanvas::SetPenWidthExact(double pixels) {
    FlushPath();
    width_ = pixels > 0 ? pixels : 1;
    exact_ = true;
    if (painter_.isActive())
        painter_.setPen(Pen());
}

void TQtCanvas::SetTextColor(TColor color) { text_ = color; }

QFont TQtCanvas::Font() const {
    QFont font = DefaultFont();
    if (textSize_ > 0)
        font.setPixelSize(textSize_);
    return font;
}

void TQtCanvas::SetTextSize(int pixels) {
    textSize_ = pixels > 0 ? pixels : 0;
    if (paths_)
        paths_->setFont(Font());
    else if (painter_.isActive())
        painter_.setFont(Font());
}

void TQtCanvas::FillRect(const TRect& r) {
    if (paths_) {
        FlushPath();
        paths_->fillRect(QRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top),
                         ToQColor(brush_));
        return;
    }
    painter().fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(brush_));
}

void TQtCanvas::TextOut(int x, int y, const std::string& text) {
    FlushPath();
    QPainter& p = painter();
    const QString s = QString::fromStdString(text);
    // The text stands on the brush, like a label: its box is filled first.
    // Measured in the font's own metrics, not the device's: a PDF page and
    // the bitmap place it alike.
    const QFontMetrics metrics = paths_ ? QFontMetrics(p.font()) : p.fontMetrics();
    const QRect box = metrics.boundingRect(QRect(x, y, 0, 0),
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
    if (textSize_ > 0) {
        // A construction's text (at a size of its own) stands on the brush
        // only along its glyphs, a pixel around them: a line that passes
        // beside a letter, through the empty corner of its box, stays whole
        // (the figure's own lines give way under the ink). In the bitmap the
        // text itself, a pixel off every way, in the brush's colour; on a
        // page of paths nothing, the text written once.
        if (!paths_) {
            p.setPen(QPen(ToQColor(brush_)));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0)
                        p.drawText(box.translated(dx, dy), Qt::AlignLeft | Qt::AlignTop, s);
        }
    } else {
        p.fillRect(box, ToQColor(brush_));
    }
    p.setPen(QPen(ToQColor(text_)));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, s);
    if (!paths_)
        p.setPen(Pen());
}

QImage NewPictureBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    return image;
}
