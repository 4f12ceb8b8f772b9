// The extras' state and the overlay of the construction.
#include "PictureExtras.h"

#include "Image.h"
#include "PictureExport.h"

#include <algorithm>

void TPictureExtras::ShowConstruction(TFace face) {
    if (shown_ && face_ == face)
        return;
    shown_ = true;
    face_ = face;
    emit Changed();
}

void TPictureExtras::HideConstruction() {
    if (!shown_)
        return;
    shown_ = false;
    emit Changed();
}

void TPictureExtras::SetStep(int step) {
    step = std::clamp(step, 1, kConstructionSteps);
    if (step == step_)
        return;
    step_ = step;
    emit Changed();
}

void TPictureExtras::SetHidden(THiddenEdges hidden) {
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    emit Changed();
}

void TPictureExtras::SetTurn(TTurnChoice turn) {
    if (turn == turn_)
        return;
    turn_ = turn;
    emit Changed();
}

void TPictureExtras::SetExercise(bool exercise) {
    if (exercise == exercise_)
        return;
    exercise_ = exercise;
    emit Changed();
}

TSceneOptions TPictureExtras::SceneOptions() const {
    TSceneOptions options;
    options.Hidden = hidden_;
    if (shown_ && exercise_)
        options.OmittedCircle = static_cast<int>(face_);
    return options;
}

TConstructionOptions TPictureExtras::ConstructionOptions() const {
    TConstructionOptions options;
    options.Face = face_;
    options.Step = step_;
    options.Turn = turn_;
    options.Exercise = exercise_;
    return options;
}

void TPictureExtras::PictureDrawn(TImage& picture, TViewAngles angles) {
    // The picture's size, as the redraw pass reads it for the scene.
    const int width = picture.Width();
    const int height = picture.Height();
    if (shown_ && width > 0 && height > 0) {
        // Drawn apart from the 8-bit bitmap, which stays the picture itself.
        picture.SetOverlay(ConstructionOverlay(width, height, angles, ConstructionOptions()));
    } else {
        picture.SetOverlay(QImage());
    }
    emit Redrawn(angles.Azimuth, angles.Elevation);
}
