// The cylinder and the cone on a face circle: the other base by
// translation, the points of contact of the contour generators, the case,
// and what the opaque solid hides.
//
// Visibility. Both solids are convex, so a point of an ellipse (an edge
// between a base disc and the lateral surface) is visible exactly when one
// of the two surfaces meeting there turns its outer side to the viewer. A
// base disc that faces the viewer therefore shows its whole ellipse. On a
// base that faces away the lateral surface decides, and it turns from the
// viewer to away from the viewer exactly at the contour generators, so the
// ellipse splits at the points of contact. Which arc is hidden follows in
// the picture alone. For two space vectors x and y the images satisfy
// cross(x', y') = (x × y) · d, d the direction toward the viewer. At a point
// X of the base circle, with τ its tangent taken counter-clockwise about
// the axis n (from the base toward the other base or the apex):
//  - cylinder: the outer normal ρ of the lateral surface is τ × n / |n|,
//    so it faces the viewer when cross(τ', MM2) > 0. On the base that
//    faces away (n · d > 0) the image runs counter-clockwise, and the
//    condition says MM2 points into the ellipse from the tangent at X:
//    visible is the arc away from the other base, hidden the arc towards
//    it, each half of the ellipse between T1 and T2.
//  - cone: the outer normal along the generator XS is τ × (S - X), so it
//    faces the viewer when cross(τ', S - X') > 0: S lies on the inner side
//    of the tangent at X'. That holds on the arc beyond the chord of
//    contact T1T2, seen from S; the arc on the apex's side, which S sees,
//    is hidden. If S lies inside the ellipse, the base disc (facing the
//    viewer) or the lateral surface (facing away) covers all of it, and the
//    ellipse is visible whole.
// Whether a base faces the viewer is read from its image as for the cube's
// faces: MP, MQ keep the orientation of the face's outer side.
#include "Solids.h"

#include "Scene.h"
#include "Visibility.h"

#include <iterator>
#include <cmath>
#include <utility>

