// The canvas draws long lines in bands through clip rectangles (to keep Qt's
// thread pool out of a redraw). The pixels must stay those of one plain
// QPainter::drawLine with the canvas's pen, wherever the line runs.
#include "PictureCompare.h"
#include "QtCanvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>

#include <cstring>
#include <random>

namespace {

constexpr int kWidth = 673;
constexpr int kHeight = 561;

struct Line {
    QPoint from;
    QPoint to;
};

std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "(" << l.from.x() << ", " << l.from.y() << ") to (" << l.to.x() << ", "
               << l.to.y() << ")";
}

class CanvasLines : public ::testing::Test {
protected:
    // Draws the line through TQtCanvas and through a plain painter, each on a
    // fresh white picture, and says whether the pixels agree.
    ::testing::AssertionResult SamePixels(const Line& line) {
        QImage canvasImage = NewPictureBitmap(kWidth, kHeight);
        {
            TQtCanvas canvas(canvasImage);
            canvas.MoveTo(line.from.x(), line.from.y());
            canvas.LineTo(line.to.x(), line.to.y());
        }
        QImage plainImage = NewPictureBitmap(kWidth, kHeight);
        {
            QPainter plain(&plainImage);
            plain.setRenderHint(QPainter::Antialiasing, false);
            plain.setPen(QPen(QColor(0, 0, 0), 0));
            plain.drawLine(line.from, line.to);
        }
        if (canvasImage == plainImage)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixels differ for the line " << line;
    }
};

TEST_F(CanvasLines, LongAndShortLinesMatchOnePlainDrawLine) {
    const Line cases[] = {
        {{10, 10}, {10, 500}},                 // vertical, many bands
        {{20, 300}, {650, 300}},               // horizontal
        {{0, 0}, {560, 560}},                  // exactly 45 degrees
        {{0, 0}, {63, 20}},                    // 64 pixels along the major axis
        {{0, 0}, {64, 20}},                    // 65: the first banded length
        {{100, 100}, {228, 100}},              // two whole bands and one pixel
        {{300, 336}, {500, 136}},              // a cube edge at azimuth 0, elevation 0
        {{227, 242}, {227, 429}},              // an upright at the start-up view
        {{500, 10}, {10, 11}},                 // nearly flat, right to left
        {{11, 550}, {10, 5}},                  // nearly steep, bottom to top
        {{-200, 100}, {900, 400}},             // beyond both sides
        {{300, -500}, {310, 900}},             // beyond top and bottom
        {{-1000, -1000}, {-10, -900}},         // wholly outside
        {{672, 560}, {0, 0}},                  // corner to corner, backwards
        {{50, 50}, {50, 50}},                  // a point
        {{-2000000000, 5}, {2000000000, 400}}, // far outside: bands only over the picture
    };
    for (const Line& line : cases)
        EXPECT_TRUE(SamePixels(line));
}

TEST_F(CanvasLines, RandomLinesMatchOnePlainDrawLine) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> x(-100, kWidth + 100);
    std::uniform_int_distribution<int> y(-100, kHeight + 100);
    for (int i = 0; i < 1500; ++i) {
        const Line line{{x(random), y(random)}, {x(random), y(random)}};
        ASSERT_TRUE(SamePixels(line)) << "random line " << i;
    }
}

// A banded line leaves no clip behind: the next fill still covers everything.
TEST_F(CanvasLines, FillAfterALongLineCoversThePicture) {
    QImage image = NewPictureBitmap(kWidth, kHeight);
    TQtCanvas canvas(image);
    canvas.MoveTo(0, 0);
    canvas.LineTo(600, 500);
    canvas.FillRect(TRect{0, 0, kWidth, kHeight});
    canvas.Flush();
    QImage white = NewPictureBitmap(kWidth, kHeight);
    EXPECT_TRUE(SamePicture(image, white));
}

} // namespace
