// From a figure request to the figures ready to draw, in one step that
// every front end takes: the exporter's single figure, series, sheets and
// exercise sets, the node entry, the page and the windows' Save. The
// series of views, the exercise's refusal where the exporter makes it, the
// print options and frames, and the line widths of the format. Plain C++.
#pragma once

#include "Figure.h"
#include "FigureRequest.h"
#include "Formats.h"
#include "RecordingCanvas.h"

#include <string>
#include <vector>

// Where a request's figures go.
struct TFigureTarget {
    TExportFormat Format = TExportFormat::Png;
    TPdfPage Page = TPdfPage::Picture;
    // Laid out by a sheet, which frames its figures itself: the views with
    // the format's line widths and smooth curves, neither fitted nor framed.
    bool Sheet = false;
    // A task that has no axes to construct (the face seen as a circle or a
    // segment) refused, as the exporter refuses it; the node entry and the
    // page draw the solution's picture of it.
    bool RefuseBadExercise = false;
};

// The figures of a request, ready to draw.
struct TPreparedFigures {
    std::vector<TFigureView> Views;
    // A single figure that fits itself into its frame (a free pair), drawn
    // while the frame was found; empty otherwise.
    std::vector<TCanvasCall> Drawn;
    // With a scale refused: the largest scale that fits, else 0.
    double LargestScale = 0;
    // With a bitmap refused as too large: its size in pixels, else 0 x 0.
    int BitmapWidth = 0, BitmapHeight = 0;
};

// The most pixels a PNG or GIF of one figure may have: 100 million, a
// 400 MB bitmap to draw (the largest cube figure, at 16 pixels a unit,
// has 24 million; the largest free pair at its own 2 pixels a unit 66
// million). A larger one is refused before anything is drawn.
constexpr double kMaxBitmapPixels = 100e6;

// The size in pixels of the bitmap a figure is drawn into (a PNG, a GIF's
// frame): its frame, times the pixels per unit over the picture's two.
void BitmapSize(const TFigureOptions& options, int& width, int& height);

// The figures of the request for the target, or one line saying why they
// cannot be drawn (a task without axes, a scale too large for the page, a
// bitmap larger than kMaxBitmapPixels).
// The construction's texts must be in the figure's language already: the
// frames make room for them.
std::string PrepareFigures(const TFigureRequest& request, const TFigureTarget& target,
                           TPreparedFigures& figures);
