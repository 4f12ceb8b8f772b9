// Projection by axis images: the traced ellipses against the exact images
// of the circles, visibility of the faces, the circle case of the front
// face, and the check of axis crosses.
#include "Axonometry.h"
#include "Construction.h"
#include "ConstructionDrawing.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "Visibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ld = long double;

const TAxisCross kCavalier = FindNamedProjection("cavalier")->Cross;
const TAxisCross kCabinet = FindNamedProjection("cabinet")->Cross;
const TAxisCross kMilitary = FindNamedProjection("military")->Cross;

TAxisCross Cross(double ax, double kx, double ay, double ky, double az, double kz) {
    return TAxisCross{{ax, kx}, {ay, ky}, {az, kz}};
}

struct TNamedCross {
    const char* name;
    TAxisCross cross;
};

// The named ones and three free crosses: a general axonometry with every
// ratio different, a steep cabinet-like cross, and one whose z axis is not
// upright (Pohlke: any three images not on one line).
const std::vector<TNamedCross>& AllCrosses() {
    static const std::vector<TNamedCross> crosses = {
        {"cavalier", kCavalier},
        {"cabinet", kCabinet},
        {"military", kMilitary},
        {"free 200:0.7,-20:0.9,95:1.1", Cross(200, 0.7, -20, 0.9, 95, 1.1)},
        {"free 250.5:0.35,10:1,90:1", Cross(250.5, 0.35, 10, 1, 90, 1)},
        {"free 150:0.8,30:0.6,260:0.95", Cross(150, 0.8, 30, 0.6, 260, 0.95)},
    };
    return crosses;
}

// The image of a world point by the cross, computed afresh with the
// library's sines (no exact special values): the reference.
struct TExact {
    ld x, y;
};
TExact ExactImage(const TAxisCross& c, ld X, ld Y, ld Z) {
    const auto rad = [](double d) { return ld(d) / 180 * 3.14159265358979323846264L; };
    return {X * c.X.Ratio * cosl(rad(c.X.Angle)) + Y * c.Y.Ratio * cosl(rad(c.Y.Angle)) +
                Z * c.Z.Ratio * cosl(rad(c.Z.Angle)),
            X * c.X.Ratio * sinl(rad(c.X.Angle)) + Y * c.Y.Ratio * sinl(rad(c.Y.Angle)) +
                Z * c.Z.Ratio * sinl(rad(c.Z.Angle))};
}

// In picture pixels (x right, y down), unrounded.
TExact ToPixels(TExact p) {
    return {kOriginX + kScale * p.x, kPictureHeight - (kOriginY + kScale * p.y)};
}

std::vector<TCanvasCall> DrawBy(const TAxisCross& cross,
                                THiddenEdges hidden = THiddenEdges::Shown) {
    TRecordingCanvas canvas;
    TSceneOptions options;
    options.Hidden = hidden;
    DrawScene(canvas, kPictureWidth, kPictureHeight, TProjection::Axonometric(cross), options);
    return canvas.Calls();
}

// The distance of a pixel from the exact image ellipse M + cos t MP + sin t
// MQ of a face circle, both radii taken from the circle's plane.
ld DistanceFromExactEllipse(const TAxisCross& cross, const TFaceRow& face, int px, int py) {
    const ld r = kCircleRadius;
    // Two perpendicular radii in the face's plane: the conjugate
    // semi-diameters of the image whatever pair is chosen.
    ld u[3] = {0, 0, 0}, v[3] = {0, 0, 0};
    const int axis = face.Normal.X != 0 ? 0 : face.Normal.Y != 0 ? 1 : 2;
    u[(axis + 1) % 3] = r;
    v[(axis + 2) % 3] = r;
    const TExact M = ExactImage(cross, face.Center.X, face.Center.Y, face.Center.Z);
    const TExact a = ExactImage(cross, u[0], u[1], u[2]);
    const TExact b = ExactImage(cross, v[0], v[1], v[2]);
    const auto distance = [&](ld t) {
        const TExact p =
            ToPixels({M.x + cosl(t) * a.x + sinl(t) * b.x, M.y + cosl(t) * a.y + sinl(t) * b.y});
        return hypotl(p.x - px, p.y - py);
    };
    // The nearest of 720 samples, then a ternary search about it: the
    // distance has one minimum within a sample step either side.
    constexpr int kSamples = 720;
    constexpr ld kStep = 2 * 3.14159265358979323846264L / kSamples;
    ld bestT = 0, best = 1e30L;
    for (int i = 0; i < kSamples; ++i)
        if (distance(i * kStep) < best) {
            best = distance(i * kStep);
            bestT = i * kStep;
        }
    ld lo = bestT - kStep, hi = bestT + kStep;
    for (int i = 0; i < 100; ++i) {
        const ld m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (distance(m1) < distance(m2))
            hi = m2;
        else
            lo = m1;
    }
    return std::min(best, distance((lo + hi) / 2));
}

} // namespace

