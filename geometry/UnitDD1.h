// Geometry of the parallel projection: vectors, the projection onto the
// picture plane, the mapping to pixels, and the two figures that draw
// themselves, the straight edge tLine and the circle tcircle.
//
// Numbers are stored as doubles; inside one formula the arithmetic runs in
// long double (x87 extended precision, 64-bit significand) and is rounded to
// double where a result is stored.
#pragma once

#include "Canvas.h"

#include <array>
#include <cstdint>

// --- Vectors ------------------------------------------------------------

struct TVec3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

TVec3 Vec3(double X, double Y, double Z);
TVec3 VecAdd(TVec3 A, TVec3 B);
TVec3 VecSub(TVec3 A, TVec3 B); // A - B
TVec3 VecScale(double K, TVec3 V);
double VecDistance(TVec3 A, TVec3 B);
double VecLength(TVec3 V);
TVec3 VecUnit(TVec3 V); // V must not be (near) zero: callers check first

// --- View records ---------------------------------------------------------

// Viewing direction in degrees: azimuth about the vertical Z axis, measured
// from X toward Y; elevation above the X-Y plane (90 = straight from above).
struct TViewAngles {
    double Azimuth = 0;
    double Elevation = 0;
};

// pi rounded to a 64-bit significand; as a double it is M_PI.
constexpr long double kPi = 3.14159265358979323851L;

// Degrees, plus an optional shift, to radians as the projection converts
// them: the division by 180 first.
inline long double Radians(double degrees, long double shift = 0) {
    return ((degrees + shift) / 180.0L) * kPi;
}

// Where and how the picture plane lands on the canvas: Origin is the pixel of
// the world origin (Y counted upward from the bottom edge), Scale the pixels
// per world unit, Height the picture's height in pixels.
struct TPictureView {
    TVec3 Origin;
    double Scale = 1;
    TCanvas* Canvas = nullptr; // not owned
    std::int32_t Height = 0;
};

// Magnitudes below this count as zero wherever the geometry would divide by
// them or lose a direction.
constexpr long double kZeroThreshold = 0.00001L;

// The parallel projection of a world point onto the picture plane (Z = 0).
TVec3 ProjectPoint(TVec3 P, TViewAngles angles);

// The picture mapping: scale, shift, flip the vertical, round half to even.
TPixel PictureToPixel(TVec3 Q, const TPictureView& view);

// Rounds to the nearest integer, an exact half to the even neighbour.
std::int32_t RoundHalfEven(double v);

// --- Ellipse construction ----------------------------------------------------

// The axes of an ellipse found by Rytz's construction from its centre M and
// the ends P, Q of two conjugate semi-diameters: the direction of the first
// axis and the full axis lengths (X: first axis, Y: second axis).
struct TEllipseAxes {
    TVec3 Direction;
    TVec3 Axes;
};

// Which way the construction went.
enum class TRytzBranch {
    General,   // U and V found, both axes longer than zero
    PrEqualsQ, // P' = Q: the semi-diameters are equal and perpendicular, the
               // image is a circle; there is no line P'Q, hence no U and V
    UEqualsM,  // U = M: P already lies at an end of the first axis (or D = M,
               // a circle again), so MP gives the direction
    EdgeOn,    // the second axis is shorter than the zero threshold: the
               // circle is seen edge-on and its image is a segment (whether
               // or not U = M made the direction fall back to MP)
};

// Every point and length of Rytz's construction, in the order it finds them,
// all in the picture plane (world units, Z = 0). From the centre M and the
// ends P, Q of two conjugate semi-diameters: turn a = MP a quarter turn to
// a', which puts P at Pr (P'); D is the midpoint of PrQ and h the half of
// PrQ; the circle about D through M (radius m) meets the line PrQ, whose
// half length is s and unit direction e, in U (on Q's side of D) and V.
// Seen from M, U and V give the axes; |QV| and |QU| are the semi-axes.
struct TRytzConstruction {
    TVec3 M, P, Q;
    TVec3 a;         // MP
    TVec3 aTurned;   // a', the clockwise quarter turn of a
    TVec3 Pr;        // P' = M + a'
    TVec3 h;         // (Q - Pr) / 2
    TVec3 D;         // Pr + h
    double m = 0;    // |MD|
    double s = 0;    // |PrQ| / 2
    TVec3 e, U, V;   // (0, 0, 0) when Branch is PrEqualsQ
    double A1 = 0;   // full length of the first axis: 2 |QV|, or 2 (m + s)
    double A2 = 0;   // full length of the second axis: 2 |QU|, or 2 (m - s)
    TVec3 Direction; // of the first axis (only its X and Y count)
    TRytzBranch Branch = TRytzBranch::General;

