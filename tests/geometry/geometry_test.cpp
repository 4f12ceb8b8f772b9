// Worked values and invariants of the projection, the radius points, Rytz's
// construction and the ellipse tracing.
#include "RecordingCanvas.h"
#include "UnitDD1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

// Sits at global scope, outside the unnamed namespaces, so that GoogleTest's printing templates
// find it through the argument's type. Without it a failed comparison would print raw bytes
// instead of coordinates.
std::ostream& operator<<(std::ostream& os, const TVec3& v) {
    return os << "(" << v.X << ", " << v.Y << ", " << v.Z << ")";
}
std::ostream& operator<<(std::ostream& os, const TPixel& p) {
    return os << "(" << p.X << ", " << p.Y << ")";
}

namespace {

// Builds the expected call for a comparison with a recorded one. Fields of the call not set here
// keep their defaults, and the colour is black unless given.
TCanvasCall Call(TCanvasCall::Kind kind, int x, int y, TColor color = clBlack) {
    TCanvasCall c;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.color = color;
    return c;
}

// The window's view: origin (300, 225), 2 pixels per unit, 561 pixels high.
TPictureView WindowView(TCanvas* canvas) {
    TPictureView view;
    // With these numbers a picture point (X, Y) lands at column 300 + 2X and row 561 - (225 + 2Y)
    // = 336 - 2Y, since rows count downwards. So (0, 100) goes to (300, 136). The expected pixels
    // below rest on this, and WorstDeviation writes the same numbers out again to invert the
    // mapping: change both together.
    view.Origin = Vec3(300, 225, 0);
    view.Scale = 2;
    // The view keeps a plain pointer, so the canvas has to outlive it. The tests declare their
    // canvas first and pass the view on at once or keep it in the same scope.
    view.Canvas = canvas;
    view.Height = 561;
    return view;
}

// A tolerance of 0 demands equal coordinates, as EXPECT_NEAR accepts a difference up to and
// including the tolerance. The checks are not fatal, so a wrong vector reports its wrong
// coordinates together and the caller carries on.
void ExpectVec(TVec3 actual, TVec3 expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.Z, expected.Z, tolerance) << "actual " << actual << " expected " << expected;
}

// The pixels of a recorded trace, in order.
std::vector<TPixel> Pixels(const TRecordingCanvas& canvas) {
    // Dropping pen settings makes the index the number of the sample: 0 is the move and i the end
    // of the i-th line. With 36 lines to a turn, samples are 10 degrees of the parameter apart, so
    // 9, 18 and 27 are its quarters.
    std::vector<TPixel> pixels;
    for (const TCanvasCall& c : canvas.Calls())
        if (c.kind == TCanvasCall::Move || c.kind == TCanvasCall::Line)
            pixels.push_back(TPixel{c.x, c.y});
    return pixels;
}

// One move followed by 36 lines, then (for a whole circle) one pen setting.
void ExpectOneClosedTrace(const TRecordingCanvas& canvas) {
    const auto& calls = canvas.Calls();
    // A lower bound, because Draw appends a pen setting that DrawEllipse alone does not. A fatal
    // failure here leaves this helper but not the calling test, so callers that index the pixels
    // check the size for themselves.
    ASSERT_GE(calls.size(), 37u);
    EXPECT_EQ(calls[0].kind, TCanvasCall::Move);
    for (std::size_t i = 1; i < 37; ++i)
        EXPECT_EQ(calls[i].kind, TCanvasCall::Line) << "call " << i;
}

// One of the circles drawn on the faces of the cube from 0 to 100. The normal gives the axis of
// the face and not its outer side: opposite faces carry the same one.
struct FaceCircle {
    const char* name;
    TVec3 center;
    TVec3 normal;
};

// The order is part of the tests: their tables name a face by its index here, 0 for the top up to
// 5 for y=0. Add new faces at the end.
const FaceCircle kFaces[] = {
    {"top", {50, 50, 100}, {0, 0, 1}},   {"x=100", {100, 50, 50}, {1, 0, 0}},
    {"y=100", {50, 100, 50}, {0, 1, 0}}, {"bottom", {50, 50, 0}, {0, 0, 1}},
    {"x=0", {0, 50, 50}, {1, 0, 0}},     {"y=0", {50, 0, 50}, {0, 1, 0}},
};

// The default radius of 48 is assumed elsewhere too: Deviation measures a point's reach against
// 48, and the full axes of 96 in the tables are twice this radius.
tcircle Circle(TVec3 center, TVec3 normal, double radius = 48) {
    tcircle c;
    c.SetNormal(normal);
    c.SetCenter(center);
    c.Radius = radius;
    return c;
}

} // namespace

// --- Vectors ------------------------------------------------------------------