TEST(Axonometry, EveryTracedPointLiesOnTheExactImageOfItsCircle) {
    for (const TNamedCross& c : AllCrosses()) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(CheckAxisCross(c.cross), "");
        const std::vector<TCanvasCall> calls = DrawBy(c.cross);
        // Ground, signature, then per face one MoveTo, 36 LineTo and the pen.
        ASSERT_EQ(calls.size(), 2u + 6 * 38 + 24);
        for (int face = 0; face < kFaceCount; ++face) {
            ld worst = 0;
            for (int i = 0; i < 37; ++i) {
                const TCanvasCall& call = calls[std::size_t(2 + 38 * face + i)];
                ASSERT_EQ(call.kind, i == 0 ? TCanvasCall::Move : TCanvasCall::Line);
                worst = std::max(worst, DistanceFromExactEllipse(c.cross, kFaces[std::size_t(face)],
                                                                 call.x, call.y));
            }
            EXPECT_LE(worst, 0.71L) << "face " << FaceName(static_cast<TFace>(face));
        }
    }
}

TEST(Axonometry, EdgesEndOnTheImagesOfTheCorners) {
    for (const TNamedCross& c : AllCrosses()) {
        SCOPED_TRACE(c.name);
        const std::vector<TCanvasCall> calls = DrawBy(c.cross);
        // Edge 10 runs from (100, 100, 0) to (100, 100, 100).
        const TCanvasCall& from = calls[2 + 6 * 38 + 20];
        const TCanvasCall& to = calls[2 + 6 * 38 + 21];
        const TExact a = ToPixels(ExactImage(c.cross, 100, 100, 0));
        const TExact b = ToPixels(ExactImage(c.cross, 100, 100, 100));
        EXPECT_LE(hypotl(a.x - from.x, a.y - from.y), 0.71L);
        EXPECT_LE(hypotl(b.x - to.x, b.y - to.y), 0.71L);
    }
    // The corner (0, 0, 0) lands on the view's origin, as in every view.
    const std::vector<TCanvasCall> calls = DrawBy(kCabinet);
    EXPECT_EQ(calls[2 + 6 * 38].x, 300);
    EXPECT_EQ(calls[2 + 6 * 38].y, 336);
}

