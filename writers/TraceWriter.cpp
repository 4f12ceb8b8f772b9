// Trace lines written with std::to_chars into one growing buffer: the full
// grid of views is some eight million lines.
#include "TraceWriter.h"

#include "TextAppend.h"

#include <charconv>

namespace {

void AppendPoint(std::string& out, const char* word, int x, int y) {
    out += word;
    out += ' ';
    AppendInt(out, x);
    out += ' ';
    AppendInt(out, y);
}

} // namespace

std::string FormatAngle(double degrees) {
    char buffer[64];
    // Fixed notation, shortest digits that read back exactly: 0.0001 stays
    // "0.0001" instead of "1e-04". Only a huge value needs the exponent.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, degrees + 0.0, std::chars_format::fixed);
    if (result.ec != std::errc())
        result = std::to_chars(buffer, buffer + sizeof buffer, degrees);
    return std::string(buffer, result.ptr);
}

const char* PenStyleName(TPenStyle style) {
    switch (style) {
    case TPenStyle::Solid:
        break;
    case TPenStyle::Dash:
        return "dash";
    case TPenStyle::Dot:
        return "dot";
    case TPenStyle::DashDot:
        return "dashdot";
    }
    return "solid";
}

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
        case TCanvasCall::Style:
            out += "style ";
            out += PenStyleName(TPenStyle(c.x));
            break;
        case TCanvasCall::Width:
            out += "width ";
            AppendInt(out, c.x);
            break;
        case TCanvasCall::TextColor:
            out += "textcolor ";
            AppendColor(out, c.color, true);
            break;
        case TCanvasCall::TextSize:
            out += "textsize ";
            AppendInt(out, c.x);
            break;
        case TCanvasCall::Group:
            out += "group ";
            out += c.text;
            out += ' ';
            out += c.title;
            break;
        case TCanvasCall::EndGroup:
            out += "endgroup";
            break;
        case TCanvasCall::Ellipse:
            continue; // a hint for curve-drawing formats; the path follows
        }
        out += '\n';
    }
}
