// The cylinder and the cone on the face circles over a grid of views: the
// points of contact against the exact tangents, the generators' ends on the
// other base's own ellipse and at the apex, the visible and hidden arcs
// against the solid in space, and the special cases where they occur and
// nowhere else. The checks run on the test's own geometry: the ellipse from
// its conjugate pair and from the drawn axes, the circle and the line of
// sight in space.
#include "Solids.h"

#include "Scene.h"
#include "Visibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ld = long double;

constexpr double kHeight = 100;     // of both solids
constexpr double kOnEllipse = 0.01; // units: a point of contact on its ellipse
constexpr double kTangent = 0.5;    // units: the generator's far end off the tangent
constexpr double kInSpace = 1e-6;   // the line of sight against the surface normals
constexpr double kCaseBand = 1e-6;  // pixels either side of a case's threshold

struct TView {
    std::string name;
    TProjection projection;
};

std::string Decimal(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Orthogonal views, azimuth 0 to 357 in steps of 7 and elevation 0 to 90
// in steps of 5, and the views along the cube's axes; the oblique presets;
// the receding x axis of a cabinet-like cross turned all round at four
// ratios; and crosses drawn at random (a fixed sequence), each a view.
std::vector<TView> Grid() {
    std::vector<TView> views;
    const auto orthogonal = [&](double a, double e) {
        views.push_back({"azimuth " + Decimal(a) + " elevation " + Decimal(e),
                         TProjection::Orthogonal(TViewAngles{a, e})});
    };
    for (int a = 0; a < 360; a += 7)
        for (int e = 0; e <= 90; e += 5)
            orthogonal(a, e);
    for (int a = 0; a < 360; a += 45)
        for (double e : {0.0, 0.1, 0.5, 89.5, 89.9})
            orthogonal(a, e);
    for (const TNamedProjection& p : kNamedProjections)
        views.push_back({p.Name, TProjection::Axonometric(p.Cross)});
    const auto cross = [&](const TAxisCross& c) {
        if (CheckAxisCross(c).empty())
            views.push_back({"axes " + FormatAxisCross(c), TProjection::Axonometric(c)});
    };
    for (double ratio : {0.004, 0.25, 0.5, 1.0, 2.0})
        for (int angle = 0; angle < 360; angle += 5)
            cross(TAxisCross{{double(angle), ratio}, {0, 1}, {90, 1}});
    std::uint32_t state = 12345;
    const auto next = [&](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % std::uint32_t(n));
    };
    for (int i = 0; i < 600; ++i) {
        TAxisCross c;
        for (TAxisImage* axis : {&c.X, &c.Y, &c.Z})
            *axis = TAxisImage{next(720) / 2.0, (5 + next(296)) / 100.0};
        cross(c);
    }
    return views;
}

// The projection as a linear map of space vectors, and the direction
// toward the viewer: the cross product of its rows, since cross(x', y') =
// (x × y) · d for any two vectors.
struct TSpace {
    TVec3 images[3];
    TVec3 d;
    explicit TSpace(const TProjection& p) {
        const TVec3 o = ProjectWith(Vec3(0, 0, 0), p);
        images[0] = VecSub(ProjectWith(Vec3(1, 0, 0), p), o);
        images[1] = VecSub(ProjectWith(Vec3(0, 1, 0), p), o);
        images[2] = VecSub(ProjectWith(Vec3(0, 0, 1), p), o);
        const TVec3 r1 = Vec3(images[0].X, images[1].X, images[2].X);
        const TVec3 r2 = Vec3(images[0].Y, images[1].Y, images[2].Y);
        d = VecUnit(
            Vec3(r1.Y * r2.Z - r1.Z * r2.Y, r1.Z * r2.X - r1.X * r2.Z, r1.X * r2.Y - r1.Y * r2.X));
    }
    TVec3 Image(TVec3 v) const {
        return VecAdd(VecAdd(VecScale(v.X, images[0]), VecScale(v.Y, images[1])),
                      VecScale(v.Z, images[2]));
    }
};