TEST(Vectors, RoutinesGiveExactValues) {
    EXPECT_EQ(VecLength(Vec3(3, 4, 12)), 13.0);
    EXPECT_EQ(VecLength(Vec3(0, 0, 0)), 0.0);
    // The coordinates are short binary fractions, so their differences, such as 1.5 - (-4) = 5.5,
    // are exact and the checks below can use a tolerance of 0.
    const TVec3 a = Vec3(1.5, -2, 7), b = Vec3(-4, 0.25, 3);
    EXPECT_EQ(VecDistance(a, b), VecDistance(b, a));
    EXPECT_EQ(VecDistance(a, a), 0.0);
    ExpectVec(VecSub(Vec3(1, 2, 3), Vec3(1, 0, 0)), Vec3(0, 2, 3), 0);
    ExpectVec(VecAdd(VecSub(a, b), VecSub(b, a)), Vec3(0, 0, 0), 0);
    ExpectVec(VecScale(0.5, Vec3(100, 0, 50)), Vec3(50, 0, 25), 0);
    ExpectVec(VecScale(-1, a), Vec3(-1.5, 2, -7), 0);
    ExpectVec(VecUnit(Vec3(0, 0, 5)), Vec3(0, 0, 1), 0);
    // Exact equality holds because 3 / 5 rounds to the same double as the literal 0.6. Multiplying
    // by a reciprocal in double would not do: 3 * 0.2 gives 0.6000000000000001.
    const TVec3 u = VecUnit(Vec3(3, 0, 4));
    EXPECT_EQ(u.X, 0.6);
    EXPECT_EQ(u.Z, 0.8);
}

// --- Points and rectangles of the plane ----------------------------------------

TEST(Plane, pointsAddAndScaleInTheirOwnCoordinateType) {
    // Sums that round in double: the same bits as the coordinates' own sums.
    const TPointF a{0.1, 1e16}, b{0.2, 1};
    // In double 0.1 + 0.2 is 0.30000000000000004, and 1e16 + 1 rounds back to 1e16, as
    // neighbouring doubles are 2 apart there. Sums carried in another type could differ in the
    // last bits.
    EXPECT_EQ((a + b).X, 0.1 + 0.2);
    EXPECT_EQ((a + b).Y, 1e16 + 1);
    EXPECT_EQ((a - b).X, 0.1 - 0.2);
    EXPECT_EQ((3 * a).X, 3 * 0.1);
    // Adding b and taking it away again does not restore X: the result is near
    // 0.10000000000000003, so the expected value repeats the same steps instead of saying 0.1.
    EXPECT_EQ(a + b - b, (TPointF{0.1 + 0.2 - 0.2, 1e16}));
    const TPixel p{-3, 7}, q{5, -9};
    EXPECT_EQ(p + q, (TPixel{2, -2}));
    EXPECT_EQ(p - q, (TPixel{-8, 16}));
    EXPECT_EQ(2 * p, (TPixel{-6, 14}));
    EXPECT_NE(p, q);
}

TEST(Plane, aRectangleOfASizeHasItsEdgesThatFarApart) {
    // Right and bottom are left plus width and top plus height, with no extra pixel: size 1 at -40
    // ends at -39, and size 0 makes the edges coincide. The wide case still fits an int.
    const struct {
        int left, top, width, height;
    } cases[] = {{0, 0, 673, 561}, {-40, -17, 1, 1}, {5, 5, 0, 0}, {0, 0, 300000000, 40}};
    for (const auto& c : cases) {
        const TRect r = RectOfSize(c.left, c.top, c.width, c.height);
        EXPECT_EQ(r, (TRect{c.left, c.top, c.left + c.width, c.top + c.height}));
        EXPECT_EQ(r.Width(), c.width);
        EXPECT_EQ(r.Height(), c.height);
    }
}

TEST(Plane, aBoxGrowsFromNothingAndNothingAddsNothing) {
    // One reversed direction is enough to make a box empty: right before left in the second case,
    // bottom before top in the third.
    EXPECT_TRUE(IsNoBox(kNoBox));
    EXPECT_TRUE(IsNoBox(TRectF{0, 0, -1, 5}));
    EXPECT_TRUE(IsNoBox(TRectF{0, 5, 1, 4}));
    // Edges included: a point's box holds the point.
    EXPECT_FALSE(IsNoBox(TRectF{3, 3, 3, 3}));
    // Boxes that a careless union might spoil: a single point at the origin, one without limits,
    // and one of zero width at a huge coordinate. Joining nothing to them, from either side, must
    // leave them as they are.
    const TRectF boxes[] = {{0, 0, 0, 0},
                            {-2.5, 1e-300, 7.25, 1e300},
                            {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL},
                            {1e300, -1e300, 1e300, 1e300}};
    for (const TRectF& b : boxes) {
        EXPECT_EQ(Union(kNoBox, b), b);
        EXPECT_EQ(Union(b, kNoBox), b);
        EXPECT_EQ(Union(b, b), b);
    }
    // Any box of nothing, not kNoBox alone.
    EXPECT_EQ(Union(TRectF{2, 2, 3, 3}, TRectF{0, 0, -1, 5}), (TRectF{2, 2, 3, 3}));
    // Plain minima and maxima would give {0, 2, 3, 8} here, letting the edges of an empty box
    // stretch the result. Emptiness has to be tested before the edges are merged.
    EXPECT_EQ(Union(TRectF{2, 2, 3, 3}, TRectF{0, 9, 1, 8}), (TRectF{2, 2, 3, 3}));
    // Two edges of the result come from each box: left -1 and bottom 5 from the second, top 1 and
    // right 2 from the first. Mixing up any two edges would show, and the next line swaps the
    // operands.
    EXPECT_EQ(Union(TRectF{0, 1, 2, 3}, TRectF{-1, 2, 1, 5}), (TRectF{-1, 1, 2, 5}));
    EXPECT_EQ(Union(TRectF{-1, 2, 1, 5}, TRectF{0, 1, 2, 3}), (TRectF{-1, 1, 2, 5}));
}

// --- Projection and picture mapping -------------------------------------------

