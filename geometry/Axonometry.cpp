// Axis crosses: their images, their check, and the figures drawn by them.
#include "Axonometry.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ld = long double;

// A decimal that reads back as the same double, without an exponent.
std::string Decimal(double v) {
#if defined(__cpp_lib_to_chars)
    // Fixed notation with room for up to 340 places, as the web edition
    // writes a tiny value; only a huge one needs the exponent.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v + 0.0, std::chars_format::fixed);
    if (result.ec != std::errc() || (result.ptr - buffer > 64 && std::fabs(v) >= 1))
        result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
#else
    // Without floating-point to_chars (emscripten's libc++): the fewest
    // decimals that read back as the same double, which are the same digits.
    char buffer[400];
    for (int places = 0; places <= 340; ++places) {
        std::snprintf(buffer, sizeof buffer, "%.*f", places, v + 0.0);
        if (std::strtod(buffer, nullptr) == v)
            break;
    }
    return buffer;
#endif
}

const char* const kAxisNames[3] = {"x", "y", "z"};

} // namespace

const TNamedProjection* FindNamedProjection(std::string_view name) {
    for (const TNamedProjection& p : kNamedProjections)
        if (name == p.Name)
            return &p;
    return nullptr;
}

const char* NamedProjectionName(const TAxisCross& cross) {
    for (const TNamedProjection& p : kNamedProjections)
        if (cross == p.Cross)
            return p.Name;
    return nullptr;
}

void SinCosDegrees(double degrees, ld& sine, ld& cosine) {
    // Into [0, 360): fmodl is exact, and so is the step into a quadrant.
    ld r = fmodl(ld(degrees), 360);
    if (r < 0)
        r += 360;
    if (r >= 360)
        r = 0;                        // a tiny negative angle that rounded up to 360
    const int quadrant = int(r / 90); // 0 to 3
    const ld rest = r - 90 * quadrant;
    ld s, c;
    if (rest == 0) {
        s = 0;
        c = 1;
    } else if (rest == 30) {
        s = 0.5L;
        c = sqrtl(3.0L) / 2;
    } else if (rest == 45) {
        s = c = sqrtl(0.5L);
    } else if (rest == 60) {
        s = sqrtl(3.0L) / 2;
        c = 0.5L;
    } else {
        const ld radians = (rest / 180) * kPi;
        s = sinl(radians);
        c = cosl(radians);
    }
    switch (quadrant) {
    case 0:
        sine = s;
        cosine = c;
        break;
    case 1:
        sine = c;
        cosine = -s;
        break;
    case 2:
        sine = -s;
        cosine = -c;
        break;
    default:
        sine = -c;
        cosine = s;
        break;
    }
}

TAxisVectors AxisVectors(const TAxisCross& cross) {
    TAxisVectors v{};
    ld s, c;
    SinCosDegrees(cross.X.Angle, s, c);
    v.XX = cross.X.Ratio * c;
    v.XY = cross.X.Ratio * s;
    SinCosDegrees(cross.Y.Angle, s, c);
    v.YX = cross.Y.Ratio * c;
    v.YY = cross.Y.Ratio * s;
    SinCosDegrees(cross.Z.Angle, s, c);
    v.ZX = cross.Z.Ratio * c;
    v.ZY = cross.Z.Ratio * s;
    return v;
}

std::string CheckAxisCross(const TAxisCross& cross) {
    const TAxisImage* images[3] = {&cross.X, &cross.Y, &cross.Z};
    for (int i = 0; i < 3; ++i) {
        const std::string axis = std::string("the ") + kAxisNames[i] + " axis";
        if (!std::isfinite(images[i]->Angle))
            return "the angle of " + axis + " is not a finite number";
        const double k = images[i]->Ratio;
        if (!std::isfinite(k))
            return "the ratio of " + axis + " is not a finite number";
        if (!(k > 0))
            return "the ratio of " + axis + ", " + Decimal(k) + ", is not positive";
        if (k > kMaxAxisRatio)
            return "the ratio of " + axis + ", " + Decimal(k) + ", is above " +
                   Decimal(kMaxAxisRatio);
    }
    // The sines of the angles between the images, pair by pair: all three
    // (near) zero puts every image on one line through the origin.
    ld s[3], c[3];
    for (int i = 0; i < 3; ++i)
        SinCosDegrees(images[i]->Angle, s[i], c[i]);
    bool oneLine = true;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (fabsl(c[i] * s[j] - s[i] * c[j]) >= kZeroThreshold)
            oneLine = false;
    }
    if (oneLine)
        return "all three axis images lie on one line";
    return {};
}

