// The kinds of figure: what a figure shows, as one alternative of
// TFigureKind. Each kind is a small struct that carries what it is drawn
// from and answers the same few questions (its picture, the subject of its
// construction, its frame, its exercise); the figure's code asks them
// through std::visit and never tests for a kind by name. A new kind is one
// struct answering them, in its own files or beside these, added to the
// list of TFigureKind below, which is the one place that registers it.
// Plain C++.
#pragma once

#include "Axonometry.h"
#include "Canvas.h"
#include "Construction.h"
#include "Faces.h"
#include "Scene.h"
#include "UnitDD1.h"

#include <string>
#include <variant>

// The window's picture: the cube alone, no construction.
struct TCubeFigure {
    static constexpr const char* kName = "cube";
    // Whether a construction is drawn over the picture.
    static constexpr bool kConstructed = false;
    // Whether the figure fits itself into the frame of its whole
    // construction whatever the print options say.
    static constexpr bool kFitsItself = false;

    // The picture under the construction, on a canvas of the picture's size,
    // from the figure's scene and construction choices.
    void DrawPicture(TCanvas& canvas, const TProjection& projection, const TSceneOptions& scene,
                     const TConstructionChoice& construction) const;
    // The picture's scene options.
    TSceneOptions SceneOptions(const TSceneOptions& scene,
                               const TConstructionChoice& construction) const;
    // What the construction is drawn of: the face or the pair (unused for a
    // kind without one).
    void SetSubject(TConstructionOptions&) const {}
    // The pixel a series' common frame is centred on.
    TPixel Anchor(const TProjection& projection) const;
    // Why the figure makes no exercise here; "" when it makes one.
    std::string ExerciseRefusal(const TProjection&) const { return {}; }
    bool operator==(const TCubeFigure&) const { return true; }
    bool operator!=(const TCubeFigure&) const { return false; }
};

// The cube with Rytz's construction of one face's ellipse drawn over it; as
// an exercise the face's ellipse is left out and the others are faint.
struct TFaceFigure {
    static constexpr const char* kName = "face";
    static constexpr bool kConstructed = true;
    static constexpr bool kFitsItself = false;
    TFace Face = TFace::Top;

    void DrawPicture(TCanvas& canvas, const TProjection& projection, const TSceneOptions& scene,
                     const TConstructionChoice& construction) const;
    TSceneOptions SceneOptions(const TSceneOptions& scene,
                               const TConstructionChoice& construction) const;
    void SetSubject(TConstructionOptions& construction) const { construction.Face = Face; }
    TPixel Anchor(const TProjection& projection) const;
    std::string ExerciseRefusal(const TProjection& projection) const;
    bool operator==(const TFaceFigure& o) const { return Face == o.Face; }
    bool operator!=(const TFaceFigure& o) const { return !(*this == o); }
};

// A free pair of conjugate semi-diameters instead of the cube: Rytz's
// construction of the pair alone (the angles and the scene play no part),
// always fitted into one frame that holds its whole construction, centred
// on the model origin. Its picture is the window's ground and signature.
struct TFreeFigure {
    static constexpr const char* kName = "free";
    static constexpr bool kConstructed = true;
    static constexpr bool kFitsItself = true;
    TConjugatePair Pair;

    void DrawPicture(TCanvas& canvas, const TProjection& projection, const TSceneOptions& scene,
                     const TConstructionChoice& construction) const;
    TSceneOptions SceneOptions(const TSceneOptions& scene,
                               const TConstructionChoice& construction) const;
    void SetSubject(TConstructionOptions& construction) const { construction.Free = Pair; }
    TPixel Anchor(const TProjection& projection) const;
    std::string ExerciseRefusal(const TProjection& projection) const;
    bool operator==(const TFreeFigure& o) const { return Pair == o.Pair; }
    bool operator!=(const TFreeFigure& o) const { return !(*this == o); }
};

// Every kind of figure. The first is the default: the window's picture.
using TFigureKind = std::variant<TCubeFigure, TFaceFigure, TFreeFigure>;

// The kind's name ("cube", "face", "free").
const char* FigureKindName(const TFigureKind& kind);
// Whether the kind draws a construction over its picture.
bool KindConstructed(const TFigureKind& kind);
// Whether the kind fits itself into the frame of its whole construction.
bool KindFitsItself(const TFigureKind& kind);
// The face of a face's construction, or null.
inline const TFace* KindFace(const TFigureKind& kind) {
    const TFaceFigure* face = std::get_if<TFaceFigure>(&kind);
    return face != nullptr ? &face->Face : nullptr;
}
// The pair of a free figure, or null.
inline const TConjugatePair* KindPair(const TFigureKind& kind) {
    const TFreeFigure* free = std::get_if<TFreeFigure>(&kind);
    return free != nullptr ? &free->Pair : nullptr;
}
