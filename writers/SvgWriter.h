// The picture as SVG 1.1: the same canvas calls as the bitmap, as vector
// shapes in the picture's pixel coordinates.
#pragma once

#include "RecordingCanvas.h"

#include <string>
#include <string_view>
#include <vector>

// The canvas's text font: family, size in pixels, and the ascent, the pixels
// from the top of the text box (the point given to TextOut) to the baseline.
struct TSvgFont {
    std::string Family = "DejaVu Sans";
    int PixelSize = 13;
    int Ascent = 12;
};

// Appends one whole SVG document of width x height pixels: the fill as a
// white rectangle, the text on its baseline, each MoveTo with the LineTo
// calls after it as one polyline (a <line> when it has two points), strokes
// one pixel wide in the pen colour of the moment. A path after an ellipse
// hint becomes the exact ellipse, cubic Bezier arcs, instead. With
// millimetresPerPixel above 0 the document's size is given in millimetres,
// so that it prints to scale; the drawing keeps its pixel coordinates.
void AppendSvg(std::string& out, int width, int height, const std::vector<TCanvasCall>& calls,
               const TSvgFont& font, double millimetresPerPixel = 0);

// Text with &, <, >, " and ' replaced by XML entities.
std::string XmlEscape(std::string_view text);
