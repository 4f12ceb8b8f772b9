// Rytz's construction of one face circle's ellipse, drawn as a figure in
// eight steps over the picture of a view, or as the exercise that asks for
// it. Plain C++, no toolkit: the window's overlay and the exporter draw it
// through the same canvas interface.
#pragma once

#include "Axonometry.h"
#include "Canvas.h"
#include "ConstructionNames.h"
#include "Faces.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "TextCatalogue.h"
#include "UnitDD1.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Steps 1 to 8: conjugate semi-diameters, the quarter turn, the line P'Q
// and its midpoint D, Rytz's circle, U and V, the axes with their vertices,
// the ellipse, and the circles of curvature at the vertices. Step k shows
// steps 1 to k. Step 7, the ellipse, is the construction's result and the
// step shown unless another is asked for.
constexpr int kConstructionSteps = 8;
constexpr int kEllipseStep = 7;

// A free pair of conjugate semi-diameters in the plane, apart from any
// solid: the centre M and the ends P and Q, P and Q given relative to M.
// Model units, y up. The figure puts the model origin at the middle of the
// window's picture (FreeOriginPixel), two pixels a unit, as the cube's.
struct TConjugatePair {
    double MX = 0, MY = 0; // M
    double PX = 0, PY = 0; // MP
    double QX = 0, QY = 0; // MQ
    bool operator==(const TConjugatePair& o) const {
        return MX == o.MX && MY == o.MY && PX == o.PX && PY == o.PY && QX == o.QX && QY == o.QY;
    }
    bool operator!=(const TConjugatePair& o) const { return !(*this == o); }
};

// The largest coordinate of M and of MP and MQ, in model units: a pair
// beyond it is no figure (some 4000 pixels across).
constexpr double kMaxFreeCoordinate = 1000;
// The shortest semi-diameter: a pixel of the figure.
constexpr double kMinSemiDiameter = 0.5;
// "" if the pair makes a figure, else one phrase naming the fault: a value
// not finite or beyond kMaxFreeCoordinate, or a semi-diameter shorter than
// kMinSemiDiameter ("MP is shorter than 0.5 units").
std::string CheckConjugatePair(const TConjugatePair& pair);

// What a construction figure shows: the face (or a free pair), up to which step, which
// quarter turn, and the solution or only the task (the exercise: M, P, Q
// and the face's parallelogram, without the face's ellipse in the
// picture). For print: every curve also named by its exact shape (an
// EllipseHint before its trace), the constructed ellipse of a hidden face
// dashed where the picture's hidden lines are dashed or left out, the
// special case's caption and the task's text left to the frame (which
// writes them above the drawing), and the task's form of address.
//
// The choices of the construction itself (the step, the turn, the task and
// its address) are a part of their own: a figure's options and a request
// hold them as they are.
struct TConstructionChoice {
    int Step = kEllipseStep; // 1 to kConstructionSteps
    TTurnChoice Turn = TTurnChoice::Larger;
    bool Exercise = false;                 // the task: the face's ellipse left out, M, P, Q given
    // With Exercise: the construction up to Step drawn over the task.
    bool TaskSteps = false;
    TAddress Address = TAddress::Informal; // of the task's text
};
// The solid on the face's circle (Solids.h): a cylinder or a cone.
enum class TSolidKind;
struct TConstructionOptions : TConstructionChoice {
    TFace Face = TFace::Top;
    bool Smooth = false;
    THiddenEdges Hidden = THiddenEdges::Shown;
    // Printed at a scale: millimetres per pixel, the lines drawn in the
    // standard's widths (the ellipse wide, the construction narrow); 0:
    // widths in pixels.
    double LineMillimetresPerPixel = 0;
    // The step's number and title under the picture's title (see
    // StepLineText), where the caption is not written apart.
    bool StepLine = false;
    bool CaptionApart = false;
    // The figure may reach beyond the picture (a print fitted to its
    // drawing): a centre of curvature off the picture is drawn there, not
    // only named in a note.
    bool Unbounded = false;
    // The construction of this free pair instead of the face's, without the
    // cube: step 1 draws the conjugate diameters and the parallelogram they
    // span; the rest is the face's construction, the same rules and texts.
    // The projection then plays no part.
    std::optional<TConjugatePair> Free;
    // The solid on the face's circle, constructed in further steps after
    // the base's (Solids.h): its axis, points of contact, contour
    // generators and visibility.
    std::optional<TSolidKind> Solid;
    // The language of the figure's texts (context "Construction"): the
    // front end's catalogue, which outlives the drawing. Null: English.
    const TTextCatalogue* Texts = nullptr;
};

