// Drawing the construction: the figure planned once, every step from the
// step table, and drawn in the forms asked for.
#include "ConstructionDrawing.h"

#include "ConstructionFigure.h"
#include "ConstructionSteps.h"

#include <algorithm>

// Turns options, a projection and a picture size into canvas calls, or into facts about one step.
// Planned builds the figure in a fixed order, TConstructionDrawing keeps it unchanged, and Draw or
// Record replays it in the form asked for. The DrawConstruction overloads all end in the one
// taking a projection and options, which plans afresh on each call. OffPictureNoteText and
// PlannedStep need no placed labels, so they leave the plan unfinished.
void DrawConstruction(TCanvas& canvas, int width, int height, TViewAngles angles,
                      const TConstructionOptions& options) {
    DrawConstruction(canvas, width, height, TProjection::Orthogonal(angles), options);
}

void DrawConstruction(TCanvas& canvas, int width, int height, const TProjection& projection,
                      const TConstructionOptions& options) {
    TConstructionDrawing(options, projection, width, height)
        .Draw(canvas, options.Step, options.Exercise, options.TaskSteps);
}

struct TConstructionDrawing::TPlan {
    construction::TConstructionFigure figure;
};

namespace {

// The whole figure: its record, every step of the table built from it, then
// its texts and their places.
construction::TConstructionFigure Planned(const TConstructionOptions& options,
                                          const TProjection& projection, int width, int height,
                                          bool finished = true) {
    construction::TConstructionFigure figure(options, projection, width, height);
    // Begin comes before any step: for a free pair it fits the field, and the lines built later
    // are cut to that field.
    const construction::TConstructionRecord record = figure.Begin(options, projection);
    // Table order matters: a point landing on an earlier one adds no mark but goes in front of its
    // label, so Y built on X reads "Y = X".
    for (const TConstructionStep& step : ConstructionSteps())
        step.Build(figure, record);
    if (options.Solid) {
        figure.SetSolid(*options.Solid);
        construction::BuildSolid(figure, record, *options.Solid);
    }
    // Finish must follow every step: its texts ask which steps stayed empty and which points were
    // left off, and its labels are placed against the whole figure.
    if (finished)
        figure.Finish(options, projection, record);
    return figure;
}

} // namespace

std::string OffPictureNoteText(const TConstructionOptions& options, const TProjection& projection,
                               int width, int height) {
    // The steps built, their labels not placed: the note needs only the
    // names of the points left off.
    return Planned(options, projection, width, height, false).OffPictureNote(options.Texts);
}

TPlannedStep PlannedStep(const TConstructionOptions& options, const TProjection& projection,
                         int width, int height) {
    TPlannedStep planned;
    const int step = options.Step;
    const bool solidStep = options.Solid && step > kConstructionSteps;
    // Steps 1 to 7 fall away by the case alone; step 8 and a solid's steps
    // (in its special case) where the plan leaves them empty.
    if (step < kConstructionSteps)
        planned.FallsAway = FigureStepFallsAway(projection, options);
    bool special = false;
    if (solidStep) {
        // Worked out only for its case; a null caption key means the solid has no special case
        // here.
        const TSolidConstruction solid =
            SolidConstruction(options.Face, projection, options.Turn, *options.Solid);
        special = SolidCaptionKey(*options.Solid, solid.Case, projection) != nullptr;
    }
    // These answers need no plan, so OffPicture stays empty for them.
    if (step < kConstructionSteps || options.Exercise)
        return planned;
    const construction::TConstructionFigure figure =
        Planned(options, projection, width, height, false);
    planned.OffPicture = figure.OffPictureNote(options.Texts);
    // Step 8 is looked up in every case, step 9 only in a solid's special case. The upper bound
    // matters because StepEmpty indexes the plan by step - 1 without a check.
    if (step == kConstructionSteps || (special && step <= SolidLastStep(*options.Solid)))
        planned.FallsAway = figure.StepEmpty(step);
    return planned;
}

TConstructionDrawing::TConstructionDrawing(const TConstructionOptions& options,
                                           const TProjection& projection, int width, int height)
    : plan_(new TPlan{Planned(options, projection, width, height)}) {}

// Defined here, where TPlan is complete, since unique_ptr cannot delete an incomplete type.
TConstructionDrawing::~TConstructionDrawing() = default;

void TConstructionDrawing::Draw(TCanvas& canvas, int step, bool exercise, bool taskSteps) const {
    // The step is ignored for the bare task. Otherwise it is clamped, so 0 draws step 1 and
    // anything past LastStep draws the last.
    if (exercise && !taskSteps)
        plan_->figure.DrawExercise(canvas);
    else
        plan_->figure.Draw(canvas, std::clamp(step, 1, plan_->figure.LastStep()), exercise);
}

std::vector<TCanvasCall> TConstructionDrawing::Record(int step, bool exercise,
                                                      bool taskSteps) const {
    TRecordingCanvas canvas;
    // Repeats Draw's choice of form and its clamp, so change both together; the bare task counts
    // as step 1.
    canvas.Reserve(plan_->figure.CallsUpTo(
        exercise && !taskSteps ? 1 : std::clamp(step, 1, plan_->figure.LastStep())));
    Draw(canvas, step, exercise, taskSteps);
    return canvas.TakeCalls();
}

void DrawConstruction(TCanvas& canvas, int width, int height, TViewAngles angles, TFace face,
                      int step) {
    TConstructionOptions options;
    options.Face = face;
    options.Step = step;
    DrawConstruction(canvas, width, height, angles, options);
}

void DrawConstruction(TCanvas& canvas, int width, int height, const TProjection& projection,
                      TFace face, int step) {
    TConstructionOptions options;
    options.Face = face;
    options.Step = step;
    DrawConstruction(canvas, width, height, projection, options);
}