double Dot3(TVec3 a, TVec3 b) { return double(ld(a.X) * b.X + ld(a.Y) * b.Y + ld(a.Z) * b.Z); }
double Cross2(TVec3 a, TVec3 b) { return double(ld(a.X) * b.Y - ld(a.Y) * b.X); }

// A base in space and in the picture: its centre and the two radii of the
// face circle, and its ellipse twice, by the conjugate pair (M, p, q) and
// by the axes the picture draws.
struct TBase {
    TVec3 C, r1, r2, outer;
    TVec3 M, p, q;
    TRytzConstruction rytz;
    TBase(TFace face, const TProjection& projection) {
        tcircle circle;
        circle.SetNormal(FaceRow(face).Normal);
        circle.SetCenter(FaceRow(face).Center);
        circle.Radius = kCircleRadius;
        C = circle.Center;
        r1 = VecSub(circle.FirstRadiusPoint(), C);
        r2 = VecSub(circle.SecondRadiusPoint(), C);
        outer = FaceOuterNormal(face);
        rytz = FaceConstruction(face, projection);
        M = rytz.M;
        p = VecSub(rytz.P, M);
        q = VecSub(rytz.Q, M);
    }
    // (u, v) with X = M + u p + v q.
    void Place(TVec3 X, double& u, double& v) const {
        const TVec3 x = VecSub(X, M);
        const double det = Cross2(p, q);
        u = Cross2(x, q) / det;
        v = Cross2(p, x) / det;
    }
    // Upper bounds of the distance from the ellipse, along the ray from M:
    // in the conjugate frame and in the frame of the drawn axes.
    double OffConjugate(TVec3 X) const {
        double u, v;
        Place(X, u, v);
        const double rho = std::hypot(u, v);
        return std::fabs(rho - 1) * VecLength(VecSub(X, M)) / rho;
    }
    double OffAxes(TVec3 X) const {
        const std::array<TVec3, 4> vertices = rytz.Vertices();
        const TVec3 major = VecUnit(VecSub(vertices[0], M));
        const TVec3 x = VecSub(X, M);
        const double a = rytz.A1 / 2, b = rytz.A2 / 2;
        const double along = x.X * major.X + x.Y * major.Y;
        const double across = -x.X * major.Y + x.Y * major.X;
        const double rho = std::hypot(along / a, across / b);
        return std::fabs(rho - 1) * VecLength(x) / rho;
    }
    // The ellipse's tangent direction at X, from the conjugate frame.
    TVec3 Tangent(TVec3 X) const {
        double u, v;
        Place(X, u, v);
        return VecUnit(VecAdd(VecScale(-v, p), VecScale(u, q)));
    }
    // The semi-axes from the conjugate pair: a b = |p × q|, a² + b² = p² + q².
    double Minor() const {
        const double s = Dot3(p, p) + Dot3(q, q), area = std::fabs(Cross2(p, q));
        return area / std::sqrt((s + std::sqrt(std::max(0.0, s * s - 4 * area * area))) / 2);
    }
    double Major() const { return std::fabs(Cross2(p, q)) / Minor(); }
};

struct TStats {
    long figures = 0;
    long inBand = 0; // figures at a case's threshold, where either case is right
    double worstTangent = 0, worstOn = 0, worstSpace = 0;
    int cases[2][4] = {};
    std::vector<std::string> failures;
};

struct TFigure {
    TSolidKind kind;
    TFace face;
    const TView* view;
};

std::string Name(const TFigure& f) {
    return std::string(SolidKindName(f.kind)) + " on " + FaceName(f.face) + ", " + f.view->name;
}

