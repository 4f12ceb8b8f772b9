// The scene of the window's picture: a cube of edge 100 with a circle of
// radius 48 in the middle of each face, drawn in parallel projection. The
// window's redraw pass and the exporter both draw through DrawScene, so every
// export is the window's picture call for call.
#pragma once

#include "Axonometry.h"
#include "Canvas.h"
#include "Faces.h"
#include "UnitDD1.h"

#include <string>

// The short line written at pixel (10, 10) of every picture and into the
// window's title.
extern const char* const kSignature;

// Where the world origin lands (pixels, Y upward from the bottom edge) and the
// pixels per world unit.
constexpr double kOriginX = 300;
constexpr double kOriginY = 225;
constexpr double kScale = 2;

// The radius of each face's circle (kFaces): leaves a margin of 2 units (4 pixels) between each circle and its face's edges.
constexpr double kCircleRadius = 48.0;

// The picture's size in the window, in logical pixels.
constexpr int kPictureWidth = 673;
constexpr int kPictureHeight = 561;

// The angles that the slider positions stand for: the horizontal slider holds
// the azimuth, the vertical one 90 minus the elevation.
TViewAngles AnglesFromSliders(int azimuthPosition, int elevationPosition);

// The slider position that a pointer coordinate steers to: pointer / extent
// of the range span, i.e. X / W * 360 or Y / H * 90, in long double and
// rounded half to even. Not clamped: the slider clamps.
int SliderPositionFromPointer(int pointer, int extent, int span);

// While an axis cross is drawn the two sliders steer its receding x axis:
// the horizontal one its angle (0 to 360 degrees), the vertical one its
// ratio, (90 - position) / 90, so 1 at the top; at the bottom
// kBottomRatio, since an axis of ratio 0 is no view. The slider positions
// that stand for the cross's x axis: the nearest whole degree and 1/90 of
// ratio, clamped to the sliders' ranges.
int CrossAngleSliderPosition(const TAxisCross& cross);
int CrossRatioSliderPosition(const TAxisCross& cross);
double CrossRatioOfSliderPosition(int position);
// The ratio at the bottom: half a step above 0, exact in the fields'
// thousandths, and shown at the bottom again.
constexpr double kBottomRatio = 0.005;

// How the lines that the opaque cube would hide are drawn: all solid like
// every other line (the window's own picture), dashed, or not at all.
enum class THiddenEdges { Shown, Dashed, Omitted };

// Figures beyond the window's own picture; the defaults draw exactly it.
struct TSceneOptions {
    THiddenEdges Hidden = THiddenEdges::Shown;
    // With dashed hidden lines: the pen width of the visible lines, for
    // formats with line widths (hidden lines are thin, 1 pixel, as in
    // ISO 128). The bitmap keeps 1.
    int VisibleWidth = 1;
    // The face circle (0 to 5, in drawing order) whose ellipse is left out,
    // as an exercise asks for it; -1: none.
    int OmittedCircle = -1;
    // A second one: a cylinder's other base, also the answer of its task.
    int OmittedSecondCircle = -1;
    // Each ellipse's trace preceded by an EllipseHint with its exact shape,
    // for formats that draw curves.
    bool SmoothEllipses = false;
    // The ellipses in a light grey, the edges black: an exercise's task,
    // where the other faces' ellipses stay in the background.
    bool FaintCircles = false;
    // A figure printed at a scale: millimetres on paper per pixel, so that
    // its lines keep the widths of a drawing standard whatever the scale
    // (below); 0: widths in pixels, as the picture has them.
    double LineMillimetresPerPixel = 0;
    // The caption written at the top left: the program's own name, or a
    // construction figure's in its language (see ConstructionSignature).
    std::string Signature = kSignature;
};

// The line widths of ISO 128-2, line group 0.5, in millimetres: wide lines
// for the visible edges and the constructed ellipse, narrow ones for hidden
// edges (dashed), construction lines and axes (chain lines).
constexpr double kWideLineMm = 0.5;
constexpr double kNarrowLineMm = 0.25;
// The lettering of ISO 3098 that goes with them: capitals 3.5 mm high.
constexpr double kLetteringMm = 3.5;

// One whole picture of width x height pixels: white ground, signature, the
// six face ellipses and the twelve cube edges over them. With default
// options the calls are exactly those of the window's redraw pass; with
// hidden lines dashed or omitted the same calls in the same order, hidden
// figures between a dashed pen style and the solid one, or left out.
void DrawScene(TCanvas& canvas, int width, int height, TViewAngles angles,
               const TSceneOptions& options = TSceneOptions());
// The same picture under either projection; at an orthogonal projection
// exactly the call above.
void DrawScene(TCanvas& canvas, int width, int height, const TProjection& projection,
               const TSceneOptions& options = TSceneOptions());