namespace {

using ld = long double;

ld Cross(TVec3 a, TVec3 b) { return ld(a.X) * b.Y - ld(a.Y) * b.X; }
ld Dot(TVec3 a, TVec3 b) { return ld(a.X) * b.X + ld(a.Y) * b.Y; }
TVec3 Plane(ld x, ld y) { return Vec3(double(x), double(y), 0); }
// M + x X + y Y, in extended precision.
TVec3 Combine(TVec3 M, ld x, TVec3 X, ld y, TVec3 Y) {
    return Plane(M.X + x * X.X + y * Y.X, M.Y + x * X.Y + y * Y.Y);
}

tcircle FaceCircle(TFace face) {
    const TFaceRow& row = FaceRow(face);
    tcircle circle;
    circle.SetNormal(row.Normal);
    circle.SetCenter(row.Center);
    circle.Radius = kCircleRadius;
    return circle;
}

// The orientation of the face's two radii (first, second) seen from its
// outer side: +1 counter-clockwise, -1 clockwise. Exact: the radii lie
// along the coordinate axes.
int OuterSense(TFace face) {
    const tcircle circle = FaceCircle(face);
    const TVec3 r1 = VecSub(circle.FirstRadiusPoint(), circle.Center);
    const TVec3 r2 = VecSub(circle.SecondRadiusPoint(), circle.Center);
    const TVec3 o = FaceOuterNormal(face);
    const ld triple = (ld(r1.Y) * r2.Z - ld(r1.Z) * r2.Y) * o.X +
                      (ld(r1.Z) * r2.X - ld(r1.X) * r2.Z) * o.Y +
                      (ld(r1.X) * r2.Y - ld(r1.Y) * r2.X) * o.Z;
    return triple > 0 ? 1 : -1;
}

// The ellipse of a construction, its axes as the picture draws them; it
// faces the viewer when MP, MQ turn as the face's outer side does.
TSolidEllipse MakeEllipse(const TRytzConstruction& c, TFace face) {
    TSolidEllipse e;
    e.M = c.M;
    e.P = c.P;
    e.Q = c.Q;
    TVec3 d = Vec3(c.Direction.X, c.Direction.Y, 0);
    if (fabsl(d.X) < kZeroThreshold && fabsl(d.Y) < kZeroThreshold)
        d = Vec3(1, 0, 0);
    e.Major = VecUnit(d);
    e.Minor = Vec3(-e.Major.Y, e.Major.X, 0);
    e.a = c.A1 / 2;
    e.b = c.A2 / 2;
    e.FacesViewer = Cross(VecSub(c.P, c.M), VecSub(c.Q, c.M)) * OuterSense(face) > 0;
    return e;
}

// Rytz's construction moved by t: the other base of the cylinder.
TRytzConstruction Translated(const TRytzConstruction& c, TVec3 t) {
    TRytzConstruction o = c;
    for (TVec3* p : {&o.M, &o.P, &o.Q, &o.Pr, &o.D})
        *p = VecAdd(*p, t);
    if (c.Branch != TRytzBranch::PrEqualsQ) {
        o.U = VecAdd(o.U, t);
        o.V = VecAdd(o.V, t);
    }
    return o;
}

// The place (u, v) of a picture point X = M + u MP + v MQ, brought onto the
// unit circle (X lies on the ellipse up to rounding).
void ConjugatePlace(const TSolidEllipse& e, TVec3 X, double& u, double& v) {
    const TVec3 p = VecSub(e.P, e.M), q = VecSub(e.Q, e.M), x = VecSub(X, e.M);
    const ld det = Cross(p, q);
    const ld uu = Cross(x, q) / det, vv = Cross(p, x) / det;
    const ld length = sqrtl(uu * uu + vv * vv);
    u = double(uu / length);
    v = double(vv / length);
}

// The arc from (fromU, fromV) through (midU, midV) to (toU, toV).
TEllipseArc Arc(const TSolidEllipse& e, double fromU, double fromV, double midU, double midV,
                double toU, double toV) {
    TEllipseArc arc;
    arc.FromU = fromU, arc.FromV = fromV;
    arc.MiddleU = midU, arc.MiddleV = midV;
    arc.ToU = toU, arc.ToV = toV;
    arc.From = EllipsePoint(e, fromU, fromV);
    arc.Middle = EllipsePoint(e, midU, midV);
    arc.To = EllipsePoint(e, toU, toV);
    return arc;
}

// The split of an ellipse at the points of contact T1 at (u1, v1) and T2
// at (u2, v2): the hidden arc is the one through (hu, hv), the visible one
// through the opposite place. Both arcs end exactly in T1 and T2.
TEllipseVisibility Split(const TSolidEllipse& e, TVec3 T1, double u1, double v1, TVec3 T2,
                         double u2, double v2, double hu, double hv) {
    TEllipseVisibility s;
    s.Whole = false;
    s.Hidden = Arc(e, u1, v1, hu, hv, u2, v2);
    s.Visible = Arc(e, u1, v1, -hu, -hv, u2, v2);
    s.Hidden.From = s.Visible.From = T1;
    s.Hidden.To = s.Visible.To = T2;
    return s;
}

// The case, from the picture's points in doubles by products, sums and one
// quotient, no library function, so that the same case comes out on every
// C library and in WebAssembly; a value exactly at a threshold counts as
// beyond it (the general case).
TSolidCase Classify(const TSolidConstruction& s) {
    const double tx = s.Axis.X * kScale, ty = s.Axis.Y * kScale;
    if (tx * tx + ty * ty < kAxisPixels * kAxisPixels)
        return TSolidCase::AlongAxis;
    if (ClassifyConstruction(s.Base.M, s.Base.P, s.Base.Q, kScale) == TConstructionCase::EdgeOn)
        return TSolidCase::EdgeOnBase;
    if (s.Kind == TSolidKind::Cone) {
        // S = M + u MP + v MQ; the affinity takes the ellipse to the circle
        // of radius a and S to S̄ at |MS̄| = a sqrt(u² + v²), so S̄ lies less
        // than kApexPixels outside the circle exactly when u² + v² is below
        // (1 + kApexPixels / (a kScale))².
        const TSolidEllipse& e = s.BaseEllipse;
        const double px = e.P.X - e.M.X, py = e.P.Y - e.M.Y;
        const double qx = e.Q.X - e.M.X, qy = e.Q.Y - e.M.Y;
        const double det = px * qy - py * qx;
        const double u = (s.Axis.X * qy - s.Axis.Y * qx) / det;
        const double v = (px * s.Axis.Y - py * s.Axis.X) / det;
        const double limit = 1 + kApexPixels / (e.a * kScale);
        if (u * u + v * v < limit * limit)
            return TSolidCase::ApexInside;
    }
    return TSolidCase::General;
}

// Whether b lies nearer than a to the base's vertex A1, so that the points
// of contact are numbered as the vertices are: T1 on A1's side, and T1 = A1
// where the two fall together (never T2 = A1 beside T1 = A2).
bool NearerFirstVertex(const TSolidConstruction& s, TVec3 a, TVec3 b) {
    const TVec3 A1 = s.Base.Vertices()[0];
    const TVec3 da = VecSub(a, A1), db = VecSub(b, A1);
    return Dot(db, db) < Dot(da, da);
}

// The cylinder's points of contact at the ends of the diameter conjugate
// to MM2, and the visibility of both ellipses.
void CylinderContact(TSolidConstruction& s) {
    const TSolidEllipse& e = s.BaseEllipse;
    const TVec3 p = VecSub(e.P, e.M), q = VecSub(e.Q, e.M), t = s.Axis;
    TCylinderContact& c = s.CylinderContact;
    const ld det = Cross(p, q);
    const ld alpha = Cross(t, q) / det, beta = Cross(p, t) / det;
    c.Alpha = double(alpha);
    c.Beta = double(beta);
    const ld norm = sqrtl(alpha * alpha + beta * beta);
    c.Norm = double(norm);
    const ld x = alpha / norm, y = beta / norm;
    c.OnEllipse = Combine(e.M, x, p, y, q);
    c.AlongP = Combine(e.M, x, p, 0, q);
    c.AlongQ = Combine(e.M, 0, p, y, q);
    c.TurnedP = Combine(e.M, -y, p, 0, q);
    c.TurnedQ = Combine(e.M, 0, p, x, q);
    c.Conjugate = Combine(e.M, -y, p, x, q);
    // T1 and T2 at (-beta, alpha) and (beta, -alpha) on the unit circle; the
    // other base lies towards (alpha, beta).
    double u1 = double(-beta / norm), v1 = double(alpha / norm);
    const double towardsU = double(alpha / norm), towardsV = double(beta / norm);
    s.ContactCount = 2;
    s.T1 = EllipsePoint(e, u1, v1);
    s.T2 = EllipsePoint(e, -u1, -v1);
    if (NearerFirstVertex(s, s.T1, s.T2)) {
        u1 = -u1;
        v1 = -v1;
        std::swap(s.T1, s.T2);
    }
    s.T1Other = VecAdd(s.T1, t);
    s.T2Other = VecAdd(s.T2, t);
    if (!e.FacesViewer)
        s.BaseVisibility = Split(e, s.T1, u1, v1, s.T2, -u1, -v1, towardsU, towardsV);
    if (!s.OtherEllipse.FacesViewer)
        s.OtherVisibility =
            Split(s.OtherEllipse, s.T1Other, u1, v1, s.T2Other, -u1, -v1, -towardsU, -towardsV);
}

// The affine image S̄ of the apex in the major-axis circle, or in the
// minor-axis circle where the major one would carry it more than twice as
// far from M as S is.
void ConeAffinity(TSolidConstruction& s) {
    const TSolidEllipse& e = s.BaseEllipse;
    TConeContact& c = s.ConeContact;
    const TVec3 ds = VecSub(s.Apex, e.M);
    const ld along = Dot(ds, e.Major), across = Dot(ds, e.Minor);
    const ld stretched = e.b > 0 ? across * e.a / e.b : across;
    c.MinorCircle = e.b > 0 && along * along + stretched * stretched >
                                   4 * (along * along + across * across);
    c.Kept = c.MinorCircle ? e.Minor : e.Major;
    c.Across = c.MinorCircle ? VecScale(-1, e.Major) : e.Minor;
    c.Radius = c.MinorCircle ? e.b : e.a;
    const ld semi = c.MinorCircle ? e.a : e.b; // the ellipse's semi-axis along the rays
    c.B1 = Combine(e.M, 0, c.Kept, semi, c.Across);
    c.B1Bar = Combine(e.M, 0, c.Kept, c.Radius, c.Across);
    const ld kept = Dot(ds, c.Kept), off = Dot(ds, c.Across);
    c.SFoot = Combine(e.M, kept, c.Kept, 0, c.Across);
    c.SBar = semi > 0 ? Combine(e.M, kept, c.Kept, off * c.Radius / semi, c.Across) : c.SFoot;
}

// The tangents from S̄ to the vertex circle, by Thales' circle, and their
// points of contact carried back to the ellipse; the split of the base
// ellipse when the base faces away.
void ConeContact(TSolidConstruction& s) {
    const TSolidEllipse& e = s.BaseEllipse;
    TConeContact& c = s.ConeContact;
    const TVec3 w = VecSub(c.SBar, e.M);
    const ld d2 = Dot(w, w), r = c.Radius;
    const ld semi = c.MinorCircle ? e.a : e.b;
    c.ThalesCentre = Combine(e.M, 0.5L, w, 0, w);
    c.ThalesRadius = double(sqrtl(d2) / 2);
    // |X - M| = r and (X - M) . (X - S̄) = 0 give (X - M) . w = r^2.
    const ld along = r * r / d2, across = r * sqrtl(d2 - r * r) / d2;
    const TVec3 n = Vec3(-w.Y, w.X, 0);
    c.T1Bar = Combine(e.M, along, w, across, n);
    c.T2Bar = Combine(e.M, along, w, -across, n);
    const auto back = [&](TVec3 bar, TVec3& foot) {
        const TVec3 x = VecSub(bar, e.M);
        const ld u = Dot(x, c.Kept), v = Dot(x, c.Across);
        foot = Combine(e.M, u, c.Kept, 0, c.Across);
        return Combine(e.M, u, c.Kept, v * semi / r, c.Across);
    };
    s.ContactCount = 2;
    s.T1 = back(c.T1Bar, c.T1Foot);
    s.T2 = back(c.T2Bar, c.T2Foot);
    if (NearerFirstVertex(s, s.T1, s.T2)) {
        std::swap(c.T1Bar, c.T2Bar);
        std::swap(c.T1Foot, c.T2Foot);
        std::swap(s.T1, s.T2);
    }
    if (!e.FacesViewer) {
        double u1, v1, u2, v2, su, sv;
        ConjugatePlace(e, s.T1, u1, v1);
        ConjugatePlace(e, s.T2, u2, v2);
        ConjugatePlace(e, s.Apex, su, sv); // S's direction: the near arc's middle
        s.BaseVisibility = Split(e, s.T1, u1, v1, s.T2, u2, v2, su, sv);
    }
}

// The points of contact at the ends of an edge-on base's segment.
void EdgeOnContact(TSolidConstruction& s) {
    const TSolidEllipse& e = s.BaseEllipse;
    s.ContactCount = 2;
    s.T1 = Combine(e.M, e.a, e.Major, 0, e.Minor);
    s.T2 = Combine(e.M, -e.a, e.Major, 0, e.Minor);
    if (NearerFirstVertex(s, s.T1, s.T2))
        std::swap(s.T1, s.T2);
    s.T1Other = VecAdd(s.T1, s.Axis);
    s.T2Other = VecAdd(s.T2, s.Axis);
    // A base seen edge-on counts as facing the viewer, as the cube's faces do.
    s.BaseEllipse.FacesViewer = s.OtherEllipse.FacesViewer = true;
}

} // namespace

