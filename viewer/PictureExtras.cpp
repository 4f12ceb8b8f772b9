// The extras' state and the overlay of the construction.
#include "PictureExtras.h"

#include "Image.h"
#include "PictureExport.h"

#include <algorithm>
#include <cmath>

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

TSceneOptions TPictureExtras::SceneOptions() const {
    TSceneOptions options;
    options.Hidden = hidden_;
    return options;
}

void TPictureExtras::PictureDrawn(TImage& picture, TViewAngles angles) {
    PictureDrawn(picture, TProjection::Orthogonal(angles));
}

void TPictureExtras::PictureDrawn(TImage& picture, const TProjection& projection) {
    const TViewAngles angles = projection.Angles;
    // The picture's size, as the redraw pass reads it for the scene.
    const int width = picture.Width();
    const int height = picture.Height();
    if (shown_ && width > 0 && height > 0) {
        // Drawn apart from the 8-bit bitmap, which stays the picture itself.
        picture.SetOverlay(ConstructionOverlay(width, height, projection, face_, step_));
    } else {
        picture.SetOverlay(QImage());
    }
    emit Redrawn(angles.Azimuth, angles.Elevation);
    emit ProjectionDrawn(projection);
}

TProjection TPictureExtras::ProjectionAt(int azimuthPosition, int elevationPosition) {
    if (!cross_)
        return TProjection::Orthogonal(AnglesFromSliders(azimuthPosition, elevationPosition));
    if (!choosing_) {
        if (azimuthPosition != crossAngle_) {
            cross_->X.Angle = azimuthPosition;
            crossAngle_ = azimuthPosition;
        }
        if (elevationPosition != crossRatio_) {
            cross_->X.Ratio = RatioOfSliderPosition(elevationPosition);
            crossRatio_ = elevationPosition;
        }
    }
    return TProjection::Axonometric(*cross_);
}

int TPictureExtras::AngleSliderPosition(const TAxisCross& cross) {
    long double angle = fmodl(cross.X.Angle, 360);
    if (angle < 0)
        angle += 360;
    return std::clamp(int(lrintl(angle)), 0, 360);
}

int TPictureExtras::RatioSliderPosition(const TAxisCross& cross) {
    return std::clamp(int(lrintl(90 - 90 * (long double)cross.X.Ratio)), 0, 90);
}

double TPictureExtras::RatioOfSliderPosition(int position) { return (90 - position) / 90.0; }

void TPictureExtras::BeginProjection(const std::optional<TAxisCross>& cross, int azimuthPosition,
                                     int elevationPosition) {
    if (!cross_ && cross)
        orthogonal_ = {azimuthPosition, elevationPosition};
    cross_ = cross;
    choosing_ = true;
}

void TPictureExtras::EndProjection(int azimuthPosition, int elevationPosition) {
    choosing_ = false;
    crossAngle_ = azimuthPosition;
    crossRatio_ = elevationPosition;
    emit Changed();
}
