// Rytz's construction of a face's circle or of a free pair: the
// situations it meets, the constructions at a view or a projection, the
// free pair's checks and the caption a frame writes. The figure is planned
// in ConstructionFigure.cpp from the step table of ConstructionSteps.cpp
// and drawn by ConstructionDrawing.cpp.
//
// The figure computes in doubles and takes no library function but the
// square root into any decision or point: the same calls come out on every
// C library.
#include "Construction.h"


#include "RecordingCanvas.h"
#include "Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

TConstructionCase ClassifyConstruction(TVec3 M, TVec3 P, TVec3 Q, double pixelsPerUnit) {
    // In pixels, in doubles: products, differences and square roots only.
    const double px = (P.X - M.X) * pixelsPerUnit, py = (P.Y - M.Y) * pixelsPerUnit;
    const double qx = (Q.X - M.X) * pixelsPerUnit, qy = (Q.Y - M.Y) * pixelsPerUnit;
    const double lp = std::sqrt(px * px + py * py), lq = std::sqrt(qx * qx + qy * qy);
    const double longer = std::max(lp, lq);
    // The distance of the shorter's end from the longer's line, and from
    // the perpendicular to it at M.
    const double offLine = std::fabs(px * qy - py * qx);
    const double offPerpendicular = std::fabs(px * qx + py * qy);
    if (longer < 1 || offLine < longer)
        return TConstructionCase::EdgeOn;
    if (offPerpendicular < longer)
        return std::fabs(lp - lq) < 1 ? TConstructionCase::Circle : TConstructionCase::Vertices;
    return TConstructionCase::General;
}

TUndetermined UndeterminedAxes(const TRytzConstruction& c, double pixelsPerUnit) {
    // A mark's width: two points nearer than that are one dot of the drawing.
    constexpr double kFixesALine = 6;
    if (ClassifyConstruction(c.M, c.P, c.Q, pixelsPerUnit) != TConstructionCase::General)
        return TUndetermined::None;
    const auto apart = [&](TVec3 a, TVec3 b) {
        const double dx = (a.X - b.X) * pixelsPerUnit, dy = (a.Y - b.Y) * pixelsPerUnit;
        return std::sqrt(dx * dx + dy * dy);
    };
    if (apart(c.Pr, c.Q) < kFixesALine)
        return TUndetermined::LineOfPrimeAndQ;
    if (apart(c.D, c.M) < kFixesALine)
        return TUndetermined::RytzCircle;
    return TUndetermined::None;
}

bool StepFallsAway(TConstructionCase situation, TUndetermined undetermined, int step) {
    switch (situation) {
    case TConstructionCase::Circle:
        return step >= 2 && step != kEllipseStep && step <= kConstructionSteps;
    case TConstructionCase::Vertices:
    case TConstructionCase::EdgeOn:
        return step >= 2 && step <= 5;
    case TConstructionCase::General:
        break;
    }
    const int first = undetermined == TUndetermined::LineOfPrimeAndQ ? 3
                      : undetermined == TUndetermined::RytzCircle    ? 4
                                                                     : 0;
    return first > 0 && step >= first && step <= kConstructionSteps && step != kEllipseStep;
}

int NoteFromStep(TConstructionCase situation, TUndetermined undetermined) {
    if (situation != TConstructionCase::General)
        return 1;
    return undetermined == TUndetermined::RytzCircle ? 3 : 2;
}

TRytzConstruction FaceConstruction(TFace face, TViewAngles angles) {
    const TFaceRow& row = FaceRow(face);
    tcircle circle;
    circle.SetNormal(row.Normal);
    circle.SetCenter(row.Center);
    circle.Radius = kCircleRadius;
    return circle.Construct(angles);
}

TRytzConstruction FaceConstruction(TFace face, TViewAngles angles, TTurnChoice turn) {
    return FaceConstruction(face, TProjection::Orthogonal(angles), turn);
}

namespace {

// The construction of M, P, Q with the quarter turn chosen: left and right
// as seen on the screen, where the picture's clockwise turn is a right
// turn too, its Y axis being only flipped and shifted.
TRytzConstruction TurnedConstruction(const TRytzConstruction& c, TTurnChoice turn) {
    TQuarterTurn quarter = TQuarterTurn::Clockwise;
    if (turn == TTurnChoice::Left)
        quarter = TQuarterTurn::CounterClockwise;
    else if (turn == TTurnChoice::Larger)
        quarter = LargerRytzTurn(c.M, c.P, c.Q);
    if (quarter == TQuarterTurn::Clockwise)
        return c;
    return RytzConstruction(c.M, c.P, c.Q, quarter);
}

} // namespace

