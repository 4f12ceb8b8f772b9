// SVG output. Strokes sit on pixel centres (their group is shifted by half a
// pixel) with square caps, so a one-pixel line covers the pixels the bitmap
// covers and a line of length zero still shows as one dot.
#include "SvgWriter.h"

#include "EllipseCurve.h"
#include "TextAppend.h"

#include <cmath>
#include <utility>

namespace {

// A canvas that writes the shapes in call order: fills and text at the top
// level, runs of strokes inside one shifted group; each pen path (MoveTo and
// the LineTo calls after it) becomes one shape.
class SvgBody : public TCanvas {
public:
    SvgBody(std::string& out, const TSvgFont& font) : out_(out), font_(font) {}

    void MoveTo(int x, int y) override {
        FlushPath();
        points_.assign(1, {x, y});
    }
    void LineTo(int x, int y) override {
        if (points_.empty())
            points_.push_back(current_);
        points_.push_back({x, y});
    }
    TColor PenColor() const override { return color_; }
    void SetPenColor(TColor color) override {
        // A new colour starts a new shape at the current position.
        FlushPath();
        color_ = color;
    }
    void SetPenStyle(TPenStyle style) override {
        FlushPath();
        style_ = style;
    }
    void SetPenWidth(int width) override {
        FlushPath();
        width_ = width < 1 ? 1 : width;
    }
    void SetPenWidthExact(double pixels) override {
        FlushPath();
        width_ = pixels > 0 ? pixels : 1;
    }
    void SetTextColor(TColor color) override { textColor_ = color; }
    void SetTextSize(int pixels) override { textSize_ = pixels > 0 ? pixels : 0; }
    // The next path traces this ellipse: drawn as the curve itself.
    void EllipseHint(const TEllipseShape& shape) override {
        FlushPath();
        hint_ = shape;
        hinted_ = true;
    }

    // A named layer: a group with an id and a title, so a vector editor shows
    // it as one object.
    void BeginGroup(const std::string& id, const std::string& title) override {
        FlushPath();
        CloseStrokes();
        out_ += "<g id=\"";
        out_ += XmlEscape(id);
        out_ += "\">\n<title>";
        out_ += XmlEscape(title);
        out_ += "</title>\n";
    }
    void EndGroup() override {
        FlushPath();
        CloseStrokes();
        out_ += "</g>\n";
    }

    // A disc, outside the shifted strokes: centred on the pixel's centre.
    void Dot(int x, int y, int diameter) override {
        FlushPath();
        CloseStrokes();
        out_ += "<circle cx=\"";
        AppendFixed3(out_, x + 0.5);
        out_ += "\" cy=\"";
        AppendFixed3(out_, y + 0.5);
        out_ += "\" r=\"";
        AppendFixed3(out_, (diameter < 1 ? 1 : diameter) / 2.0);
        out_ += "\" fill=\"";
        AppendColor(out_, color_, false);
        out_ += "\"/>\n";
        current_ = {x + 1, y};
    }

    void FillRect(const TRect& r) override {
        FlushPath();
        CloseStrokes();
        out_ += "<rect x=\"";
        AppendInt(out_, r.Left);
        out_ += "\" y=\"";
        AppendInt(out_, r.Top);
        out_ += "\" width=\"";
        AppendInt(out_, r.Right - r.Left);
        out_ += "\" height=\"";
        AppendInt(out_, r.Bottom - r.Top);
        out_ += "\" fill=\"#ffffff\"/>\n";
    }

    void TextOut(int x, int y, const std::string& text) override {
        FlushPath();
        CloseStrokes();
        // The canvas places the text box's top-left corner, SVG the start of
        // the baseline; renderers differ too much in dominant-baseline.
        out_ += "<text x=\"";
        AppendInt(out_, x);
        out_ += "\" y=\"";
        // The ascent grows with the size.
        const int size = textSize_ > 0 ? textSize_ : font_.PixelSize;
        AppendInt(out_, y + (font_.Ascent * size + font_.PixelSize / 2) / font_.PixelSize);
        out_ += "\" font-family=\"";
        out_ += XmlEscape(font_.Family);
        out_ += "\" font-size=\"";
        AppendInt(out_, size);
        out_ += "px\" fill=\"";
        AppendColor(out_, textColor_, false);
        out_ += "\">";
        out_ += XmlEscape(text);
        out_ += "</text>\n";
    }

