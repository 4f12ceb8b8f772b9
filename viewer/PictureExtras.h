// What the window may draw beyond its own picture, all off at start-up: the
// construction of one face's ellipse, step by step, over the picture, and
// hidden edges dashed or left out. The main window's redraw pass asks it for
// the scene options and hands it every new picture; the keys and the
// construction protocol change it.
#pragma once

#include "Construction.h"
#include "Figure.h"
#include "Scene.h"

#include <QObject>

class TImage;

class TPictureExtras : public QObject {
    Q_OBJECT

public:
    explicit TPictureExtras(QObject* parent = nullptr) : QObject(parent) {}

    bool ConstructionShown() const { return options_.Construction; }
    TFace Face() const { return options_.Face; }
    int Step() const { return options_.Step; } // 1 to kConstructionSteps
    THiddenEdges Hidden() const { return options_.Scene.Hidden; }
    // All of it, as a figure's options: what Save and Copy draw.
    const TFigureOptions& Options() const { return options_; }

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
    // The construction (off at start-up), its face and step, hidden edges.
    TFigureOptions options_;
};