TEST(Projection, WorldPointsLandOnTheirPixels) {
    struct Case {
        double azimuth, elevation;
        TVec3 point;
        TPixel pixel;
    };
    // For (100, 0, 0) at 60/20 the picture point is (-100 sin 60, -100 sin 20 cos 60) = (-86.6,
    // -17.1), so the pixel is (126.8, 370.2), rounded to (127, 370). Azimuth 360 must match 0, and
    // from elevation 90 the height of a point no longer matters.
    const Case cases[] = {
        {0, 0, {0, 100, 0}, {500, 336}},     {0, 0, {0, 0, 100}, {300, 136}},
        {0, 0, {100, 0, 0}, {300, 336}},     {360, 0, {0, 100, 0}, {500, 336}},
        {360, 0, {0, 0, 100}, {300, 136}},   {60, 20, {100, 0, 0}, {127, 370}},
        {60, 20, {0, 0, 100}, {300, 148}},   {60, 20, {100, 100, 100}, {227, 242}},
        {60, 20, {100, 100, 0}, {227, 429}}, {0, 90, {100, 0, 0}, {300, 536}},
        {0, 90, {100, 100, 0}, {500, 536}},  {0, 90, {100, 100, 100}, {500, 536}},
        {45, 45, {100, 0, 0}, {159, 436}},   {45, 45, {0, 100, 0}, {441, 436}},
        {137, 63, {0, 0, 0}, {300, 336}},
    };
    TRecordingCanvas canvas;
    for (const Case& c : cases) {
        const TVec3 q = ProjectPoint(c.point, TViewAngles{c.azimuth, c.elevation});
        // The projected point stays in the picture plane with Z exactly 0, not merely near it.
        EXPECT_EQ(q.Z, 0.0);
        EXPECT_EQ(PictureToPixel(q, WindowView(&canvas)), c.pixel)
            << "point " << c.point << " at " << c.azimuth << "/" << c.elevation;
    }
}

TEST(Projection, ExactHalvesRoundToEven) {
    struct Case {
        TVec3 projected;
        TPixel pixel;
    };
    // The inputs are exact in binary, so the halves are real ties. Rounding has to follow the flip
    // of the row: 561 - 225.5 = 335.5 goes to 336, while rounding 225.5 to 226 first would give
    // 335.
    const Case cases[] = {
        {{0.25, 0.25, 0}, {300, 336}}, // 300.5, 335.5
        {{0.75, 0.75, 0}, {302, 334}}, // 301.5, 334.5
        {{-0.25, 0, 0}, {300, 336}},   // 299.5
    };
    TRecordingCanvas canvas;
    for (const Case& c : cases)
        EXPECT_EQ(PictureToPixel(c.projected, WindowView(&canvas)), c.pixel) << c.projected;
}

TEST(Projection, EdgeDrawsOneMoveAndOneLineWithoutTouchingThePen) {
    TRecordingCanvas canvas;
    canvas.SetPenColor(0x123456);
    // Drops the recorded pen setting but keeps the pen's colour, so the two calls counted below
    // are the edge's own and the colour can still be checked at the end.
    canvas.Clear();
    tLine edge;
    edge.SetStart(Vec3(100, 100, 0));
    edge.SetEnd(Vec3(100, 100, 100));
    edge.Draw(WindowView(&canvas), TViewAngles{60, 20});
    ASSERT_EQ(canvas.Calls().size(), 2u);
    EXPECT_EQ(canvas.Calls()[0], Call(TCanvasCall::Move, 227, 429));
    EXPECT_EQ(canvas.Calls()[1], Call(TCanvasCall::Line, 227, 242));
    EXPECT_EQ(canvas.PenColor(), 0x123456u);
}

// --- Radius points -------------------------------------------------------------

TEST(RadiusPoints, AreAQuarterTurnApartOnTheCircle) {
    // The radius of 48 split over a diagonal: r2 is 48 / sqrt 2, and r6 is 48 / sqrt 6, so that
    // (-r6, -r6, 2 r6) again has length 48.
    const double r2 = 24 * std::sqrt(2.0), r6 = 8 * std::sqrt(6.0);
    struct Case {
        TVec3 normal;
        TVec3 first, second;
    };
    // For a normal with a horizontal part the first point is 48 (Y, -X) / h, with h the length of
    // that part: (3, 4, 0) gives 48 (4, -3) / 5 = (38.4, -28.8). It lies level with the centre,
    // and the second is perpendicular to it and to the normal. With (1, 0, -1) the second point
    // turns downwards. The signs matter, as they decide where a trace starts.
    const Case cases[] = {
        {{0, 0, 1}, {48, 0, 0}, {0, 48, 0}},
        {{0, 0, -1}, {48, 0, 0}, {0, 48, 0}},
        {{1, 0, 0}, {0, -48, 0}, {0, 0, 48}},
        {{-1, 0, 0}, {0, 48, 0}, {0, 0, 48}},
        {{0, 1, 0}, {48, 0, 0}, {0, 0, 48}},
        {{0, -1, 0}, {-48, 0, 0}, {0, 0, 48}},
        {{3, 4, 0}, {38.4, -28.8, 0}, {0, 0, 48}},
        {{0, -0.7071067811865476, 0.7071067811865476}, {-48, 0, 0}, {0, r2, r2}},
        {{0, 2, 2}, {48, 0, 0}, {0, -r2, r2}},
        {{1, 0, -1}, {0, -48, 0}, {-r2, 0, -r2}},
        {{1, 1, 1}, {r2, -r2, 0}, {-r6, -r6, 2 * r6}},
        {{1e-6, 0, 1}, {48, 0, 0}, {0, 48, 0}}, // horizontal part below the threshold
        {{1e-6, 0, 0}, {48, 0, 0}, {0, 48, 0}}, // ... takes precedence over Z = 0
        {{0, 0, 0}, {48, 0, 0}, {0, 48, 0}},    // a zero normal counts as vertical
    };
    for (const Case& c : cases) {
        const tcircle circle = Circle(Vec3(0, 0, 0), c.normal);
        ExpectVec(circle.FirstRadiusPoint(), c.first, 1e-12);
        ExpectVec(circle.SecondRadiusPoint(), c.second, 1e-12);
        // ExpectVec cannot say which normal it was given, so the first failure is followed by the
        // normal and ends the test. HasFailure looks at the whole test, so going on would blame
        // later normals as well.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "normal " << c.normal;
            return;
        }
    }
}

