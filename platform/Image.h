// The picture control: shows a retained 8-bit bitmap from its top-left
// corner and reports mouse presses and moves to its handlers.
#pragma once

#include "Events.h"
#include "QtCanvas.h"

#include <QImage>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;

// A picture bitmap, 8 bits per pixel (grey), with the canvas that draws on it.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizing keeps the drawing at the top left; new pixels are white.
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);

    // The canvas keeps one painter open across calls; Image() closes it.
    TCanvas& Canvas() { return canvas_; }
    const QImage& Image();

private:
    // Kept apart from the image: a bitmap 673 pixels wide and 0 high is
    // still 673 wide, though Qt holds no image for it.
    int width_ = 0;
    int height_ = 0;
    QImage image_;
    TQtCanvas canvas_{image_};
};

class TImage : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    int Width() const { return width(); }
    int Height() const { return height(); }

    // The picture's bitmap: empty until given a size.
    TBitmap& Bitmap() { return bitmap_; }
    // The bitmap's canvas; drawing through it shows at the next repaint.
    TCanvas& Canvas();

    // A picture with transparency shown over the bitmap, not part of it (a
    // null image: none). The bitmap stays what its canvas drew.
    void SetOverlay(const QImage& overlay);
    const QImage& Overlay() const { return overlay_; }
    // What the control shows: the bitmap with the overlay over it, RGB.
    QImage Shown();

    // A press of the left, right or middle button, and the second press of a
    // double click (with ssDouble). X and Y count from the top-left corner.
    TMouseEvent OnMouseDown;
    // Every move over the picture, and every move anywhere while a button
    // pressed on the picture is held (X and Y then may lie outside).
    TMouseMoveEvent OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void MouseDown(QMouseEvent* event, bool secondOfDouble);

    TBitmap bitmap_;
    QImage overlay_;
    // The bitmap converted for the screen at the last repaint; kept to reuse
    // its memory.
    QImage screen_;
};