const char* SolidKindName(TSolidKind kind) {
    return kind == TSolidKind::Cone ? "cone" : "cylinder";
}

bool ParseSolidKind(std::string_view name, TSolidKind& kind) {
    for (TSolidKind k : kSolidKinds)
        if (name == SolidKindName(k)) {
            kind = k;
            return true;
        }
    return false;
}

TFace OppositeFace(TFace face) {
    switch (face) {
    case TFace::Top:
        return TFace::Bottom;
    case TFace::Bottom:
        return TFace::Top;
    case TFace::X0:
        return TFace::X100;
    case TFace::X100:
        return TFace::X0;
    case TFace::Y0:
        return TFace::Y100;
    case TFace::Y100:
        break;
    }
    return TFace::Y0;
}

const char* SolidCaseName(TSolidCase situation) {
    switch (situation) {
    case TSolidCase::AlongAxis:
        return "along-axis";
    case TSolidCase::EdgeOnBase:
        return "edge-on-base";
    case TSolidCase::ApexInside:
        return "apex-inside";
    case TSolidCase::General:
        break;
    }
    return "general";
}

TVec3 EllipsePoint(const TSolidEllipse& ellipse, double u, double v) {
    return Combine(ellipse.M, u, VecSub(ellipse.P, ellipse.M), v, VecSub(ellipse.Q, ellipse.M));
}

