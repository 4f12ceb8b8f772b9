// The exporter's options for print turned into each figure's options: the
// caption, smooth ellipses, the frame (fitted to one drawing, or one frame
// for a whole series), the scale, and whether the figure fits its page at
// that scale. Plain C++ and Qt Core's command line only.
#pragma once

#include "ExportOptions.h"
#include "Figure.h"

#include <string>
#include <vector>

// One view of a series before it is drawn.
struct TPrintView {
    TViewAngles Angles;
    TFigureOptions Options;
};

// The paper sizes in millimetres, and the margin kept free on them.
struct TPaper {
    double Width = 0;
    double Height = 0;
};
TPaper PaperSize(TPdfPage page); // A4 or A5 (Picture: 0 x 0)
constexpr double kPaperMarginMm = 15;
const char* PageName(TPdfPage page); // "A4", "A5"

// One view of the options' series: its angles and the figure options the
// command line sets (hidden lines, construction, step, page).
TPrintView PrintView(const TExportOptions& options, TViewAngles angles, int step);

// Sets the print options of every view, and computes the frames. Returns ""
// or one line: a scale too large for the page, naming the largest that fits
// (also stored in largest, if given).
std::string PreparePrint(const TExportOptions& options, std::vector<TPrintView>& views,
                         double* largest = nullptr);

// The largest scale (millimetres per model unit, rounded down to two
// decimals) at which a figure of width x height pixels fits the area.
double LargestScale(double areaWidthMm, double areaHeightMm, int width, int height);

// "0.85": a scale as the messages write it.
std::string FormatScale(double scale);
