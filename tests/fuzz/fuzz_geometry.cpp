// The geometry from arbitrary finite numbers: a circle's centre, normal and
// radius and the viewing angles, through the radius points, Rytz's
// construction, the samples and the traced polyline. No undefined behaviour
// (the sanitizers watch); within a sane range every point is finite, and the
// trace is always one MoveTo and 36 LineTo.
#include "RecordingCanvas.h"
#include "UnitDD1.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_geometry: %s\n", what);
        std::abort();
    }
}

bool Finite(TVec3 v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }
double Largest(TVec3 v) {
    return std::fmax(std::fabs(v.X), std::fmax(std::fabs(v.Y), std::fabs(v.Z)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double v[12];
    if (size < sizeof v)
        return 0;
    std::memcpy(v, data, sizeof v);
    for (const double x : v)
        if (!std::isfinite(x))
            return 0;

    tcircle circle;
    circle.SetCenter(Vec3(v[0], v[1], v[2]));
    circle.SetNormal(Vec3(v[3], v[4], v[5]));
    circle.Radius = v[6];
    TViewAngles angles;
    angles.Azimuth = v[7];
    angles.Elevation = v[8];
    TRecordingCanvas canvas;
    TPictureView view;
    view.Origin = Vec3(300, 225, 0);
    view.Scale = 2;
    view.Canvas = &canvas;
    view.Height = 561;

    // Values a program could meet: within this range nothing may overflow.
    const bool sane = Largest(circle.Center) < 1e6 && Largest(circle.Normal) < 1e6 &&
                      std::fabs(circle.Radius) < 1e6 && std::fabs(angles.Azimuth) < 1e6 &&
                      std::fabs(angles.Elevation) < 1e6;

    const TVec3 m = circle.Project(circle.GetCenter(), angles);
    const TVec3 p = circle.Project(circle.FirstRadiusPoint(), angles);
    const TVec3 q = circle.Project(circle.SecondRadiusPoint(), angles);
    const TEllipseAxes axes = RytzAxes(m, p, q);
    if (sane) {
        Require(Finite(m) && Finite(p) && Finite(q), "projected point not finite");
        Require(Finite(axes.Direction) && Finite(axes.Axes), "axes not finite");
        for (const TPointF& s : EllipseSamples(view, m, axes.Direction, axes.Axes))
            Require(std::isfinite(s.X) && std::isfinite(s.Y), "sample not finite");
    } else {
        EllipseSamples(view, m, axes.Direction, axes.Axes);
    }

    circle.Draw(view, angles);
    // An ellipse from raw numbers too: direction and axes as given.
    circle.DrawEllipse(view, Vec3(v[9], v[10], 0), Vec3(v[11], v[0], 0), Vec3(v[1], v[2], 0));
    std::size_t moves = 0;
    std::size_t lines = 0;
    for (const TCanvasCall& call : canvas.Calls()) {
        moves += call.kind == TCanvasCall::Move;
        lines += call.kind == TCanvasCall::Line;
    }
    Require(moves == 2 && lines == 72, "not two traces of 37 points");
    return 0;
}
