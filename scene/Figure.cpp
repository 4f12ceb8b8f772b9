// The figure as canvas calls: picture first, construction over it.
#include "Figure.h"

#include "ConstructionDrawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

TProjection FigureProjection(TViewAngles angles, const TFigureOptions& options) {
    return options.Axes ? TProjection::Axonometric(*options.Axes) : TProjection::Orthogonal(angles);
}

TSceneOptions FigureSceneOptions(const TFigureOptions& options) {
    TSceneOptions scene = options.Scene;
    if (options.Construction && options.Exercise) {
        scene.OmittedCircle = static_cast<int>(options.Face);
        scene.FaintCircles = true;
    }
    // The answer appears at the step that constructs it: before, the
    // picture leaves the face's ellipse out, the other faces' as they are.
    if (options.Construction && !options.Free && options.Step < kEllipseStep)
        scene.OmittedCircle = static_cast<int>(options.Face);
    return scene;
}

TConstructionOptions FigureConstructionOptions(const TFigureOptions& options) {
    TConstructionOptions construction;
    construction.Face = options.Face;
    construction.Step = options.Step;
    construction.Turn = options.Turn;
    construction.Exercise = options.Exercise;
    construction.TaskSteps = options.TaskSteps;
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
        return FittedFreeFigure(options).Frame.Width();
    return options.Framed ? options.Frame.Width() : kPictureWidth;
}

int FigureHeight(const TFigureOptions& options) {
    if (options.Free && !options.Framed)
        return FittedFreeFigure(options).Frame.Height();
    return options.Framed ? options.Frame.Height() : kPictureHeight;
}

namespace {

// A free pair's picture: the window's picture without the cube, its ground
// and signature.
void DrawFreePicture(TCanvas& canvas) {
    canvas.FillRect(TRect{0, 0, kPictureWidth, kPictureHeight});
    canvas.TextOut(10, 10, kSignature);
}

// Moves the unplaced parts into the options' frame, with the caption they
// ask for; fitted, the construction's caption goes on the line under the
// title.
void PlaceFigureParts(TViewAngles angles, const TFigureOptions& options,
                      std::vector<TCanvasCall>& picture, std::vector<TCanvasCall>& construction) {
    if (!FigurePlaced(options))
        return;
    TRect frame = options.Frame;
    if (!options.Framed)
        frame = TRect{0, 0, kPictureWidth, kPictureHeight};
    picture =
        PlaceInFrame(std::move(picture), frame, options.Caption, options.Fitted, options.Margin);
    construction = PlaceInFrame(std::move(construction), frame, options.Caption, options.Fitted,
                                options.Margin);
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

// The free figure fitted (see FittedFreeFigure), and its parts as drawn
// before placing: the picture and the construction in the form asked for.
// The frame holds the form asked for and the whole solution, both drawn
// from one plan of the construction; at the whole solution itself the two
// are one drawing.
TFigureOptions FitFreeFigure(const TFigureOptions& options, std::vector<TCanvasCall>& picture,
                             std::vector<TCanvasCall>& construction) {
    TFigureOptions o = options;
    // The drawing alone, as fitted, the captions on lines above.
    TFigureOptions drawn = o;
    drawn.Fitted = true;
    drawn.Framed = false;
    drawn.Caption = TCaption();
    const TConstructionOptions asked = FigureConstructionOptions(drawn);
    const TConstructionDrawing plan(asked, FigureProjection(TViewAngles{}, drawn), kPictureWidth,
                                    kPictureHeight);
    TRecordingCanvas recording;
    DrawFreePicture(recording);
    picture = recording.TakeCalls();
    construction = plan.Record(asked.Step, asked.Exercise, asked.TaskSteps);
    TRectF bounds = Union(DrawingBounds(picture), DrawingBounds(construction));
    if (asked.Exercise || std::clamp(asked.Step, 1, kConstructionSteps) != kConstructionSteps)
        bounds = Union(bounds, DrawingBounds(plan.Record(kConstructionSteps, false)));
    TFitRequest request;
    request.Margin = o.Margin;
    request.CaptionText = CaptionText(o.Caption);
    request.ExtraLine = FigureExtraLine(TViewAngles{}, drawn);
    o.Frame = CommonFrames({bounds}, {FreeOriginPixel()}, request).front();
    o.Framed = true;
    o.Fitted = true;
    return o;
}

} // namespace

TFigureOptions FittedFreeFigure(const TFigureOptions& options) {
    if (!options.Free)
        return options;
    std::vector<TCanvasCall> picture, construction;
    return FitFreeFigure(options, picture, construction);
}

std::vector<TCanvasCall> RecordFreeFigure(TViewAngles angles, const TFigureOptions& options,
                                          TFigureOptions& fitted) {
    std::vector<TCanvasCall> picture, construction;
    fitted = FitFreeFigure(options, picture, construction);
    // The fitted options change neither form: the construction options
    // are the same (fitted either way), the projection plays no part in a
    // free pair's construction, and its picture has no lines.
    PlaceFigureParts(angles, fitted, picture, construction);
    // The picture's few calls moved in front of the construction's many,
    // rather than those after these.
    construction.insert(construction.begin(), std::make_move_iterator(picture.begin()),
                        std::make_move_iterator(picture.end()));
    return construction;
}

void RecordFigureParts(TViewAngles angles, const TFigureOptions& options,
                       std::vector<TCanvasCall>& picture, std::vector<TCanvasCall>& construction) {
    const TProjection projection = FigureProjection(angles, options);
    TRecordingCanvas recording;
    if (options.Free)
        DrawFreePicture(recording);
    else
        DrawScene(recording, kPictureWidth, kPictureHeight, projection,
                  FigureSceneOptions(options));
    picture = recording.Calls();
    recording.Clear();
    if (options.Construction || options.Free)
        DrawConstruction(recording, kPictureWidth, kPictureHeight, projection,
                         FigureConstructionOptions(options));
    construction = recording.Calls();
    PlaceFigureParts(angles, options, picture, construction);
}

std::string FigureExtraLine(TViewAngles angles, const TFigureOptions& options) {
    if (!options.Construction && !options.Free)
        return {};
    return ConstructionCaptionText(FigureProjection(angles, options),
                                   FigureConstructionOptions(options));
}

void DrawFigure(TCanvas& canvas, TViewAngles angles, const TFigureOptions& options) {
    if (options.Free && !options.Framed) {
        TFigureOptions fitted;
        Replay(RecordFreeFigure(angles, options, fitted), canvas);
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
    if (options.Free && !options.Framed) {
        TFigureOptions fitted;
        return RecordFreeFigure(angles, options, fitted);
    }
    TRecordingCanvas recording;
    DrawFigure(recording, angles, options);
    return recording.Calls();
}
