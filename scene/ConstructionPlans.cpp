// How each step of the construction is built from its record: the strokes,
// the points and the names it adds to the figure, in the order the step
// table calls them (step 1 first: a point names itself in the label of an
// earlier point it coincides with).
#include "ConstructionFigure.h"

#include "EllipseCurve.h"
#include "Notation.h"
#include "Visibility.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace construction {

namespace {

// A point's name in the figure's language.
std::string Name(const TConstructionRecord& record, TPointName name) {
    return PointName(name, record.Options.Texts);
}

bool General(const TConstructionRecord& record) {
    return record.Situation == TConstructionCase::General;
}

// The general case where the drawing finds the axes: all but round, it
// cannot (the caption says why), and steps 3 to 6 and 8 find nothing.
bool Found(const TConstructionRecord& record) {
    return General(record) && record.Undetermined == TUndetermined::None;
}

} // namespace

// 1. The images of two perpendicular radii: conjugate semi-diameters, in the
// face's parallelogram; a free pair's conjugate diameters, in the
// parallelogram they span, the halves beyond M thin.
void BuildSemiDiameters(TConstructionFigure& figure, const TConstructionRecord& record) {
    const TPointF M = record.M, P = record.P, Q = record.Q;
    if (figure.Free()) {
        figure.Line(1, M, M - (P - M), TPenStyle::Solid, kThinWidth);
        figure.Line(1, M, M - (Q - M), TPenStyle::Solid, kThinWidth);
    }
    const double k = figure.Free() ? 1.0 : kFaceOverRadius;
    const TPointF p = k * (P - M), q = k * (Q - M);
    const TPointF corners[4] = {M + p + q, M - p + q, M - p - q, M + p - q};
    if (Length(p) >= 1 && Length(q) >= 1)
        figure.Stroke(1, TStroke{{corners[0], corners[1], corners[2], corners[3], corners[0]},
                                 TPenStyle::Solid,
                                 kThinWidth});
    for (const TPointF& end : {P, Q})
        if (Length(end - M) >= 1) {
            TStroke given{{M, end}, kLooks[0].Style, kLineWidth};
            given.given = true;
            figure.Stroke(1, std::move(given));
        }
    figure.Point(1, Name(record, TPointName::M), M);
    figure.Point(1, Name(record, TPointName::P), P);
    figure.Point(1, Name(record, TPointName::Q), Q);
}

// 2. MP turned a quarter turn about M, with the right angle marked.
void BuildQuarterTurn(TConstructionFigure& figure, const TConstructionRecord& record) {
    const TPointF M = record.M, P = record.P;
    if (General(record)) {
        const TPointF Pr = figure.Px(record.C.Pr);
        figure.Line(2, M, Pr);
        if (Length(P - M) > 2 * kRightAngle) {
            const TPointF u1 = kRightAngle * Unit(P - M), u2 = kRightAngle * Unit(Pr - M);
            figure.Stroke(2, TStroke{{M + u1, M + u1 + u2, M + u2}, TPenStyle::Solid, kLineWidth});
        }
        figure.Point(2, Name(record, TPointName::TurnedP), Pr);
    }
    // A circle has no axes to find: the step falls away, as do the steps
    // up to the axes; its image is drawn at step 7, the circle about M.
}

// 3. The line through P' and Q, far enough to carry U and V too, and its
// midpoint D. Where D falls on M (the caption says so), the line alone.
void BuildLineThroughPrimeAndQ(TConstructionFigure& figure, const TConstructionRecord& record) {
    const bool onM = General(record) && record.Undetermined == TUndetermined::RytzCircle;
    if (!Found(record) && !onM)
        return;
    const TRytzConstruction& c = record.C;
    const TPointF Q = record.Q;
    const TPointF Pr = figure.Px(c.Pr), D = figure.Px(c.D), U = figure.Px(c.U), V = figure.Px(c.V);
    if (onM) {
        figure.LineThrough(3, Pr, Q - Pr, {Pr, Q});
        return;
    }
    figure.LineThrough(3, Pr, Q - Pr, {Pr, Q, U, V});
    figure.Point(3, Name(record, TPointName::Midpoint), D);
}

// 4. Rytz's circle about D through M, begun at M, in steps of 5 degrees.
void BuildRytzCircle(TConstructionFigure& figure, const TConstructionRecord& record) {
    if (!Found(record))
        return;
    const TPointF M = record.M, D = figure.Px(record.C.D);
    if (Length(M - D) < 1)
        return;
    TStroke circle{{}, kLooks[3].Style, kLineWidth};
    TPointF r = M - D;
    circle.curve = true;
    circle.shape = TEllipseShape{D.X, D.Y, r.X, r.Y, -r.Y, r.X, 0};
    for (int i = 0; i <= 72; ++i) {
        circle.points.push_back(D + r);
        r = Turned(r, kCos5, kSin5);
    }
    circle.points.back() = M; // closed exactly
    figure.Stroke(4, std::move(circle));
}

