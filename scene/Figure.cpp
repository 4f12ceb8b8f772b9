// The figure as canvas calls: picture first, construction over it.
#include "Figure.h"

TProjection FigureProjection(TViewAngles angles, const TFigureOptions& options) {
    return options.Axes ? TProjection::Axonometric(*options.Axes) : TProjection::Orthogonal(angles);
}

void DrawFigure(TCanvas& canvas, TViewAngles angles, const TFigureOptions& options) {
    const TProjection projection = FigureProjection(angles, options);
    DrawScene(canvas, kPictureWidth, kPictureHeight, projection, options.Scene);
    if (options.Construction)
        DrawConstruction(canvas, kPictureWidth, kPictureHeight, projection, options.Face,
                         options.Step);
}

std::vector<TCanvasCall> RecordFigure(TViewAngles angles, const TFigureOptions& options) {
    TRecordingCanvas recording;
    DrawFigure(recording, angles, options);
    return recording.Calls();
}