// The case the figure must take: the same thresholds, measured the test's
// own way, with a narrow band at each threshold where either is allowed.
// Returns false where the figure lies in such a band.
bool ExpectedCase(const TFigure& f, const TSpace& space, const TBase& base, TSolidCase& expected) {
    const TVec3 axis = space.Image(VecScale(kHeight, VecScale(-1, base.outer)));
    const double axisPixels = VecLength(axis) * kScale;
    if (std::fabs(axisPixels - kAxisPixels) < kCaseBand)
        return false;
    if (axisPixels < kAxisPixels) {
        expected = TSolidCase::AlongAxis;
        return true;
    }
    // The faces' edge-on rule: the shorter semi-diameter's end within a
    // pixel of the longer's line (the distance is |p x q| / longer).
    const double longer = std::max(VecLength(base.p), VecLength(base.q));
    const double offLinePixels = std::fabs(Cross2(base.p, base.q)) / longer * kScale;
    if (std::fabs(offLinePixels - 1) < kCaseBand)
        return false;
    if (offLinePixels < 1) {
        expected = TSolidCase::EdgeOnBase;
        return true;
    }
    expected = TSolidCase::General;
    if (f.kind == TSolidKind::Cone) {
        double u, v;
        base.Place(VecAdd(base.M, axis), u, v);
        const double outsidePixels = (std::hypot(u, v) - 1) * base.Major() * kScale;
        if (std::fabs(outsidePixels - kApexPixels) < kCaseBand)
            return false;
        if (outsidePixels < kApexPixels)
            expected = TSolidCase::ApexInside;
    }
    return true;
}

// Whether the solid shows the point of its base circle at (u, v), from
// space: a convex solid shows an edge point when the base disc or the
// lateral surface there faces the viewer. Returns the lateral surface's
// unit normal dotted with the line of sight in `lateral`.
bool VisibleInSpace(const TFigure& f, const TSpace& space, const TVec3& outer, const TBase& base,
                    double u, double v, double& lateral) {
    const double length = std::hypot(u, v);
    const TVec3 rho =
        VecScale(1 / (kCircleRadius * length), VecAdd(VecScale(u, base.r1), VecScale(v, base.r2)));
    TVec3 normal = rho;
    if (f.kind == TSolidKind::Cone) // h rho + r n, n toward the apex
        normal = VecUnit(VecAdd(VecScale(kHeight, rho), VecScale(-kCircleRadius, outer)));
    lateral = Dot3(normal, space.d);
    return Dot3(outer, space.d) > kInSpace || lateral > kInSpace;
}

void Fail(TStats& stats, const TFigure& f, const std::string& what) {
    stats.failures.push_back(Name(f) + ": " + what);
}

// One ellipse's split against space: facing as in space; a facing base
// whole; otherwise arcs from T1 to T2 whose inner points are visible and
// hidden as the solid shows them.
void CheckVisibility(const TFigure& f, const TSpace& space, const TBase& base, const TVec3& outer,
                     const TSolidEllipse& ellipse, const TEllipseVisibility& vis, TVec3 T1,
                     TVec3 T2, TStats& stats) {
    const bool facing = Dot3(outer, space.d) > 0;
    if (ellipse.FacesViewer != facing)
        return Fail(stats, f, "the base's facing differs from space");
    if (facing) {
        if (!vis.Whole || vis.Covered)
            Fail(stats, f, "a base facing the viewer is not visible whole");
        return;
    }
    if (vis.Whole || vis.Covered)
        return Fail(stats, f, "a base facing away is not split");
    for (const TEllipseArc* arc : {&vis.Visible, &vis.Hidden}) {
        if (VecDistance(arc->From, T1) > 1e-9 || VecDistance(arc->To, T2) > 1e-9)
            Fail(stats, f, "an arc does not end at the points of contact");
        const std::vector<TVec3> points = EllipseArcPoints(ellipse, *arc, 3);
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            double u, v, lateral;
            base.Place(points[i], u, v);
            const bool shown = VisibleInSpace(f, space, outer, base, u, v, lateral);
            if (shown != (arc == &vis.Visible))
                return Fail(stats, f,
                            std::string("a point of the ") +
                                (arc == &vis.Visible ? "visible" : "hidden") + " arc is " +
                                (shown ? "visible" : "hidden") + " in space");
            stats.worstOn = std::max(stats.worstOn, base.OffConjugate(points[i]));
        }
    }
    // The two arcs lie on either side of the chord T1T2: together the
    // whole ellipse.
    const TVec3 chord = VecSub(T2, T1);
    if (Cross2(chord, VecSub(vis.Visible.Middle, T1)) *
            Cross2(chord, VecSub(vis.Hidden.Middle, T1)) >=
        0)
        Fail(stats, f, "the visible and the hidden arc are not the two sides of T1T2");
}

