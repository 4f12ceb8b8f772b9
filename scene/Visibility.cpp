// Back-face test of the cube's faces against the line of sight.
#include "Visibility.h"

#include <array>
#include <cmath>

namespace {

// The geometry's own conversion: (d / 180) * pi in extended precision.
constexpr long double kPi = 3.14159265358979323851L;

long double Radians(double degrees) { return (static_cast<long double>(degrees) / 180) * kPi; }

// A dot product this far below zero still counts as edge-on.
constexpr long double kEdgeOn = 1e-9L;

// The coordinate (0: X, 1: Y, 2: Z) that is constant on each face and its
// value there, in the order of TFace.
struct FacePlane {
    int axis;
    double value;
};
constexpr std::array<FacePlane, kFaceCount> kFacePlanes = {{
    {2, 100}, // top
    {0, 100}, // X = 100
    {1, 100}, // Y = 100
    {2, 0},   // bottom
    {0, 0},   // X = 0
    {1, 0},   // Y = 0
}};

double Coordinate(TVec3 p, int axis) { return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z; }

} // namespace

TVec3 ViewerDirection(TViewAngles angles) {
    const long double a = Radians(angles.Azimuth);
    const long double e = Radians(angles.Elevation);
    return Vec3(static_cast<double>(cosl(e) * cosl(a)), static_cast<double>(cosl(e) * sinl(a)),
                static_cast<double>(sinl(e)));
}

TVec3 FaceOuterNormal(TFace face) {
    const FacePlane& plane = kFacePlanes[static_cast<std::size_t>(face)];
    const double sign = plane.value > 0 ? 1 : -1;
    return Vec3(plane.axis == 0 ? sign : 0, plane.axis == 1 ? sign : 0, plane.axis == 2 ? sign : 0);
}

bool FaceVisible(TFace face, TViewAngles angles) {
    const TVec3 n = FaceOuterNormal(face);
    const TVec3 d = ViewerDirection(angles);
    const long double dot = static_cast<long double>(n.X) * d.X +
                            static_cast<long double>(n.Y) * d.Y +
                            static_cast<long double>(n.Z) * d.Z;
    return dot >= -kEdgeOn;
}

bool EdgeVisible(TVec3 start, TVec3 end, TViewAngles angles) {
    bool onAnyFace = false;
    for (std::size_t i = 0; i < kFacePlanes.size(); ++i) {
        const FacePlane& plane = kFacePlanes[i];
        if (Coordinate(start, plane.axis) != plane.value ||
            Coordinate(end, plane.axis) != plane.value)
            continue;
        onAnyFace = true;
        if (FaceVisible(static_cast<TFace>(i), angles))
            return true;
    }
    // A line that lies on no face is inside the cube's outline or through
    // it; only lines on the surface are judged.
    return !onAnyFace;
}
