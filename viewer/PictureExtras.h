// What the window may draw beyond its own picture, all off at start-up: the
// construction of one face's ellipse, step by step, over the picture, and
// hidden edges dashed or left out. The main window's redraw pass asks it for
// the scene options and hands it every new picture; the keys and the
// construction protocol change it.
#pragma once

#include "Construction.h"
#include "Scene.h"

#include <QObject>

class TImage;

class TPictureExtras : public QObject {
    Q_OBJECT

public:
    explicit TPictureExtras(QObject* parent = nullptr) : QObject(parent) {}

    bool ConstructionShown() const { return shown_; }
    TFace Face() const { return face_; }
    int Step() const { return step_; } // 1 to kConstructionSteps
    THiddenEdges Hidden() const { return hidden_; }

    // Each emits Changed() when it changes anything.
    void ShowConstruction(TFace face);
    void HideConstruction();
    void SetStep(int step); // clamped to 1 .. kConstructionSteps
    void SetHidden(THiddenEdges hidden);

    TSceneOptions SceneOptions() const;

    // Called by the redraw pass after it drew the picture at these angles:
    // draws the overlay of the picture control anew (or clears it) and emits
    // Redrawn.
    void PictureDrawn(TImage& picture, TViewAngles angles);

signals:
    // The extras changed: the picture is to be redrawn.
    void Changed();
    // A redraw pass has ended at these angles.
    void Redrawn(double azimuth, double elevation);

private:
    bool shown_ = false;
    TFace face_ = TFace::Top;
    int step_ = kConstructionSteps;
    THiddenEdges hidden_ = THiddenEdges::Shown;
};
