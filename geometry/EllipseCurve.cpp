// Ellipse shapes and their Bezier arcs. The shape repeats the angle rule of
// EllipseSamples, so that the curve starts where the trace starts and a dash
// pattern begins at the same place.
#include "EllipseCurve.h"

#include <algorithm>
#include <cmath>

namespace {

using ld = long double;
constexpr ld kHalfPi = 1.5707963267948966192L;
constexpr double kTwoPi = 6.283185307179586477;

} // namespace

TEllipseShape EllipseShapeInPicture(const TPictureView& view, TVec3 centre, TVec3 direction,
                                    TVec3 axes) {
    if (fabsl(direction.X) < kZeroThreshold && fabsl(direction.Y) < kZeroThreshold)
        direction = Vec3(1, 0, 0);
    double phi;
    if (fabsl(direction.Y) >= fabsl(direction.X))
        phi = double(kHalfPi - atanl(ld(direction.X) / direction.Y));
    else
        phi = double(atanl(ld(direction.Y) / direction.X));
    const ld a = ld(axes.X) / 2 * view.Scale;
    const ld b = ld(axes.Y) / 2 * view.Scale;
    const ld c = cosl(phi), s = sinl(phi);
    // Picture plane to pixels: scaled, shifted, the vertical flipped.
    TEllipseShape e;
    e.Cx = double(view.Scale * ld(centre.X) + view.Origin.X);
    e.Cy = double(ld(view.Height) - (view.Scale * ld(centre.Y) + view.Origin.Y));
    e.Ax = double(a * c);
    e.Ay = double(-a * s);
    e.Bx = double(-b * s);
    e.By = double(-b * c);
    return e;
}

TPointF EllipsePoint(const TEllipseShape& e, double t) {
    const double c = std::cos(t), s = std::sin(t);
    return {e.Cx + c * e.Ax + s * e.Bx, e.Cy + c * e.Ay + s * e.By};
}

std::vector<TCubicArc> EllipseArcs(const TEllipseShape& e, int arcs) {
    // An arc (Span) in as many pieces as the whole ellipse would give it,
    // at least one; the whole ellipse closes exactly.
    const bool whole = !(e.Span > 0 && e.Span < kTwoPi);
    const double total = whole ? kTwoPi : e.Span;
    arcs = std::max(arcs, 4);
    if (!whole)
        arcs = std::max(1, int(std::ceil(e.Span / (kTwoPi / arcs) - 1e-9)));
    const double span = total / arcs;
    const double k = 4.0 / 3 * std::tan(span / 4);
    // The derivative at t: -sin t * A + cos t * B.
    const auto tangent = [&](double t) {
        const double c = std::cos(t), s = std::sin(t);
        return TPointF{-s * e.Ax + c * e.Bx, -s * e.Ay + c * e.By};
    };
    std::vector<TCubicArc> out;
    out.reserve(std::size_t(arcs));
    for (int i = 0; i < arcs; ++i) {
        const double t0 = span * i;
        const double t1 = i + 1 == arcs ? total : span * (i + 1);
        TCubicArc arc;
        arc.P0 = EllipsePoint(e, i == 0 ? 0 : t0);
        arc.P3 = EllipsePoint(e, i + 1 == arcs && whole ? 0 : t1); // closes exactly
        const TPointF d0 = tangent(t0), d1 = tangent(t1);
        arc.P1 = {arc.P0.X + k * d0.X, arc.P0.Y + k * d0.Y};
        arc.P2 = {arc.P3.X - k * d1.X, arc.P3.Y - k * d1.Y};
        out.push_back(arc);
    }
    return out;
}

double DistanceToEllipse(const TEllipseShape& e, TPointF p) {
    // Coarse search over the parameter, then golden-section refinement.
    const auto dist2 = [&](double t) {
        const TPointF q = EllipsePoint(e, t);
        return (q.X - p.X) * (q.X - p.X) + (q.Y - p.Y) * (q.Y - p.Y);
    };
    constexpr int kCoarse = 720;
    int best = 0;
    double bestD = dist2(0);
    for (int i = 1; i < kCoarse; ++i) {
        const double d = dist2(kTwoPi * i / kCoarse);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    double lo = kTwoPi * (best - 1) / kCoarse, hi = kTwoPi * (best + 1) / kCoarse;
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 100; ++i) {
        const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
        if (dist2(m1) < dist2(m2))
            hi = m2;
        else
            lo = m1;
    }
    return std::sqrt(std::min(bestD, dist2((lo + hi) / 2)));
}
