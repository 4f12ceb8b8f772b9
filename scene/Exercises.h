// Exercise sets on Rytz's construction: tasks picked by a seeded generator
// of our own (the same seed gives the same tasks with any C++ library),
// the task form of a figure, and the sheet texts in English and German.
// Plain C++.
#pragma once

#include "Construction.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "UnitDD1.h"

#include <cstdint>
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

// One task: a view (named or by its angles) and the face whose circle's
// ellipse is to be constructed.
struct TExerciseTask {
    TViewAngles Angles;
    std::string ViewName; // "" for a view by angles
    TFace Face = TFace::Top;
};

// Whether a view and face make a fair task: the face seen from outside,
// the ellipse neither a segment nor a circle nor already on its axes (so
// every step has something to show), and the whole construction within the
// picture with its points apart.
bool ExerciseSuitable(TViewAngles angles, TFace face);

// count tasks from the seed, named and whole-degree views mixed, no view
// and face twice.
std::vector<TExerciseTask> PickExercises(int count, std::uint64_t seed);

// The task as drawn for the class: the picture without the face's ellipse,
// and the given parts of the construction (M, P, Q and the conjugate
// semi-diameters) over it. Two call lists: picture and construction.
void RecordExerciseTask(const TExerciseTask& task, const TSceneOptions& scene,
                        std::vector<TCanvasCall>& picture,
                        std::vector<TCanvasCall>& construction);
// The solution: the picture and the whole construction.
void RecordExerciseSolution(const TExerciseTask& task, const TSceneOptions& scene, int steps,
                            std::vector<TCanvasCall>& picture,
                            std::vector<TCanvasCall>& construction);

// --- Texts -------------------------------------------------------------------

enum class TSheetLanguage { English, German };

// "azimuth 60°, elevation 20°", "isometric view"; "Azimut 60°, Höhenwinkel 20°".
std::string ViewText(TViewAngles angles, const std::string& viewName, TSheetLanguage language);
// "face Z = 100 (top)", "Fläche Z = 100 (oben)".
std::string FaceText(TFace face, TSheetLanguage language);
// "step 5", "Schritt 5".
std::string StepText(int step, TSheetLanguage language);
// The caption line of a sheet's figure: view; face, step (when a
// construction is drawn).
std::string SheetCaption(TViewAngles angles, const std::string& viewName, bool construction,
                         TFace face, int step, TSheetLanguage language);

struct TExerciseTexts {
    std::string TaskTitle;     // above every task page, with the sheet's number
    std::string Instruction;   // the line under it
    std::string SolutionTitle; // above every solution page, with the sheet's number
};
// The texts of the sheet numbered by its seed, the instruction in the form
// of address asked for (German only: English has one).
TExerciseTexts ExerciseTexts(TSheetLanguage language, std::uint64_t sheet = 1,
                             TAddress address = TAddress::Informal);
// "Task 3: isometric view, face Z = 100 (top)", "Solution 3: …".
std::string TaskCaption(int number, const TExerciseTask& task, TSheetLanguage language);
std::string SolutionCaption(int number, const TExerciseTask& task, TSheetLanguage language);
