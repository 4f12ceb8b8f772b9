// The cube with its six face circles, drawn in layers: ground, signature,
// ellipses, edges. The window's picture draws everything; the options can
// dash or leave out what the opaque cube would hide.
#include "Scene.h"

#include "EllipseCurve.h"
#include "Visibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

const char* const kSignature = "Rytzsche Achsenkonstruktion";

namespace {

struct EdgeRow {
    TVec3 start;
    TVec3 end;
};

// Bottom square, top square (each walked (0,0) -> (100,0) -> (100,100) ->
// (0,100) -> (0,0)), then the four uprights from bottom to top.
const std::array<EdgeRow, 12> kEdges = {{
    {{0, 0, 0}, {100, 0, 0}},
    {{100, 0, 0}, {100, 100, 0}},
    {{100, 100, 0}, {0, 100, 0}},
    {{0, 100, 0}, {0, 0, 0}},
    {{0, 0, 100}, {100, 0, 100}},
    {{100, 0, 100}, {100, 100, 100}},
    {{100, 100, 100}, {0, 100, 100}},
    {{0, 100, 100}, {0, 0, 100}},
    {{0, 0, 0}, {0, 0, 100}},
    {{100, 0, 0}, {100, 0, 100}},
    {{100, 100, 0}, {100, 100, 100}},
    {{0, 100, 0}, {0, 100, 100}},
}};

} // namespace

TViewAngles AnglesFromSliders(int azimuthPosition, int elevationPosition) {
    TViewAngles angles;
    angles.Azimuth = azimuthPosition;
    angles.Elevation = 90 - elevationPosition;
    return angles;
}

int SliderPositionFromPointer(int pointer, int extent, int span) {
    // The quotient and the product are each rounded to a 64-bit significand;
    // with doubles, 19 / 144 * 360 would come out as 48 instead of 47.
    const long double quotient = static_cast<long double>(pointer) / extent;
    const long double product = quotient * span;
    return static_cast<int>(lrintl(product));
}

int CrossAngleSliderPosition(const TAxisCross& cross) {
    long double angle = fmodl(cross.X.Angle, 360);
    if (angle < 0)
        angle += 360;
    return std::clamp(int(lrintl(angle)), 0, 360);
}

int CrossRatioSliderPosition(const TAxisCross& cross) {
    return std::clamp(int(lrintl(90 - 90 * (long double)cross.X.Ratio)), 0, 90);
}

double CrossRatioOfSliderPosition(int position) {
    return position < 90 ? (90 - position) / 90.0 : kBottomRatio;
}

void DrawScene(TCanvas& canvas, int width, int height, TViewAngles angles,
               const TSceneOptions& options) {
    DrawScene(canvas, width, height, TProjection::Orthogonal(angles), options);
}

void DrawScene(TCanvas& canvas, int width, int height, const TProjection& projection,
               const TSceneOptions& options) {
    canvas.FillRect(TRect{0, 0, width, height});
    canvas.TextOut(10, 10, options.Signature);

    TPictureView view;
    view.Origin = Vec3(kOriginX, kOriginY, 0);
    view.Scale = kScale;
    view.Canvas = &canvas;
    view.Height = height;

    // The figures live for this one picture only.
    std::array<tLine, 12> edges;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        edges[i].SetStart(Vec3(kEdges[i].start.X, kEdges[i].start.Y, kEdges[i].start.Z));
        edges[i].SetEnd(Vec3(kEdges[i].end.X, kEdges[i].end.Y, kEdges[i].end.Z));
    }
    std::array<tcircle, kFaceCount> circles;
    for (std::size_t i = 0; i < circles.size(); ++i) {
        circles[i].SetNormal(kFaces[i].Normal);
        circles[i].SetCenter(kFaces[i].Center);
        circles[i].Radius = kCircleRadius;
    }

    const auto omitted = [&](std::size_t i) {
        return int(i) == options.OmittedCircle || int(i) == options.OmittedSecondCircle;
    };
    // A faint ellipse takes a light grey that still prints (each ellipse
    // leaves the pen black); a smooth figure names each ellipse's exact
    // shape before its trace.
    constexpr TColor kFaint = 0xB4B4B4;
    const auto hint = [&](const tcircle& c) {
        if (options.FaintCircles)
            canvas.SetPenColor(kFaint);
        if (!options.SmoothEllipses)
            return;
        const TRytzConstruction r = ConstructCircle(c, projection);
        canvas.EllipseHint(EllipseShapeInPicture(view, r.M, r.Direction, Vec3(r.A1, r.A2, 0)));
    };

    // Printed at a scale: the standard's widths in pixels of the figure.
    const double mmPerPixel = options.LineMillimetresPerPixel;
    const bool printed = mmPerPixel > 0;
    if (options.Hidden == THiddenEdges::Shown) {
        if (printed)
            canvas.SetPenWidthExact(kWideLineMm / mmPerPixel);
        for (std::size_t i = 0; i < circles.size(); ++i) {
            if (omitted(i))
                continue;
            hint(circles[i]);
            // The faint background circles of a task or a solid narrow.
            if (printed && options.FaintCircles)
                canvas.SetPenWidthExact(kNarrowLineMm / mmPerPixel);
            DrawCircle(circles[i], view, projection);
        }
        if (printed && options.FaintCircles)
            canvas.SetPenWidthExact(kWideLineMm / mmPerPixel);
        for (const tLine& e : edges)
            DrawLine(e, view, projection);
        if (printed)
            canvas.SetPenWidth(1);
        return;
    }

    const bool dashed = options.Hidden == THiddenEdges::Dashed;
    const int visibleWidth = dashed ? std::max(options.VisibleWidth, 1) : 1;
    const auto visiblePen = [&] {
        if (printed)
            canvas.SetPenWidthExact(kWideLineMm / mmPerPixel);
        else if (visibleWidth != 1)
            canvas.SetPenWidth(visibleWidth);
    };
    visiblePen();
    // A hidden figure, dashed thin, or nothing.
    const auto draw = [&](const auto& figure) {
        if constexpr (std::is_same_v<std::decay_t<decltype(figure)>, tcircle>) {
            hint(figure);
            // The faint background circles of a task or a solid narrow,
            // under the wide lines of what is given and found.
            if (printed && options.FaintCircles)
                canvas.SetPenWidthExact(kNarrowLineMm / mmPerPixel);
            DrawCircle(figure, view, projection);
            if (printed && options.FaintCircles)
                visiblePen();
        } else
            DrawLine(figure, view, projection);
    };
    const auto drawHidden = [&](const auto& figure) {
        if (!dashed)
            return;
        if (printed)
            canvas.SetPenWidthExact(kNarrowLineMm / mmPerPixel);
        else if (visibleWidth != 1)
            canvas.SetPenWidth(1);
        canvas.SetPenStyle(TPenStyle::Dash);
        draw(figure);
        canvas.SetPenStyle(TPenStyle::Solid);
        visiblePen();
    };
    // The circles lie in the order of the faces.
    for (std::size_t i = 0; i < circles.size(); ++i) {
        if (omitted(i))
            continue;
        if (FaceVisible(static_cast<TFace>(i), projection))
            draw(circles[i]);
        else
            drawHidden(circles[i]);
    }
    for (const tLine& e : edges) {
        if (EdgeVisible(e.GetStart(), e.GetEnd(), projection))
            draw(e);
        else
            drawHidden(e);
    }
    if (printed || visibleWidth != 1)
        canvas.SetPenWidth(1);
}
