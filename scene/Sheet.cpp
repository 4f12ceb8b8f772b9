// The grid of a sheet.
#include "Sheet.h"

#include <algorithm>

namespace {

constexpr double kMargin = 15;   // mm around the grid
constexpr double kGap = 6;       // mm between cells
// mm for the heading's lines: the title, the fields, the instruction
constexpr double kTitleLine = 7;
constexpr double kFieldsLine = 8;
constexpr double kInstructionLine = 6;
constexpr double kHeadingGap = 3; // mm between the heading and the grid
constexpr double kFooterLine = 5; // mm, its foot 8 mm above the paper's edge

} // namespace

TSheetGeometry SheetGeometry(double pageWidth, double pageHeight, int perPage, bool title) {
    TSheetGeometry g;
    g.PageWidth = pageWidth;
    g.PageHeight = pageHeight;
    const bool small = pageWidth < 200; // A5
    g.CaptionPoints = small ? 8 : 9;
    g.TitlePoints = small ? 11 : 12;
    g.FigureCaptionPoints = small ? 10 : 10.5;
    // Two lines of the figure's caption: 1.2 em each, and a millimetre.
    const double captionLine = 2 * 1.2 * g.FigureCaptionPoints * 25.4 / 72 + 1;
    double top = kMargin;
    const double band = pageWidth - 2 * kMargin;
    if (title) {
        g.Title = TMmRect{kMargin, top, band, kTitleLine};
        g.Fields = TMmRect{kMargin, top + kTitleLine, band, kFieldsLine};
        g.Instruction = TMmRect{kMargin, top + kTitleLine + kFieldsLine, band, kInstructionLine};
        top += kTitleLine + kFieldsLine + kInstructionLine + kHeadingGap;
    }
    g.Footer = TMmRect{kMargin, pageHeight - 8 - kFooterLine, band, kFooterLine};
    const int columns = perPage >= 4 ? 2 : 1;
    const int rows = std::max(perPage / columns, 1);
    const double width = (pageWidth - 2 * kMargin - (columns - 1) * kGap) / columns;
    const double height = (pageHeight - kMargin - top - (rows - 1) * kGap) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            TSheetCell cell;
            const double left = kMargin + c * (width + kGap);
            const double cellTop = top + r * (height + kGap);
            cell.Figure = TMmRect{left, cellTop, width, height - captionLine};
            cell.Caption = TMmRect{left, cellTop + height - captionLine, width, captionLine};
            g.Cells.push_back(cell);
        }
    return g;
}

double SheetMillimetresPerPixel(const TSheetGeometry& sheet, const std::vector<TRect>& frames) {
    if (sheet.Cells.empty())
        return 0;
    // The cells of a grid are all of one size.
    const TMmRect& area = sheet.Cells.front().Figure;
    double mm = 1e300;
    for (const TRect& f : frames)
        mm = std::min(
            {mm, area.Width / std::max(f.Width(), 1), area.Height / std::max(f.Height(), 1)});
    return frames.empty() ? 25.4 / 96 : mm;
}

TMmRect PlaceFigure(const TSheetCell& cell, const TRect& frame, double mmPerPixel) {
    const double w = frame.Width() * mmPerPixel, h = frame.Height() * mmPerPixel;
    return TMmRect{cell.Figure.Left + (cell.Figure.Width - w) / 2,
                   cell.Figure.Top + (cell.Figure.Height - h) / 2, w, h};
}