TRytzConstruction FreeConstruction(const TConjugatePair& pair, TTurnChoice turn) {
    const TVec3 M = Vec3(pair.MX, pair.MY, 0);
    const TVec3 P = Vec3(pair.MX + pair.PX, pair.MY + pair.PY, 0);
    const TVec3 Q = Vec3(pair.MX + pair.QX, pair.MY + pair.QY, 0);
    return TurnedConstruction(RytzConstruction(M, P, Q), turn);
}

TConstructionCase FreeConstructionCase(const TConjugatePair& pair) {
    const TRytzConstruction c = FreeConstruction(pair, TTurnChoice::Right);
    const TConstructionCase situation = ClassifyConstruction(c.M, c.P, c.Q, kScale);
    // A face's pair within the tolerance is nearly a circle's true image;
    // a free pair may be any. Where MP and MQ are within a pixel of
    // perpendicular but the ellipse is nearly round, its axes may lie far
    // from P and Q: then P and Q count as vertices only where the
    // construction's vertices lie within a pixel of them, and as a circle
    // only where its semi-axes differ by less than a pixel. Otherwise the
    // construction is drawn in full.
    if (situation != TConstructionCase::Vertices && situation != TConstructionCase::Circle)
        return situation;
    const double halfDifference = (c.A1 - c.A2) / 2 * kScale;
    if (situation == TConstructionCase::Circle)
        return halfDifference < 1 ? situation : TConstructionCase::General;
    const std::array<TVec3, 4> v = c.Vertices();
    const auto nearVertex = [&](TVec3 p) {
        for (const TVec3& w : v) {
            const double dx = (p.X - w.X) * kScale, dy = (p.Y - w.Y) * kScale;
            if (dx * dx + dy * dy < 1)
                return true;
        }
        return false;
    };
    return nearVertex(c.P) && nearVertex(c.Q) ? situation : TConstructionCase::General;
}

std::array<TVec3, 4> FreeVertices(const TConjugatePair& pair, TTurnChoice turn) {
    const TRytzConstruction c = FreeConstruction(pair, turn);
    const TConstructionCase situation = FreeConstructionCase(pair);
    if (situation != TConstructionCase::Circle && situation != TConstructionCase::Vertices)
        return c.Vertices();
    // As the figure takes them: P, Q and their mirror images, the longer
    // (P for a circle) on the first axis.
    const double lp = std::sqrt(pair.PX * pair.PX + pair.PY * pair.PY),
                 lq = std::sqrt(pair.QX * pair.QX + pair.QY * pair.QY);
    const bool pMajor = situation == TConstructionCase::Circle || lp >= lq;
    const TVec3 A = pMajor ? c.P : c.Q, B = pMajor ? c.Q : c.P;
    const auto mirror = [&](TVec3 p) { return Vec3(2 * c.M.X - p.X, 2 * c.M.Y - p.Y, 0); };
    return {A, mirror(A), B, mirror(B)};
}

std::string FreeExerciseRefusal(const TConjugatePair& pair) {
    switch (FreeConstructionCase(pair)) {
    case TConstructionCase::Circle:
        return "the pair's ellipse is a circle (a special case): it has no axes to construct";
    case TConstructionCase::EdgeOn:
        return "M, P and Q lie on one line (a special case): there is no ellipse to construct";
    case TConstructionCase::Vertices:
        break;
    case TConstructionCase::General:
        // The larger Rytz circle is the one that finds the axes if either
        // does.
        if (UndeterminedAxes(FreeConstruction(pair, TTurnChoice::Larger), kScale) !=
            TUndetermined::None)
            return "the pair's ellipse is nearly a circle: the drawing cannot find its axes";
        break;
    }
    return {};
}

TPixel FreeOriginPixel() {
    const TPictureView view = FreePictureView();
    return PictureToPixel(Vec3(0, 0, 0), view);
}

TPictureView FreePictureView() {
    TPictureView view;
    view.Origin = Vec3(kPictureWidth / 2, kPictureHeight / 2, 0);
    view.Scale = kScale;
    view.Height = kPictureHeight;
    return view;
}

