// Trace lines written with std::to_chars into one growing buffer: the full
// grid of views is some eight million lines.
#include "TraceWriter.h"

#include "ExportOptions.h"
#include "TextAppend.h"

namespace {

// Leaves the line open: "moveto" with 3 and 4 gives "moveto 3 4", and the caller may add more
// fields before the newline.
void AppendPoint(std::string& out, const char* word, int x, int y) {
    out += word;
    out += ' ';
    AppendInt(out, x);
    out += ' ';
    AppendInt(out, y);
}

} // namespace

// Appends one view without clearing out, so a series can gather in one buffer. The "view" line
// with the angles marks where each view begins.
void AppendTrace(std::string& out, TViewAngles angles, const std::vector<TCanvasCall>& calls) {
    out += "view ";
    out += FormatAngle(angles.Azimuth);
    out += ' ';
    out += FormatAngle(angles.Elevation);
    out += '\n';
    for (const TCanvasCall& c : calls) {
        switch (c.kind) {
        case TCanvasCall::Fill:
            AppendPoint(out, "fill", c.x, c.y);
            out += ' ';
            AppendInt(out, c.x2);
            out += ' ';
            AppendInt(out, c.y2);
            break;
        case TCanvasCall::Text:
            AppendPoint(out, "text", c.x, c.y);
            out += ' ';
            // The text comes last and unquoted, so spaces in it simply belong to the rest of the
            // line.
            out += c.text;
            break;
        case TCanvasCall::Move:
            AppendPoint(out, "moveto", c.x, c.y);
            break;
        case TCanvasCall::Line:
            AppendPoint(out, "lineto", c.x, c.y);
            break;
        case TCanvasCall::Pen:
            out += "pen ";
            AppendColor(out, c.color, true);
            break;
        }
        out += '\n';
    }
}
