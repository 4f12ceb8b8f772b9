// The kinds of figure: each one's picture, construction, frame and exercise.
#include "FigureKind.h"

#include "FigureFrame.h"

// --- The cube ------------------------------------------------------------------

void TCubeFigure::DrawPicture(TCanvas& canvas, const TProjection& projection,
                              const TSceneOptions& scene,
                              const TConstructionChoice& construction) const {
    DrawScene(canvas, kPictureWidth, kPictureHeight, projection, SceneOptions(scene, construction));
}

TSceneOptions TCubeFigure::SceneOptions(const TSceneOptions& scene,
                                        const TConstructionChoice&) const {
    return scene;
}

TPixel TCubeFigure::Anchor(const TProjection& projection) const {
    return CubeCentrePixel(projection);
}

// --- A face's construction -------------------------------------------------------

void TFaceFigure::DrawPicture(TCanvas& canvas, const TProjection& projection,
                              const TSceneOptions& scene,
                              const TConstructionChoice& construction) const {
    DrawScene(canvas, kPictureWidth, kPictureHeight, projection, SceneOptions(scene, construction));
}

TSceneOptions TFaceFigure::SceneOptions(const TSceneOptions& scene,
                                        const TConstructionChoice& construction) const {
    TSceneOptions o = scene;
    // The task: the face's ellipse is what is asked for.
    if (construction.Exercise) {
        o.OmittedCircle = static_cast<int>(Face);
        o.FaintCircles = true;
    }
    // The answer appears at the step that constructs it: before, the
    // picture leaves the face's ellipse out, the other faces' as they are.
    if (construction.Step < kEllipseStep)
        o.OmittedCircle = static_cast<int>(Face);
    return o;
}

TPixel TFaceFigure::Anchor(const TProjection& projection) const {
    return CubeCentrePixel(projection);
}

std::string TFaceFigure::ExerciseRefusal(const TProjection& projection) const {
    return ::ExerciseRefusal(Face, projection);
}

// --- A free pair -------------------------------------------------------------------

void TFreeFigure::DrawPicture(TCanvas& canvas, const TProjection&, const TSceneOptions& scene,
                              const TConstructionChoice&) const {
    canvas.FillRect(TRect{0, 0, kPictureWidth, kPictureHeight});
    canvas.TextOut(10, 10, scene.Signature);
}

TSceneOptions TFreeFigure::SceneOptions(const TSceneOptions& scene,
                                        const TConstructionChoice&) const {
    return scene;
}

TPixel TFreeFigure::Anchor(const TProjection&) const { return FreeOriginPixel(); }

std::string TFreeFigure::ExerciseRefusal(const TProjection&) const {
    return FreeExerciseRefusal(Pair);
}

// --- A solid on a face's circle ---------------------------------------------------

void TSolidFigure::DrawPicture(TCanvas& canvas, const TProjection& projection,
                               const TSceneOptions& scene,
                               const TConstructionChoice& construction) const {
    DrawScene(canvas, kPictureWidth, kPictureHeight, projection, SceneOptions(scene, construction));
}

TSceneOptions TSolidFigure::SceneOptions(const TSceneOptions& scene,
                                         const TConstructionChoice& construction) const {
    // The cube's circles stay behind the solid, whose bases two of them are.
    TSceneOptions o = scene;
    o.FaintCircles = true;
    // The answer appears at the step that constructs it, and the task
    // leaves it out: the base's ellipse (step 7) and the cylinder's other
    // base (step 9, by translation).
    const bool task = construction.Exercise && !construction.TaskSteps;
    if (task || construction.Step < kEllipseStep)
        o.OmittedCircle = static_cast<int>(Face);
    if (Solid == TSolidKind::Cylinder && (task || construction.Step < kConstructionSteps + 1))
        o.OmittedSecondCircle = static_cast<int>(OppositeFace(Face));
    return o;
}

TPixel TSolidFigure::Anchor(const TProjection& projection) const {
    return CubeCentrePixel(projection);
}

// The base's rule: where its ellipse is a circle or a segment, the task
// asks nothing.
std::string TSolidFigure::ExerciseRefusal(const TProjection& projection) const {
    return ::ExerciseRefusal(Face, projection);
}

// --- Every kind -------------------------------------------------------------------

const char* FigureKindName(const TFigureKind& kind) {
    return std::visit([](const auto& k) { return k.kName; }, kind);
}

bool KindConstructed(const TFigureKind& kind) {
    return std::visit([](const auto& k) { return k.kConstructed; }, kind);
}

bool KindFitsItself(const TFigureKind& kind) {
    return std::visit([](const auto& k) { return k.kFitsItself; }, kind);
}
