// Parallel projection given by the images of the three unit axes: the
// oblique views of school drawing (cavalier, cabinet, military) and the
// general axonometry of an axis cross, beside the orthogonal projection by
// azimuth and elevation.
//
// Axis i has its image at the angle alpha_i (degrees, counter-clockwise from
// the rightward horizontal) with the ratio k_i, so the unit vector of the
// axis lands on k_i (cos alpha_i, sin alpha_i). A point (x, y, z) lands on
// x ex + y ey + z ez of the picture plane, which the picture mapping then
// takes to pixels exactly as it takes the orthogonal picture plane.
//
// By Pohlke's theorem every cross whose three images do not all lie on one
// line is the image of a cube's three edges under some parallel projection,
// so the circles of the faces are drawn as ellipses and Rytz's construction
// finds their axes from the images of the centre and of two perpendicular
// radii, as in the orthogonal views.
//
// Plain C++ on the geometry alone: the window, the exporter and the browser
// edition use it alike.
#pragma once

#include "UnitDD1.h"

#include <string>
#include <string_view>

// The image of one unit axis: its angle in degrees and its ratio.
struct TAxisImage {
    double Angle = 0;
    double Ratio = 1;
    bool operator==(const TAxisImage& o) const { return Angle == o.Angle && Ratio == o.Ratio; }
    bool operator!=(const TAxisImage& o) const { return !(*this == o); }
};

// The images of the X, Y and Z axes.
struct TAxisCross {
    TAxisImage X{225, 0.5};
    TAxisImage Y{0, 1};
    TAxisImage Z{90, 1};
    bool operator==(const TAxisCross& o) const { return X == o.X && Y == o.Y && Z == o.Z; }
    bool operator!=(const TAxisCross& o) const { return !(*this == o); }
};

// The named oblique projections. The front face X = 100 is drawn true in
// the cavalier and cabinet views, with Y to the right and Z up as in the
// orthogonal front view; the military view keeps the plan true.
struct TNamedProjection {
    const char* Name;
    TAxisCross Cross;
};
constexpr TNamedProjection kNamedProjections[] = {
    {"cavalier", {{225, 1}, {0, 1}, {90, 1}}},
    {"cabinet", {{225, 0.5}, {0, 1}, {90, 1}}},
    {"military", {{225, 1}, {315, 1}, {90, 1}}},
};
// The named projection of that name, or null.
const TNamedProjection* FindNamedProjection(std::string_view name);
// The name of the named projection with exactly this cross, or null.
const char* NamedProjectionName(const TAxisCross& cross);

// The largest ratio that still makes sense: an axis drawn more than ten
// times its length is a typing error rather than a view.
constexpr double kMaxAxisRatio = 10;

// Checks a cross: every angle and ratio finite, every ratio above 0 and at
// most kMaxAxisRatio, and the three images not all on one line (then the
// whole cube would collapse onto a segment). Returns an empty string or one
// short phrase naming the problem, e.g. "the ratio of the y axis, 0, is not
// positive" or "all three axis images lie on one line".
std::string CheckAxisCross(const TAxisCross& cross);

// The images of the unit axes in the orthogonal view at these angles, as
// angles and ratios rounded as the protocol's fields show them (hundredths
// of a degree, thousandths of the ratio): the start of a free cross. The
// picture's right is (-sin A, cos A, 0), its up (-sin E cos A, -sin E sin
// A, cos E); an axis seen end-on has the angle 0 and the ratio 0.
TAxisCross OrthogonalAxisCross(TViewAngles angles);

// "225:0.5,0:1,90:1": the notation of --axes, shortest decimals.
std::string FormatAxisCross(const TAxisCross& cross);

// sin and cos of an angle in degrees, in extended precision. At the
// multiples of 30 and 45 degrees, where pictures put points exactly on
// halves of pixels, the values are exact or correctly rounded square roots
// rather than a library's sine, so such a view comes out the same with any C
// library.
void SinCosDegrees(double degrees, long double& sine, long double& cosine);

// The images of the unit axes, in extended precision.
struct TAxisVectors {
    long double XX, XY; // image of (1, 0, 0)
    long double YX, YY; // image of (0, 1, 0)
    long double ZX, ZY; // image of (0, 0, 1)
};
TAxisVectors AxisVectors(const TAxisCross& cross);

// The image of a world point in the picture plane (Z = 0): the sum
// x ex + y ey + z ez, in this order, in extended precision, stored as
// doubles.
TVec3 ProjectByAxes(TVec3 P, const TAxisCross& cross);
TVec3 ProjectByAxes(TVec3 P, const TAxisVectors& axes);

// The orientation of a face's image: the cross product of the images of the
// face's two in-plane axes, in the order that is counter-clockwise seen from
// the face's outer side (X = 100: ey x ez; Y = 100: ez x ex; Z = 100:
// ex x ey), with the sign turned for the faces X = 0, Y = 0 and Z = 0. A
// positive value means the face shows its outer side; 0 means edge-on.
// normalAxis: 0 for X, 1 for Y, 2 for Z; outerSign: +1 or -1.
long double FaceImageOrientation(const TAxisVectors& axes, int normalAxis, int outerSign);

// Either of the two kinds of parallel projection the program draws. The
// orthogonal one goes through the figures' own Project and Draw at the
// angles, call for call and bit for bit as ever; the axonometric one through
// the axis images.
struct TProjection {
    bool ByAxes = false; // false: orthogonal at Angles
    TViewAngles Angles;
    TAxisCross Cross;

    static TProjection Orthogonal(TViewAngles angles) {
        TProjection p;
        p.Angles = angles;
        return p;
    }
    static TProjection Axonometric(const TAxisCross& cross) {
        TProjection p;
        p.ByAxes = true;
        p.Cross = cross;
        return p;
    }
};

// The image of a world point in the picture plane under the projection.
TVec3 ProjectWith(TVec3 P, const TProjection& projection);

// An edge drawn under the projection: MoveTo the image of its start, LineTo
// that of its end, through the picture mapping.
void DrawLine(const tLine& line, TPictureView view, const TProjection& projection);

// Rytz's construction of the circle's image under the projection: M, P and
// Q are the images of its centre and of its two radius points.
TRytzConstruction ConstructCircle(const tcircle& circle, const TProjection& projection);

// Traces the circle's image under the projection, as tcircle::Draw does;
// leaves the pen black.
void DrawCircle(const tcircle& circle, TPictureView view, const TProjection& projection);
