// Vectors, projection, picture mapping and the edge and circle figures.
#include "UnitDD1.h"

#include <cmath>
#include <cstring>
#include <limits>

// Every pixel is computed with at least the x87 extended format's 64-bit
// significand: 80-bit on x86-64, the 113-bit software type in WebAssembly
// (the same pixels for every whole-degree view; double would not do).
static_assert(std::numeric_limits<long double>::digits >= 64,
              "long double must have at least a 64-bit significand");

namespace {

using ld = long double;

// pi/2 and pi/18 (10 degrees) rounded to a 64-bit significand.
constexpr ld kHalfPi = 1.5707963267948966192L;
constexpr ld kTenDegrees = 0.17453292519943295770L;

// The sines and cosines are most of a redraw's time, and most of them repeat:
// a redraw projects 42 points under one pair of angles, and every ellipse is
// sampled at the same 37 angles. Each value below is the same call on the same
// argument as before, so the pictures stay the same to the last bit.

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The sines that the projection takes from the viewing angles.
struct TViewSines {
    ld sinE, cosE, sinAplus180, sinAplus90, sinAminus90;
};

// Those of the last angles asked for, kept until other angles come.
const TViewSines& ViewSines(double A, double E) {
    thread_local bool known = false;
    thread_local double lastA = 0, lastE = 0;
    thread_local TViewSines sines;
    if (!known || !SameBits(A, lastA) || !SameBits(E, lastE)) {
        sines.sinE = sinl(Radians(E));
        sines.cosE = cosl(Radians(E));
        sines.sinAplus180 = sinl(Radians(A, 180));
        sines.sinAplus90 = sinl(Radians(A, 90));
        sines.sinAminus90 = sinl(Radians(A, -90));
        known = true;
        lastA = A;
        lastE = E;
    }
    return sines;
}

// cos t and sin t of the ellipse's sample angles t = 0, 10, ..., 360 degrees.
struct TSampleSines {
    std::array<ld, 37> cosT, sinT;
};

const TSampleSines& SampleSines() {
    static const TSampleSines table = [] {
        TSampleSines t;
        for (int i = 0; i <= 36; ++i) {
            const double angle = double(i * kTenDegrees);
            t.cosT[i] = cosl(angle);
            t.sinT[i] = sinl(angle);
        }
        return t;
    }();
    return table;
}

} // namespace

// --- Vectors ------------------------------------------------------------

TVec3 Vec3(double X, double Y, double Z) { return TVec3{X, Y, Z}; }

TVec3 VecAdd(TVec3 A, TVec3 B) {
    return Vec3(double(ld(A.X) + B.X), double(ld(A.Y) + B.Y), double(ld(A.Z) + B.Z));
}

TVec3 VecSub(TVec3 A, TVec3 B) {
    return Vec3(double(ld(A.X) - B.X), double(ld(A.Y) - B.Y), double(ld(A.Z) - B.Z));
}

TVec3 VecScale(double K, TVec3 V) {
    return Vec3(double(ld(K) * V.X), double(ld(K) * V.Y), double(ld(K) * V.Z));
}

double VecDistance(TVec3 A, TVec3 B) {
    const ld dx = ld(B.X) - A.X;
    const ld dy = ld(B.Y) - A.Y;
    const ld dz = ld(B.Z) - A.Z;
    return double(sqrtl((dx * dx + dy * dy) + dz * dz));
}

double VecLength(TVec3 V) { return VecDistance(Vec3(0, 0, 0), V); }

TVec3 VecUnit(TVec3 V) {
    const double L = VecLength(V);
    return Vec3(double(V.X / ld(L)), double(V.Y / ld(L)), double(V.Z / ld(L)));
}

// --- Projection and picture mapping -------------------------------------

// The picture's rightward axis is the world direction (-sin A, cos A, 0), its
// upward axis (-sin E cos A, -sin E sin A, cos E). The shifted sines are the
// form computed, which fixes the last bits of every pixel.
TVec3 ProjectPoint(TVec3 P, TViewAngles angles) {
    const TViewSines& sines = ViewSines(angles.Azimuth, angles.Elevation);
    const ld sinE = sines.sinE;
    const ld cosE = sines.cosE;
    const ld sinAplus180 = sines.sinAplus180;
    const ld sinAplus90 = sines.sinAplus90;
    const ld sinAminus90 = sines.sinAminus90;

    const double qx = double(sinAplus180 * P.X + sinAplus90 * P.Y);
    const double qy =
        double((cosE * P.Z + (sinE * P.X) * sinAminus90) + (sinE * P.Y) * sinAplus180);
    return Vec3(qx, qy, 0);
}

std::int32_t RoundHalfEven(double v) {
    // The default rounding mode is to nearest, ties to even.
    return std::int32_t(std::lrint(v));
}