// A point of contact of the general case: on the base ellipse, the
// generator along the tangent there, the surface touching the line of
// sight in space.
void CheckContact(const TFigure& f, const TSpace& space, const TBase& base, TVec3 T, TVec3 end,
                  TStats& stats) {
    const double on = std::max(base.OffConjugate(T), base.OffAxes(T));
    stats.worstOn = std::max(stats.worstOn, on);
    if (!(on <= kOnEllipse))
        Fail(stats, f, "a point of contact is " + Decimal(on) + " units off its ellipse");
    const double off = std::fabs(Cross2(base.Tangent(T), VecSub(end, T)));
    stats.worstTangent = std::max(stats.worstTangent, off);
    if (!(off <= kTangent))
        Fail(stats, f, "a generator's end is " + Decimal(off) + " units off the tangent");
    double u, v, lateral;
    base.Place(T, u, v);
    VisibleInSpace(f, space, base.outer, base, u, v, lateral);
    stats.worstSpace = std::max(stats.worstSpace, std::fabs(lateral));
    if (!(std::fabs(lateral) <= 1e-4))
        Fail(stats, f,
             "the lateral surface at a point of contact does not touch the line of sight");
}

void CheckGeneral(const TFigure& f, const TSolidConstruction& s, const TSpace& space,
                  const TBase& base, const TBase& other, TStats& stats) {
    if (s.ContactCount != 2)
        return Fail(stats, f, "the general case without two points of contact");
    for (int i = 0; i < 2; ++i) {
        const TGenerator& g = s.Generators[static_cast<std::size_t>(i)];
        if (VecDistance(g.From, i == 0 ? s.T1 : s.T2) > 0)
            Fail(stats, f, "a generator does not start at its point of contact");
        CheckContact(f, space, base, g.From, g.To, stats);
        if (f.kind == TSolidKind::Cylinder) {
            const double on = std::max(other.OffConjugate(g.To), other.OffAxes(g.To));
            stats.worstOn = std::max(stats.worstOn, on);
            if (!(on <= kOnEllipse))
                Fail(stats, f, "a generator's end is " + Decimal(on) + " units off the other base");
        } else if (VecDistance(g.To, other.M) > 1e-9) {
            Fail(stats, f, "a generator does not run to the apex");
        }
    }
    CheckVisibility(f, space, base, base.outer, s.BaseEllipse, s.BaseVisibility, s.T1, s.T2, stats);
    if (f.kind == TSolidKind::Cylinder)
        CheckVisibility(f, space, other, other.outer, s.OtherEllipse, s.OtherVisibility, s.T1Other,
                        s.T2Other, stats);
}

// The special cases: the edge-on base's segment ends, and the outlines
// without generators.
void CheckSpecial(const TFigure& f, const TSolidConstruction& s, const TSpace& space,
                  const TBase& base, TStats& stats) {
    const bool facing = Dot3(base.outer, space.d) > 0;
    if (s.Case == TSolidCase::EdgeOnBase) {
        if (s.ContactCount != 2 || !s.BaseVisibility.Whole || !s.OtherVisibility.Whole)
            return Fail(stats, f, "an edge-on base without its two ends or not visible whole");
        // T1 and T2 are the extremes of the segment along it.
        const TVec3 along = VecUnit(VecSub(s.T1, s.T2));
        const double half = VecDistance(s.T1, s.T2) / 2;
        for (int k = 0; k < 72; ++k) {
            const double t = k * kPi / 36;
            const TVec3 x = VecAdd(VecScale(std::cos(t), base.p), VecScale(std::sin(t), base.q));
            if (std::fabs(Dot3(x, along)) > half + 1e-6)
                return Fail(stats, f, "the edge-on base reaches beyond T1T2");
        }
        if (std::fabs(Dot3(VecSub(s.T1, base.M), along) - half) > 1e-6)
            Fail(stats, f, "T1T2 is not centred on M");
        const TVec3 end = f.kind == TSolidKind::Cylinder ? VecAdd(s.T1, s.Axis) : s.Apex;
        if (VecDistance(s.Generators[0].To, end) > 1e-9)
            Fail(stats, f, "the outline's side does not run to the other base or the apex");
        return;
    }
    if (s.ContactCount != 0)
        return Fail(stats, f, "generators where there are none");
    if (f.kind == TSolidKind::Cylinder) {
        const TEllipseVisibility& nearer = facing ? s.BaseVisibility : s.OtherVisibility;
        const TEllipseVisibility& farther = facing ? s.OtherVisibility : s.BaseVisibility;
        if (!nearer.Whole || !farther.Covered)
            Fail(stats, f,
                 "seen along the axis, the near base is not whole or the far not covered");
    } else if (!s.BaseVisibility.Whole || s.ApexVisible == facing) {
        Fail(stats, f, "without generators, the cone's base is not whole or its apex wrong");
    }
}

