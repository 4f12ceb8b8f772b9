// The extras' state and the overlay of the construction.
#include "PictureExtras.h"

#include "Image.h"
#include "PictureExport.h"

#include <algorithm>
#include <cmath>

void TPictureExtras::ShowConstruction(TFace face) {
    if (ConstructionShown() && face_ == face)
        return;
    options_.Kind = TFaceFigure{face};
    face_ = face;
    emit Changed();
}

void TPictureExtras::HideConstruction() {
    if (!ConstructionShown())
        return;
    options_.Kind = TCubeFigure{};
    emit Changed();
}

void TPictureExtras::SetStep(int step) {
    step = std::clamp(step, 1, kConstructionSteps);
    if (step == options_.Construction.Step)
        return;
    options_.Construction.Step = step;
    emit Changed();
}

void TPictureExtras::SetHidden(THiddenEdges hidden) {
    if (hidden == options_.Scene.Hidden)
        return;
    options_.Scene.Hidden = hidden;
    emit Changed();
}

void TPictureExtras::SetTurn(TTurnChoice turn) {
    if (turn == options_.Construction.Turn)
        return;
    options_.Construction.Turn = turn;
    emit Changed();
}

void TPictureExtras::SetExercise(bool exercise) {
    if (exercise == options_.Construction.Exercise)
        return;
    options_.Construction.Exercise = exercise;
    emit Changed();
}

TSceneOptions TPictureExtras::SceneOptions() const { return FigureSceneOptions(options_); }

TConstructionOptions TPictureExtras::ConstructionOptions() const {
    return FigureConstructionOptions(options_);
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
        picture.SetOverlay(QImage());
    }
    emit Redrawn(angles.Azimuth, angles.Elevation);
    emit ProjectionDrawn(projection);
}

TProjection TPictureExtras::ProjectionAt(int azimuthPosition, int elevationPosition) {
    if (!options_.Axes)
        return TProjection::Orthogonal(AnglesFromSliders(azimuthPosition, elevationPosition));
    if (!choosing_) {
        if (azimuthPosition != crossAngle_) {
            options_.Axes->X.Angle = azimuthPosition;
            crossAngle_ = azimuthPosition;
        }
        if (elevationPosition != crossRatio_) {
            options_.Axes->X.Ratio = CrossRatioOfSliderPosition(elevationPosition);
            crossRatio_ = elevationPosition;
        }
    }
    return TProjection::Axonometric(*options_.Axes);
}

void TPictureExtras::BeginProjection(const std::optional<TAxisCross>& cross, int azimuthPosition,
                                     int elevationPosition) {
    if (!options_.Axes && cross)
        orthogonal_ = {azimuthPosition, elevationPosition};
    options_.Axes = cross;
    choosing_ = true;
}

void TPictureExtras::EndProjection(int azimuthPosition, int elevationPosition) {
    choosing_ = false;
    crossAngle_ = azimuthPosition;
    crossRatio_ = elevationPosition;
    emit Changed();
}