    TEllipseAxes Axes() const { return TEllipseAxes{Direction, Vec3(A1, A2, 0)}; }

    // The four vertices of the ellipse: the two ends of the first axis (the
    // one on Direction's side first), then the two ends of the second axis
    // (the one a quarter turn counter-clockwise from Direction first).
    std::array<TVec3, 4> Vertices() const;
};

// Which way a = MP is turned: clockwise, a' = (a.Y, -a.X), as the picture's
// ellipses are constructed, or counter-clockwise, a' = (-a.Y, a.X). Both give
// the same axes; they differ in the size of Rytz's circle.
enum class TQuarterTurn { Clockwise, CounterClockwise };

TRytzConstruction RytzConstruction(TVec3 M, TVec3 P, TVec3 Q);
TRytzConstruction RytzConstruction(TVec3 M, TVec3 P, TVec3 Q, TQuarterTurn turn);
// The turn whose Rytz circle is the larger: |MD| is half of |a' + MQ|, so the
// clockwise turn is the larger exactly when a'.MQ = a.Y MQ.X - a.X MQ.Y > 0.
// A tie, or a margin under 0.01 square units (MP and MQ on one line: the face
// seen edge-on, both circles equal), keeps the clockwise turn. The sign is
// taken of a product of differences, no library function: the same on every
// C library.
TQuarterTurn LargerRytzTurn(TVec3 M, TVec3 P, TVec3 Q);
TEllipseAxes RytzAxes(TVec3 M, TVec3 P, TVec3 Q);

// The 37 samples, 10 degrees apart, of the ellipse with the given centre,
// first-axis direction and full axis lengths, mapped to the picture but not
// yet rounded. The first and last sample lie at the end of the first axis.
std::array<TPointF, 37> EllipseSamples(const TPictureView& view, TVec3 centre, TVec3 direction,
                                       TVec3 axes);

// --- Figures --------------------------------------------------------------

// A straight edge between two world points.
class tLine {
public:
    void SetStart(TVec3 P) { StartPoint = P; }
    void SetEnd(TVec3 P) { EndPoint = P; }
    TVec3 GetStart() const { return StartPoint; }
    TVec3 GetEnd() const { return EndPoint; }

    TVec3 Project(TVec3 P, TViewAngles angles) const { return ProjectPoint(P, angles); }
    void MoveToPicture(TVec3 Q, TPictureView view) const;
    void LineToPicture(TVec3 Q, TPictureView view) const;

    // Moves to the image of the start point and draws to that of the end point.
    void Draw(TPictureView view, TViewAngles angles) const;

    TVec3 StartPoint;
    TVec3 EndPoint;
};

// A circle in space: centre, radius and a normal of its plane. Its image is an
// ellipse, constructed by Rytz's construction and traced as a polyline.
class tcircle {
public:
    void SetCenter(TVec3 P) { Center = P; }
    void SetNormal(TVec3 N) { Normal = N; }
    TVec3 GetCenter() const { return Center; }
    TVec3 GetNormal() const { return Normal; }

    // End of the radius that runs parallel to the ground plane.
    TVec3 FirstRadiusPoint() const;
    // End of the radius perpendicular to it within the circle's plane, along
    // the plane's line of steepest slope.
    TVec3 SecondRadiusPoint() const;

    TVec3 Project(TVec3 P, TViewAngles angles) const { return ProjectPoint(P, angles); }

    // Projects the centre and the two radius points and runs Rytz's
    // construction on their images.
    TRytzConstruction Construct(TViewAngles angles) const;

    // Traces the ellipse that Construct finds; leaves the pen black.
    void Draw(TPictureView view, TViewAngles angles) const;

    // Traces the ellipse with the given centre (picture plane), first-axis
    // direction and full axis lengths (axes.X along direction, axes.Y across)
    // as one MoveTo and 36 LineTo.
    void DrawEllipse(TPictureView view, TVec3 centre, TVec3 direction, TVec3 axes) const;

    TVec3 Center;
    double Radius = 0;
    TVec3 Normal;
};
