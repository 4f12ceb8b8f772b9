// The picture as a bitmap, drawn exactly as the window's redraw pass draws
// it: a new 8-bit grey bitmap, the Qt canvas, the scene routine, Flush().
#pragma once

#include "UnitDD1.h"

#include <QByteArray>
#include <QImage>

// Draws the window's picture at the angles on image, a bitmap from
// NewPictureBitmap of the picture's size. Needs a QGuiApplication (text).
void DrawPicture(QImage& image, TViewAngles angles);

// The image as PNG file contents; false if it could not be encoded.
bool EncodePng(const QImage& image, QByteArray& png);