TPixel PictureToPixel(TVec3 Q, const TPictureView& view) {
    TVec3 T = VecAdd(view.Origin, VecScale(view.Scale, Q));
    T.Y = double(ld(view.Height) - T.Y);
    return TPixel{RoundHalfEven(T.X), RoundHalfEven(T.Y)};
}

// --- tLine ----------------------------------------------------------------

void tLine::MoveToPicture(TVec3 Q, TPictureView view) const {
    const TPixel p = PictureToPixel(Q, view);
    view.Canvas->MoveTo(p.X, p.Y);
}

void tLine::LineToPicture(TVec3 Q, TPictureView view) const {
    const TPixel p = PictureToPixel(Q, view);
    view.Canvas->LineTo(p.X, p.Y);
}

void tLine::Draw(TPictureView view, TViewAngles angles) const {
    MoveToPicture(Project(GetStart(), angles), view);
    LineToPicture(Project(GetEnd(), angles), view);
}

// --- tcircle: radius points -----------------------------------------------

TVec3 tcircle::FirstRadiusPoint() const {
    const TVec3 n = GetNormal();
    // Horizontal and perpendicular to the normal: the direction of the
    // horizontal lines of the circle's plane.
    const TVec3 d = Vec3(n.Y, -n.X, 0);
    const double L = VecLength(d);
    TVec3 r;
    if (L < kZeroThreshold)
        r = Vec3(Radius, 0, 0); // horizontal plane: along world X
    else
        r = VecScale(double(Radius / ld(L)), d);
    return VecAdd(GetCenter(), r);
}

TVec3 tcircle::SecondRadiusPoint() const {
    const TVec3 n = GetNormal();
    const double L = VecLength(Vec3(n.X, n.Y, 0));
    TVec3 r;
    if (L < kZeroThreshold) {
        r = Vec3(0, Radius, 0); // horizontal plane: along world Y
    } else if (n.Z == 0) {
        r = Vec3(0, 0, Radius); // vertical plane: straight up
    } else {
        // Along the plane's line of steepest slope, perpendicular to the first
        // radius; its vertical part has the sign of n.Z and |w| = |n|.
        const ld absZ = fabsl(n.Z);
        const TVec3 w = Vec3(double(-ld(n.X) * absZ / L), double(-ld(n.Y) * absZ / L),
                             double(ld(n.Z) * L / absZ));
        r = VecScale(double(Radius / ld(VecLength(w))), w);
    }
    return VecAdd(GetCenter(), r);
}

// --- Ellipse construction ----------------------------------------------------

// The images of two perpendicular radii are conjugate semi-diameters MP and MQ
// of the ellipse. Turn P a quarter turn about M to Pr; the circle about the
// midpoint D of PrQ through M meets the line PrQ in U and V. Seen from M, U and
// V give the axis directions; |QV| and |QU| are the semi-axes. Every drawn
// ellipse comes from here: each value is rounded to double where it is
// stored, in this order, so the traces stay the same to the last bit.
TRytzConstruction RytzConstruction(TVec3 M, TVec3 P, TVec3 Q) {
    return RytzConstruction(M, P, Q, TQuarterTurn::Clockwise);
}

TQuarterTurn LargerRytzTurn(TVec3 M, TVec3 P, TVec3 Q) {
    const TVec3 a = VecSub(P, M);
    const TVec3 q = VecSub(Q, M);
    const double along = double(ld(a.Y) * q.X - ld(a.X) * q.Y);
    // Near a tie the two circles are all but equal: rounding in the
    // projection must not flip the figure, so the counter-clockwise turn
    // has to win clearly.
    return along < -0.01 ? TQuarterTurn::CounterClockwise : TQuarterTurn::Clockwise;
}

