// The figure as canvas calls: picture first, construction over it.
#include "Figure.h"

#include "ConstructionDrawing.h"
#include "Solids.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

TProjection FigureProjection(TViewAngles angles, const TFigureOptions& options) {
    return options.Axes ? TProjection::Axonometric(*options.Axes) : TProjection::Orthogonal(angles);
}

TSceneOptions FigureSceneOptions(const TFigureOptions& options) {
    return std::visit(
        [&](const auto& kind) { return kind.SceneOptions(options.Scene, options.Construction); },
        options.Kind);
}

TConstructionOptions FigureConstructionOptions(const TFigureOptions& options) {
    TConstructionOptions construction;
    static_cast<TConstructionChoice&>(construction) = options.Construction;
    std::visit([&](const auto& kind) { kind.SetSubject(construction); }, options.Kind);
    construction.Smooth = options.Scene.SmoothEllipses;
    construction.Hidden = options.Scene.Hidden;
    construction.LineMillimetresPerPixel = options.Scene.LineMillimetresPerPixel;
    construction.CaptionApart = options.Print.Fitted;
    construction.StepLine = options.Print.StepLine && !options.Print.Fitted;
    construction.Unbounded = options.Print.Fitted;
    construction.Texts = options.Texts;
    return construction;
}

bool FigurePlaced(const TFigureOptions& options) {
    return options.Print.Framed || options.Print.Caption.Mode != TCaptionMode::Own;
}

// A figure that fits itself and has not been fitted yet.
static bool FitsItselfNow(const TFigureOptions& options) {
    return KindFitsItself(options.Kind) && !options.Print.Framed;
}

int FigureWidth(const TFigureOptions& options) {
    if (FitsItselfNow(options))
        return FittedFreeFigure(options).Print.Frame.Width();
    return options.Print.Framed ? options.Print.Frame.Width() : kPictureWidth;
}

int FigureHeight(const TFigureOptions& options) {
    if (FitsItselfNow(options))
        return FittedFreeFigure(options).Print.Frame.Height();
    return options.Print.Framed ? options.Print.Frame.Height() : kPictureHeight;
}

static TSceneOptions FigurePictureScene(const TFigureOptions& options) {
    // A construction figure's caption is in the figure's language, a
    // solid's names the solid; the picture alone keeps the program's own
    // name.
    TSceneOptions scene = options.Scene;
    if (options.Constructed()) {
        const std::optional<TSolidKind> solid = FigureConstructionOptions(options).Solid;
        scene.Signature = CatalogueText(options.Texts, kConstructionContext,
                                        solid ? SolidHeading(*solid) : ConstructionSignature());
    }
    return scene;
}

TSceneOptions FigureDrawnSceneOptions(const TFigureOptions& options) {
    TSceneOptions scene = FigureSceneOptions(options);
    scene.Signature = FigurePictureScene(options).Signature;
    return scene;
}

void DrawFigurePicture(TCanvas& canvas, const TProjection& projection,
                       const TFigureOptions& options) {
    const TSceneOptions scene = FigurePictureScene(options);
    std::visit(
        [&](const auto& kind) { kind.DrawPicture(canvas, projection, scene, options.Construction); },
        options.Kind);
}

TPixel FigureAnchor(const TProjection& projection, const TFigureOptions& options) {
    return std::visit([&](const auto& kind) { return kind.Anchor(projection); }, options.Kind);
}

std::string FigureExerciseRefusal(const TProjection& projection, const TFigureOptions& options) {
    return std::visit([&](const auto& kind) { return kind.ExerciseRefusal(projection); },
                      options.Kind);
}