TSolidConstruction SolidConstruction(TFace face, const TProjection& projection, TTurnChoice turn,
                                     TSolidKind kind) {
    TSolidConstruction s;
    s.Kind = kind;
    s.Face = face;
    s.OtherFace = OppositeFace(face);
    s.Base = FaceConstruction(face, projection, turn);
    s.BaseEllipse = MakeEllipse(s.Base, face);
    s.M = s.Base.M;
    s.Apex = ProjectWith(FaceRow(s.OtherFace).Center, projection);
    s.Axis = VecSub(s.Apex, s.M);
    if (kind == TSolidKind::Cylinder) {
        s.Other = Translated(s.Base, s.Axis);
        s.OtherEllipse = MakeEllipse(s.Other, s.OtherFace);
    } else {
        ConeAffinity(s);
    }
    s.Case = Classify(s);
    switch (s.Case) {
    case TSolidCase::General:
        if (kind == TSolidKind::Cylinder)
            CylinderContact(s);
        else
            ConeContact(s);
        break;
    case TSolidCase::EdgeOnBase:
        EdgeOnContact(s);
        break;
    case TSolidCase::AlongAxis:
        // The far base lies under the near one.
        if (kind == TSolidKind::Cylinder) {
            TEllipseVisibility& far =
                s.BaseEllipse.FacesViewer ? s.OtherVisibility : s.BaseVisibility;
            far.Whole = false;
            far.Covered = true;
        }
        break;
    case TSolidCase::ApexInside:
        break;
    }
    for (int i = 0; i < s.ContactCount; ++i) {
        const TVec3 T = i == 0 ? s.T1 : s.T2;
        const TVec3 end = kind == TSolidKind::Cylinder ? (i == 0 ? s.T1Other : s.T2Other) : s.Apex;
        s.Generators[static_cast<std::size_t>(i)] = TGenerator{T, end};
    }
    // A cone's apex inside its base ellipse lies behind the base disc when
    // that faces the viewer.
    if (kind == TSolidKind::Cone && s.ContactCount == 0)
        s.ApexVisible = !s.BaseEllipse.FacesViewer;
    return s;
}

