// The drawing surface the figures paint on: a pen with a current position,
// a brush for filling and a font for text. Pixel coordinates count from the
// top-left corner, x to the right and y downward. Plain C++, no toolkit.
#pragma once

#include "Plane.h"

#include <cstdint>
#include <string>
#include <vector>

// An RGB colour, 0xRRGGBB.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// How a line is stroked. The patterns are in units of the line width and run
// on along a path: the phase carries over from one LineTo to the next and
// starts anew at each MoveTo, so a polyline of short segments still shows its
// gaps.
enum class TPenStyle { Solid, Dash, Dot, DashDot };

// On and off lengths of a pattern, in line widths; empty for a solid line.
// Dash: ISO 128's dashed line (dash 12 d, gap 3 d).
inline const std::vector<double>& PenPattern(TPenStyle style) {
    static const std::vector<double> solid;
    static const std::vector<double> dash{12, 3};
    static const std::vector<double> dot{1, 2};
    static const std::vector<double> dashDot{24, 3, 1, 3};
    switch (style) {
    case TPenStyle::Dash:
        return dash;
    case TPenStyle::Dot:
        return dot;
    case TPenStyle::DashDot:
        return dashDot;
    case TPenStyle::Solid:
        break;
    }
    return solid;
}

// An ellipse in unrounded picture pixels: the point at parameter t is
// Centre + cos t * A + sin t * B, so A and B are two conjugate semi-diameters
// (here the semi-axes) and t = 0 is where its trace begins. Span 0 is the
// whole ellipse; otherwise only its arc from t = 0 to t = Span (radians,
// below 2 pi), as a compass draws it.
struct TEllipseShape {
    double Cx = 0, Cy = 0;
    double Ax = 0, Ay = 0;
    double Bx = 0, By = 0;
    double Span = 0;
    bool operator==(const TEllipseShape& o) const {
        return Cx == o.Cx && Cy == o.Cy && Ax == o.Ax && Ay == o.Ay && Bx == o.Bx &&
               By == o.By && Span == o.Span;
    }
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Makes (x, y) the current position without painting.
    virtual void MoveTo(int x, int y) = 0;
    // Paints a straight line with the current pen from the current position
    // to (x, y), which becomes the current position.
    virtual void LineTo(int x, int y) = 0;

    virtual TColor PenColor() const = 0;
    virtual void SetPenColor(TColor color) = 0;

    // Fills the rectangle with the current brush (solid white unless changed).
    virtual void FillRect(const TRect& rect) = 0;
    // Writes UTF-8 text with its top-left corner at (x, y) in the current font.
    virtual void TextOut(int x, int y, const std::string& text) = 0;

    // Beyond the window's own picture, which never calls these: line styles
    // and widths, coloured text, and named groups of calls (a layer in SVG).
    // A canvas that cannot show one ignores it.
    virtual void SetPenStyle(TPenStyle) {}
    virtual void SetPenWidth(int) {}           // pixels, at least 1
    // A width in unrounded pixels, as a figure printed at a scale gives
    // its lines a width in millimetres; a canvas of whole pixels rounds it.
    virtual void SetPenWidthExact(double pixels) {
        SetPenWidth(pixels < 1.5 ? 1 : int(pixels + 0.5));
    }
    virtual void SetTextColor(TColor) {}       // black unless changed
    virtual void SetTextSize(int) {}           // pixels; 0: the canvas font's own
    virtual void BeginGroup(const std::string& /*id*/, const std::string& /*title*/) {}
    virtual void EndGroup() {}
    // Says that the next path (a MoveTo and the LineTo calls after it)
    // traces this ellipse from t = 0 round to t = 2 pi (or its arc to
    // Span). A canvas that draws curves may draw the exact curve in the
    // path's place; the others draw the path. Only figures asked to be
    // smooth make this call.
    virtual void EllipseHint(const TEllipseShape&) {}
    // A point of a figure: a round dot of the pen's colour, `diameter`
    // pixels across, centred on the pixel (x, y). A canvas without round
    // dots draws a short stroke there (the caller has set the pen's width
    // to the diameter). Leaves the current position at (x + 1, y).
    virtual void Dot(int x, int y, int diameter) {
        (void)diameter;
        MoveTo(x - 1, y);
        LineTo(x + 1, y);
    }
};
