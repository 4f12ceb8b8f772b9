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

// QBuffer writes straight into png, so the last test sees the encoded bytes; an empty result
// counts as a failure like the others.
bool EncodePng(const QImage& image, QByteArray& png) {
    png.clear();
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") && !png.isEmpty();
}