TEST(RadiusPoints, DependOnCentreAndRadius) {
    const tcircle top = Circle(Vec3(50, 50, 100), Vec3(0, 0, 1));
    ExpectVec(top.FirstRadiusPoint(), Vec3(98, 50, 100), 0);
    ExpectVec(top.SecondRadiusPoint(), Vec3(50, 98, 100), 0);
    // A circle never set has radius 0 and its centre at the origin, so both radius points fall on
    // the centre.
    const tcircle unset;
    ExpectVec(unset.FirstRadiusPoint(), Vec3(0, 0, 0), 0);
    ExpectVec(unset.SecondRadiusPoint(), Vec3(0, 0, 0), 0);
}

// --- Rytz's construction and tracing: worked pixels ---------------------------

TEST(EllipseTrace, FaceCirclesStartAndPassWhereTheyShould) {
    struct Case {
        const char* what;
        double azimuth, elevation;
        int face;                                   // index into kFaces
        std::vector<std::pair<int, TPixel>> points; // trace index -> pixel
    };
    // The top at 60/20 has its centre at (263.4, 194.8). Its semi-axes are 96 pixels and 96 sin 20
    // = 32.8, so sample 0 is 96 to the right at (359, 195) and sample 9 is 32.8 higher at (263,
    // 162).
    const Case cases[] = {
        {"top at start-up view",
         60,
         20,
         0,
         {{0, {359, 195}}, {9, {263, 162}}, {18, {167, 195}}, {27, {263, 228}}, {36, {359, 195}}}},
        {"x=100 at start-up view", 60, 20, 1, {{0, {158, 212}}, {9, {133, 315}}}},
        {"top from straight above: falls back to MP", 0, 90, 0, {{0, {400, 340}}}},
        {"x=100 face-on: Pr = Q",
         0,
         0,
         1,
         {{0, {404, 140}}, {9, {304, 232}}, {18, {396, 332}}, {27, {496, 240}}}},
        {"y=100 face-on from 90: Pr = Q", 90, 0, 2, {{0, {286, 280}}}},
        {"x=100 from behind: D = M, U = M", 180, 0, 1, {{0, {296, 236}}}},
        {"top edge-on", 0, 0, 0, {{0, {496, 136}}, {18, {304, 136}}, {36, {496, 136}}}},
    };
    for (const Case& c : cases) {
        TRecordingCanvas canvas;
        const FaceCircle& f = kFaces[c.face];
        Circle(f.center, f.normal).Draw(WindowView(&canvas), TViewAngles{c.azimuth, c.elevation});
        const auto pixels = Pixels(canvas);
        ASSERT_EQ(pixels.size(), 37u) << c.what;
        for (const auto& [index, pixel] : c.points)
            EXPECT_EQ(pixels[index], pixel) << c.what << ", point " << index;
    }
}

// At elevation 0 the top circle shrinks to a level segment: row 336 - 200 = 136, columns 400 - 96
// to 400 + 96.
TEST(EllipseTrace, EdgeOnCircleRunsAlongOneRow) {
    TRecordingCanvas canvas;
    Circle(kFaces[0].center, kFaces[0].normal).Draw(WindowView(&canvas), TViewAngles{0, 0});
    ASSERT_EQ(Pixels(canvas).size(), 37u);
    for (const TPixel& p : Pixels(canvas)) {
        EXPECT_EQ(p.Y, 136);
        EXPECT_GE(p.X, 304);
        EXPECT_LE(p.X, 496);
    }
}

TEST(EllipseTrace, StartUpAxesComeOutExactly) {
    const TViewAngles a = TViewAngles{60, 20};
    const tcircle top = Circle(kFaces[0].center, kFaces[0].normal);
    const TEllipseAxes axes =
        RytzAxes(top.Project(top.GetCenter(), a), top.Project(top.FirstRadiusPoint(), a),
                 top.Project(top.SecondRadiusPoint(), a));
    const double sin20 = std::sin(20 * M_PI / 180), cos20 = std::cos(20 * M_PI / 180);
    // Axes holds full lengths in model units, 2 * 48 = 96. The tilt shortens the second: sin 20
    // for the top, and cos 20 cos 60 for the side, whose normal points along x.
    EXPECT_NEAR(axes.Axes.X, 96, 1e-12);
    EXPECT_NEAR(axes.Axes.Y, 96 * sin20, 1e-12);
    // The quotient leaves the sense of the direction open, since either end of the axis names the
    // same line.
    EXPECT_NEAR(axes.Direction.Y / axes.Direction.X, 0, 1e-12); // horizontal first axis

    const tcircle side = Circle(kFaces[1].center, kFaces[1].normal);
    const TEllipseAxes sideAxes =
        RytzAxes(side.Project(side.GetCenter(), a), side.Project(side.FirstRadiusPoint(), a),
                 side.Project(side.SecondRadiusPoint(), a));
    EXPECT_NEAR(sideAxes.Axes.X, 96, 1e-12);
    EXPECT_NEAR(sideAxes.Axes.Y, 96 * cos20 * 0.5, 1e-12);
}

