// Bitmap rendering and PNG encoding for the exporter.
#include "PictureExport.h"

#include "QtCanvas.h"
#include "Scene.h"

#include <QBuffer>

void DrawPicture(QImage& image, TViewAngles angles) {
    TQtCanvas canvas(image);
    DrawScene(canvas, image.width(), image.height(), angles);
    canvas.Flush();
}

QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
