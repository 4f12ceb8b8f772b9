// A canvas over any QPainter, for the vector formats that Qt writes (PDF):
// the same calls as the bitmap, as stroked paths and text.
#pragma once

#include "Canvas.h"
#include "EllipseCurve.h"
#include "QtCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <string>
#include <vector>

inline QColor ToQColor(TColor c) {
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

// A canvas over any QPainter, for vector output: each MoveTo and the LineTo
// calls after it become one stroked path, so a dash pattern runs on along an
// ellipse's 36 segments. Strokes sit on pixel centres with square caps, as
// in the SVG; text is text.
class TPainterCanvas : public TCanvas {
public:
    // With textSizes, SetTextSize changes the font's size as on the bitmap;
    // without, every text keeps the canvas font's own size, as the vector
    // PDF has always drawn it.
    explicit TPainterCanvas(QPainter& painter, bool textSizes = false)
        : painter_(painter), textSizes_(textSizes) {
        painter_.setFont(TQtCanvas::DefaultFont());
    }
    ~TPainterCanvas() override { FlushPath(); }

    void MoveTo(int x, int y) override {
        FlushPath();
        position_ = QPointF(x, y);
    }
    void LineTo(int x, int y) override {
        if (path_.isEmpty())
            path_.moveTo(position_ + kCentre);
        position_ = QPointF(x, y);
        path_.lineTo(position_ + kCentre);
    }
    TColor PenColor() const override { return pen_; }
    void SetPenColor(TColor color) override {
        FlushPath();
        pen_ = color;
    }
    void FillRect(const TRect& r) override {
        FlushPath();
        painter_.fillRect(QRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top),
                          ToQColor(brush_));
    }
    void TextOut(int x, int y, const std::string& text) override {
        FlushPath();
        const QString s = QString::fromStdString(text);
        const QRect box = QFontMetrics(painter_.font())
                              .boundingRect(QRect(x, y, 0, 0),
                                            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
        painter_.fillRect(box, ToQColor(brush_));
        painter_.setPen(QPen(ToQColor(text_)));
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop, s);
    }
    void SetPenStyle(TPenStyle style) override {
        FlushPath();
        style_ = style;
    }
    void SetPenWidth(int width) override {
        FlushPath();
        width_ = std::max(width, 1);
    }
    void SetTextColor(TColor color) override { text_ = color; }
    void SetTextSize(int pixels) override {
        if (!textSizes_)
            return;
        QFont font = TQtCanvas::DefaultFont();
        if (pixels > 0)
            font.setPixelSize(pixels);
        painter_.setFont(font);
    }
    // The next path is drawn as this exact ellipse, Bezier arcs from where
    // its trace starts, so that a dash pattern runs on along it.
    void EllipseHint(const TEllipseShape& shape) override {
        FlushPath();
        hint_ = shape;
        hinted_ = true;
    }

private:
    static constexpr QPointF kCentre{0.5, 0.5};

    void FlushPath() {
        if (path_.isEmpty())
            return;
        if (hinted_) {
            const std::vector<TCubicArc> arcs = EllipseArcs(hint_);
            path_ = QPainterPath(QPointF(arcs.front().P0.X, arcs.front().P0.Y) + kCentre);
            for (const TCubicArc& a : arcs)
                path_.cubicTo(QPointF(a.P1.X, a.P1.Y) + kCentre, QPointF(a.P2.X, a.P2.Y) + kCentre,
                              QPointF(a.P3.X, a.P3.Y) + kCentre);
            hinted_ = false;
        }
        QPen pen(ToQColor(pen_), width_);
        pen.setJoinStyle(Qt::MiterJoin);
        const std::vector<double>& pattern = PenPattern(style_);
        if (pattern.empty()) {
            pen.setCapStyle(Qt::SquareCap);
        } else {
            pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
            pen.setCapStyle(Qt::FlatCap);
        }
        painter_.strokePath(path_, pen);
        path_ = QPainterPath();
    }

    QPainter& painter_;
    QPainterPath path_;
    QPointF position_;
    TColor pen_ = clBlack;
    TColor brush_ = clWhite;
    TColor text_ = clBlack;
    TPenStyle style_ = TPenStyle::Solid;
    int width_ = 1;
    bool textSizes_ = false;
    TEllipseShape hint_;
    bool hinted_ = false;
};