TRytzConstruction RytzConstruction(TVec3 M, TVec3 P, TVec3 Q, TQuarterTurn turn) {
    TRytzConstruction c;
    c.M = M;
    c.P = P;
    c.Q = Q;
    c.a = VecSub(P, M);
    c.aTurned = turn == TQuarterTurn::Clockwise ? Vec3(c.a.Y, -c.a.X, 0) : Vec3(-c.a.Y, c.a.X, 0);
    c.Pr = VecAdd(M, c.aTurned);
    c.h = VecScale(0.5, VecSub(Q, c.Pr));
    c.D = VecAdd(c.Pr, c.h);
    c.m = VecDistance(M, c.D);
    c.s = VecDistance(c.Pr, Q) / 2;

    if (VecLength(c.h) < kZeroThreshold) {
        // Pr = Q: equal, perpendicular semi-diameters, the image is a circle.
        // The direction only chooses where on it the trace begins.
        const double major = c.m + c.s;
        const double minor = c.m - c.s;
        c.A1 = 2 * major;
        c.A2 = 2 * minor;
        c.Direction = VecSub(Vec3(major, 0, 0), M);
        c.Branch = TRytzBranch::PrEqualsQ;
        return c;
    }
    c.e = VecUnit(c.h);
    c.U = VecAdd(c.D, VecScale(c.m, c.e));  // on Q's side of D
    c.V = VecAdd(c.D, VecScale(-c.m, c.e)); // on Pr's side of D
    c.A1 = 2 * VecDistance(Q, c.V);
    c.A2 = 2 * VecDistance(Q, c.U);
    c.Direction = VecSub(c.U, M);
    c.Branch = TRytzBranch::General;
    // U = M when P already lies at an end of the major axis (or the image is
    // a circle with D = M): then MP itself is the major axis.
    if (VecLength(VecSub(c.U, M)) < kZeroThreshold) {
        c.Direction = c.a;
        c.Branch = TRytzBranch::UEqualsM;
    }
    if (c.A2 < kZeroThreshold)
        c.Branch = TRytzBranch::EdgeOn;
    return c;
}

TEllipseAxes RytzAxes(TVec3 M, TVec3 P, TVec3 Q) { return RytzConstruction(M, P, Q).Axes(); }

std::array<TVec3, 4> TRytzConstruction::Vertices() const {
    // The direction the trace takes: a vanishing one means along X.
    TVec3 d = Vec3(Direction.X, Direction.Y, 0);
    if (fabsl(d.X) < kZeroThreshold && fabsl(d.Y) < kZeroThreshold)
        d = Vec3(1, 0, 0);
    const TVec3 along = VecUnit(d);
    const TVec3 across = Vec3(-along.Y, along.X, 0); // counter-clockwise
    const double half1 = A1 / 2;
    const double half2 = A2 / 2;
    return {VecAdd(M, VecScale(half1, along)), VecAdd(M, VecScale(-half1, along)),
            VecAdd(M, VecScale(half2, across)), VecAdd(M, VecScale(-half2, across))};
}

std::array<TPointF, 37> EllipseSamples(const TPictureView& view, TVec3 centre, TVec3 direction,
                                       TVec3 axes) {
    if (fabsl(direction.X) < kZeroThreshold && fabsl(direction.Y) < kZeroThreshold)
        direction = Vec3(1, 0, 0);

    // Angle of the first axis's line in (-pi/4, 3pi/4]; dividing by the larger
    // component keeps the quotient bounded. A tie takes the first form.
    double phi;
    if (fabsl(direction.Y) >= fabsl(direction.X))
        phi = double(kHalfPi - atanl(ld(direction.X) / direction.Y));
    else
        phi = double(atanl(ld(direction.Y) / direction.X));

    const double a = axes.X / 2;
    const double b = axes.Y / 2;
    const ld cosPhi = cosl(phi);
    const ld sinPhi = sinl(phi);

    const TSampleSines& sampleSines = SampleSines();
    std::array<TPointF, 37> samples;
    for (int i = 0; i <= 36; ++i) {
        const ld cosT = sampleSines.cosT[i];
        const ld sinT = sampleSines.sinT[i];
        const double x = double(((a * cosPhi) * cosT - (b * sinPhi) * sinT) + centre.X);
        const double y = double(((a * sinPhi) * cosT + (b * cosPhi) * sinT) + centre.Y);
        samples[i].X = double(view.Scale * ld(x) + view.Origin.X);
        const double bracket = double(view.Scale * ld(y) + view.Origin.Y);
        samples[i].Y = double(ld(view.Height) - bracket);
    }
    return samples;
}

// --- tcircle: drawing -------------------------------------------------------

TRytzConstruction tcircle::Construct(TViewAngles angles) const {
    const TVec3 M = Project(GetCenter(), angles);
    const TVec3 P = Project(FirstRadiusPoint(), angles);
    const TVec3 Q = Project(SecondRadiusPoint(), angles);
    return RytzConstruction(M, P, Q);
}

void tcircle::Draw(TPictureView view, TViewAngles angles) const {
    const TRytzConstruction c = Construct(angles);
    DrawEllipse(view, c.M, c.Direction, Vec3(c.A1, c.A2, 0));
    view.Canvas->SetPenColor(clBlack);
}

void tcircle::DrawEllipse(TPictureView view, TVec3 centre, TVec3 direction, TVec3 axes) const {
    const auto samples = EllipseSamples(view, centre, direction, axes);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::int32_t X = RoundHalfEven(samples[i].X);
        const std::int32_t Y = RoundHalfEven(samples[i].Y);
        if (i == 0)
            view.Canvas->MoveTo(X, Y);
        else
            view.Canvas->LineTo(X, Y);
    }
}
