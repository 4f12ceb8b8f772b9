// expected_picture OUT.png AZIMUTH_POSITION ELEVATION_POSITION: writes the
// window's picture for two slider positions as an RGB PNG, drawn the way the
// window draws it, for comparison with a screenshot.
#include "QtCanvas.h"
#include "Scene.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

namespace {

bool ParsePosition(const char* text, int max, int& value) {
    bool ok = false;
    value = QString::fromLocal8Bit(text).toInt(&ok);
    return ok && value >= 0 && value <= max;
}

} // namespace

int main(int argc, char* argv[]) {
    // The fonts are the display's: the text must come out as in the window.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: expected_picture OUT.png AZIMUTH(0-360) ELEVATION(0-90)\n");
        return 2;
    }
    int azimuth = 0;
    int elevation = 0;
    if (!ParsePosition(argv[2], 360, azimuth)) {
        std::fprintf(stderr, "expected_picture: bad azimuth position '%s' (0 to 360)\n", argv[2]);
        return 2;
    }
    if (!ParsePosition(argv[3], 90, elevation)) {
        std::fprintf(stderr, "expected_picture: bad elevation position '%s' (0 to 90)\n", argv[3]);
        return 2;
    }
    QImage image = NewPictureBitmap(kPictureWidth, kPictureHeight);
    TQtCanvas canvas(image);
    DrawScene(canvas, kPictureWidth, kPictureHeight, AnglesFromSliders(azimuth, elevation));
    canvas.Flush();
    if (!image.convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        QFile::remove(QString::fromLocal8Bit(argv[1]));
        std::fprintf(stderr, "expected_picture: cannot write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
