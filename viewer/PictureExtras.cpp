// The extras' state and the overlay of the construction.
#include "PictureExtras.h"

#include "Image.h"
#include "OptionTable.h"
#include "PictureExport.h"
#include "Solids.h"

#include <algorithm>
#include <cmath>

// Keeps what is drawn beyond the plain picture in one figure request, from which the scene
// options, the construction options and the overlay are derived. The setters compare first and
// emit Changed() only when something differs, so a control that echoes its value back starts no
// further redraw. A redraw takes its projection from ProjectionAt and hands the finished picture
// to PictureDrawn for the overlay. The face and the solid are also held outside the request, so
// they outlast the construction being hidden.
void TPictureExtras::ShowConstruction(TFace face) {
    if (ConstructionShown() && face_ == face)
        return;
    // The request's kind holds its own copy of face and solid, so it is rebuilt here and in
    // SetSolid whenever one of them changes.
    if (solid_)
        request_.Kind = TSolidFigure{face, *solid_};
    else
        request_.Kind = TFaceFigure{face};
    face_ = face;
    emit Changed();
}

int TPictureExtras::LastStep() const {
    return solid_ ? SolidLastStep(*solid_) : kConstructionSteps;
}

bool TPictureExtras::ExerciseOffered() const {
    if (!solid_)
        return true;
    const TOptionSpec* row = FindOption("solid");
    // The commas at both ends let the first and last names match like the others: "step,exercise"
    // becomes ",step,exercise,", while a longer name such as "exercises" does not match. Without a
    // row the list is empty and the exercise is offered.
    const std::string notWith = "," + std::string(row != nullptr ? row->NotWith : "") + ",";
    return notWith.find(",exercise,") == std::string::npos;
}

void TPictureExtras::SetSolid(std::optional<TSolidKind> solid) {
    if (solid == solid_)
        return;
    // Must come before the calls of LastStep() and ExerciseOffered() below, which both read
    // solid_.
    solid_ = solid;
    if (ConstructionShown())
        request_.Kind = solid_ ? TFigureKind(TSolidFigure{face_, *solid_})
                               : TFigureKind(TFaceFigure{face_});
    // A solid jumps to its last step. Without one, a step past the base's last is brought down to
    // it and an earlier one stays.
    if (solid_)
        request_.Steps.assign(1, LastStep());
    else if (Step() > LastStep())
        request_.Steps.assign(1, LastStep());
    // Set directly, not through SetExercise, so that the whole change emits Changed() once.
    if (!ExerciseOffered())
        request_.Construction.Exercise = false;
    emit Changed();
}

void TPictureExtras::HideConstruction() {
    if (!ConstructionShown())
        return;
    // Step, face and solid stay as they are, so ShowConstruction resumes where it was left.
    request_.Kind = TCubeFigure{};
    emit Changed();
}

void TPictureExtras::SetStep(int step) {
    // Clamped before the comparison, so asking for a step past the end while at the last one emits
    // nothing.
    step = std::clamp(step, 1, LastStep());
    if (step == Step())
        return;
    request_.Steps.assign(1, step);
    emit Changed();
}

void TPictureExtras::SetHidden(THiddenEdges hidden) {
    if (hidden == request_.Scene.Hidden)
        return;
    request_.Scene.Hidden = hidden;
    emit Changed();
}

void TPictureExtras::SetTurn(TTurnChoice turn) {
    if (turn == request_.Construction.Turn)
        return;
    request_.Construction.Turn = turn;
    emit Changed();
}

void TPictureExtras::SetExercise(bool exercise) {
    // Switching on is ignored where the solid rules the exercise out; switching off is accepted
    // with every solid.
    if (exercise == request_.Construction.Exercise || (exercise && !ExerciseOffered()))
        return;
    request_.Construction.Exercise = exercise;
    emit Changed();
}

TSceneOptions TPictureExtras::SceneOptions() const { return FigureSceneOptions(Options()); }

TConstructionOptions TPictureExtras::ConstructionOptions() const {
    return FigureConstructionOptions(Options());
}

void TPictureExtras::PictureDrawn(TImage& picture, TViewAngles angles) {
    PictureDrawn(picture, TProjection::Orthogonal(angles));
}

void TPictureExtras::PictureDrawn(TImage& picture, const TProjection& projection) {
    const TViewAngles angles = projection.Angles;
    // The picture's size, as the redraw pass reads it for the scene.
    const int width = picture.Width();
    const int height = picture.Height();
    if (ConstructionShown() && width > 0 && height > 0) {
        // Drawn apart from the 8-bit bitmap, which stays the picture itself.
        picture.SetOverlay(ConstructionOverlay(width, height, projection, ConstructionOptions()));
    } else {
        // A null image takes away the overlay of an earlier redraw, which would otherwise stay
        // over the new picture.
        picture.SetOverlay(QImage());
    }
    emit Redrawn(angles.Azimuth, angles.Elevation);
    emit ProjectionDrawn(projection);
}

// Changes the stored cross as well as reading it, but only for the slider that moved. With
// positions 210 and 50 on record, a call with 215 and 50 sets the x axis's angle to 215 and leaves
// its ratio alone.
TProjection TPictureExtras::ProjectionAt(int azimuthPosition, int elevationPosition) {
    if (!Oblique())
        return TProjection::Orthogonal(AnglesFromSliders(azimuthPosition, elevationPosition));
    TAxisCross& cross = request_.Crosses.front();
    // While a projection is being chosen, the sliders are being set to fit the cross, and their
    // redraws must not write rounded positions back into it.
    if (!choosing_) {
        if (azimuthPosition != crossAngle_) {
            cross.X.Angle = azimuthPosition;
            crossAngle_ = azimuthPosition;
        }
        if (elevationPosition != crossRatio_) {
            cross.X.Ratio = CrossRatioOfSliderPosition(elevationPosition);
            crossRatio_ = elevationPosition;
        }
    }
    return TProjection::Axonometric(cross);
}

void TPictureExtras::BeginProjection(const std::optional<TAxisCross>& cross, int azimuthPosition,
                                     int elevationPosition) {
    // Saved only on the way from orthogonal to a cross; going from one cross to another, the
    // sliders hold that cross's angle and ratio, which would overwrite the orthogonal view.
    if (!Oblique() && cross)
        orthogonal_ = {azimuthPosition, elevationPosition};
    // Keeps the list at one cross or none: Oblique() tests whether it is empty, and the others
    // read its front.
    request_.Crosses.clear();
    if (cross)
        request_.Crosses.push_back(*cross);
    choosing_ = true;
}

void TPictureExtras::EndProjection(int azimuthPosition, int elevationPosition) {
    // The flag and both positions are settled before Changed() goes out, because a redraw it
    // starts compares the sliders with them in ProjectionAt.
    choosing_ = false;
    crossAngle_ = azimuthPosition;
    crossRatio_ = elevationPosition;
    emit Changed();
}
