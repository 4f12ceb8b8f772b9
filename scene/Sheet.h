// A sheet of figures on A4 or A5 paper: a grid of 2, 4 or 6 cells a page,
// each a figure with its caption line under it, an optional heading above
// the grid (the title with the scale beside it, the fields for name, class
// and date, the instruction), the page's number under it; and the one
// scale at which every figure fits its cell. All in millimetres from the
// page's top-left corner. Plain C++.
#pragma once

#include "FigureFrame.h"

#include <string>
#include <vector>

struct TMmRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

struct TSheetCell {
    TMmRect Figure;  // the figure is centred in here
    TMmRect Caption; // one line, centred under the figure
};

struct TSheetGeometry {
    double PageWidth = 0;
    double PageHeight = 0;
    // The heading's three lines, each the band's full width (empty height:
    // no heading): the title (the scale right-aligned on it), the fields to
    // fill in, the instruction.
    TMmRect Title;
    TMmRect Fields;
    TMmRect Instruction;
    TMmRect Footer; // the page's number, in the bottom margin
    std::vector<TSheetCell> Cells;
    double CaptionPoints = 9; // text size of the heading's lines and the page's number
    // The figures' captions: capitals 2.5 mm high or more (ISO 3098's
    // smallest but one), two lines of them under a figure.
    double FigureCaptionPoints = 10.5;
    double TitlePoints = 12;
};

// The grid of a page: 2 cells one above the other, 4 as 2 x 2, 6 as 2 x 3,
// inside a 15 mm margin, with a heading when asked for.
TSheetGeometry SheetGeometry(double pageWidth, double pageHeight, int perPage, bool title);

// The largest millimetres per pixel at which every frame fits the cells'
// figure area.
double SheetMillimetresPerPixel(const TSheetGeometry& sheet, const std::vector<TRect>& frames);

// Where a frame of the figure lands at mmPerPixel: centred in the cell.
TMmRect PlaceFigure(const TSheetCell& cell, const TRect& frame, double mmPerPixel);