TEST(Axonometry, OrthogonalViewWrittenAsAxisImagesGivesTheSamePicture) {
    // Picture right (-sin A, cos A, 0), up (-sin E cos A, -sin E sin A, cos E):
    // the images of the unit axes, as angles and ratios.
    for (const auto& [azimuth, elevation] : {std::pair{60.0, 20.0}, {33.0, 47.0}, {200.0, 75.0}}) {
        const ld A = azimuth / 180 * 3.14159265358979323846264L;
        const ld E = elevation / 180 * 3.14159265358979323846264L;
        const ld images[3][2] = {
            {-sinl(A), -sinl(E) * cosl(A)}, {cosl(A), -sinl(E) * sinl(A)}, {0, cosl(E)}};
        TAxisImage axes[3];
        for (int i = 0; i < 3; ++i)
            axes[i] = {
                double(atan2l(images[i][1], images[i][0]) * 180 / 3.14159265358979323846264L),
                double(hypotl(images[i][0], images[i][1]))};
        const TAxisCross cross{axes[0], axes[1], axes[2]};
        TRecordingCanvas orthogonal;
        TViewAngles angles;
        angles.Azimuth = azimuth;
        angles.Elevation = elevation;
        DrawScene(orthogonal, kPictureWidth, kPictureHeight, angles);
        const std::vector<TCanvasCall> byAxes = DrawBy(cross);
        ASSERT_EQ(byAxes.size(), orthogonal.Calls().size());
        for (std::size_t i = 0; i < byAxes.size(); ++i) {
            EXPECT_LE(std::abs(byAxes[i].x - orthogonal.Calls()[i].x), 1) << i;
            EXPECT_LE(std::abs(byAxes[i].y - orthogonal.Calls()[i].y), 1) << i;
        }
        for (int face = 0; face < kFaceCount; ++face)
            EXPECT_EQ(FaceVisible(static_cast<TFace>(face), TProjection::Axonometric(cross)),
                      FaceVisible(static_cast<TFace>(face), angles))
                << azimuth << " " << elevation << " face " << face;
    }
}

TEST(Axonometry, NamedObliqueViewsShowTopFrontAndRight) {
    // The faces top, X = 100, Y = 100 visible, the others hidden.
    const bool expected[kFaceCount] = {true, true, true, false, false, false};
    for (const char* name : {"cavalier", "cabinet", "military"}) {
        SCOPED_TRACE(name);
        const TProjection p = TProjection::Axonometric(FindNamedProjection(name)->Cross);
        for (int face = 0; face < kFaceCount; ++face)
            EXPECT_EQ(FaceVisible(static_cast<TFace>(face), p), expected[face])
                << FaceName(static_cast<TFace>(face));

        // Dashed: the three hidden circles and the three edges where two
        // hidden faces meet (0: bottom and Y = 0, 3: bottom and X = 0, 8: X
        // = 0 and Y = 0), each between a dashed pen and the solid one.
        const std::vector<TCanvasCall> calls = DrawBy(p.Cross, THiddenEdges::Dashed);
        std::vector<int> dashedFigures; // 0..5 circles, 6.. edges
        int figure = -1;
        bool dashed = false;
        for (const TCanvasCall& call : calls) {
            if (call.kind == TCanvasCall::Style)
                dashed = call.x == int(TPenStyle::Dash);
            if (call.kind == TCanvasCall::Move) {
                ++figure;
                if (dashed)
                    dashedFigures.push_back(figure);
            }
        }
        EXPECT_EQ(figure, 17);
        EXPECT_EQ(dashedFigures, (std::vector<int>{3, 4, 5, 6 + 0, 6 + 3, 6 + 8}));
    }
}

TEST(Axonometry, EdgeOnFaceCountsAsVisible) {
    // The x axis drawn along the y axis: the top and bottom are edge-on.
    const TProjection p = TProjection::Axonometric(Cross(0, 0.5, 0, 1, 90, 1));
    EXPECT_TRUE(FaceVisible(TFace::Top, p));
    EXPECT_TRUE(FaceVisible(TFace::Bottom, p));
    EXPECT_TRUE(FaceVisible(TFace::X100, p));
    EXPECT_FALSE(FaceVisible(TFace::X0, p));
}

