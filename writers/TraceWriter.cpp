// Trace lines written with std::to_chars into one growing buffer: the full
// grid of views is some eight million lines.
#include "TraceWriter.h"

#include "TextAppend.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string FormatAngle(double degrees) {
#if defined(__cpp_lib_to_chars)
    // Fixed notation, shortest digits that read back exactly: 0.0001 stays
    // "0.0001" instead of "1e-04", and 1e-101 is written out as the node
    // entry writes it, in the form the options read back (room for up to
    // 340 places). Only a huge value needs the exponent.
    char buffer[400];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, degrees + 0.0, std::chars_format::fixed);
    if (result.ec != std::errc() || (result.ptr - buffer > 64 && std::fabs(degrees) >= 1))
        result = std::to_chars(buffer, buffer + sizeof buffer, degrees);
    return std::string(buffer, result.ptr);
#else
    // A C++ library without floating-point to_chars (emscripten's libc++,
    // for the web edition): the fewest decimals that read back as the same
    // double, which are the same digits.
    char buffer[400];
    for (int places = 0; places <= 340; ++places) {
        std::snprintf(buffer, sizeof buffer, "%.*f", places, degrees + 0.0);
        if (std::strtod(buffer, nullptr) == degrees)
            break;
    }
    return buffer;
#endif
}

const char* PenStyleName(TPenStyle style) {
    // Solid leaves the switch to share the last return with values outside the enumeration.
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

void TTraceCanvas::Point(const char* word, int x, int y) {
    out_ += word;
    out_ += ' ';
    AppendInt(out_, x);
    out_ += ' ';
    AppendInt(out_, y);
    out_ += '\n';
}

void TTraceCanvas::SetPenColor(TColor color) {
    // Kept because PenColor() must answer with the colour last set.
    pen_ = color;
    out_ += "pen ";
    AppendColor(out_, color, true);
    out_ += '\n';
}

void TTraceCanvas::FillRect(const TRect& r) {
    out_ += "fill ";
    AppendInt(out_, r.Left);
    out_ += ' ';
    AppendInt(out_, r.Top);
    out_ += ' ';
    AppendInt(out_, r.Right);
    out_ += ' ';
    AppendInt(out_, r.Bottom);
    out_ += '\n';
}

void TTraceCanvas::TextOut(int x, int y, const std::string& text) {
    out_ += "text ";
    AppendInt(out_, x);
    out_ += ' ';
    AppendInt(out_, y);
    out_ += ' ';
    // The text comes last and unquoted, so it may hold spaces: it runs from after y to the end of
    // the line.
    out_ += text;
    out_ += '\n';
}

void TTraceCanvas::SetPenStyle(TPenStyle style) {
    out_ += "style ";
    out_ += PenStyleName(style);
    out_ += '\n';
}

void TTraceCanvas::SetPenWidth(int width) {
    out_ += "width ";
    // The width as passed: a 0 shows here as 0, though the SVG canvas draws it as 1.
    AppendInt(out_, width);
    out_ += '\n';
}

void TTraceCanvas::SetPenWidthExact(double pixels) {
    out_ += "width ";
    AppendFixed3(out_, pixels);
    out_ += '\n';
}

void TTraceCanvas::SetTextColor(TColor color) {
    out_ += "textcolor ";
    AppendColor(out_, color, true);
    out_ += '\n';
}

void TTraceCanvas::SetTextSize(int pixels) {
    out_ += "textsize ";
    AppendInt(out_, pixels);
    out_ += '\n';
}

void TTraceCanvas::BeginGroup(const std::string& id, const std::string& title) {
    out_ += "group ";
    // An id holding a space could not be told from the title after it.
    out_ += id;
    out_ += ' ';
    out_ += title;
    out_ += '\n';
}

void TTraceCanvas::EndGroup() { out_ += "endgroup\n"; }

void TTraceCanvas::Dot(int x, int y, int diameter) {
    out_ += "dot ";
    AppendInt(out_, x);
    out_ += ' ';
    AppendInt(out_, y);
    out_ += ' ';
    AppendInt(out_, diameter);
    out_ += '\n';
}

void AppendTrace(std::string& out, TViewAngles angles, const std::vector<TCanvasCall>& calls) {
    AppendTrace(out, TProjection::Orthogonal(angles), calls);
}

namespace {

// "view 60 20" or "view axes 225:0.5,0:1,90:1", and what follows on the line.
void AppendViewLine(std::string& out, const TProjection& projection, const std::string& after) {
    out += "view ";
    if (projection.ByAxes) {
        out += "axes ";
        out += FormatAxisCross(projection.Cross);
    } else {
        out += FormatAngle(projection.Angles.Azimuth);
        out += ' ';
        out += FormatAngle(projection.Angles.Elevation);
    }
    out += after;
    out += '\n';
}

} // namespace

void AppendTrace(std::string& out, const TProjection& projection,
                 const std::vector<TCanvasCall>& calls) {
    AppendViewLine(out, projection, {});
    TTraceCanvas canvas(out);
    Replay(calls, canvas);
}

void AppendFigureTrace(std::string& out, TViewAngles angles, const TFigureOptions& options,
                       const std::vector<TCanvasCall>& calls) {
    // A solid's view names it and its base: "view 60 20 solid cone top".
    if (const TSolidFigure* solid = KindSolid(options.Kind)) {
        AppendViewLine(out, FigureProjection(angles, options),
                       std::string(" solid ") + SolidKindName(solid->Solid) + ' ' +
                           FaceName(solid->Face));
        TTraceCanvas canvas(out);
        Replay(calls, canvas);
        return;
    }
    const TConjugatePair* free = KindPair(options.Kind);
    if (free == nullptr) {
        AppendTrace(out, FigureProjection(angles, options), calls);
        return;
    }
    const TConjugatePair& pair = *free;
    const auto point = [&out](double x, double y) {
        out += FormatAngle(x);
        out += ',';
        out += FormatAngle(y);
    };
    out += "view conjugate ";
    point(pair.PX, pair.PY);
    out += ':';
    point(pair.QX, pair.QY);
    if (pair.MX != 0 || pair.MY != 0) {
        out += " centre ";
        point(pair.MX, pair.MY);
    }
    out += '\n';
    TTraceCanvas canvas(out);
    Replay(calls, canvas);
}
