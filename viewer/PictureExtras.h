// What the window may draw beyond its own picture, all off at start-up: the
// construction of one face's ellipse, step by step, over the picture, and
// hidden edges dashed or left out. The main window's redraw pass asks it for
// the scene options and hands it every new picture; the keys and the
// construction protocol change it.
#pragma once

#include "Axonometry.h"
#include "Construction.h"
#include "Figure.h"
#include "FigureRequest.h"
#include "Scene.h"
#include "Translations.h"

#include <QObject>

#include <optional>

class TImage;

class TPictureExtras : public QObject {
    Q_OBJECT

public:
    // Its figures write their texts in the window's language (WindowTexts).
    explicit TPictureExtras(QObject* parent = nullptr) : QObject(parent) {
        request_.Texts = &WindowTexts();
    }

    bool ConstructionShown() const { return request_.Constructed(); }
    // The face shown last (kept while the construction is off).
    TFace Face() const { return face_; }
    int Step() const { return request_.Steps.front(); } // 1 to LastStep()
    // The solid stood on the face's circle, or none (kept, as the face is,
    // while the construction is off); its steps follow the base's.
    std::optional<TSolidKind> Solid() const { return solid_; }
    int LastStep() const;
    // Whether the task can be shown with the solid chosen (the option
    // table's rule for --exercise beside --solid).
    bool ExerciseOffered() const;
    TTurnChoice Turn() const { return request_.Construction.Turn; }
    // The task instead of the solution.
    bool Exercise() const { return request_.Construction.Exercise; }
    THiddenEdges Hidden() const { return request_.Scene.Hidden; }
    // All of it as a figure request of one view, its angles aside (the
    // sliders hold them): what Save passes on.
    const TFigureRequest& Request() const { return request_; }
    // The same as the options of that view: what Copy draws.
    TFigureOptions Options() const { return TFigureSeries(request_).View(0).Options; }

    // Each emits Changed() when it changes anything.
    void ShowConstruction(TFace face);
    void HideConstruction();
    void SetStep(int step); // clamped to 1 .. LastStep()
    // A solid: its finished form is shown (its last step) and a task that
    // cannot go with it is left; none: the base's steps again.
    void SetSolid(std::optional<TSolidKind> solid);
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
    bool Oblique() const { return !request_.Crosses.empty(); }
    std::optional<TAxisCross> Cross() const {
        return Oblique() ? std::optional<TAxisCross>(request_.Crosses.front()) : std::nullopt;
    }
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
    // The construction (off at start-up), its face, solid, step, quarter
    // turn and whether it is the exercise; hidden edges; the axis cross if one is
    // chosen (the one of Crosses).
    TFigureRequest request_;
    TFace face_ = TFace::Top;
    std::optional<TSolidKind> solid_;
    int crossAngle_ = 0; // the slider positions the cross's x axis stands at
    int crossRatio_ = 0;
    bool choosing_ = false; // between BeginProjection and EndProjection
    std::pair<int, int> orthogonal_{60, 70};
};
