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

// The scales a figure may be given, in millimetres per model unit: from a
// cube edge of 5 mm (below it lines merge, and a fitted figure nears the
// smallest page a PDF allows, 3 units of 1/72 inch) to one of 1.5 m, at
// which the window's whole picture (336.5 units wide) still fits the
// largest page a PDF allows: 14,400 units, 200 inches.
constexpr double kMinScale = 0.05;
constexpr double kMaxScale = 15;
constexpr double kLargestPageMm = 14400 / 72.0 * 25.4;
static_assert(kPictureWidth / 2.0 * kMaxScale <= kLargestPageMm, "the picture fits the page");

// Whether a scale lies within kMinScale and kMaxScale.
bool ScaleInRange(double scale);
// "0.01 to 15": the range as the messages write it.
std::string ScaleRange();

// A view's print options as the request asks for them (a fitted cube
// alone without the construction's caption), before the frame is found.
TPrintOptions PrintOptionsOf(const TPrintRequest& print, const TFigureOptions& options);
// The visible lines' width in the format: 2 pixels where hidden ones are
// dashed in a format with line widths (SVG, PDF), else 1.
int FormatVisibleWidth(TExportFormat format, const TSceneOptions& scene);

// Sets the print options of the request (caption, smooth ellipses, scale,
// margin, antialiasing) in every view, as the format draws them (visible
// lines 2 pixels wide where hidden ones are dashed in a format with line
// widths), and computes the frames when fitted. Returns "" or one line: a
// scale too large for the paper, or one at which the figure outgrows the
// largest page a PDF allows, naming the largest that fits (also stored in
// largest, if given). A free pair's single figure is drawn as well into
// freeDrawn, if given: the fit draws it anyway (RecordFreeFigure).
std::string PreparePrint(const TFigureRequest& request, TExportFormat format, TPdfPage page,
                         std::vector<TFigureView>& views, double* largest = nullptr,
                         std::vector<TCanvasCall>* freeDrawn = nullptr);

// The largest scale (millimetres per model unit, rounded down to two
// decimals) at which a figure of width x height pixels fits the area.
double LargestScale(double areaWidthMm, double areaHeightMm, int width, int height);

// "0.85": a scale as the messages write it.
std::string FormatScale(double scale);
