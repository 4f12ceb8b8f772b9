// A figure for print: the caption, smooth ellipses, the frame (fitted to
// one drawing, or one frame for a whole series), the scale, and whether the
// figure fits its page at that scale, as the exporter's options and the
// window's PDF choices ask for them. Plain C++.
#pragma once

#include "Figure.h"
#include "FigureRequest.h"
#include "Formats.h"

#include <string>
#include <vector>

// The paper sizes in millimetres, and the margin kept free on them.
struct TPaper {
    double Width = 0;
    double Height = 0;
};
TPaper PaperSize(TPdfPage page); // A4 or A5 (Picture: 0 x 0)
constexpr double kPaperMarginMm = 15;
const char* PageName(TPdfPage page); // "A4", "A5"

// Sets the print options of the request (caption, smooth ellipses, scale,
// margin, antialiasing) in every view, as the format draws them (visible
// lines 2 pixels wide where hidden ones are dashed in a format with line
// widths), and computes the frames when fitted. Returns "" or one line: a
// scale too large for the page, naming the largest that fits (also stored
// in largest, if given).
std::string PreparePrint(const TFigureRequest& request, TExportFormat format, TPdfPage page,
                         std::vector<TFigureView>& views, double* largest = nullptr);

// The largest scale (millimetres per model unit, rounded down to two
// decimals) at which a figure of width x height pixels fits the area.
double LargestScale(double areaWidthMm, double areaHeightMm, int width, int height);

// "0.85": a scale as the messages write it.
std::string FormatScale(double scale);
