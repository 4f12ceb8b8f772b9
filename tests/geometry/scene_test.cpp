// The whole picture as drawing calls, and the pointer-to-slider rounding.
#include "RecordingCanvas.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Draws the whole scene at the size of the real picture onto a fresh canvas, so no state carries
// over between views. The calls are returned by value and outlive the local canvas.
std::vector<TCanvasCall> DrawAt(double azimuth, double elevation) {
    TRecordingCanvas canvas;
    TViewAngles angles;
    angles.Azimuth = azimuth;
    angles.Elevation = elevation;
    DrawScene(canvas, kPictureWidth, kPictureHeight, angles);
    return canvas.Calls();
}

} // namespace

TEST(Scene, DrawsGroundSignatureSixEllipsesThenTwelveEdges) {
    const auto calls = DrawAt(60, 20);
    // The total is 1 fill, 1 text, 6 * 38 ellipse calls and 12 * 2 edge calls: 2 + 228 + 24 = 254.
    // The offsets 2 + 38 * k and 230 + 2 * e used in these tests follow from this order, so an
    // added call shifts them all.
    ASSERT_EQ(calls.size(), 254u);
    EXPECT_EQ(calls[0].kind, TCanvasCall::Fill);
    EXPECT_EQ(calls[0].x2, 673);
    EXPECT_EQ(calls[0].y2, 561);
    EXPECT_EQ(calls[1].kind, TCanvasCall::Text);
    EXPECT_EQ(calls[1].x, 10);
    EXPECT_EQ(calls[1].y, 10);
    EXPECT_EQ(calls[1].text, kSignature);
    for (int k = 0; k < 6; ++k) {
        const std::size_t first = 2 + 38 * k;
        EXPECT_EQ(calls[first].kind, TCanvasCall::Move) << "ellipse " << k;
        EXPECT_EQ(calls[first + 37].kind, TCanvasCall::Pen) << "ellipse " << k;
        EXPECT_EQ(calls[first + 37].color, clBlack) << "ellipse " << k;
    }
    for (int e = 0; e < 12; ++e) {
        EXPECT_EQ(calls[230 + 2 * e].kind, TCanvasCall::Move) << "edge " << e;
        EXPECT_EQ(calls[231 + 2 * e].kind, TCanvasCall::Line) << "edge " << e;
    }
    // Edge 10 runs from (100, 100, 0) up to (100, 100, 100).
    EXPECT_EQ(calls[250].x, 227);
    EXPECT_EQ(calls[250].y, 429);
    EXPECT_EQ(calls[251].x, 227);
    EXPECT_EQ(calls[251].y, 242);
    // The top ellipse starts at the right end of its horizontal major axis.
    EXPECT_EQ(calls[2].x, 359);
    EXPECT_EQ(calls[2].y, 195);
}

TEST(Scene, StartUpEllipsesAreCentredOnTheFaceCentres) {
    const TVec3 centres[] = {{50, 50, 100}, {100, 50, 50}, {50, 100, 50},
                             {50, 50, 0},   {0, 50, 50},   {50, 0, 50}};
    // These are centres rounded to whole pixels, hence the tolerance of 0.5 below. The top centre,
    // for example, maps to about (263.4, 194.8).
    const double pixels[][2] = {{263, 195}, {177, 306}, {313, 318},
                                {263, 383}, {350, 272}, {213, 259}};
    TViewAngles angles;
    angles.Azimuth = 60;
    angles.Elevation = 20;
    const auto calls = DrawAt(60, 20);
    ASSERT_EQ(calls.size(), 254u);
    for (int k = 0; k < 6; ++k) {
        const TVec3 q = ProjectPoint(centres[k], angles);
        EXPECT_NEAR(kOriginX + kScale * q.X, pixels[k][0], 0.5) << "circle " << k;
        EXPECT_NEAR(kPictureHeight - (kOriginY + kScale * q.Y), pixels[k][1], 0.5)
            << "circle " << k;
        // The drawn ellipse: each traced point and the one half a turn on
        // lie symmetric about the centre, up to the rounding of both.
        const std::size_t first = 2 + 38 * k;
        // Points j and j + 18 are half a turn apart. Rounding moves their midpoint by at most 0.5
        // and the table entry is off by at most 0.5, which makes up the tolerance of 1. Point 36
        // repeats point 0 and is left out.
        for (std::size_t j = 0; j < 18; ++j) {
            const TCanvasCall& a = calls[first + j];
            const TCanvasCall& b = calls[first + j + 18];
            EXPECT_NEAR((a.x + b.x) / 2.0, pixels[k][0], 1.0) << "circle " << k << ", point " << j;
            EXPECT_NEAR((a.y + b.y) / 2.0, pixels[k][1], 1.0) << "circle " << k << ", point " << j;
        }
    }
}

TEST(Scene, SideViewShowsOneSquareWithTheFaceCircleInside) {
    const auto calls = DrawAt(0, 0);
    ASSERT_EQ(calls.size(), 254u);
    // Looking along the X axis, the edges parallel to it shrink to single points and the others
    // fall onto the outline of one square, so each end of an edge is one of its four corners.
    for (std::size_t i = 230; i < calls.size(); ++i) {
        EXPECT_TRUE(calls[i].x == 300 || calls[i].x == 500) << "edge call " << i;
        EXPECT_TRUE(calls[i].y == 336 || calls[i].y == 136) << "edge call " << i;
    }
    // Circle 1 (X = 100) is seen face-on: radius 96 pixels about (400, 236).
    for (std::size_t i = 2 + 38; i < 2 + 38 + 37; ++i)
        EXPECT_NEAR(std::hypot(calls[i].x - 400, calls[i].y - 236), 96, 1.0) << "call " << i;
    // The sine of a full turn may come out as a tiny value instead of 0. The pixels, their order
    // and the start of each trace must still match those at azimuth 0.
    EXPECT_EQ(DrawAt(360, 0), calls);
}

TEST(Scene, PointerPositionsRoundHalfToEvenInExtendedPrecision) {
    struct Case {
        int pointer, extent, span, position;
    };
    // The pointer is divided by the extent first and then multiplied by the span: 336 / 673 * 360
    // = 179.7 gives 180. Multiplying first would make the last case exactly 47.5 and round it to
    // 48. Results are not clamped, so -1 and 53492 come back as they are, and the last column,
    // 672, gives 359, not 360.
    const Case cases[] =
        {
            {0, 673, 360, 0},          {672, 673, 360, 359}, {560, 561, 90, 90},
            {336, 673, 360, 180},      {337, 673, 360, 180}, {280, 561, 90, 45},
            {281, 561, 90, 45},        {-1, 673, 360, -1},   {673, 673, 360, 360},
            {100000, 673, 360, 53492}, {32, 512, 360, 22}, // exactly 22.5: to the even neighbour
            {96, 512, 360, 68},                            // exactly 67.5
            {19, 144, 360, 47}, // 47.5 in reals; the rounded quotient lands just below
        };
    for (const Case& c : cases)
        EXPECT_EQ(SliderPositionFromPointer(c.pointer, c.extent, c.span), c.position)
            << c.pointer << " / " << c.extent << " * " << c.span;
}
