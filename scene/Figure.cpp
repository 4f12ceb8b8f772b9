// The figure as canvas calls: picture first, construction over it.
#include "Figure.h"

void DrawFigure(TCanvas& canvas, TViewAngles angles, const TFigureOptions& options) {
    DrawScene(canvas, kPictureWidth, kPictureHeight, angles, options.Scene);
    if (options.Construction)
        DrawConstruction(canvas, kPictureWidth, kPictureHeight, angles, options.Face, options.Step);
}

std::vector<TCanvasCall> RecordFigure(TViewAngles angles, const TFigureOptions& options) {
    TRecordingCanvas recording;
    DrawFigure(recording, angles, options);
    return recording.Calls();
}