// The situation the construction meets, decided once in the picture with a
// tolerance of one pixel: the face seen edge-on (MP and MQ on one line: the
// image is a segment); a circle (MP perpendicular to MQ and as long); P and
// Q already vertices (MP perpendicular to MQ: they are the axes); or the
// general case, which needs Rytz's construction. MP counts as perpendicular
// to MQ when the end of the shorter lies within a pixel of the
// perpendicular to the longer at M, as on one line when it lies within a
// pixel of the longer's line.
enum class TConstructionCase { General, Circle, Vertices, EdgeOn };
TConstructionCase ClassifyConstruction(TVec3 M, TVec3 P, TVec3 Q, double pixelsPerUnit);

// Where the general case is so nearly round that the drawing cannot find
// its axes, for the quarter turn taken: P' within a mark's width (6 pixels)
// of Q, so that the line P'Q has no direction; or D within it of M, so that
// Rytz's circle, U and V shrink to M. None otherwise, and for the special
// cases, which have their own captions.
enum class TUndetermined { None, LineOfPrimeAndQ, RytzCircle };
TUndetermined UndeterminedAxes(const TRytzConstruction& c, double pixelsPerUnit);
// Its caption, English ("" for None).
const char* UndeterminedCaption(TUndetermined undetermined);

// Where the case leaves steps with nothing to find: a circle has no axes
// (steps 2 to 6 and 8 fall away; its image is drawn at step 7); where P and
// Q are vertices already, or the image is a segment, steps 2 to 5; where
// P' falls on Q, steps 3 to 6 and 8; where D falls on M, steps 4 to 6 and
// 8. The step line says so instead of drawing nothing under a title.
bool StepFallsAway(TConstructionCase situation, TUndetermined undetermined, int step);
// The first step whose drawing the case's note speaks of: the circle's and
// the other special cases' from step 1, where M, P and Q decide them;
// "P' falls on Q" from step 2, which turns P'; "D falls on M" from step 3.
int NoteFromStep(TConstructionCase situation, TUndetermined undetermined);

// Rytz's construction of the face's circle at these angles, as the picture's
// ellipse is drawn from it (the clockwise quarter turn).
TRytzConstruction FaceConstruction(TFace face, TViewAngles angles);
// The same with the quarter turn chosen.
TRytzConstruction FaceConstruction(TFace face, TViewAngles angles, TTurnChoice turn);
// The situation of the face's construction at these angles in the picture.
TConstructionCase FaceConstructionCase(TFace face, TViewAngles angles);

// The points of a free pair's construction (M, P, Q in the picture plane,
// model units) with the quarter turn chosen as for a face: left and right
// as seen on the screen, or the larger Rytz circle.
TRytzConstruction FreeConstruction(const TConjugatePair& pair, TTurnChoice turn);
// The situation of the pair, by the faces' rule at the picture's scale,
// where a nearly round ellipse is a circle or has P and Q for vertices
// only within a pixel of its exact axes.
TConstructionCase FreeConstructionCase(const TConjugatePair& pair);
// The vertices A1, A2 (first axis, the major one) and B1, B2 as the figure
// takes them: Rytz's, or P, Q and their mirror images in those cases.
std::array<TVec3, 4> FreeVertices(const TConjugatePair& pair, TTurnChoice turn);
// Why the pair makes no exercise (a circle or a segment); "" when it does.
std::string FreeExerciseRefusal(const TConjugatePair& pair);
// The pixel of the model origin in a free figure's picture (before it is
// fitted into its frame), and the picture mapping of model points.
TPixel FreeOriginPixel();
TPictureView FreePictureView();

