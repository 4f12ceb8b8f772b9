// The page's window on the core: a few flat C functions. One call draws a
// figure into a buffer of canvas calls (seven integers each, texts aside),
// which the page turns into SVG elements; the rest are the window's pointer
// mapping, the standard views, the construction's translations and the
// exporter's SVG file.
#include "Figure.h"
#include "NamedViews.h"
#include "PointerMapping.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "SvgWriter.h"

#include <emscripten/emscripten.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Per call: kind, x, y, x2, y2, colour, index of its text (-1: none).
constexpr int kFields = 7;

std::vector<TCanvasCall> calls;
std::vector<int> flat;
std::string svg;
std::map<std::string, std::string> translations;

std::string Translate(const char* english) {
    const auto it = translations.find(english);
    return it != translations.end() ? it->second : std::string(english);
}

TFigureOptions Options(int hidden, int face, int step, int visibleWidth) {
    TFigureOptions o;
    o.Scene.Hidden = hidden == 1   ? THiddenEdges::Dashed
                     : hidden == 2 ? THiddenEdges::Omitted
                                   : THiddenEdges::Shown;
    o.Scene.VisibleWidth = visibleWidth;
    o.Construction = face >= 0 && face < kFaceCount;
    if (o.Construction)
        o.Face = static_cast<TFace>(face);
    o.Step = step;
    return o;
}

TViewAngles Angles(double azimuth, double elevation) {
    TViewAngles a;
    a.Azimuth = azimuth;
    a.Elevation = elevation;
    return a;
}

} // namespace

extern "C" {

// Draws the figure: the picture at these angles (hidden 0 shown, 1 dashed,
// 2 omitted; visible lines visibleWidth pixels wide when dashed), and with
// face 0..5 Rytz's construction of that face up to step. Returns the number
// of calls; pp_calls gives them.
EMSCRIPTEN_KEEPALIVE int pp_draw(double azimuth, double elevation, int hidden, int face, int step,
                                 int visibleWidth) {
    calls = RecordFigure(Angles(azimuth, elevation), Options(hidden, face, step, visibleWidth));
    flat.assign(calls.size() * kFields, 0);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const TCanvasCall& c = calls[i];
        int* f = &flat[i * kFields];
        f[0] = c.kind;
        f[1] = c.x;
        f[2] = c.y;
        f[3] = c.x2;
        f[4] = c.y2;
        f[5] = static_cast<int>(c.color);
        f[6] = c.kind == TCanvasCall::Text || c.kind == TCanvasCall::Group ? int(i) : -1;
    }
    return static_cast<int>(calls.size());
}

EMSCRIPTEN_KEEPALIVE const int* pp_calls() { return flat.data(); }
// The text of a Text call, the id of a Group call (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* pp_call_text(int i) { return calls[std::size_t(i)].text.c_str(); }
// The title of a Group call.
EMSCRIPTEN_KEEPALIVE const char* pp_call_title(int i) {
    return calls[std::size_t(i)].title.c_str();
}

// The figure as the exporter's SVG file (its fonts and line widths).
EMSCRIPTEN_KEEPALIVE const char* pp_svg(double azimuth, double elevation, int hidden, int face,
                                        int step) {
    // Dashed hidden lines: visible ones 2 pixels wide, as the exporter's SVG.
    const TFigureOptions o = Options(hidden, face, step, hidden == 1 ? 2 : 1);
    svg.clear();
    AppendSvg(svg, kPictureWidth, kPictureHeight, RecordFigure(Angles(azimuth, elevation), o),
              TSvgFont());
    return svg.c_str();
}

// The window's slider position for a pointer coordinate (not clamped).
EMSCRIPTEN_KEEPALIVE int pp_slider_from_pointer(int pointer, int extent, int span) {
    return SliderPositionFromPointerExact(pointer, extent, span);
}

EMSCRIPTEN_KEEPALIVE int pp_named_view_count() { return int(NamedViews().size()); }
EMSCRIPTEN_KEEPALIVE const char* pp_named_view_name(int i) {
    return NamedViews()[std::size_t(i)].Name;
}
EMSCRIPTEN_KEEPALIVE double pp_named_view_azimuth(int i) {
    return NamedViews()[std::size_t(i)].Angles.Azimuth;
}
EMSCRIPTEN_KEEPALIVE double pp_named_view_elevation(int i) {
    return NamedViews()[std::size_t(i)].Angles.Elevation;
}

// The construction's texts in the page's language: pairs of English and
// translated text, cleared by pp_clear_translations (then English).
EMSCRIPTEN_KEEPALIVE void pp_clear_translations() {
    translations.clear();
    SetConstructionTranslator(nullptr);
}
EMSCRIPTEN_KEEPALIVE void pp_add_translation(const char* english, const char* translated) {
    translations[english] = translated;
    SetConstructionTranslator(Translate);
}

// The figure's size and the construction's steps and faces.
EMSCRIPTEN_KEEPALIVE int pp_picture_width() { return kPictureWidth; }
EMSCRIPTEN_KEEPALIVE int pp_picture_height() { return kPictureHeight; }
EMSCRIPTEN_KEEPALIVE int pp_construction_steps() { return kConstructionSteps; }
EMSCRIPTEN_KEEPALIVE const char* pp_step_title(int step) { return ConstructionStepTitle(step); }
EMSCRIPTEN_KEEPALIVE const char* pp_face_name(int face) {
    return FaceName(static_cast<TFace>(face));
}

} // extern "C"
