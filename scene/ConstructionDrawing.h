// Drawing Rytz's construction: the figure's steps or its task over the
// picture of a view, planned once from the step table.
#pragma once

#include "Canvas.h"
#include "Construction.h"
#include "RecordingCanvas.h"

#include <memory>
#include <string>
#include <vector>

// Draws the construction of the face's circle at the angles on a picture of
// width x height pixels, over whatever the canvas holds (the picture of the
// view). Each step is one group of calls, with the id "step-K" and the
// step's title, up to the step asked for (clamped to 1 .. 8); a special
// case adds its caption in step 1. The exercise is one group "task": the
// given points, lines and labels of step 1 and the task's text; with the
// options' TaskSteps, the steps up to the step over the task, its text in
// step 1. A line gives way only under a text written by then, and the
// task's given lines never. The labels
// are placed against the whole figure and the picture, so they stay where
// they are while the steps come and go, and the exercise's stand where the
// solution's do. Leaves the pen black, solid and one pixel wide, and the
// text black in the canvas font's own size.
void DrawConstruction(TCanvas& canvas, int width, int height, TViewAngles angles,
                      const TConstructionOptions& options);
// The solution with the larger turn, up to the step.
void DrawConstruction(TCanvas& canvas, int width, int height, TViewAngles angles, TFace face,
                      int step);
// The same under either projection.
void DrawConstruction(TCanvas& canvas, int width, int height, const TProjection& projection,
                      const TConstructionOptions& options);
void DrawConstruction(TCanvas& canvas, int width, int height, const TProjection& projection,
                      TFace face, int step);

// The note that names the points of step 8 left off the picture ("Off the
// picture: K3, K4") in the options' language; "" when none is.
std::string OffPictureNoteText(const TConstructionOptions& options, const TProjection& projection,
                               int width, int height);

// What the frame of a fitted figure says of the options' step beside its
// title: whether it falls away (by the case for steps 1 to 7; step 8, and a
// solid's step in its special case, where the plan leaves it empty), and,
// from step 8 on, the note of the points left off the picture. The plan is
// built only for those steps, without its labels placed.
struct TPlannedStep {
    bool FallsAway = false;
    std::string OffPicture;
};
TPlannedStep PlannedStep(const TConstructionOptions& options, const TProjection& projection,
                         int width, int height);

// One construction worked out once (its strokes planned, its labels placed
// against the whole figure) and drawn in as many of its forms as asked: the
// steps and the task draw from the same plan, so drawing several forms of
// one figure costs one plan. The step and the exercise of the options play
// no part in the plan; Draw draws the form DrawConstruction would draw with
// that step (clamped to 1 .. 8), or the task.
class TConstructionDrawing {
public:
    TConstructionDrawing(const TConstructionOptions& options, const TProjection& projection,
                         int width, int height);
    ~TConstructionDrawing();
    TConstructionDrawing(const TConstructionDrawing&) = delete;
    TConstructionDrawing& operator=(const TConstructionDrawing&) = delete;
    // With taskSteps, the exercise is the steps up to the step drawn over
    // the task (its text, its given lines whole).
    void Draw(TCanvas& canvas, int step, bool exercise, bool taskSteps = false) const;
    // The calls Draw makes, recorded.
    std::vector<TCanvasCall> Record(int step, bool exercise, bool taskSteps = false) const;

private:
    struct TPlan;
    std::unique_ptr<const TPlan> plan_;
};