TEST(Axonometry, FrontFaceOfCavalierAndCabinetIsATrueCircle) {
    for (const char* name : {"cavalier", "cabinet"}) {
        SCOPED_TRACE(name);
        const TProjection p = TProjection::Axonometric(FindNamedProjection(name)->Cross);
        for (TFace face : {TFace::X100, TFace::X0}) {
            const TRytzConstruction c = FaceConstruction(face, p);
            EXPECT_EQ(c.Branch, TRytzBranch::PrEqualsQ);
            EXPECT_NEAR(c.A1, 96, 1e-9);
            EXPECT_NEAR(c.A2, 96, 1e-9);
        }
        // Traced: every point 96 pixels (radius 48 at scale 2) from the
        // image of the face's centre, moved along the receding axis.
        const std::vector<TCanvasCall> calls = DrawBy(p.Cross);
        const TExact centre = ToPixels(ExactImage(p.Cross, 100, 50, 50));
        for (int i = 0; i < 37; ++i) {
            const TCanvasCall& call = calls[std::size_t(2 + 38 * 1 + i)];
            EXPECT_NEAR(double(hypotl(call.x - centre.x, call.y - centre.y)), 96, 0.71) << i;
        }
        // The figure of the construction takes the circle's caption.
        TRecordingCanvas canvas;
        DrawConstruction(canvas, kPictureWidth, kPictureHeight, p, TFace::X100, 2);
        bool captioned = false;
        for (const TCanvasCall& call : canvas.Calls())
            captioned |= call.kind == TCanvasCall::Text &&
                         call.text == ConstructionCaption(TConstructionCase::Circle);
        EXPECT_TRUE(captioned);
    }
    // The top in the cabinet view is a true ellipse: the general case.
    EXPECT_EQ(FaceConstruction(TFace::Top, TProjection::Axonometric(kCabinet)).Branch,
              TRytzBranch::General);
}

TEST(Axonometry, ExactSinesAtTheNiceAngles) {
    const ld half = sqrtl(0.5L);
    const struct {
        double degrees;
        ld sine, cosine;
    } cases[] = {
        {0, 0, 1},
        {90, 1, 0},
        {180, 0, -1},
        {270, -1, 0},
        {-90, -1, 0},
        {360, 0, 1},
        {225, -half, -half},
        {315, -half, half},
        {210, -0.5L, -sqrtl(3.0L) / 2},
        {-330, 0.5L, sqrtl(3.0L) / 2},
        {-1e-30, 0, 1},
    };
    for (const auto& c : cases) {
        ld s = 0, k = 0;
        SinCosDegrees(c.degrees, s, k);
        EXPECT_EQ(s, c.sine) << c.degrees;
        EXPECT_EQ(k, c.cosine) << c.degrees;
    }
    // Elsewhere the library's, to its precision.
    ld s = 0, k = 0;
    SinCosDegrees(100.5, s, k);
    EXPECT_NEAR(double(s), std::sin(100.5 / 180 * M_PI), 1e-15);
    EXPECT_NEAR(double(k), std::cos(100.5 / 180 * M_PI), 1e-15);
}

TEST(Axonometry, BadCrossesAreNamed) {
    const struct {
        TAxisCross cross;
        const char* problem; // "" for a good cross
    } cases[] = {
        {Cross(225, 0.5, 0, 1, 90, 1), ""},
        {Cross(0, 1, 0, 1, 90, 1), ""}, // two images on one line: still a view
        {Cross(225, 10, 0, 1, 90, 1), ""},
        {Cross(225, 0, 0, 1, 90, 1), "the ratio of the x axis, 0, is not positive"},
        {Cross(225, 0.5, 0, -1, 90, 1), "the ratio of the y axis, -1, is not positive"},
        {Cross(225, 0.5, 0, 1, 90, 10.5), "the ratio of the z axis, 10.5, is above 10"},
        {Cross(225, NAN, 0, 1, 90, 1), "the ratio of the x axis is not a finite number"},
        {Cross(225, 1, INFINITY, 1, 90, 1), "the angle of the y axis is not a finite number"},
        {Cross(30, 1, 210, 0.5, -150, 2), "all three axis images lie on one line"},
        {Cross(0, 1, 180, 1, 360, 1), "all three axis images lie on one line"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckAxisCross(c.cross), c.problem) << FormatAxisCross(c.cross);
    EXPECT_EQ(FormatAxisCross(kCabinet), "225:0.5,0:1,90:1");
    EXPECT_STREQ(NamedProjectionName(kMilitary), "military");
    EXPECT_EQ(NamedProjectionName(Cross(225, 0.6, 0, 1, 90, 1)), nullptr);
    EXPECT_EQ(FindNamedProjection("isometric"), nullptr);
}