// 5. Where the circle meets the line.
void BuildUAndV(TConstructionFigure& figure, const TConstructionRecord& record) {
    if (!Found(record))
        return;
    figure.Point(5, Name(record, TPointName::U), figure.Px(record.C.U));
    figure.Point(5, Name(record, TPointName::V), figure.Px(record.C.V));
}

// 6. The axes: through U and V; or, for P and Q vertices already, MP and MQ
// themselves (steps 2 to 5 have nothing to find); a circle has none; edge-on, the
// segment of the first axis, which is the image. The semi-axes are marked
// where the construction finds them, as a textbook marks them: a = |QV| and
// b = |QU| on the line P'Q itself (Q lies between U and V); where MP and MQ
// are the axes, on the axes. The compass set to each carries it from M to
// the axes: a short arc about M through each vertex. The axes are chain
// lines and no semi-axis is drawn over them, so that MP and MQ, which may
// run close beside an axis, stay in sight. Then the vertices named.
void BuildAxes(TConstructionFigure& figure, const TConstructionRecord& record) {
    const TPointF M = record.M;
    const std::array<TPointF, 4>& vertex = record.Vertex;
    // Nothing to find: a circle has no axes, and the drawing cannot find
    // those of one all but round.
    if ((General(record) && !Found(record)) || record.Situation == TConstructionCase::Circle)
        return;
    if (General(record)) {
        const TPointF Q = record.Q, U = figure.Px(record.C.U), V = figure.Px(record.C.V);
        figure.LineThrough(6, M, vertex[0] - M, {vertex[0], vertex[1], U});
        figure.LineThrough(6, M, Perpendicular(vertex[0] - M), {vertex[2], vertex[3], V});
        if (Length(V - Q) >= 1)
            figure.NameSegment(6, Name(record, TPointName::SemiMajor), Q, V);
        if (!record.Flat && Length(U - Q) >= 1)
            figure.NameSegment(6, Name(record, TPointName::SemiMinor), Q, U);
    } else {
        figure.LineThrough(6, M, vertex[0] - M, {vertex[0], vertex[1]});
        if (record.Situation != TConstructionCase::EdgeOn)
            figure.LineThrough(6, M, vertex[2] - M, {vertex[2], vertex[3]});
        if (record.A >= 1)
            figure.NameSegment(6, Name(record, TPointName::SemiMajor), M, vertex[0]);
        if (!record.Flat)
            figure.NameSegment(6, Name(record, TPointName::SemiMinor), M, vertex[2]);
    }
    if (!record.Flat)
        for (const TPointF& v : vertex)
            figure.Arc(6, M, v, 4, kCos2_5, kSin2_5);
    // Where the case takes the axes along MP and MQ, the vertices are P, Q
    // and their mirror images.
    constexpr TPointName vertexNames[4] = {TPointName::MajorVertex1, TPointName::MajorVertex2,
                                           TPointName::MinorVertex1, TPointName::MinorVertex2};
    const double same =
        record.Situation == TConstructionCase::Vertices ? kSame : kIdentical;
    for (int i = 0; i < (record.Flat ? 2 : 4); ++i)
        figure.Point(6, Name(record, vertexNames[i]), vertex[std::size_t(i)], same);
}

// 7. The ellipse, traced exactly as the picture traces it; a hidden face's
// dashed where the picture does not draw hidden lines solid.
void BuildEllipse(TConstructionFigure& figure, const TConstructionRecord& record) {
    const TConstructionOptions& options = record.Options;
    const TRytzConstruction& picture = record.Picture;
    const bool hidden = !figure.Free() && options.Hidden != THiddenEdges::Shown &&
                        !FaceVisible(options.Face, record.Projection);
    TStroke ellipse{{}, hidden ? TPenStyle::Dash : TPenStyle::Solid, kEllipseWidth};
    ellipse.curve = true;
    const TPictureView& view = figure.View();
    ellipse.shape =
        EllipseShapeInPicture(view, picture.M, picture.Direction, Vec3(picture.A1, picture.A2, 0));
    for (const TPointF& s :
         EllipseSamples(view, picture.M, picture.Direction, Vec3(picture.A1, picture.A2, 0)))
        ellipse.points.push_back(TPointF{s.X, s.Y});
    figure.Stroke(7, std::move(ellipse));
}

