// What a figure is asked for, whichever front end asks (the exporter's
// single figure, series, sheet and exercise set, the window's Save, the
// node entry and the page): the view or a range of views, the scene, the
// construction, the print options and the language. A series expands the
// ranges into views; nothing else loops over them. Plain C++.
#pragma once

#include "Axonometry.h"
#include "Construction.h"
#include "Figure.h"
#include "FigureFrame.h"
#include "FigureKind.h"
#include "Scene.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One figure: the angles of an orthogonal view (unused when the options
// carry an axis cross) and everything else.
struct TFigureView {
    TViewAngles Angles{};
    TFigureOptions Options;
};

// The print options a request asks for, the same for each of its views:
// the figure fitted to its drawing with a margin (pixels, or millimetres
// on paper when MarginMm), at a scale in millimetres per model unit (0:
// none), the caption kept, replaced or left out, the bitmap smoothed, and
// for PNG and GIF the bitmap's pixels per model unit (0: the picture's own
// 2). Each view's TPrintOptions are made from these (PrintOptionsOf).
struct TPrintRequest {
    bool Fit = false;
    double Margin = 16;
    bool MarginMm = false;
    double Scale = 0;
    TCaption Caption;
    bool Antialias = false;
    double PixelsPerUnit = 0;

    // Whether anything beyond the window's picture is asked for.
    bool Asked() const {
        return Fit || Scale > 0 || Caption.Mode != TCaptionMode::Own || Antialias ||
               PixelsPerUnit > 0;
    }
    // The millimetres on paper per picture pixel (the model unit is 2
    // pixels), or 0.
    double MillimetresPerPixel() const { return Scale / 2; }
    // The margin in picture pixels.
    double MarginPixels() const;
};

struct TFigureRequest {
    // The views: every combination of the angles, azimuth outer; or, when
    // Crosses is not empty, the axis crosses (oblique and axonometric views)
    // instead of the angles. The construction's steps are innermost.
    std::vector<double> Azimuths{60};
    std::vector<double> Elevations{20};
    std::string ViewName; // the named view that set both angles, if any
    std::vector<TAxisCross> Crosses;
    std::string ProjectionName; // the named projection, if any

    // What the figure shows: the cube, a face's construction, a free pair.
    TFigureKind Kind;
    // The scene: hidden lines, smooth ellipses (--smooth).
    TSceneOptions Scene;
    // The construction's turn, task and address; its step is each view's
    // of Steps.
    TConstructionChoice Construction;
    std::vector<int> Steps{kEllipseStep};
    // An exercise set of random free pairs instead of views and faces.
    bool RandomPairs = false;

    TPrintRequest Print;

    // The language of the texts: "en", "de", or empty for the locale's.
    std::string Language;
    // The texts in that language, as the front end filled them (it keeps
    // the catalogue while the request is drawn). Null: English.
    const TTextCatalogue* Texts = nullptr;

    // Whether a construction is drawn over the picture.
    bool Constructed() const { return KindConstructed(Kind); }
    // Whether the pictures are drawn beyond the window's own (fitted, to
    // scale, another caption, smooth, or a kind that fits itself).
    bool Printing() const { return Print.Asked() || Scene.SmoothEllipses || KindFitsItself(Kind); }
    // The number of views: crosses or angle pairs, times the steps.
    std::size_t ViewCount() const;
    // The options every view of the request shares (the step and the axis
    // cross are the series'; the print options are the print layout's).
    TFigureOptions FigureOptions() const;
};

// The views a request stands for, in order: the crosses or the angle pairs
// (azimuth outer), each with every step of the construction (innermost).
// Random access, so a long series is drawn view by view without a list.
// Keeps its own copy of the request.
class TFigureSeries {
public:
    explicit TFigureSeries(const TFigureRequest& request);

    std::size_t Count() const;
    // The view at index i (0 <= i < Count()).
    TFigureView View(std::size_t i) const;
    // The step of the view at index i.
    int Step(std::size_t i) const;
    // Whether the views differ only by the construction's step.
    bool StepsOnly() const;
    // Every view.
    std::vector<TFigureView> Views() const;

private:
    TFigureRequest request_;
    TFigureOptions options_;
};