void CheckFigure(const TFigure& f, const TSolidConstruction& s, TStats& stats) {
    const TSpace space(f.view->projection);
    const TBase base(f.face, f.view->projection);
    const TBase other(OppositeFace(f.face), f.view->projection);
    ++stats.figures;
    ++stats.cases[int(f.kind)][int(s.Case)];
    if (VecDistance(s.Axis, VecSub(other.M, base.M)) > 1e-9)
        Fail(stats, f, "the axis is not MM2 (MS)");
    TSolidCase expected;
    if (!ExpectedCase(f, space, base, expected))
        ++stats.inBand;
    else if (expected != s.Case)
        return Fail(stats, f,
                    std::string("the case is ") + SolidCaseName(s.Case) + ", not " +
                        SolidCaseName(expected));
    if (s.Case == TSolidCase::General)
        CheckGeneral(f, s, space, base, other, stats);
    else
        CheckSpecial(f, s, space, base, stats);
}

const TTurnChoice kTurns[] = {TTurnChoice::Larger, TTurnChoice::Left, TTurnChoice::Right};

TEST(SolidsTest, GridOfViewsEveryFaceBothSolids) {
    const std::vector<TView> views = Grid();
    TStats stats;
    std::size_t n = 0;
    for (const TView& view : views)
        for (int face = 0; face < kFaceCount; ++face)
            for (TSolidKind kind : {TSolidKind::Cylinder, TSolidKind::Cone}) {
                const TFigure f{kind, TFace(face), &view};
                const TTurnChoice turn = kTurns[n++ % 3]; // the turn plays no part
                CheckFigure(f, SolidConstruction(f.face, view.projection, turn, kind), stats);
            }
    std::printf("%ld figures over %zu views (%ld at a case's threshold); worst: %.3g units off "
                "the tangent, %.3g units off an ellipse, %.3g of the line of sight at a point of "
                "contact\n",
                stats.figures, views.size(), stats.inBand, stats.worstTangent, stats.worstOn,
                stats.worstSpace);
    for (int kind = 0; kind < 2; ++kind)
        std::printf("%s: %d general, %d along the axis, %d edge-on base, %d apex inside\n",
                    SolidKindName(TSolidKind(kind)), stats.cases[kind][0], stats.cases[kind][1],
                    stats.cases[kind][2], stats.cases[kind][3]);
    for (std::size_t i = 0; i < std::min<std::size_t>(stats.failures.size(), 20); ++i)
        ADD_FAILURE() << stats.failures[i];
    EXPECT_EQ(stats.failures.size(), 0u);
    // Every special case occurs in the grid, for both solids where it can.
    for (int kind = 0; kind < 2; ++kind)
        for (int c = 0; c < (kind == int(TSolidKind::Cone) ? 4 : 3); ++c)
            EXPECT_GT(stats.cases[kind][c], 0) << SolidKindName(TSolidKind(kind)) << " case " << c;
    EXPECT_EQ(stats.cases[int(TSolidKind::Cylinder)][int(TSolidCase::ApexInside)], 0);
}