    void Finish() {
        FlushPath();
        CloseStrokes();
    }

private:
    void FlushPath() {
        if (!points_.empty())
            current_ = points_.back();
        if (points_.size() >= 2) {
            OpenStrokes();
            if (hinted_) {
                // One path of Bezier arcs from where the trace starts, so a
                // dash pattern runs on along it as along the trace.
                const std::vector<TCubicArc> arcs = EllipseArcs(hint_);
                out_ += "<path d=\"M";
                AppendPoint(arcs.front().P0);
                for (const TCubicArc& arc : arcs) {
                    out_ += " C";
                    AppendPoint(arc.P1);
                    out_ += ' ';
                    AppendPoint(arc.P2);
                    out_ += ' ';
                    AppendPoint(arc.P3);
                }
            } else if (points_.size() == 2) {
                out_ += "<line x1=\"";
                AppendInt(out_, points_[0].X);
                out_ += "\" y1=\"";
                AppendInt(out_, points_[0].Y);
                out_ += "\" x2=\"";
                AppendInt(out_, points_[1].X);
                out_ += "\" y2=\"";
                AppendInt(out_, points_[1].Y);
            } else {
                out_ += "<polyline points=\"";
                for (std::size_t i = 0; i < points_.size(); ++i) {
                    if (i > 0)
                        out_ += ' ';
                    AppendInt(out_, points_[i].X);
                    out_ += ',';
                    AppendInt(out_, points_[i].Y);
                }
            }
            out_ += "\" stroke=\"";
            AppendColor(out_, color_, false);
            out_ += '"';
            AppendStroke();
            out_ += "/>\n";
        }
        if (!points_.empty())
            hinted_ = false;
        points_.clear();
    }

    void AppendPoint(TPointF p) {
        AppendFixed3(out_, p.X);
        out_ += ',';
        AppendFixed3(out_, p.Y);
    }

    // Width and pattern where they differ from the group's one-pixel solid
    // line; a polyline's pattern runs on along all its segments.
    void AppendStroke() {
        if (width_ != 1) {
            out_ += " stroke-width=\"";
            AppendWidth(width_);
            out_ += '"';
        }
        const std::vector<double>& pattern = PenPattern(style_);
        if (!pattern.empty()) {
            out_ += " stroke-linecap=\"butt\" stroke-dasharray=\"";
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                if (i > 0)
                    out_ += ' ';
                AppendWidth(pattern[i] * width_);
            }
            out_ += '"';
        }
    }

    // A whole number of pixels as one, an exact width to a thousandth.
    void AppendWidth(double w) {
        if (w == std::floor(w))
            AppendInt(out_, int(w));
        else
            AppendFixed3(out_, w);
    }

    void OpenStrokes() {
        if (!inStrokes_)
            out_ += "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" "
                    "transform=\"translate(0.5 0.5)\">\n";
        inStrokes_ = true;
    }
    void CloseStrokes() {
        if (inStrokes_)
            out_ += "</g>\n";
        inStrokes_ = false;
    }

    std::string& out_;
    const TSvgFont& font_;
    std::vector<TPixel> points_;
    TPixel current_;
    TColor color_ = clBlack;
    TColor textColor_ = clBlack;
    int textSize_ = 0; // 0: the font's own
    TPenStyle style_ = TPenStyle::Solid;
    double width_ = 1;
    bool inStrokes_ = false;
    TEllipseShape hint_;
    bool hinted_ = false;
};

} // namespace

std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void AppendSvg(std::string& out, int width, int height, const std::vector<TCanvasCall>& calls,
               const TSvgFont& font, double millimetresPerPixel) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    if (millimetresPerPixel > 0) {
        AppendFixed3(out, width * millimetresPerPixel);
        out += "mm\" height=\"";
        AppendFixed3(out, height * millimetresPerPixel);
        out += "mm";
    } else {
        AppendInt(out, width);
        out += "\" height=\"";
        AppendInt(out, height);
    }
    out += "\" viewBox=\"0 0 ";
    AppendInt(out, width);
    out += ' ';
    AppendInt(out, height);
    out += "\">\n";

    SvgBody body(out, font);
    Replay(calls, body);
    body.Finish();
    out += "</svg>\n";
}