// The figure's texts, English, kept here so that a translation can replace
// them: the title of step 1 to kConstructionSteps (a step outside gives ""),
// the caption that says what a special case means ("" for the general
// case; a free pair's own words where the face's speak of an image), the
// exercise's title and task, and the note that names the points of step 8
// left off the picture (followed by their names). All UTF-8; the keys of
// their translations in the context "Construction".
// Step 6 names U and V in the general case only: where the case takes the
// axes along MP and MQ, its title says so without them.
const char* ConstructionStepTitle(int step,
                                  TConstructionCase situation = TConstructionCase::General);
// "Step 3: The segment P′Q and its midpoint D": the step's number and title
// as a figure of the step writes them, in the catalogue's language.
const char* StepLinePattern(); // "Step %1: %2"
// A step that falls away in the case: "Step %1: %2 (omitted)".
const char* StepOmittedPattern();
std::string StepLineText(int step, const TTextCatalogue* texts,
                         TConstructionCase situation = TConstructionCase::General,
                         bool omitted = false);
// The same for a step of any title (the English key): a solid's steps.
std::string StepLineText(int step, const char* title, const TTextCatalogue* texts,
                         bool omitted = false);
// The construction figure's caption in place of the picture's own
// signature (the program's name, "Rytzsche Achsenkonstruktion"), which
// stays the German text of that caption: "Rytz's construction".
const char* ConstructionSignature();
const char* ConstructionCaption(TConstructionCase situation, bool freePair = false);
const char* ExerciseTitle();
const char* ExerciseTask();
// The key of the task's text in the formal address: a translation that has
// it says the task so; English has one form.
const char* ExerciseTaskFormalKey();
// The task's text in the catalogue's language and the form of address: the
// formal key's translation where the catalogue has it, else the task's.
std::string ExerciseTaskText(const TTextCatalogue* texts, TAddress address);
// The caption (special case; or the task) of the figure in the language of
// its texts, as the frame writes it above the drawing: "" when there is
// none.
std::string ConstructionCaptionText(const TProjection& projection,
                                    const TConstructionOptions& options);

// Whether the figure's step falls away in its case (StepFallsAway), for a
// face under the projection or a free pair, with the options' turn.
bool FigureStepFallsAway(const TProjection& projection, const TConstructionOptions& options);

// The situation of the face's construction under either projection.
TConstructionCase FaceConstructionCase(TFace face, const TProjection& projection);
// The situation of the figure the options construct: a free pair's or
// the face's.
TConstructionCase OptionsConstructionCase(const TProjection& projection,
                                          const TConstructionOptions& options);
// Why the face makes no exercise at this projection: its image is a circle
// or a segment, which has no axes to construct. "" when it makes one.
std::string ExerciseRefusal(TFace face, const TProjection& projection);
const char* OutsideNote();

// The context of the construction's texts in a catalogue (and in the
// translation files): the figure's titles, captions and task, the steps'
// sentences and the sheets' texts.
constexpr const char* kConstructionContext = "Construction";
// Every text the figure and the step table write, as a catalogue names
// them.
std::vector<TTextKey> ConstructionTextKeys();

// The same under either projection: at an axonometric one M, P and Q are
// the images by the axis cross, and the figure is drawn from them alike.
TRytzConstruction FaceConstruction(TFace face, const TProjection& projection);
TRytzConstruction FaceConstruction(TFace face, const TProjection& projection, TTurnChoice turn);