std::vector<TVec3> EllipseArcPoints(const TSolidEllipse& ellipse, const TEllipseArc& arc,
                                    int halvings) {
    struct TPlace {
        ld u, v;
    };
    std::vector<TPlace> places = {
        {arc.FromU, arc.FromV}, {arc.MiddleU, arc.MiddleV}, {arc.ToU, arc.ToV}};
    for (int h = 0; h < halvings; ++h) {
        std::vector<TPlace> finer;
        finer.reserve(places.size() * 2 - 1);
        for (std::size_t i = 0; i + 1 < places.size(); ++i) {
            const TPlace a = places[i], b = places[i + 1];
            const ld u = a.u + b.u, v = a.v + b.v, length = sqrtl(u * u + v * v);
            finer.push_back(a);
            finer.push_back({u / length, v / length});
        }
        finer.push_back(places.back());
        places.swap(finer);
    }
    std::vector<TVec3> points;
    points.reserve(places.size());
    for (const TPlace& p : places)
        points.push_back(EllipsePoint(ellipse, double(p.u), double(p.v)));
    points.front() = arc.From; // the points of contact themselves
    points.back() = arc.To;
    return points;
}

const TSolidCaption* SolidCaption(TSolidKind kind, TSolidCase situation) {
    for (const TSolidCaption& c : kSolidCaptions)
        if (c.Kind == kind && c.Case == situation)
            return &c;
    return nullptr;
}