std::string CheckConjugatePair(const TConjugatePair& pair) {
    const struct {
        const char* name;
        double x, y;
    } parts[] = {{"M", pair.MX, pair.MY}, {"MP", pair.PX, pair.PY}, {"MQ", pair.QX, pair.QY}};
    for (const auto& part : parts) {
        for (double v : {part.x, part.y}) {
            if (!std::isfinite(v))
                return std::string(part.name) + " is not finite";
            if (std::fabs(v) > kMaxFreeCoordinate)
                return std::string(part.name) + " is out of range (coordinates -1000 to 1000)";
        }
    }
    for (const auto& part : {parts[1], parts[2]})
        if (std::sqrt(part.x * part.x + part.y * part.y) < kMinSemiDiameter)
            return std::string(part.name) + " is shorter than 0.5 units: no semi-diameter";
    return {};
}

TRytzConstruction FaceConstruction(TFace face, const TProjection& projection, TTurnChoice turn) {
    return TurnedConstruction(FaceConstruction(face, projection), turn);
}

TConstructionCase FaceConstructionCase(TFace face, TViewAngles angles) {
    const TRytzConstruction c = FaceConstruction(face, angles);
    return ClassifyConstruction(c.M, c.P, c.Q, kScale);
}

TConstructionCase FaceConstructionCase(TFace face, const TProjection& projection) {
    const TRytzConstruction c = FaceConstruction(face, projection);
    return ClassifyConstruction(c.M, c.P, c.Q, kScale);
}

std::string ExerciseRefusal(TFace face, const TProjection& projection) {
    switch (FaceConstructionCase(face, projection)) {
    case TConstructionCase::Circle:
        return std::string("the face ") + FaceName(face) +
               " is seen as a circle here (a special case): it has no axes to construct";
    case TConstructionCase::EdgeOn:
        return std::string("the face ") + FaceName(face) +
               " is seen edge-on here, as a segment (a special case): it has no axes to "
               "construct";
    case TConstructionCase::Vertices:
        break;
    case TConstructionCase::General:
        // The larger Rytz circle is the one that finds the axes if either
        // does.
        if (UndeterminedAxes(FaceConstruction(face, projection, TTurnChoice::Larger), kScale) !=
            TUndetermined::None)
            return std::string("the face ") + FaceName(face) +
                   " is seen as nearly a circle here: the drawing cannot find its axes";
        break;
    }
    return {};
}

TConstructionCase OptionsConstructionCase(const TProjection& projection,
                                          const TConstructionOptions& options) {
    return options.Free ? FreeConstructionCase(*options.Free)
                        : FaceConstructionCase(options.Face, projection);
}

namespace {

// The case of the options' construction and, in the general case, whether
// the drawing finds its axes.
TConstructionCase OptionsCase(const TProjection& projection, const TConstructionOptions& options,
                              TUndetermined& undetermined) {
    const TConstructionCase situation = OptionsConstructionCase(projection, options);
    undetermined =
        situation != TConstructionCase::General
            ? TUndetermined::None
            : UndeterminedAxes(options.Free
                                   ? FreeConstruction(*options.Free, options.Turn)
                                   : FaceConstruction(options.Face, projection, options.Turn),
                               kScale);
    return situation;
}

} // namespace

bool FigureStepFallsAway(const TProjection& projection, const TConstructionOptions& options) {
    TUndetermined undetermined = TUndetermined::None;
    const TConstructionCase situation = OptionsCase(projection, options, undetermined);
    return StepFallsAway(situation, undetermined, options.Step);
}

std::string ConstructionCaptionText(const TProjection& projection,
                                    const TConstructionOptions& options) {
    if (options.Exercise)
        return ExerciseTaskText(options.Texts, options.Address);
    TUndetermined undetermined = TUndetermined::None;
    const TConstructionCase situation = OptionsCase(projection, options, undetermined);
    // Said from the step whose drawing it speaks of.
    if (options.Step < NoteFromStep(situation, undetermined))
        return {};
    if (situation != TConstructionCase::General)
        return CatalogueText(options.Texts, kConstructionContext,
                             ConstructionCaption(situation, bool(options.Free)));
    return undetermined == TUndetermined::None
               ? std::string()
               : CatalogueText(options.Texts, kConstructionContext,
                               UndeterminedCaption(undetermined));
}

TRytzConstruction FaceConstruction(TFace face, const TProjection& projection) {
    if (!projection.ByAxes)
        return FaceConstruction(face, projection.Angles);
    const TFaceRow& row = FaceRow(face);
    tcircle circle;
    circle.SetNormal(row.Normal);
    circle.SetCenter(row.Center);
    circle.Radius = kCircleRadius;
    return ConstructCircle(circle, projection);
}
