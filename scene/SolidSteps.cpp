// The solid's steps after the base's Rytz construction: the axis and the
// other base (or the apex), the points of contact of the contour generators
// with their construction lines, the generators, and the finished solid
// with each ellipse split into its visible and hidden arc.
#include "ConstructionFigure.h"

#include <algorithm>

namespace construction {

namespace {

constexpr int kArcHalvings = 5;             // 64 pieces an arc
constexpr TColor kAxisColor = 0x8B4513;     // brown: the axis, the other base
constexpr TColor kContactColor = 0xB8860B;  // dark gold: the cylinder's points of contact
constexpr TColor kAffinityColor = 0xD6007A; // magenta: the affinity rays
constexpr TColor kTangentColor = 0xF07800;  // orange: Thales' circle, the tangents
constexpr TColor kConeContactColor = 0x008A2E;

// Marks and names a point of the construction where the figure shows it:
// in the picture, or beyond it where a fitted figure may reach. A point
// farther off is named in the note of the points off the picture; its
// lines run to the picture's edge.
void SolidPoint(TConstructionFigure& figure, int step, const char* name, TPointF at) {
    const bool inside = figure.Inside(at);
    if (!inside && !(figure.Unbounded() && figure.Within(at))) {
        figure.LeftOff(name);
        return;
    }
    if (!inside)
        figure.Reach(at);
    figure.Point(step, name, at);
}

// The whole ellipse, or an arc of it, as a stroke of the step.
void EllipseArc(TConstructionFigure& figure, int step, const TSolidEllipse& e,
                const TEllipseArc& arc, TPenStyle style, int width) {
    TStroke stroke{{}, style, width};
    stroke.outline = width == kEllipseWidth;
    for (const TVec3& p : EllipseArcPoints(e, arc, kArcHalvings))
        stroke.points.push_back(figure.Px(p));
    figure.Stroke(step, std::move(stroke));
}

TEllipseArc HalfArc(const TSolidEllipse& e, double sign) {
    TEllipseArc arc;
    arc.FromU = sign;
    arc.MiddleV = sign;
    arc.ToU = -sign;
    arc.From = EllipsePoint(e, arc.FromU, 0);
    arc.Middle = EllipsePoint(e, 0, arc.MiddleV);
    arc.To = EllipsePoint(e, arc.ToU, 0);
    return arc;
}

void WholeEllipse(TConstructionFigure& figure, int step, const TSolidEllipse& e, TPenStyle style,
                  int width) {
    EllipseArc(figure, step, e, HalfArc(e, 1), style, width);
    EllipseArc(figure, step, e, HalfArc(e, -1), style, width);
}

// A circle about the centre through the point, in 5-degree steps; where it
// runs beyond the box the figure's lines are cut to (Thales' circle over a
// far S̄), its arcs within the box, so that a fitted figure does not reach
// out to it.
void Circle(TConstructionFigure& figure, int step, TPointF centre, TPointF through) {
    std::vector<TPointF> points;
    TPointF r = through - centre;
    for (int i = 0; i <= 72; ++i) {
        points.push_back(centre + r);
        r = Turned(r, kCos5, kSin5);
    }
    points.back() = through;
    const TRectF box = figure.LineBox();
    const auto in = [&box](TPointF p) {
        return p.X >= box.Left && p.X <= box.Right && p.Y >= box.Top && p.Y <= box.Bottom;
    };
    if (std::all_of(points.begin(), points.end(), in)) {
        figure.Stroke(step, TStroke{std::move(points), TPenStyle::Solid, kThinWidth});
        return;
    }
    TStroke arc{{}, TPenStyle::Solid, kThinWidth};
    for (const TPointF& p : points) {
        if (in(p)) {
            arc.points.push_back(p);
            continue;
        }
        if (arc.points.size() >= 2)
            figure.Stroke(step, std::move(arc));
        arc = TStroke{{}, TPenStyle::Solid, kThinWidth};
    }
    if (arc.points.size() >= 2)
        figure.Stroke(step, std::move(arc));
}

// The finished solid: each ellipse by its visibility (the visible arc wide,
// the hidden one narrow and dashed) and the contour generators wide.
void Outline(TConstructionFigure& figure, int step, const TSolidEllipse& e,
             const TEllipseVisibility& visibility) {
    if (visibility.Covered)
        return;
    if (visibility.Whole) {
        WholeEllipse(figure, step, e, TPenStyle::Solid, kEllipseWidth);
        return;
    }
    EllipseArc(figure, step, e, visibility.Visible, TPenStyle::Solid, kEllipseWidth);
    EllipseArc(figure, step, e, visibility.Hidden, TPenStyle::Dash, kThinWidth);
}

void Generators(TConstructionFigure& figure, int step, const TSolidConstruction& s) {
    if (s.ContactCount != 2)
        return;
    for (const TGenerator& g : s.Generators) {
        TStroke line{{figure.Px(g.From), figure.Px(g.To)}, TPenStyle::Solid, kEllipseWidth};
        line.outline = true;
        if (Length(line.points[1] - line.points[0]) >= 1)
            figure.Stroke(step, std::move(line));
    }
}

void CylinderSteps(TConstructionFigure& figure, const TSolidConstruction& s) {
    const int axis = kConstructionSteps + 1, contact = axis + 1, generators = axis + 2,
              finished = axis + 3;
    const TPointF M = figure.Px(s.M), M2 = figure.Px(s.Apex);
    // The axis, and the base moved along it: M2, P2, Q2.
    figure.Line(axis, M, M2, TPenStyle::DashDot, kLineWidth);
    figure.Line(axis, figure.Px(s.Base.P), figure.Px(s.Other.P), TPenStyle::Dot, kThinWidth);
    figure.Line(axis, figure.Px(s.Base.Q), figure.Px(s.Other.Q), TPenStyle::Dot, kThinWidth);
    figure.Line(axis, M2, figure.Px(s.Other.P), TPenStyle::Solid, kLineWidth);
    figure.Line(axis, M2, figure.Px(s.Other.Q), TPenStyle::Solid, kLineWidth);
    WholeEllipse(figure, axis, s.OtherEllipse, TPenStyle::Solid, kLineWidth);
    // Seen along the axis the other base covers this one: its points are
    // M, P and Q themselves, and the caption says so; no names in a chain.
    if (s.Case != TSolidCase::AlongAxis) {
        SolidPoint(figure, axis, "M\u2082", M2);
        SolidPoint(figure, axis, "P\u2082", figure.Px(s.Other.P));
        SolidPoint(figure, axis, "Q\u2082", figure.Px(s.Other.Q));
    }
    figure.GiveAxis(M, M2, "M\u2082");
    if (s.Case == TSolidCase::General) {
        // Where the axis meets the ellipse, E, split along MP and MQ; the
        // ratios swapped, one reversed, span the parallelogram whose corner
        // is an end of the diameter conjugate to the axis. All of it within
        // the face's parallelogram, so that the figure keeps to the cube.
        const TCylinderContact& c = s.CylinderContact;
        const TPointF E = figure.Px(c.OnEllipse), P = figure.Px(c.AlongP),
                      Q = figure.Px(c.AlongQ), Pt = figure.Px(c.TurnedP),
                      Qt = figure.Px(c.TurnedQ), C = figure.Px(c.Conjugate);
        figure.Line(contact, E, P, TPenStyle::Dash, kThinWidth);
        figure.Line(contact, E, Q, TPenStyle::Dash, kThinWidth);
        figure.Line(contact, M, P, TPenStyle::Solid, kThinWidth);
        figure.Line(contact, M, Q, TPenStyle::Solid, kThinWidth);
        figure.Line(contact, C, Pt, TPenStyle::Dash, kThinWidth);
        figure.Line(contact, C, Qt, TPenStyle::Dash, kThinWidth);
        figure.Line(contact, M, Pt, TPenStyle::Solid, kThinWidth);
        figure.Line(contact, M, Qt, TPenStyle::Solid, kThinWidth);
        SolidPoint(figure, contact, "E", E);
        const TPointF T1 = figure.Px(s.T1), T2 = figure.Px(s.T2);
        figure.LineThrough(contact, M, T1 - T2, {T1, T2}, TPenStyle::Solid, kThinWidth);
    }
    if (s.ContactCount == 2) {
        SolidPoint(figure, contact, "T\u2081", figure.Px(s.T1));
        SolidPoint(figure, contact, "T\u2082", figure.Px(s.T2));
        SolidPoint(figure, contact, "T\u2081\u2032", figure.Px(s.T1Other));
        SolidPoint(figure, contact, "T\u2082\u2032", figure.Px(s.T2Other));
    }
    Generators(figure, generators, s);
    Outline(figure, finished, s.BaseEllipse, s.BaseVisibility);
    Outline(figure, finished, s.OtherEllipse, s.OtherVisibility);
    Generators(figure, finished, s);
}

// The affinity ray through a point and its image, run on past both.
void Ray(TConstructionFigure& figure, int step, const TSolidEllipse& e, const TConeContact& c,
         TPointF foot, std::initializer_list<TPointF> points) {
    const TPointF across = figure.Px(VecAdd(e.M, c.Across)) - figure.Px(e.M);
    figure.LineThrough(step, foot, across, points, TPenStyle::Dash, kThinWidth);
}

void ConeSteps(TConstructionFigure& figure, const TSolidConstruction& s) {
    const int axis = kConstructionSteps + 1, affinity = axis + 1, tangents = axis + 2,
              contact = axis + 3, generators = axis + 4, finished = axis + 5;
    const TSolidEllipse& e = s.BaseEllipse;
    const TConeContact& c = s.ConeContact;
    const TPointF M = figure.Px(s.M), S = figure.Px(s.Apex);
    figure.Line(axis, M, S, TPenStyle::DashDot, kLineWidth);
    // Seen along the axis S falls on M, as the caption says: not named in
    // M's label.
    if (s.Case != TSolidCase::AlongAxis)
        SolidPoint(figure, axis, "S", S);
    figure.GiveAxis(M, S, "S");
    if (s.Case == TSolidCase::General || s.Case == TSolidCase::ApexInside) {
        // The vertex circle, and S carried to S̄ on its affinity ray.
        const TPointF B1Bar = figure.Px(c.B1Bar), SBar = figure.Px(c.SBar);
        Circle(figure, affinity, M, B1Bar);
        Ray(figure, affinity, e, c, figure.Px(c.SFoot), {figure.Px(c.SFoot), S, SBar});
        SolidPoint(figure, affinity, "S̄", SBar);
    }
    if (s.Case == TSolidCase::General) {
        const TPointF SBar = figure.Px(c.SBar), T1Bar = figure.Px(c.T1Bar),
                      T2Bar = figure.Px(c.T2Bar);
        Circle(figure, tangents, figure.Px(c.ThalesCentre), M);
        figure.CutLine(tangents, SBar, T1Bar, TPenStyle::Solid, kThinWidth);
        figure.CutLine(tangents, SBar, T2Bar, TPenStyle::Solid, kThinWidth);
        SolidPoint(figure, tangents, "T̄\u2081", T1Bar);
        SolidPoint(figure, tangents, "T̄\u2082", T2Bar);
        Ray(figure, contact, e, c, figure.Px(c.T1Foot), {figure.Px(c.T1Foot), T1Bar, figure.Px(s.T1)});
        Ray(figure, contact, e, c, figure.Px(c.T2Foot), {figure.Px(c.T2Foot), T2Bar, figure.Px(s.T2)});
    }
    if (s.ContactCount == 2) {
        SolidPoint(figure, contact, "T\u2081", figure.Px(s.T1));
        SolidPoint(figure, contact, "T\u2082", figure.Px(s.T2));
    }
    Generators(figure, generators, s);
    Outline(figure, finished, e, s.BaseVisibility);
    Generators(figure, finished, s);
}

} // namespace

TColor SolidStepColor(TSolidKind kind, int step) {
    const int k = step - kConstructionSteps;
    if (kind == TSolidKind::Cylinder) {
        const TColor colors[] = {kAxisColor, kContactColor, clBlack, clBlack};
        return colors[k - 1];
    }
    const TColor colors[] = {kAxisColor,        kAffinityColor, kTangentColor,
                             kConeContactColor, clBlack,        clBlack};
    return colors[k - 1];
}

void BuildSolid(TConstructionFigure& figure, const TConstructionRecord& record, TSolidKind kind) {
    const TConstructionOptions& o = record.Options;
    const TSolidConstruction s = SolidConstruction(o.Face, record.Projection, o.Turn, kind);
    figure.SetSolidCaption(SolidCaptionKey(kind, s.Case, record.Projection));
    if (kind == TSolidKind::Cylinder)
        CylinderSteps(figure, s);
    else
        ConeSteps(figure, s);
}

} // namespace construction
