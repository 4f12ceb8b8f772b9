// One exported figure: the window's picture at a view, with the options that
// go beyond it (hidden lines, Rytz's construction of one face drawn over
// it), as canvas calls. Plain C++, no toolkit.
#pragma once

#include "Axonometry.h"
#include "Canvas.h"
#include "Construction.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "UnitDD1.h"

#include <optional>
#include <vector>

// Everything of a figure beyond its angles. The defaults give the window's
// picture exactly.
struct TFigureOptions {
    TSceneOptions Scene;
    bool Construction = false;
    TFace Face = TFace::Top;
    int Step = kEllipseStep; // 1 to kConstructionSteps
    TTurnChoice Turn = TTurnChoice::Larger;
    bool Exercise = false; // the task: the face's ellipse left out, M, P, Q given
    // Drawn by this axis cross instead of orthogonally at the angles.
    std::optional<TAxisCross> Axes;
};

// The projection a figure is drawn in: by its axis cross if it has one,
// otherwise orthogonal at the angles.
TProjection FigureProjection(TViewAngles angles, const TFigureOptions& options);

// Draws the figure on a canvas of the picture's size: the picture
// (DrawScene; for an exercise without the face's ellipse), then the
// construction's calls after the picture's own.
void DrawFigure(TCanvas& canvas, TViewAngles angles, const TFigureOptions& options);

// The figure's calls, as the trace and the vector formats take them.
std::vector<TCanvasCall> RecordFigure(TViewAngles angles, const TFigureOptions& options);

// The scene options of the figure's picture, and the construction's.
TSceneOptions FigureSceneOptions(const TFigureOptions& options);
TConstructionOptions FigureConstructionOptions(const TFigureOptions& options);
