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
};

// The figures of the request for the target, or one line saying why they
// cannot be drawn (a task without axes, a scale too large for the page).
// The construction's texts must be in the figure's language already: the
// frames make room for them.
std::string PrepareFigures(const TFigureRequest& request, const TFigureTarget& target,
                           TPreparedFigures& figures);
