// Rytz's construction of one face circle's ellipse, drawn as a figure in
// seven steps over the picture of a view. Plain C++, no toolkit: the window's
// overlay and the exporter draw it through the same canvas interface.
#pragma once

#include "Axonometry.h"
#include "Canvas.h"
#include "Faces.h"
#include "UnitDD1.h"

#include <string>
#include <string_view>

// Steps 1 to 7: conjugate semi-diameters, the quarter turn, the line P'Q
// and its midpoint D, Rytz's circle, U and V, the axes with their vertices,
// the ellipse. Step k shows steps 1 to k.
constexpr int kConstructionSteps = 7;

// Rytz's construction of the face's circle at these angles, as the picture's
// ellipse is drawn from it.
TRytzConstruction FaceConstruction(TFace face, TViewAngles angles);

// The figure's texts, English, kept here so that a translation can replace
// them: the title of step 1 to kConstructionSteps (a step outside gives ""),
// and the caption that says what a special branch means ("" for the general
// case). Both UTF-8.
const char* ConstructionStepTitle(int step);
const char* ConstructionCaption(TRytzBranch branch);

// The figure draws its step titles and captions in the user's language
// through this, if set: the window sets it to its translations (context
// "Construction"); the exporter draws English. Null: English.
using TConstructionTranslator = std::string (*)(const char* english);
void SetConstructionTranslator(TConstructionTranslator translator);

// Draws steps 1 to step of the construction of the face's circle at the
// angles, on a picture of width x height pixels, over whatever the canvas
// holds (the picture of the view). Each step is one group of calls, with
// the id "step-K" and the step's title; a special branch adds its caption at
// the bottom left. Steps outside 1 to 7 are clamped. Leaves the pen black,
// solid and one pixel wide, and the text black.
void DrawConstruction(TCanvas& canvas, int width, int height, TViewAngles angles, TFace face,
                      int step);

// The same under either projection: at an axonometric one M, P and Q are
// the images by the axis cross, and the figure is drawn from them alike.
TRytzConstruction FaceConstruction(TFace face, const TProjection& projection);
void DrawConstruction(TCanvas& canvas, int width, int height, const TProjection& projection,
                      TFace face, int step);
