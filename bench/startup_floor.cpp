// The floor of the start-up benchmark: a bare Qt window with the main
// window's widgets at the same places (a 673 x 561 picture, the azimuth and
// elevation sliders with their marks, the button "end"), and nothing else.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Parallelprojektion des Kreises"));
    window.move(298, 192);
    window.resize(753, 641);

    QImage blank(673, 561, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QLabel picture(&window);
    picture.setGeometry(8, 8, 673, 561);
    picture.setPixmap(QPixmap::fromImage(blank));

    QSlider azimuth(Qt::Horizontal, &window);
    azimuth.setGeometry(8, 584, 673, 41);
    azimuth.setRange(0, 360);
    azimuth.setValue(60);
    azimuth.setTickPosition(QSlider::TicksBelow);
    azimuth.setTickInterval(30);

    QSlider elevation(Qt::Vertical, &window);
    elevation.setGeometry(696, 8, 49, 561);
    elevation.setRange(0, 90);
    elevation.setValue(70);
    elevation.setInvertedAppearance(true);
    elevation.setTickPosition(QSlider::TicksBelow);
    elevation.setTickInterval(10);

    QPushButton end(QStringLiteral("end"), &window);
    end.setGeometry(688, 608, 57, 25);

    window.show();
    end.setFocus();
    return app.exec();
}