int SolidLastStep(TSolidKind kind) {
    return kind == TSolidKind::Cone ? kConeSteps[std::size(kConeSteps) - 1].Number
                                    : kCylinderSteps[std::size(kCylinderSteps) - 1].Number;
}

const TSolidStep* SolidStep(TSolidKind kind, int step) {
    const TSolidStep* first = kind == TSolidKind::Cone ? kConeSteps : kCylinderSteps;
    if (step <= kConstructionSteps || step > SolidLastStep(kind))
        return nullptr;
    return first + (step - kConstructionSteps - 1);
}

int ConstructionLastStep(const TConstructionOptions& options) {
    return options.Solid ? SolidLastStep(*options.Solid) : kConstructionSteps;
}

const char* ConstructionStepTitle(const TConstructionOptions& options, int step,
                                  TConstructionCase situation, const TProjection& projection) {
    // The cone's apex carried into the minor-axis circle: that circle's title.
    if (options.Solid == TSolidKind::Cone && step == kConeSteps[1].Number &&
        SolidConstruction(options.Face, projection, options.Turn, TSolidKind::Cone)
            .ConeContact.MinorCircle)
        return kConeMinorCircleTitle;
    if (step <= kConstructionSteps || !options.Solid)
        return ConstructionStepTitle(step, situation);
    const TSolidStep* solid = SolidStep(*options.Solid, step);
    return solid != nullptr ? solid->Title : "";
}
static_assert(std::size(kConeSteps) <= kMaxSolidSteps && std::size(kCylinderSteps) <= kMaxSolidSteps);

const char* SolidCaptionKey(TSolidKind kind, TSolidCase situation, const TProjection& projection) {
    const TSolidCaption* caption = SolidCaption(kind, situation);
    if (caption == nullptr)
        return nullptr;
    return !projection.ByAxes && caption->Orthogonal != nullptr ? caption->Orthogonal
                                                                : caption->Caption;
}

std::string SolidTaskText(TSolidKind kind, const TTextCatalogue* texts, TAddress address) {
    const auto& forms = kSolidTasks[kind == TSolidKind::Cone ? 1 : 0];
    if (address == TAddress::Formal && texts != nullptr &&
        texts->Has(kConstructionContext, forms[1]))
        return texts->Text(kConstructionContext, forms[1]);
    return CatalogueText(texts, kConstructionContext, forms[0]);
}

std::vector<TTextKey> SolidTextKeys() {
    std::vector<TTextKey> keys;
    const auto add = [&](const char* text) {
        for (const TTextKey& key : keys)
            if (std::string_view(key.English) == text)
                return;
        keys.push_back({kConstructionContext, text});
    };
    for (const char* heading : kSolidHeadings)
        add(heading);
    add(kConeMinorCircleTitle);
    for (const char* sentence : kConeMinorCircleSentences)
        add(sentence);
    for (const TSolidStep& step : kCylinderSteps) {
        add(step.Title);
        add(step.Sentence);
    }
    for (const TSolidStep& step : kConeSteps) {
        add(step.Title);
        add(step.Sentence);
    }
    for (const TSolidCaption& caption : kSolidCaptions) {
        add(caption.Caption);
        if (caption.Orthogonal != nullptr)
            add(caption.Orthogonal);
    }
    for (const auto& forms : kSolidTasks)
        for (const char* text : forms)
            add(text);
    return keys;
}

std::string SolidFigureCaptionText(const TProjection& projection,
                                   const TConstructionOptions& options) {
    // A solid's task: its own sentence, the one its figure writes.
    if (options.Solid && options.Exercise)
        return SolidTaskText(*options.Solid, options.Texts, options.Address);
    if (options.Solid && !options.Exercise) {
        const TSolidConstruction solid =
            SolidConstruction(options.Face, projection, options.Turn, *options.Solid);
        if (const char* key = SolidCaptionKey(*options.Solid, solid.Case, projection))
            return CatalogueText(options.Texts, kConstructionContext, key);
    }
    return ConstructionCaptionText(projection, options);
}
