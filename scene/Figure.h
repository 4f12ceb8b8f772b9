// One exported figure: the window's picture at a view, with the options that
// go beyond it (hidden lines, Rytz's construction of one face drawn over
// it), as canvas calls. Plain C++, no toolkit.
#pragma once

#include "Axonometry.h"
#include "Canvas.h"
#include "Construction.h"
#include "FigureFrame.h"
#include "FigureKind.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "UnitDD1.h"

#include <optional>
#include <string>
#include <vector>

// How a figure is put on paper beyond the window's picture: the caption
// kept, replaced or left out; the figure cut to a frame (Framed), which
// fitting puts around the drawing with a margin and the caption on a line
// above; millimetres on paper per pixel for PDF and SVG (0: 96 pixels to
// the inch); smoothed lines in the bitmap. The defaults are the picture's.
struct TPrintOptions {
    TCaption Caption;
    bool Framed = false;
    bool Fitted = false;
    TRect Frame;
    double Margin = 16;
    double MillimetresPerPixel = 0;
    bool Antialias = false;
    // The bitmap's pixels per picture pixel: above 1 a finer bitmap, its
    // lines as wide on paper and drawn as exact curves.
    double PixelScale = 1;
    // A construction's step written on the figure, its number and title
    // ("Step 3: The segment P′Q and its midpoint D"): under the picture's
    // title, or on the caption line of a fitted figure. Exported figures
    // write it; the window's overlay and a sheet's figures (whose caption
    // names the step) do not.
    bool StepLine = false;
};

// Everything of a figure beyond its angles, in its parts: the kind of
// figure (the cube, a face's construction, a free pair), the axis cross it
// is drawn by (instead of orthogonally at the angles), the scene, the
// construction's choices and the print options; and the language of its
// texts. The defaults give the window's picture exactly.
struct TFigureOptions {
    TFigureKind Kind;
    std::optional<TAxisCross> Axes;
    TSceneOptions Scene;
    TConstructionChoice Construction;
    TPrintOptions Print;
    // The language of the figure's texts: the front end's catalogue, which
    // outlives the drawing. Null: English.
    const TTextCatalogue* Texts = nullptr;

    // Whether a construction is drawn over the picture.
    bool Constructed() const { return KindConstructed(Kind); }
};

// The projection a figure is drawn in: by its axis cross if it has one,
// otherwise orthogonal at the angles.
TProjection FigureProjection(TViewAngles angles, const TFigureOptions& options);

// Whether the figure is drawn other than as the window's picture: moved
// into a frame or with another caption.
bool FigurePlaced(const TFigureOptions& options);
// The figure's size in pixels: the frame's, or the picture's.
int FigureWidth(const TFigureOptions& options);
int FigureHeight(const TFigureOptions& options);

// The figure's calls in two parts, the picture and the construction over
// it, each moved into the frame as the options ask. A free pair's picture is
// the ground and the signature of the window's picture, unplaced unless
// the options place it (the functions below fit it themselves).
void RecordFigureParts(TViewAngles angles, const TFigureOptions& options,
                       std::vector<TCanvasCall>& picture, std::vector<TCanvasCall>& construction);

// Draws the figure on a canvas of its size (FigureWidth x FigureHeight): the
// picture (DrawScene; for an exercise without the face's ellipse), then the construction's calls
// after the picture's own.
void DrawFigure(TCanvas& canvas, TViewAngles angles, const TFigureOptions& options);

// The construction's caption (its special case, or the task) as a fitted
// figure writes it above the drawing, under the title; "" for none.
std::string FigureExtraLine(TViewAngles angles, const TFigureOptions& options);

// The figure's calls, as the trace and the vector formats take them.
std::vector<TCanvasCall> RecordFigure(TViewAngles angles, const TFigureOptions& options);

// A free pair's figure fitted as a print is: framed, with the margin and
// the captions of the options, in the frame that holds the whole
// construction (every step, the solution) and nothing else, so that its
// steps and its task share one frame (the task adds its line of text
// above). DrawFigure, RecordFigure and the figure's size fit a free
// figure without a frame so. A model point p lies in the fitted figure at
// PictureToPixel(p, FreePictureView()) less the frame's Left and Top: a
// window that drags M, P and Q maps its pointer back by that.
TFigureOptions FittedFreeFigure(const TFigureOptions& options);
// The free figure's calls as RecordFigure draws them, and the fitted
// options into `fitted`: RecordFigure(angles, fitted) gives the same calls,
// but this plans the construction once for the frame and the drawing both.
std::vector<TCanvasCall> RecordFreeFigure(TViewAngles angles, const TFigureOptions& options,
                                          TFigureOptions& fitted);

// The kind's picture, under the construction, on a canvas of the
// picture's size; the pixel a series' common frame is centred on; why the
// figure makes no exercise here ("" when it does).
void DrawFigurePicture(TCanvas& canvas, const TProjection& projection,
                       const TFigureOptions& options);
TPixel FigureAnchor(const TProjection& projection, const TFigureOptions& options);
std::string FigureExerciseRefusal(const TProjection& projection, const TFigureOptions& options);

// The caption the figure's drawn picture writes at its top left: the
// program's name, or a construction's in its language (a solid's: the
// solid). (The unfitted bitmap is the window's picture and keeps the
// program's name.)
std::string FigureSignature(const TFigureOptions& options);

// The scene options of the figure's picture, and the construction's.
TSceneOptions FigureSceneOptions(const TFigureOptions& options);
// The same as a figure of the exporter draws them: a construction figure's
// caption in its language (the window's own picture keeps the program's
// name, FigureSceneOptions).
TSceneOptions FigureDrawnSceneOptions(const TFigureOptions& options);
TConstructionOptions FigureConstructionOptions(const TFigureOptions& options);