namespace {

// Moves the unplaced parts into the options' frame, with the caption they
// ask for; fitted, the construction's caption goes on the line under the
// title.
void PlaceFigureParts(TViewAngles angles, const TFigureOptions& options,
                      std::vector<TCanvasCall>& picture, std::vector<TCanvasCall>& construction) {
    if (!FigurePlaced(options))
        return;
    const TPrintOptions& print = options.Print;
    TRect frame = print.Frame;
    if (!print.Framed)
        frame = TRect{0, 0, kPictureWidth, kPictureHeight};
    picture = PlaceInFrame(std::move(picture), frame, print.Caption, print.Fitted, print.Margin);
    construction =
        PlaceInFrame(std::move(construction), frame, print.Caption, print.Fitted, print.Margin);
    const std::string extra = FigureExtraLine(angles, options);
    if (print.Fitted && !extra.empty()) {
        TRecordingCanvas line;
        line.SetTextSize(0);
        line.SetTextColor(clBlack);
        const int margin = int(std::lround(print.Margin));
        const bool title = !CaptionText(print.Caption).empty();
        WriteCaptionLines(line, margin, margin + (title ? kCaptionLineHeight : 0), extra);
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
    drawn.Print.Fitted = true;
    drawn.Print.Framed = false;
    drawn.Print.Caption = TCaption();
    const TConstructionOptions asked = FigureConstructionOptions(drawn);
    const TConstructionDrawing plan(asked, FigureProjection(TViewAngles{}, drawn), kPictureWidth,
                                    kPictureHeight);
    TRecordingCanvas recording;
    DrawFigurePicture(recording, FigureProjection(TViewAngles{}, drawn), drawn);
    picture = recording.TakeCalls();
    construction = plan.Record(asked.Step, asked.Exercise, asked.TaskSteps);
    TRectF bounds = Union(DrawingBounds(picture), DrawingBounds(construction));
    if (asked.Exercise || std::clamp(asked.Step, 1, kConstructionSteps) != kConstructionSteps)
        bounds = Union(bounds, DrawingBounds(plan.Record(kConstructionSteps, false)));
    TFitRequest request;
    request.Margin = o.Print.Margin;
    request.CaptionText = CaptionText(o.Print.Caption);
    // The widest step's line, so that every step keeps the one frame; and
    // the asked step's own lines (its notes).
    request.ExtraLine = FigureExtraLine(TViewAngles{}, drawn);
    if (!asked.Exercise) {
        TFigureOptions last = drawn;
        last.Construction.Step = kConstructionSteps;
        request.ExtraLine = RoomierLines(request.ExtraLine, FigureExtraLine(TViewAngles{}, last));
    }
    for (int k = 1; k <= kConstructionSteps; ++k) {
        TFigureOptions at = drawn;
        at.Construction.Step = k;
        const std::string line = FigureExtraLine(TViewAngles{}, at);
        request.ExtraLine = RoomierLines(request.ExtraLine, line);
        if (asked.Exercise || !o.Print.StepLine)
            break;
    }
    // The drawing's own box: every step is in it already, so the steps keep
    // one frame without centring it on M, which would leave one side empty
    // wherever the construction runs off to the other.
    o.Print.Frame = FitFrame(bounds, request);
    o.Print.Framed = true;
    o.Print.Fitted = true;
    return o;
}

} // namespace

TFigureOptions FittedFreeFigure(const TFigureOptions& options) {
    if (!KindFitsItself(options.Kind))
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
    DrawFigurePicture(recording, projection, options);
    picture = recording.Calls();
    recording.Clear();
    if (options.Constructed())
        DrawConstruction(recording, kPictureWidth, kPictureHeight, projection,
                         FigureConstructionOptions(options));
    construction = recording.Calls();
    PlaceFigureParts(angles, options, picture, construction);
}

std::string FigureExtraLine(TViewAngles angles, const TFigureOptions& options) {
    if (!options.Constructed())
        return {};
    TConstructionOptions construction = FigureConstructionOptions(options);
    const TProjection projection = FigureProjection(angles, options);
    std::string lines;
    const auto add = [&lines](const std::string& line) {
        if (!line.empty())
            lines += (lines.empty() ? "" : "\n") + line;
    };
    // The step's number and title first (a solid's past the base's), then
    // the notes, each on a line of its own: the special case, and the
    // points of step 8 left off the picture.
    construction.Step = std::clamp(construction.Step, 1, ConstructionLastStep(construction));
    const TPlannedStep planned =
        PlannedStep(construction, projection, kPictureWidth, kPictureHeight);
    if (options.Print.StepLine && !construction.Exercise)
        add(StepLineText(construction.Step,
                         ConstructionStepTitle(construction, construction.Step,
                                               OptionsConstructionCase(projection, construction),
                                               projection),
                         construction.Texts, planned.FallsAway));
    add(SolidFigureCaptionText(projection, construction));
    add(planned.OffPicture);
    return lines;
}

void DrawFigure(TCanvas& canvas, TViewAngles angles, const TFigureOptions& options) {
    if (FitsItselfNow(options)) {
        TFigureOptions fitted;
        Replay(RecordFreeFigure(angles, options, fitted), canvas);
        return;
    }
    if (!FigurePlaced(options)) {
        const TProjection projection = FigureProjection(angles, options);
        DrawFigurePicture(canvas, projection, options);
        if (options.Constructed())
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
    if (FitsItselfNow(options)) {
        TFigureOptions fitted;
        return RecordFreeFigure(angles, options, fitted);
    }
    TRecordingCanvas recording;
    DrawFigure(recording, angles, options);
    return recording.Calls();
}