// The checks catch a wrong construction: a point of contact moved along the
// ellipse by two degrees, the visible and hidden arcs swapped, a generator
// ending off the other base, and a wrong case.
TEST(SolidsTest, TheChecksFailOnAWrongConstruction) {
    const TView view{"azimuth 30 elevation 30", TProjection::Orthogonal(TViewAngles{30, 30})};
    for (TSolidKind kind : {TSolidKind::Cylinder, TSolidKind::Cone}) {
        const TFigure f{kind, TFace::Bottom, &view};
        const TSolidConstruction right =
            SolidConstruction(f.face, view.projection, TTurnChoice::Larger, kind);
        ASSERT_EQ(right.Case, TSolidCase::General);
        TStats clean;
        CheckFigure(f, right, clean);
        EXPECT_TRUE(clean.failures.empty()) << clean.failures.front();
        ASSERT_FALSE(right.BaseVisibility.Whole) << "the bottom faces away from above";

        std::vector<TSolidConstruction> wrong(4, right);
        {
            const TBase base(f.face, view.projection);
            double u, v;
            base.Place(right.T1, u, v);
            const double t = std::atan2(v, u) + 2 * kPi / 180;
            wrong[0].T1 = wrong[0].Generators[0].From = VecAdd(
                base.M, VecAdd(VecScale(std::cos(t), base.p), VecScale(std::sin(t), base.q)));
        }
        std::swap(wrong[1].BaseVisibility.Visible, wrong[1].BaseVisibility.Hidden);
        wrong[2].Generators[1].To = VecAdd(wrong[2].Generators[1].To, Vec3(0.3, -0.4, 0));
        wrong[3].Case = TSolidCase::ApexInside;
        for (std::size_t i = 0; i < wrong.size(); ++i) {
            TStats stats;
            CheckFigure(f, wrong[i], stats);
            EXPECT_FALSE(stats.failures.empty()) << SolidKindName(kind) << ", wrong form " << i;
        }
    }
}

// Textbook views: a standing cylinder and cone seen from above. The bottom
// faces away, its front arc (lower in the picture) is visible and its back
// arc hidden; the top ellipse of the cylinder is visible whole; the cone's
// hidden arc is the one towards its apex.
TEST(SolidsTest, StandingSolidsSeenFromAbove) {
    const TProjection p = TProjection::Orthogonal(TViewAngles{20, 30});
    const TSolidConstruction cylinder =
        SolidConstruction(TFace::Bottom, p, TTurnChoice::Larger, TSolidKind::Cylinder);
    ASSERT_EQ(cylinder.Case, TSolidCase::General);
    EXPECT_FALSE(cylinder.BaseEllipse.FacesViewer);
    EXPECT_TRUE(cylinder.OtherEllipse.FacesViewer);
    EXPECT_TRUE(cylinder.OtherVisibility.Whole);
    EXPECT_LT(cylinder.BaseVisibility.Visible.Middle.Y, cylinder.M.Y);
    EXPECT_GT(cylinder.BaseVisibility.Hidden.Middle.Y, cylinder.M.Y);
    // The generators are upright and touch where the ellipse is widest.
    EXPECT_NEAR(cylinder.T1.Y, cylinder.M.Y, 1e-9);
    EXPECT_NEAR(cylinder.T1Other.X, cylinder.T1.X, 1e-9);

    const TSolidConstruction cone =
        SolidConstruction(TFace::Bottom, p, TTurnChoice::Larger, TSolidKind::Cone);
    ASSERT_EQ(cone.Case, TSolidCase::General);
    EXPECT_GT(cone.BaseVisibility.Hidden.Middle.Y, cone.M.Y);
    EXPECT_LT(cone.BaseVisibility.Visible.Middle.Y, cone.M.Y);
    // The chord of contact lies above M, on the apex's side.
    EXPECT_GT(cone.T1.Y, cone.M.Y);
    EXPECT_NEAR(cone.T1.Y, cone.T2.Y, 1e-9);
    EXPECT_TRUE(cone.ApexVisible);

    // From straight above: the cylinder seen along its axis, the cone's
    // apex on M; from the side, at elevation 0, the bases edge-on.
    EXPECT_EQ(SolidConstruction(TFace::Top, TProjection::Orthogonal(TViewAngles{20, 90}),
                                TTurnChoice::Larger, TSolidKind::Cylinder)
                  .Case,
              TSolidCase::AlongAxis);
    const TSolidConstruction below =
        SolidConstruction(TFace::Top, TProjection::Orthogonal(TViewAngles{20, 80}),
                          TTurnChoice::Larger, TSolidKind::Cone);
    EXPECT_EQ(below.Case, TSolidCase::ApexInside);
    EXPECT_FALSE(below.ApexVisible) << "the top disc hides the apex below it";
    EXPECT_EQ(SolidConstruction(TFace::Bottom, TProjection::Orthogonal(TViewAngles{20, 0}),
                                TTurnChoice::Larger, TSolidKind::Cone)
                  .Case,
              TSolidCase::EdgeOnBase);
}