namespace {

// The step an arc of curvature turns by: 2.5 degrees, where two such steps
// stay within half the other semi-axis of the axis or the figure has the
// picture's bounds (a face's arcs stay as they are); a free pair's circle so
// large that two steps would run beyond that (a thin ellipse's minor
// vertices: radius a²/b) turns by 2.5 degrees halved until two do, so that
// its arc stays by its vertex instead of running thousands of pixels off.
// The half angles by the square root alone: the same on every C library.
struct TArcStep {
    double Cosine = kCos2_5, Sine = kSin2_5, Angle = kStep2_5;
};
TArcStep CurvatureStep(double radius, double half, bool free) {
    TArcStep t;
    while (free && radius * 2 * t.Sine * t.Cosine > half && t.Angle > 1e-12) {
        const double c = std::sqrt((1 + t.Cosine) / 2);
        t.Sine /= 2 * c;
        t.Cosine = c;
        t.Angle /= 2;
    }
    return t;
}

// How many of those steps an arc of curvature runs on from its vertex:
// while it stays within half the other semi-axis of the axis, at most 60
// degrees either way, and at least two.
int CurvatureTurns(double radius, double half, const TArcStep& t) {
    double sine = 0, cosine = 1;
    int n = 0;
    while (n < 24) {
        const double nextSine = t.Sine * cosine + t.Cosine * sine;
        if (radius * nextSine > half || nextSine > kSin60)
            break;
        cosine = t.Cosine * cosine - t.Sine * sine;
        sine = nextSine;
        ++n;
    }
    return std::max(n, 2);
}

} // namespace

// 8. The circles of curvature at the vertices: in the rectangle of the
// semi-axes, the perpendicular from its corner C to the diagonal A1B1 meets
// the first axis in the centre for A1 (radius b²/a) and the second in the
// centre for B1 (radius a²/b); the centres for A2 and B2 lie opposite
// through M. Not for a circle, which is its own circle of curvature, nor for
// an image so round that the centres crowd M (the circles are the ellipse
// itself then), nor for one too flat to show one; nor under a solid, which
// goes on from the ellipse.
void BuildCurvature(TConstructionFigure& figure, const TConstructionRecord& record) {
    if (record.Options.Solid)
        return;
    const TPointF M = record.M;
    const std::array<TPointF, 4>& vertex = record.Vertex;
    const double a = record.A, b = record.B;
    const double ra = b * b / a, rb = a * a / b;
    if (!(record.Situation != TConstructionCase::Circle && !record.Flat && b >= 4 &&
          a - ra >= kCentreOffM) ||
        (General(record) && !Found(record)))
        return;
    const TPointF u = (1 / a) * (vertex[0] - M), v = (1 / b) * (vertex[2] - M);
    const TPointF A1 = vertex[0], B1 = vertex[2];
    const TPointF C = A1 + (B1 - M);
    const TPointF KA = A1 - ra * u, KB = B1 - rb * v;
    const TPenStyle style = kLooks[7].Style;
    // The centres named K1 to K4 after their vertices A1, A2, B1, B2. One off
    // the picture is brought in where the figure may reach beyond it (a
    // fitted print), otherwise named in a note.
    const std::array<TPointF, 4> centres = {KA, M + (M - KA), KB, M + (M - KB)};
    constexpr TPointName centreNames[4] = {TPointName::Centre1, TPointName::Centre2,
                                           TPointName::Centre3, TPointName::Centre4};
    for (std::size_t i = 0; i < 4; ++i) {
        const TPointF k = centres[i];
        const bool inside = figure.Inside(k);
        if (inside || (figure.Unbounded() && figure.Within(k))) {
            figure.Point(8, Name(record, centreNames[i]), k);
            if (!inside)
                figure.Reach(k);
        } else {
            figure.LeftOff(Name(record, centreNames[i]));
        }
    }
    figure.Line(8, A1, C, TPenStyle::Dash, kThinWidth);
    figure.Line(8, B1, C, TPenStyle::Dash, kThinWidth);
    figure.LineThrough(8, A1, B1 - A1, {A1, B1}, style, kThinWidth);
    figure.LineThrough(8, C, KB - C, {C, KA, KB}, style, kThinWidth);
    const TArcStep sa = CurvatureStep(ra, b / 2, figure.Free()),
                   sb = CurvatureStep(rb, a / 2, figure.Free());
    const int na = CurvatureTurns(ra, b / 2, sa), nb = CurvatureTurns(rb, a / 2, sb);
    figure.Arc(8, KA, A1, na, sa.Cosine, sa.Sine, sa.Angle);
    figure.Arc(8, M + (M - KA), vertex[1], na, sa.Cosine, sa.Sine, sa.Angle);
    figure.Arc(8, KB, B1, nb, sb.Cosine, sb.Sine, sb.Angle);
    figure.Arc(8, M + (M - KB), vertex[3], nb, sb.Cosine, sb.Sine, sb.Angle);
}

} // namespace construction
