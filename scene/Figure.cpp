// The figure as canvas calls: picture first, construction over it.
#include "Figure.h"

TProjection FigureProjection(TViewAngles angles, const TFigureOptions& options) {
    return options.Axes ? TProjection::Axonometric(*options.Axes) : TProjection::Orthogonal(angles);
}

TSceneOptions FigureSceneOptions(const TFigureOptions& options) {
    TSceneOptions scene = options.Scene;
    if (options.Construction && options.Exercise)
        scene.OmittedCircle = static_cast<int>(options.Face);
    return scene;
}

TConstructionOptions FigureConstructionOptions(const TFigureOptions& options) {
    TConstructionOptions construction;
    construction.Face = options.Face;
    construction.Step = options.Step;
    construction.Turn = options.Turn;
    construction.Exercise = options.Exercise;
    return construction;
}

void DrawFigure(TCanvas& canvas, TViewAngles angles, const TFigureOptions& options) {
    const TProjection projection = FigureProjection(angles, options);
    DrawScene(canvas, kPictureWidth, kPictureHeight, projection, FigureSceneOptions(options));
    if (options.Construction)
        DrawConstruction(canvas, kPictureWidth, kPictureHeight, projection,
                         FigureConstructionOptions(options));
}

std::vector<TCanvasCall> RecordFigure(TViewAngles angles, const TFigureOptions& options) {
    TRecordingCanvas recording;
    DrawFigure(recording, angles, options);
    return recording.Calls();
}