TAxisCross OrthogonalAxisCross(TViewAngles angles) {
    long double sinA, cosA, sinE, cosE;
    SinCosDegrees(angles.Azimuth, sinA, cosA);
    SinCosDegrees(angles.Elevation, sinE, cosE);
    const long double images[3][2] = {{-sinA, -sinE * cosA}, {cosA, -sinE * sinA}, {0, cosE}};
    TAxisImage axes[3];
    for (int i = 0; i < 3; ++i) {
        const long double x = images[i][0], y = images[i][1];
        const long double ratio = sqrtl(x * x + y * y);
        long double angle = ratio < kZeroThreshold ? 0 : atan2l(y, x) * 180 / kPi;
        if (angle < 0)
            angle += 360;
        axes[i].Angle = std::round(double(angle) * 100) / 100;
        axes[i].Ratio = std::round(double(ratio) * 1000) / 1000;
    }
    return TAxisCross{axes[0], axes[1], axes[2]};
}

std::string FormatAxisCross(const TAxisCross& cross) {
    return Decimal(cross.X.Angle) + ":" + Decimal(cross.X.Ratio) + "," + Decimal(cross.Y.Angle) +
           ":" + Decimal(cross.Y.Ratio) + "," + Decimal(cross.Z.Angle) + ":" +
           Decimal(cross.Z.Ratio);
}

TVec3 ProjectByAxes(TVec3 P, const TAxisVectors& a) {
    const double qx = double((P.X * a.XX + P.Y * a.YX) + P.Z * a.ZX);
    const double qy = double((P.X * a.XY + P.Y * a.YY) + P.Z * a.ZY);
    return Vec3(qx, qy, 0);
}

TVec3 ProjectByAxes(TVec3 P, const TAxisCross& cross) {
    return ProjectByAxes(P, AxisVectors(cross));
}

long double FaceImageOrientation(const TAxisVectors& a, int normalAxis, int outerSign) {
    // The two in-plane axes (u, v) with u x v along the outer normal of the
    // positive face: (y, z) for X, (z, x) for Y, (x, y) for Z.
    const ld image[3][2] = {{a.XX, a.XY}, {a.YX, a.YY}, {a.ZX, a.ZY}};
    const int u = (normalAxis + 1) % 3;
    const int v = (normalAxis + 2) % 3;
    const ld cross = image[u][0] * image[v][1] - image[u][1] * image[v][0];
    return outerSign < 0 ? -cross : cross;
}

TVec3 ProjectWith(TVec3 P, const TProjection& projection) {
    if (!projection.ByAxes)
        return ProjectPoint(P, projection.Angles);
    return ProjectByAxes(P, projection.Cross);
}

void DrawLine(const tLine& line, TPictureView view, const TProjection& projection) {
    if (!projection.ByAxes) {
        line.Draw(view, projection.Angles);
        return;
    }
    const TAxisVectors axes = AxisVectors(projection.Cross);
    line.MoveToPicture(ProjectByAxes(line.GetStart(), axes), view);
    line.LineToPicture(ProjectByAxes(line.GetEnd(), axes), view);
}

TRytzConstruction ConstructCircle(const tcircle& circle, const TProjection& projection) {
    if (!projection.ByAxes)
        return circle.Construct(projection.Angles);
    // The images of two perpendicular radii are conjugate semi-diameters
    // under any parallel projection, so the construction is the same.
    const TAxisVectors axes = AxisVectors(projection.Cross);
    const TVec3 M = ProjectByAxes(circle.GetCenter(), axes);
    const TVec3 P = ProjectByAxes(circle.FirstRadiusPoint(), axes);
    const TVec3 Q = ProjectByAxes(circle.SecondRadiusPoint(), axes);
    return RytzConstruction(M, P, Q);
}

void DrawCircle(const tcircle& circle, TPictureView view, const TProjection& projection) {
    if (!projection.ByAxes) {
        circle.Draw(view, projection.Angles);
        return;
    }
    const TRytzConstruction c = ConstructCircle(circle, projection);
    circle.DrawEllipse(view, c.M, c.Direction, Vec3(c.A1, c.A2, 0));
    view.Canvas->SetPenColor(clBlack);
}
