// What the window may draw beyond its own picture, all off at start-up: the
// construction of one face's ellipse, step by step, over the picture, and
// hidden edges dashed or left out. The main window's redraw pass asks it for
// the scene options and hands it every new picture; the keys and the
// construction protocol change it.
#pragma once

#include "Axonometry.h"
#include "Construction.h"
#include "Figure.h"
#include "Scene.h"

#include <QObject>

#include <optional>

class TImage;

class TPictureExtras : public QObject {
    Q_OBJECT

public:
    explicit TPictureExtras(QObject* parent = nullptr) : QObject(parent) {}

    bool ConstructionShown() const { return options_.Constructed(); }
    // The face shown last (kept while the construction is off).
    TFace Face() const { return face_; }
    int Step() const { return options_.Construction.Step; } // 1 to kConstructionSteps
    TTurnChoice Turn() const { return options_.Construction.Turn; }
    // The task instead of the solution.
    bool Exercise() const { return options_.Construction.Exercise; }
    THiddenEdges Hidden() const { return options_.Scene.Hidden; }
    // All of it, as a figure's options: what Save and Copy draw.
    const TFigureOptions& Options() const { return options_; }

    // Each emits Changed() when it changes anything.
    void ShowConstruction(TFace face);
    void HideConstruction();
    void SetStep(int step); // clamped to 1 .. kConstructionSteps
    void SetHidden(THiddenEdges hidden);
    void SetTurn(TTurnChoice turn);
    void SetExercise(bool exercise);

    // The picture's options: with an exercise shown, the face's ellipse is
    // left out.
    TSceneOptions SceneOptions() const;
    TConstructionOptions ConstructionOptions() const;

    // Called by the redraw pass after it drew the picture at these angles:
    // draws the overlay of the picture control anew (or clears it) and emits
    // Redrawn.
    void PictureDrawn(TImage& picture, TViewAngles angles);
    void PictureDrawn(TImage& picture, const TProjection& projection);

    // The projection, orthogonal at start-up. While an axis cross is chosen
    // the two sliders steer its receding x axis (CrossAngleSliderPosition
    // and the others in Scene.h).
    bool Oblique() const { return options_.Axes.has_value(); }
    const std::optional<TAxisCross>& Cross() const { return options_.Axes; }
    // The projection the redraw pass draws at these slider positions. With
    // a cross, a slider that has moved since the cross was chosen sets the
    // x axis's angle or ratio: a cross typed with 222.5 degrees stays so
    // until the horizontal slider moves.
    TProjection ProjectionAt(int azimuthPosition, int elevationPosition);

    // Choosing a projection: BeginProjection switches to the cross (none:
    // orthogonal), the caller then sets the sliders (their redraws draw the
    // new projection unchanged), and EndProjection takes the positions they
    // hold as the cross's own and emits Changed. The orthogonal slider
    // positions are kept while a cross is chosen and handed back by
    // OrthogonalPositions for the way back.
    void BeginProjection(const std::optional<TAxisCross>& cross, int azimuthPosition,
                         int elevationPosition);
    void EndProjection(int azimuthPosition, int elevationPosition);
    std::pair<int, int> OrthogonalPositions() const { return orthogonal_; }

signals:
    // The extras changed: the picture is to be redrawn.
    void Changed();
    // A redraw pass has ended at these angles.
    void Redrawn(double azimuth, double elevation);
    // A redraw pass has ended under this projection (after Redrawn).
    void ProjectionDrawn(const TProjection& projection);

private:
    // The construction (off at start-up), its face, step, quarter turn and
    // whether it is the exercise; hidden edges; the axis cross if one is
    // chosen (Axes).
    TFigureOptions options_;
    TFace face_ = TFace::Top;
    int crossAngle_ = 0; // the slider positions the cross's x axis stands at
    int crossRatio_ = 0;
    bool choosing_ = false; // between BeginProjection and EndProjection
    std::pair<int, int> orthogonal_{60, 70};
};