TEST(EllipseTrace, DrawEllipseFollowsDirectionAndAxes) {
    struct Case {
        const char* what;
        TVec3 centre, direction, axes;
        std::vector<std::pair<int, TPixel>> points;
    };
    // Full axes of 96 and 32 units are semi-axes of 48 and 16, which at 2 pixels per unit give 96
    // and 32 pixels again. Sample 1 is at 96 cos 10 = 94.5 to the right and 32 sin 10 = 5.6 up:
    // (395, 330).
    const std::vector<std::pair<int, TPixel>> alongX = {{0, {396, 336}},  {1, {395, 330}},
                                                        {9, {300, 304}},  {18, {204, 336}},
                                                        {27, {300, 368}}, {36, {396, 336}}};
    // The direction is reduced to one angle within half a turn, so opposite senses start at the
    // same end: (0, -5) starts at the top as pi/2. The direction (1, -1) sits on the edge of that
    // range and takes 3pi/4 instead of -pi/4, starting at the upper left. Length and Z play no
    // part.
    const Case cases[] = {
        {"phi 0", {0, 0, 0}, {1, 0, 0}, {96, 32, 0}, alongX},
        {"sense does not matter", {0, 0, 0}, {-3, 0, 0}, {96, 32, 0}, alongX},
        {"zero direction defaults to X", {0, 0, 0}, {0, 0, 0}, {96, 32, 0}, alongX},
        {"tiny direction defaults to X", {0, 0, 0}, {9e-6, -9e-6, 5}, {96, 32, 0}, alongX},
        {"phi pi/2",
         {0, 0, 0},
         {0, -5, 0},
         {96, 32, 0},
         {{0, {300, 240}}, {9, {268, 336}}, {18, {300, 432}}, {27, {332, 336}}}},
        {"tie takes 3pi/4", {0, 0, 0}, {1, -1, 0}, {96, 32, 0}, {{0, {232, 268}}}},
        {"phi atan(-1/2)", {0, 0, 0}, {2, -1, 0}, {96, 32, 0}, {{0, {386, 379}}}},
        {"negative minor axis runs backwards",
         {0, 0, 0},
         {1, 0, 0},
         {96, -32, 0},
         {{0, {396, 336}}, {9, {300, 368}}}},
    };
    for (const Case& c : cases) {
        TRecordingCanvas canvas;
        // A default circle will do, as centre, direction and axes come from the arguments.
        tcircle().DrawEllipse(WindowView(&canvas), c.centre, c.direction, c.axes);
        ExpectOneClosedTrace(canvas);
        // Exactly 37 calls: DrawEllipse leaves the pen alone, while Draw sets it afterwards and
        // records 38.
        ASSERT_EQ(canvas.Calls().size(), 37u) << c.what;
        const auto pixels = Pixels(canvas);
        for (const auto& [index, pixel] : c.points)
            EXPECT_EQ(pixels[index], pixel) << c.what << ", point " << index;
    }
}

TEST(EllipseTrace, ZeroAxesAtExactHalvesStayOnOnePixel) {
    TRecordingCanvas canvas;
    // The centre maps to (300.5, 335.5), a tie in both coordinates. With axes of 0 no sample may
    // stray by even a last bit, or it would round to the neighbouring pixel.
    tcircle().DrawEllipse(WindowView(&canvas), Vec3(0.25, 0.25, 0), Vec3(1, 0, 0), Vec3(0, 0, 0));
    ASSERT_EQ(Pixels(canvas).size(), 37u);
    for (const TPixel& p : Pixels(canvas))
        EXPECT_EQ(p, (TPixel{300, 336}));
}

// --- Degenerate inputs: every fall-back draws, nothing divides by zero ----------

TEST(EllipseTrace, DegenerateCirclesTakeTheirFallBacks) {
    struct Case {
        const char* what;
        TVec3 center, normal;
        double radius;
    };
    const Case cases[] = {
        {"zero normal", {50, 50, 100}, {0, 0, 0}, 48},
        {"zero radius", {50, 50, 100}, {0, 0, 1}, 0},
        {"horizontal part below threshold", {50, 50, 100}, {3e-6, -4e-6, 1}, 48},
        {"never set", {0, 0, 0}, {0, 0, 0}, 0},
    };
    const TViewAngles views[] = {TViewAngles{0, 0}, TViewAngles{0, 90}, TViewAngles{60, 20}, TViewAngles{180, 0}};
    for (const Case& c : cases) {
        for (const TViewAngles& a : views) {
            TRecordingCanvas canvas;
            canvas.SetPenColor(0xFF0000);
            // Forgets the call that made the pen red, so that the count below covers Draw alone.
            // The red pen makes the black one at the end a visible change.
            canvas.Clear();
            Circle(c.center, c.normal, c.radius).Draw(WindowView(&canvas), a);
            ASSERT_EQ(canvas.Calls().size(), 38u) << c.what;
            ExpectOneClosedTrace(canvas);
            EXPECT_EQ(canvas.Calls().back().kind, TCanvasCall::Pen) << c.what;
            EXPECT_EQ(canvas.PenColor(), clBlack) << c.what;
            // The pictures lie within a few hundred pixels of the origin, so these wide limits do
            // not test the position: they catch coordinates blown up by a division by a length
            // near zero.
            for (const TPixel& p : Pixels(canvas)) {
                EXPECT_GT(p.X, -1000) << c.what;
                EXPECT_LT(p.X, 1000) << c.what;
                EXPECT_GT(p.Y, -1000) << c.what;
                EXPECT_LT(p.Y, 1000) << c.what;
            }
            if (c.radius == 0) {
                const auto pixels = Pixels(canvas);
                for (const TPixel& p : pixels)
                    EXPECT_EQ(p, pixels[0]) << c.what;
            }
        }
    }
}

