// Back-face test of the cube's faces against the line of sight.
#include "Visibility.h"

#include <array>
#include <cmath>

namespace {

// A dot product this far below zero still counts as edge-on.
constexpr long double kEdgeOn = 1e-9L;

double Coordinate(TVec3 p, int axis) { return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z; }

} // namespace

TVec3 ViewerDirection(TViewAngles angles) {
    const long double a = Radians(angles.Azimuth);
    const long double e = Radians(angles.Elevation);
    return Vec3(static_cast<double>(cosl(e) * cosl(a)), static_cast<double>(cosl(e) * sinl(a)),
                static_cast<double>(sinl(e)));
}

TVec3 FaceOuterNormal(TFace face) {
    // The cube spans 0..100: the face at 0 looks the other way.
    const double sign = FaceLevel(face) > 0 ? 1 : -1;
    return VecScale(sign, FaceRow(face).Normal);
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
    for (int i = 0; i < kFaceCount; ++i) {
        const TFace face = static_cast<TFace>(i);
        const int axis = FaceAxis(face);
        if (Coordinate(start, axis) != FaceLevel(face) || Coordinate(end, axis) != FaceLevel(face))
            continue;
        onAnyFace = true;
        if (FaceVisible(face, angles))
            return true;
    }
    // A line that lies on no face is inside the cube's outline or through
    // it; only lines on the surface are judged.
    return !onAnyFace;
}

bool FaceVisible(TFace face, const TProjection& projection) {
    if (!projection.ByAxes)
        return FaceVisible(face, projection.Angles);
    const long double orientation = FaceImageOrientation(
        AxisVectors(projection.Cross), FaceAxis(face), FaceLevel(face) > 0 ? 1 : -1);
    return orientation >= -kEdgeOn;
}

bool EdgeVisible(TVec3 start, TVec3 end, const TProjection& projection) {
    if (!projection.ByAxes)
        return EdgeVisible(start, end, projection.Angles);
    bool onAnyFace = false;
    for (int i = 0; i < kFaceCount; ++i) {
        const TFace face = static_cast<TFace>(i);
        const int axis = FaceAxis(face);
        if (Coordinate(start, axis) != FaceLevel(face) || Coordinate(end, axis) != FaceLevel(face))
            continue;
        onAnyFace = true;
        if (FaceVisible(face, projection))
            return true;
    }
    return !onAnyFace;
}
