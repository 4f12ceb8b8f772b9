// The canvas of a picture's bitmap: draws on an 8-bit grey QImage with one
// QPainter that stays open across calls (opening a painter per call would
// dominate a redraw). Flush() closes it before the image is read or shown.
#pragma once

#include "Canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>

class TQtCanvas : public TCanvas {
public:
    // The image must outlive the canvas, and must not be replaced (by
    // assignment) while a painter is open on it; Flush() first.
    explicit TQtCanvas(QImage& image);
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
    void SetTextColor(TColor color) override;
    void SetTextSize(int pixels) override;

    // Ends the painter so that the image can be read, copied or shown.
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
    QFont Font() const;

    QImage& image_;
    QPainter painter_;
    QPoint position_;
    TColor pen_ = clBlack;
    TColor brush_ = clWhite;
    TColor text_ = clBlack;
    int textSize_ = 0; // 0: the default font's
    TPenStyle style_ = TPenStyle::Solid;
    int width_ = 1;
    bool antialiasing_ = false;
    // Length drawn since the last MoveTo, in pixels: where a pattern goes on.
    double phase_ = 0;
};

// A new picture bitmap: 8 bits per pixel, grey.
QImage NewPictureBitmap(int width, int height);
