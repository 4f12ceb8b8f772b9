// The extras' state and the overlay of the construction.
#include "PictureExtras.h"

#include "Image.h"
#include "PictureExport.h"

#include <algorithm>

void TPictureExtras::ShowConstruction(TFace face) {
    if (options_.Construction && options_.Face == face)
        return;
    options_.Construction = true;
    options_.Face = face;
    emit Changed();
}

void TPictureExtras::HideConstruction() {
    if (!options_.Construction)
        return;
    options_.Construction = false;
    emit Changed();
}

void TPictureExtras::SetStep(int step) {
    step = std::clamp(step, 1, kConstructionSteps);
    if (step == options_.Step)
        return;
    options_.Step = step;
    emit Changed();
}

void TPictureExtras::SetHidden(THiddenEdges hidden) {
    if (hidden == options_.Scene.Hidden)
        return;
    options_.Scene.Hidden = hidden;
    emit Changed();
}

TSceneOptions TPictureExtras::SceneOptions() const { return options_.Scene; }

void TPictureExtras::PictureDrawn(TImage& picture, TViewAngles angles) {
    // The picture's size, as the redraw pass reads it for the scene.
    const int width = picture.Width();
    const int height = picture.Height();
    if (options_.Construction && width > 0 && height > 0) {
        // Drawn apart from the 8-bit bitmap, which stays the picture itself.
        picture.SetOverlay(
            ConstructionOverlay(width, height, angles, options_.Face, options_.Step));
    } else {
        picture.SetOverlay(QImage());
    }
    emit Redrawn(angles.Azimuth, angles.Elevation);
}
