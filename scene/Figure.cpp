// The figure as canvas calls: picture first, construction over it.
#include "Figure.h"

#include <cmath>

TProjection FigureProjection(TViewAngles angles, const TFigureOptions& options) {
    return options.Axes ? TProjection::Axonometric(*options.Axes) : TProjection::Orthogonal(angles);
}

TSceneOptions FigureSceneOptions(const TFigureOptions& options) {
    TSceneOptions scene = options.Scene;
    if (options.Construction && options.Exercise) {
        scene.OmittedCircle = static_cast<int>(options.Face);
        scene.FaintCircles = true;
    }
    return scene;
}

TConstructionOptions FigureConstructionOptions(const TFigureOptions& options) {
    TConstructionOptions construction;
    construction.Face = options.Face;
    construction.Step = options.Step;
    construction.Turn = options.Turn;
    construction.Exercise = options.Exercise;
    construction.Smooth = options.Scene.SmoothEllipses;
    construction.Hidden = options.Scene.Hidden;
    construction.CaptionApart = options.Fitted;
    construction.Address = options.Address;
    construction.Unbounded = options.Fitted;
    construction.Free = options.Free;
    return construction;
}

bool FigurePlaced(const TFigureOptions& options) {
    return options.Framed || options.Caption.Mode != TCaptionMode::Own;
}

int FigureWidth(const TFigureOptions& options) {
    if (options.Free && !options.Framed)
        return FittedFreeFigure(options).Frame.Width;
    return options.Framed ? options.Frame.Width : kPictureWidth;
}

int FigureHeight(const TFigureOptions& options) {
    if (options.Free && !options.Framed)
        return FittedFreeFigure(options).Frame.Height;
    return options.Framed ? options.Frame.Height : kPictureHeight;
}

TFigureOptions FittedFreeFigure(const TFigureOptions& options) {
    TFigureOptions o = options;
    if (!o.Free)
        return o;
    // The drawing alone, as fitted, the captions on lines above: the
    // figure asked for and the whole solution.
    TFigureOptions drawn = o;
    drawn.Fitted = true;
    drawn.Framed = false;
    drawn.Caption = TCaption();
    TBounds bounds;
    for (const bool whole : {false, true}) {
        TFigureOptions v = drawn;
        if (whole) {
            v.Step = kConstructionSteps;
            v.Exercise = false;
        }
        std::vector<TCanvasCall> picture, construction;
        RecordFigureParts(TViewAngles{}, v, picture, construction);
        bounds.Add(DrawingBounds(picture));
        bounds.Add(DrawingBounds(construction));
    }
    TFitRequest request;
    request.Margin = o.Margin;
    request.CaptionText = CaptionText(o.Caption);
    request.ExtraLine = FigureExtraLine(TViewAngles{}, drawn);
    o.Frame = CommonFrames({bounds}, {FreeOriginPixel()}, request).front();
    o.Framed = true;
    o.Fitted = true;
    return o;
}

void RecordFigureParts(TViewAngles angles, const TFigureOptions& options,
                       std::vector<TCanvasCall>& picture, std::vector<TCanvasCall>& construction) {
    const TProjection projection = FigureProjection(angles, options);
    TRecordingCanvas recording;
    if (options.Free) {
        // The window's picture without the cube: its ground and signature.
        recording.FillRect(TRect{0, 0, kPictureWidth, kPictureHeight});
        recording.TextOut(10, 10, kSignature);
    } else {
        DrawScene(recording, kPictureWidth, kPictureHeight, projection,
                  FigureSceneOptions(options));
    }
    picture = recording.Calls();
    recording.Clear();
    if (options.Construction || options.Free)
        DrawConstruction(recording, kPictureWidth, kPictureHeight, projection,
                         FigureConstructionOptions(options));
    construction = recording.Calls();
    if (!FigurePlaced(options))
        return;
    TFrame frame = options.Frame;
    if (!options.Framed)
        frame = TFrame{0, 0, kPictureWidth, kPictureHeight};
    picture = PlaceInFrame(picture, frame, options.Caption, options.Fitted, options.Margin);
    construction =
        PlaceInFrame(construction, frame, options.Caption, options.Fitted, options.Margin);
    // Fitted, the construction's caption stands on the line under the title.
    const std::string extra = FigureExtraLine(angles, options);
    if (options.Fitted && !extra.empty()) {
        TRecordingCanvas line;
        line.SetTextSize(0);
        line.SetTextColor(clBlack);
        const int margin = int(std::lround(options.Margin));
        const bool title = !CaptionText(options.Caption).empty();
        line.TextOut(margin, margin + (title ? kCaptionLineHeight : 0), extra);
        construction.insert(construction.end(), line.Calls().begin(), line.Calls().end());
    }
}

std::string FigureExtraLine(TViewAngles angles, const TFigureOptions& options) {
    if (!options.Construction && !options.Free)
        return {};
    return ConstructionCaptionText(FigureProjection(angles, options),
                                   FigureConstructionOptions(options));
}

void DrawFigure(TCanvas& canvas, TViewAngles angles, const TFigureOptions& options) {
    if (options.Free && !options.Framed) {
        DrawFigure(canvas, angles, FittedFreeFigure(options));
        return;
    }
    if (!FigurePlaced(options)) {
        const TProjection projection = FigureProjection(angles, options);
        DrawScene(canvas, kPictureWidth, kPictureHeight, projection, FigureSceneOptions(options));
        if (options.Construction || options.Free)
            DrawConstruction(canvas, kPictureWidth, kPictureHeight, projection,
                             FigureConstructionOptions(options));
        return;
    }
    std::vector<TCanvasCall> picture, construction;
    RecordFigureParts(angles, options, picture, construction);
    Replay(picture, canvas);
    Replay(construction, canvas);
}

std::vector<TCanvasCall> RecordFigure(TViewAngles angles, const TFigureOptions& options) {
    TRecordingCanvas recording;
    DrawFigure(recording, angles, options);
    return recording.Calls();
}