// --- Property: every traced sample lies on the exact image of the circle ----------

namespace {

// Widens before subtracting, so the difference is not first rounded to double.
long double ld_sub(double a, double b) { return (long double)a - b; }

// The exact image of a circle: its centre and the conjugate semi-diameters
// (images of two perpendicular radii), projected in long double with the
// mathematically simple form rather than the program's.
struct ExactImage {
    // The centre m is a position, while a and b are taken from the centre.
    long double mx, my, ax, ay, bx, by;
};

ExactImage ExactImageOf(const tcircle& circle, TViewAngles angles) {
    const long double A = angles.Azimuth * M_PIl / 180, E = angles.Elevation * M_PIl / 180;
    auto project = [&](long double x, long double y, long double z, long double& px,
                       long double& py) {
        px = cosl(A) * y - sinl(A) * x;
        py = cosl(E) * z - sinl(E) * (cosl(A) * x + sinl(A) * y);
    };
    // The radius points come from the circle itself and are tested on their own above. What this
    // image checks independently is the projection and the axes found from it.
    const TVec3 c = circle.GetCenter(), p = circle.FirstRadiusPoint(),
                q = circle.SecondRadiusPoint();
    ExactImage image;
    project(c.X, c.Y, c.Z, image.mx, image.my);
    // The projection is linear, so a difference can be projected directly. Projecting both points
    // and subtracting afterwards would lose digits.
    project(ld_sub(p.X, c.X), ld_sub(p.Y, c.Y), ld_sub(p.Z, c.Z), image.ax, image.ay);
    project(ld_sub(q.X, c.X), ld_sub(q.Y, c.Y), ld_sub(q.Z, c.Z), image.bx, image.by);
    return image;
}

// The relative deviation of the picture-plane point (x, y) from the exact
// image. The image is {M + cos t a + sin t b}, whose points X satisfy
// (X x b)^2 + (X x a)^2 = (a x b)^2 (X taken from M); that form also holds
// for a circle seen edge-on, where the image is a segment. On that segment
// the equation holds everywhere on its line: the point must also lie within
// the circle's reach (radius 48).
long double Deviation(const ExactImage& image, long double px, long double py) {
    // The squared cross products are of fourth degree in length, and so is the square of this sum,
    // which makes the quotient a plain ratio. For a circle of radius 48 the sum is at least 48^2
    // even edge-on, as the major semi-axis keeps its length. A circle of radius 0 must not be
    // passed in.
    const long double lengths =
        (image.ax * image.ax + image.ay * image.ay) + (image.bx * image.bx + image.by * image.by);
    const long double scale = lengths * lengths;
    const long double ab = image.ax * image.by - image.ay * image.bx;
    const long double x = px - image.mx, y = py - image.my;
    // For X = cos t a + sin t b the products are X x b = cos t (a x b) and X x a = -sin t (a x b),
    // so their squares add up to (a x b)^2 whatever t is.
    const long double xb = x * image.by - y * image.bx, xa = x * image.ay - y * image.ax;
    return std::max(fabsl(xb * xb + xa * xa - ab * ab) / scale,
                    std::max(0.0L, sqrtl(x * x + y * y) - 48.0L) / 48);
}

// The largest deviation of the 37 unrounded samples of the traced ellipse.
long double WorstDeviation(const tcircle& circle, TViewAngles angles) {
    const ExactImage image = ExactImageOf(circle, angles);
    TRecordingCanvas canvas;
    const TPictureView view = WindowView(&canvas);
    const TVec3 c = circle.GetCenter();
    const TVec3 M = circle.Project(c, angles);
    const TEllipseAxes axes = RytzAxes(M, circle.Project(circle.FirstRadiusPoint(), angles),
                                       circle.Project(circle.SecondRadiusPoint(), angles));
    // Takes the samples before they are rounded to pixels. Rounding moves a point by up to half a
    // pixel, which would swamp a limit of 1e-9.
    const auto samples = EllipseSamples(view, M, axes.Direction, axes.Axes);

    long double worst = 0;
    for (const TPointF& s : samples) {
        // Back from pixels to the picture plane.
        const long double x = (s.X - 300.0L) / 2;
        // Undoes WindowView's mapping in long double: the pixel (300, 136) goes back to (0, 100).
        const long double y = ((561.0L - s.Y) - 225.0L) / 2;
        worst = std::max(worst, Deviation(image, x, y));
    }
    return worst;
}

// The six face circles and circles with tilted normals about (50, 50, 50).
std::vector<tcircle> SweptCircles() {
    std::vector<tcircle> circles;
    for (const FaceCircle& f : kFaces)
        circles.push_back(Circle(f.center, f.normal));
    // None of these has length 1, so the sweep also covers the scaling of normals. The last is
    // nearly vertical with a negative Z, and (1, 0, -1) also points downwards.
    const TVec3 tilted[] = {{1, 1, 1}, {1, 0, -1},   {0, 2, 2},
                            {3, 4, 5}, {-2, 1, 0.3}, {0.1, -0.2, -3}};
    for (const TVec3& n : tilted)
        circles.push_back(Circle(Vec3(50, 50, 50), n));
    return circles;
}

} // namespace