// The construction's points as a figure draws them: the parallels of the
// conjugate pair through M2, the affine image of S and Thales' circle.
TEST(SolidsTest, IntermediatePointsOfTheConstruction) {
    const TProjection p = TProjection::Axonometric(FindNamedProjection("cabinet")->Cross);
    const TSolidConstruction cylinder =
        SolidConstruction(TFace::Top, p, TTurnChoice::Larger, TSolidKind::Cylinder);
    ASSERT_EQ(cylinder.Case, TSolidCase::General);
    const TCylinderContact& c = cylinder.CylinderContact;
    // AlongP + AlongQ - M = E, on the axis MM2 and on the ellipse; the
    // turned parallelogram's corner an end of the diameter T1T2; all within
    // the face's parallelogram (a frame coordinate at most 1).
    const TVec3 p0 = VecSub(cylinder.BaseEllipse.P, cylinder.M),
                q0 = VecSub(cylinder.BaseEllipse.Q, cylinder.M);
    EXPECT_NEAR(c.AlongP.X + c.AlongQ.X - cylinder.M.X, c.OnEllipse.X, 1e-9);
    EXPECT_NEAR(c.AlongP.Y + c.AlongQ.Y - cylinder.M.Y, c.OnEllipse.Y, 1e-9);
    EXPECT_NEAR(Cross2(VecSub(c.OnEllipse, cylinder.M), cylinder.Axis), 0, 1e-9);
    EXPECT_GT(Dot3(VecSub(c.OnEllipse, cylinder.M), cylinder.Axis), 0);
    const double det = Cross2(p0, q0);
    const double x = Cross2(VecSub(c.OnEllipse, cylinder.M), q0) / det,
                 y = Cross2(p0, VecSub(c.OnEllipse, cylinder.M)) / det;
    EXPECT_NEAR(x * x + y * y, 1, 1e-9);
    EXPECT_NEAR(c.TurnedP.X + c.TurnedQ.X - cylinder.M.X, c.Conjugate.X, 1e-9);
    EXPECT_NEAR(c.TurnedP.Y + c.TurnedQ.Y - cylinder.M.Y, c.Conjugate.Y, 1e-9);
    EXPECT_LT(std::min(VecDistance(c.Conjugate, cylinder.T1), VecDistance(c.Conjugate, cylinder.T2)),
              1e-9);

    const TSolidConstruction cone =
        SolidConstruction(TFace::Top, p, TTurnChoice::Larger, TSolidKind::Cone);
    ASSERT_EQ(cone.Case, TSolidCase::General);
    const TConeContact& k = cone.ConeContact;
    const TSolidEllipse& e = cone.BaseEllipse;
    // The apex near the minor axis of the flat cabinet ellipse: the
    // minor-axis circle keeps S̄ near the cube (no farther from M than S).
    EXPECT_TRUE(k.MinorCircle);
    EXPECT_NEAR(k.Radius, e.b, 1e-9);
    EXPECT_LE(VecDistance(k.SBar, cone.M), VecDistance(cone.Apex, cone.M) + 1e-9);
    // S and S̄ on one affinity ray, perpendicular to the axis kept, through
    // the foot.
    EXPECT_NEAR(Dot3(VecSub(k.SBar, cone.Apex), k.Kept), 0, 1e-9);
    EXPECT_NEAR(Dot3(VecSub(k.SFoot, cone.M), k.Across), 0, 1e-9);
    for (TVec3 bar : {k.T1Bar, k.T2Bar}) {
        EXPECT_NEAR(VecDistance(bar, cone.M), k.Radius, 1e-9);              // on the circle
        EXPECT_NEAR(VecDistance(bar, k.ThalesCentre), k.ThalesRadius, 1e-9); // on Thales'
    }
    EXPECT_NEAR(Dot3(VecSub(k.T1Bar, cone.T1), k.Kept), 0, 1e-9);
    EXPECT_NEAR(VecDistance(k.B1Bar, cone.M), k.Radius, 1e-9);
    // At 30/30 the apex's image stays near: the major-axis circle.
    const TSolidConstruction start =
        SolidConstruction(TFace::X100, TProjection::Orthogonal(TViewAngles{30, 30}), TTurnChoice::Larger,
                          TSolidKind::Cone);
    ASSERT_EQ(start.Case, TSolidCase::General);
    EXPECT_FALSE(start.ConeContact.MinorCircle);
    EXPECT_NEAR(start.ConeContact.Radius, start.BaseEllipse.a, 1e-9);
}

