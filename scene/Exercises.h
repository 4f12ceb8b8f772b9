// Exercise sets on Rytz's construction: tasks picked by a seeded generator
// of our own (the same seed gives the same tasks with any C++ library),
// drawn as the figure's exercise and its solution, and the texts of sheets
// and exercise sets. Plain C++.
#pragma once

#include "Axonometry.h"
#include "Construction.h"
#include "FigureRequest.h"
#include "Scene.h"
#include "UnitDD1.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// SplitMix64 (Steele, Lea, Flood 2014): 64 bits of state, a Weyl step and a
// mixing function; small, fast and fully defined by its integer arithmetic.
class TSplitMix64 {
public:
    explicit TSplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // A whole number in [0, n), n > 0, without the bias of a plain modulo.
    std::uint64_t Below(std::uint64_t n);

private:
    std::uint64_t state_;
};

// One task: a view (named or by its angles, or an axis cross) and the face
// whose circle's ellipse is to be constructed.
struct TExerciseTask {
    TViewAngles Angles;
    std::string ViewName; // "" for a view by angles
    // Drawn by this cross instead: a task of a projection, named by
    // ProjectionName ("cabinet"; "" for a free cross).
    std::optional<TAxisCross> Axes;
    std::string ProjectionName;
    TFace Face = TFace::Top;
    // A free pair instead of a view and a face.
    std::optional<TConjugatePair> Pair;
    // A solid on the face's circle instead of its ellipse alone.
    std::optional<TSolidKind> Solid;
};

// Whether a view and face make a fair task: the face seen from outside,
// the ellipse neither a segment nor a circle nor already on its axes (so
// every step has something to show), and the whole construction within the
// picture with its points apart, for the quarter turn the figure takes.
bool ExerciseSuitable(const TProjection& projection, TFace face, TTurnChoice turn);
bool ExerciseSuitable(TViewAngles angles, TFace face);
// The same for a solid on the face's circle: the base a fair task, the
// solid in its general case with two points of contact, and its whole
// construction (the cone's apex image and Thales' circle too) within the
// picture.
bool SolidExerciseSuitable(const TProjection& projection, TFace face, TTurnChoice turn,
                           TSolidKind kind);
// The same for a free pair, in the window's picture with M where the pair
// puts it.
bool ExerciseSuitable(const TConjugatePair& pair, TTurnChoice turn);

// count tasks from the seed, no view and face twice. With a solid in the
// request (its face aside): the solid on each task's face, where the solid
// makes a task (TSolidFigure::ExerciseRefusal). With RandomPairs in
// the request: free pairs about the origin, P and Q at whole units, no pair
// twice. Orthogonal (a request
// without an axis cross): named and whole-degree views mixed. In a
// projection (one cross): the cross with its receding x axis at whole
// degrees within 45 of its own angle, its ratio kept (in the military
// projection the y axis turns with it, so the plan stays true). Fewer if
// the seed's tries run out.
std::vector<TExerciseTask> PickExercises(int count, std::uint64_t seed,
                                         const TFigureRequest& request = TFigureRequest());

// The task as --exercise draws it (the picture without the face's ellipse,
// the face's parallelogram, M, P and Q given) and its solution up to step
// (a solid's: its finished solid, whatever step says), both with the
// request's hidden lines and quarter turn.
TFigureView ExerciseTaskView(const TExerciseTask& task, const TFigureRequest& request);
TFigureView ExerciseSolutionView(const TExerciseTask& task, const TFigureRequest& request,
                                 int step);

// --- Texts -------------------------------------------------------------------
// English, or in the language of the catalogue given (context
// "Construction"): the translation file holds them. ExerciseTextKeys names
// them all.

// "azimuth 60°, elevation 20°", "isometric view", "cabinet projection",
// "axes 210:0.5,0:1,90:1".
std::string ViewText(TViewAngles angles, const std::optional<TAxisCross>& axes,
                     const std::string& viewName, const TTextCatalogue* texts = nullptr);
// "MP = (80, 10), MQ = (-20, 50)", after "M = (10, 0), " where M is moved.
std::string PairText(const TConjugatePair& pair, const TTextCatalogue* texts = nullptr);
// "face Z = 100 (top)".
std::string FaceText(TFace face, const TTextCatalogue* texts = nullptr);
// "step 5".
std::string StepText(int step, const TTextCatalogue* texts = nullptr);
// The caption line of a sheet's figure: the view; the face and the step
// when a construction is drawn. A task as an exercise set numbers it:
// "Task 2: isometric view, face Z = 100 (top)" (and the step drawn over it);
// on a sheet of solutions its finished construction as "Solution 2: …".
std::string SheetCaption(const TFigureView& view, const std::string& viewName, int number,
                         const TTextCatalogue* texts = nullptr, bool solution = false);
// The title of a sheet of tasks ("Rytz's construction – tasks", a solid's
// "Cone – tasks") and of a
// sheet of the construction ("Rytz's construction").
std::string TaskSheetTitle(const TTextCatalogue* texts = nullptr,
                           std::optional<TSolidKind> solid = std::nullopt);
std::string ConstructionSheetTitle(const TTextCatalogue* texts = nullptr);
// "Rytz's construction – solutions": a sheet of finished constructions, the
// solutions of a task sheet of the same views.
std::string SolutionSheetTitle(const TTextCatalogue* texts = nullptr);
// The fields a pupil fills in on a task page: "Name", "Class", "Date".
std::vector<std::string> SheetFieldNames(const TTextCatalogue* texts = nullptr);
// The scale as a sheet states it, the cube's edge on paper:
// "Cube edge 50 mm", "Cube edge 33.3 mm".
std::string CubeEdgeText(double millimetres, const TTextCatalogue* texts = nullptr);
// "1 unit = 0.48 mm": the scale of a sheet of free pairs, which has no cube.
std::string UnitLengthText(double millimetres, const TTextCatalogue* texts = nullptr);
// "Page 1 of 2".
std::string PageNumberText(int page, int pages, const TTextCatalogue* texts = nullptr);

struct TExerciseTexts {
    std::string TaskTitle;     // above every task page, with the sheet's number
    std::string Instruction;   // the line under it
    std::string SolutionTitle; // above every solution page, with the sheet's number
};
// The texts of the sheet numbered by its seed, the instruction in the form
// of address asked for (where the language has two), for the solid's
// outline where the tasks are of a solid.
TExerciseTexts ExerciseTexts(std::uint64_t sheet = 1, TAddress address = TAddress::Informal,
                             const TTextCatalogue* texts = nullptr,
                             std::optional<TSolidKind> solid = std::nullopt);
// "Task 3: isometric view, face Z = 100 (top)", "Solution 3: …".
std::string TaskCaption(int number, const TExerciseTask& task,
                        const TTextCatalogue* texts = nullptr);
std::string SolutionCaption(int number, const TExerciseTask& task,
                            const TTextCatalogue* texts = nullptr);
// Every text of the sheets and the exercise sets, as a catalogue names them.
std::vector<TTextKey> ExerciseTextKeys();