TEST(EllipseProperty, EveryTracedSampleLiesOnTheProjectedCircle) {
    const std::vector<tcircle> circles = SweptCircles();
    long double worst = 0;
    // Whole degrees counted in integers, so 90, 180 and 360 are met exactly, along with the
    // special views they bring. That makes 361 * 91 views of 12 circles.
    for (int azimuth = 0; azimuth <= 360; ++azimuth) {
        for (int elevation = 0; elevation <= 90; ++elevation) {
            for (std::size_t i = 0; i < circles.size(); ++i) {
                const long double d = WorstDeviation(circles[i], TViewAngles{double(azimuth), double(elevation)});
                worst = std::max(worst, d);
                ASSERT_LT(d, 1e-9) << "circle " << i << " normal " << circles[i].GetNormal()
                                   << " at " << azimuth << "/" << elevation;
            }
        }
    }
    // Goes into the test report as a property, so a slow loss of accuracy can be seen before the
    // limit is reached.
    RecordProperty("worst_relative_deviation", std::to_string(double(worst)));
}

TEST(EllipseProperty, EveryTraceIsOneMoveAndThirtySixLines) {
    for (int azimuth = 0; azimuth <= 360; azimuth += 7) {
        for (int elevation = 0; elevation <= 90; elevation += 3) {
            for (const FaceCircle& f : kFaces) {
                TRecordingCanvas canvas;
                Circle(f.center, f.normal).Draw(WindowView(&canvas), TViewAngles{double(azimuth), double(elevation)});
                ASSERT_EQ(canvas.Calls().size(), 38u)
                    << f.name << " at " << azimuth << "/" << elevation;
                ExpectOneClosedTrace(canvas);
                // The 38th call sets the pen to black and has no position, hence the zeros.
                EXPECT_EQ(canvas.Calls()[37], Call(TCanvasCall::Pen, 0, 0, clBlack));
            }
        }
    }
}

// Seen from straight above along a diagonal, a side circle is a segment at
// exactly 45 degrees: which end the trace starts at hangs on the last bits of
// the direction (the tie rule). Computed in doubles instead of long doubles,
// each of these traces would start at the other end of its segment.
TEST(EllipseTrace, DiagonalTopViewsStartAtTheEndExtendedPrecisionGives) {
    struct Case {
        double azimuth;
        int face;
        TPixel start;
    };
    // These traces start at the upper left end, the 3pi/4 side of the tie. For x=100 at azimuth 45
    // the centre is at (229.3, 548.1), and 96 pixels along the diagonal take 67.9 off both
    // coordinates: (161, 480).
    const Case cases[] = {
        {45, 1, {161, 480}},  {45, 4, {303, 339}},  {135, 5, {161, 197}}, {225, 1, {303, 56}},
        {225, 4, {161, 197}}, {315, 2, {444, 197}}, {315, 5, {303, 339}},
    };
    for (const Case& c : cases) {
        TRecordingCanvas canvas;
        const FaceCircle& f = kFaces[c.face];
        Circle(f.center, f.normal).Draw(WindowView(&canvas), TViewAngles{c.azimuth, 90});
        EXPECT_EQ(Pixels(canvas).front(), c.start) << f.name << " at " << c.azimuth << "/90";
    }
}

// --- Rytz's construction, point by point ----------------------------------------

namespace {

// Plane products that leave Z out. In the picture plane a zero Cross means parallel and a zero Dot
// perpendicular.
long double Cross(TVec3 u, TVec3 v) { return (long double)u.X * v.Y - (long double)u.Y * v.X; }
long double Dot(TVec3 u, TVec3 v) { return (long double)u.X * v.X + (long double)u.Y * v.Y; }

} // namespace

