// The canvas over Qt's QPainter, in two kinds. On a picture's bitmap it
// draws on an 8-bit grey QImage (or any QImage) with one QPainter that stays
// open across calls (opening a painter per call would dominate a redraw);
// Flush() closes it before the image is read or shown. On a painter of the
// caller's, for vector output such as a PDF page, each MoveTo and the LineTo
// calls after it become one stroked path, so a dash pattern runs on along an
// ellipse's 36 segments; strokes sit on pixel centres with square caps, as in
// the SVG, and text is text.
#pragma once

#include "Canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>

class TQtCanvas : public TCanvas {
public:
    // The image must outlive the canvas, and must not be replaced (by
    // assignment) while a painter is open on it; Flush() first.
    explicit TQtCanvas(QImage& image);
    // Paths on an open painter, which stays the caller's.
    explicit TQtCanvas(QPainter& painter);
    ~TQtCanvas() override;
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    TColor PenColor() const override { return pen_; }
    void SetPenColor(TColor color) override;
    void FillRect(const TRect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    void SetPenStyle(TPenStyle style) override;
    void SetPenWidth(int width) override;
    void SetPenWidthExact(double pixels) override;
    void SetTextColor(TColor color) override;
    void SetTextSize(int pixels) override;
    // On a painter of the caller's, the next path is stroked as this exact
    // ellipse, Bezier arcs from where its trace starts, so that a dash
    // pattern runs on along it; the bitmap draws the trace.
    void EllipseHint(const TEllipseShape& shape) override;
    // A filled disc in the pen's colour.
    void Dot(int x, int y, int diameter) override;

    // Ends the painter so that the image can be read, copied or shown; on
    // the caller's painter, strokes the path begun.
    void Flush();

    // Smooth edges for lines and marks, off unless asked for: the picture
    // itself is drawn without, pixel for pixel the same everywhere. A figure
    // over it in colour may be drawn with, for legibility.
    void SetAntialiasing(bool on);

    // The font every canvas writes its text in, the same for the window and
    // every export.
    static QFont DefaultFont();

private:
    QPainter& painter();
    QPen Pen() const;
    QPen PathPen() const;
    QFont Font() const;
    void FlushPath();

    QImage* image_ = nullptr; // null: drawing on paths_ instead
    QPainter painter_;
    QPainter* paths_ = nullptr;
    QPainterPath path_;
    QPoint position_;
    TColor pen_ = clBlack;
    TColor brush_ = clWhite;
    TColor text_ = clBlack;
    int textSize_ = 0; // 0: the default font's
    TPenStyle style_ = TPenStyle::Solid;
    double width_ = 1;
    bool exact_ = false;
    bool antialiasing_ = false;
    // Length drawn since the last MoveTo, in pixels: where a pattern goes on.
    double phase_ = 0;
    TEllipseShape hint_;
    bool hinted_ = false;
};

// A new picture bitmap: 8 bits per pixel, grey.
QImage NewPictureBitmap(int width, int height);