// The points of contact are numbered as the vertices: T1 on A1's side of
// the base, never T2 = A1 beside T1 = A2.
TEST(SolidsTest, PointsOfContactNumberedAsTheVertices) {
    int general = 0;
    for (const TSolidKind kind : {TSolidKind::Cylinder, TSolidKind::Cone})
        for (int azimuth = 0; azimuth < 360; azimuth += 20)
            for (int elevation = 5; elevation < 90; elevation += 20)
                for (const TFace face : {TFace::Top, TFace::X100, TFace::Y0, TFace::Bottom}) {
                    const TSolidConstruction s = SolidConstruction(
                        face, TProjection::Orthogonal(TViewAngles{double(azimuth), double(elevation)}),
                        TTurnChoice::Larger, kind);
                    if (s.ContactCount != 2)
                        continue;
                    ++general;
                    const TVec3 A1 = s.Base.Vertices()[0];
                    EXPECT_LE(VecDistance(s.T1, A1), VecDistance(s.T2, A1) + 1e-12)
                        << SolidKindName(kind) << " " << azimuth << "/" << elevation << " "
                        << int(face);
                }
    EXPECT_GT(general, 500);
}

TEST(SolidsTest, NamesAndSteps) {
    TSolidKind kind = TSolidKind::Cylinder;
    EXPECT_TRUE(ParseSolidKind("cone", kind));
    EXPECT_EQ(kind, TSolidKind::Cone);
    EXPECT_FALSE(ParseSolidKind("sphere", kind));
    for (int face = 0; face < kFaceCount; ++face) {
        EXPECT_EQ(OppositeFace(OppositeFace(TFace(face))), TFace(face));
        EXPECT_EQ(FaceAxis(OppositeFace(TFace(face))), FaceAxis(TFace(face)));
        EXPECT_NE(FaceLevel(OppositeFace(TFace(face))), FaceLevel(TFace(face)));
    }
    int number = kConstructionSteps;
    for (const TSolidStep& step : kCylinderSteps)
        EXPECT_EQ(step.Number, ++number) << step.Id;
    number = kConstructionSteps;
    for (const TSolidStep& step : kConeSteps)
        EXPECT_EQ(step.Number, ++number) << step.Id;
    EXPECT_EQ(SolidCaption(TSolidKind::Cone, TSolidCase::General), nullptr);
    EXPECT_EQ(SolidCaption(TSolidKind::Cylinder, TSolidCase::ApexInside), nullptr);
    ASSERT_NE(SolidCaption(TSolidKind::Cone, TSolidCase::ApexInside), nullptr);
}

} // namespace