// Every whole-degree view, every face circle and a few tilted ones: the
// construction's points meet the facts it rests on, and its vertices lie on
// the exact image of the circle.
TEST(RytzConstruction, EveryViewMeetsTheFactsItRestsOn) {
    // Lengths are near 48, squares near 48^2: tolerances relative to those.
    constexpr long double kLength = 48 * 1e-9L, kArea = 48 * 48 * 1e-9L;
    const std::vector<tcircle> circles = SweptCircles();
    for (int azimuth = 0; azimuth <= 360; ++azimuth) {
        for (int elevation = 0; elevation <= 90; ++elevation) {
            const TViewAngles angles = TViewAngles{double(azimuth), double(elevation)};
            for (std::size_t i = 0; i < circles.size(); ++i) {
                const TRytzConstruction c = circles[i].Construct(angles);
                const ExactImage image = ExactImageOf(circles[i], angles);
                // A lambda, because the text after an assertion is evaluated on failure alone: the
                // sweep does not build a message for each check that passes.
                const auto where = [&] {
                    return ::testing::Message()
                           << "circle " << i << " normal " << circles[i].GetNormal() << " at "
                           << azimuth << "/" << elevation;
                };

                // The semi-axes of the exact image: from its conjugate
                // semi-diameters a and b, a1^2 + a2^2 = |a|^2 + |b|^2 and
                // a1 a2 = |a x b|.
                const long double sumOfSquares = (image.ax * image.ax + image.ay * image.ay) +
                                                 (image.bx * image.bx + image.by * image.by);
                const long double product = fabsl(image.ax * image.by - image.ay * image.bx);
                const long double a1 = c.A1 / 2.0L, a2 = c.A2 / 2.0L;
                // The sum of squares and the product fix the two semi-axes up to their order,
                // without needing their directions. The check that a1 is not below a2 then settles
                // the order, with no tolerance.
                ASSERT_LT(fabsl(a1 * a1 + a2 * a2 - sumOfSquares), kArea) << where();
                ASSERT_LT(fabsl(a1 * a2 - product), kArea) << where();
                ASSERT_GE(a1, a2) << where();

                for (const TVec3& v : c.Vertices())
                    ASSERT_LT(Deviation(image, v.X, v.Y), 1e-9) << where() << " vertex " << v;
                ASSERT_LT(Deviation(image, c.P.X, c.P.Y), 1e-9) << where();
                ASSERT_LT(Deviation(image, c.Q.X, c.Q.Y), 1e-9) << where();

                // The edge-on branch is not skipped: U and V still have to meet the checks below,
                // and P' and Q lie apart, so the division by the line's length is sound.
                if (c.Branch == TRytzBranch::PrEqualsQ)
                    continue; // no line P'Q, no U and V
                const TVec3 line = VecSub(c.Q, c.Pr);
                const long double lineLength = VecLength(line);
                // The cross product divided by the line's length is the distance from the line, so
                // it can be held against kLength.
                for (const TVec3& X : {c.U, c.V}) {
                    // On the line P'Q and on the circle about D through M.
                    ASSERT_LT(fabsl(Cross(VecSub(X, c.Pr), line)) / lineLength, kLength) << where();
                    ASSERT_LT(fabsl(VecDistance(c.D, X) - (long double)VecDistance(c.D, c.M)),
                              kLength)
                        << where();
                }
                // U and V are the ends of a diameter of the circle through M, so the angle at M is
                // a right one (Thales). This makes MU and MV the directions of the two axes. Where
                // U falls on M the product is simply zero.
                ASSERT_LT(fabsl(Dot(VecSub(c.U, c.M), VecSub(c.V, c.M))), kArea) << where();
                // |QV| and |QU| are the semi-axes, the first one along MU.
                ASSERT_LT(fabsl(VecDistance(c.Q, c.V) - a1), kLength) << where();
                ASSERT_LT(fabsl(VecDistance(c.Q, c.U) - a2), kLength) << where();
                ASSERT_LT(fabsl(Cross(VecSub(c.Vertices()[0], c.M), VecSub(c.U, c.M))), kArea)
                    << where();
            }
        }
    }
}

// The worked views land in their branches with their axes and directions.
TEST(RytzConstruction, WorkedViewsTakeTheirBranches) {
    const double sin20 = std::sin(20 * M_PI / 180), cos20 = std::cos(20 * M_PI / 180);
    struct Case {
        const char* what;
        double azimuth, elevation;
        int face; // index into kFaces
        TRytzBranch branch;
        double A1, A2;
        TVec3 direction; // up to its length where zero length is not given
    };
    // Where the image is a circle any direction is an axis, so the expected one pins down the
    // fall-back's choice. With U on M it is MP itself, as (0, -48) from straight above. The last
    // row has U on M as well as being edge-on, and edge-on must win.
    const Case cases[] = {
        {"top at start-up view", 60, 20, 0, TRytzBranch::General, 96, 96 * sin20, {1, 0, 0}},
        {"x=100 at start-up view", 60, 20, 1, TRytzBranch::General, 96, 96 * cos20 * 0.5, {}},
        {"top from straight above: U = M", 0, 90, 0, TRytzBranch::UEqualsM, 96, 96, {0, -48, 0}},
        {"x=100 face-on: P' = Q", 0, 0, 1, TRytzBranch::PrEqualsQ, 96, 96, {-2, -50, 0}},
        {"y=100 face-on from 90: P' = Q", 90, 0, 2, TRytzBranch::PrEqualsQ, 96, 96, {98, -50, 0}},
        {"x=100 from behind: D = M, U = M", 180, 0, 1, TRytzBranch::UEqualsM, 96, 96, {48, 0, 0}},
        {"top edge-on", 0, 0, 0, TRytzBranch::EdgeOn, 96, 0, {1, 0, 0}},
        {"x=100 from above: edge-on where U = M", 0, 90, 1, TRytzBranch::EdgeOn, 96, 0, {}},
    };
    for (const Case& k : cases) {
        const FaceCircle& f = kFaces[k.face];
        const TRytzConstruction c =
            Circle(f.center, f.normal).Construct(TViewAngles{k.azimuth, k.elevation});
        EXPECT_EQ(c.Branch, k.branch) << k.what;
        EXPECT_NEAR(c.A1, k.A1, 1e-12) << k.what;
        EXPECT_NEAR(c.A2, k.A2, 1e-12) << k.what;
        // A direction left as {} is not compared: those rows check the branch and the lengths
        // alone.
        if (k.direction.X != 0 || k.direction.Y != 0) {
            // A unit vector in the table stands for a line, so either sense passes. The longer
            // ones are compared with their sign and length, as the fall-backs hand on a vector
            // that is not normalised.
            if (VecLength(k.direction) == 1) // a unit vector: the direction's line only
                EXPECT_NEAR(Cross(c.Direction, k.direction), 0, 1e-12) << k.what;
            else
                ExpectVec(c.Direction, k.direction, 1e-12);
        }
    }
}
