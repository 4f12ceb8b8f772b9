// The page's window on the core: a few flat C functions. The page states
// its figure as the exporter's argument words (--azimuth 30.5 --projection
// cabinet --construction top --step 8 ...), read here by the exporter's own
// parser into one figure request; one call draws that figure into a buffer
// of canvas calls (seven integers each, texts aside), which the page turns
// into SVG elements. A drag changes the figure asked for by numbers (its
// angles, its axis cross, a point of its free pair) as its words would.
// The rest are the window's mapping of the pointer and of the sliders
// under a cross, the faces, steps, standard views and projections, the
// option table, the exporter's value formats and quoting, the
// construction's texts and steps and the exporter's SVG file.
#include "Axonometry.h"
#include "Construction.h"
#include "ConstructionSteps.h"
#include "Figure.h"
#include "FigureArguments.h"
#include "FigurePipeline.h"
#include "FigureRequest.h"
#include "NamedViews.h"
#include "OptionTable.h"
#include "PointerMapping.h"
#include "PrintLayout.h"
#include "QuotedValue.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "Solids.h"
#include "SvgWriter.h"
#include "TraceWriter.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Per call: kind, x, y, x2, y2, colour, index of its text (-1: none).
constexpr int kFields = 7;

std::vector<TCanvasCall> calls;
// A free pair's calls, drawn when its figure was asked for: finding its
// frame takes the construction's plan, which draws the figure as well.
std::vector<TCanvasCall> freeCalls;
// The calls drawn last: one of the two, not copied (a drag of a free
// pair draws one figure after another).
const std::vector<TCanvasCall>* drawn = &calls;
std::vector<int> flat;
std::string text;
// The core's texts by language, as the page loads them (pp_add_text).
std::map<std::string, TTextCatalogue> catalogues;

// The figure the page asks for: its view and options, and its language.
TViewAngles figureAngles{};
TFigureOptions figureOptions;
std::string figureLanguage = "en";
// Its request, which a drag changes by numbers (pp_set_angles and the
// others); none after a refusal.
std::optional<TFigureRequest> figureRequest;

// The catalogue of a language ("en" has none of its own: English).
const TTextCatalogue* CatalogueOf(const std::string& language) { return &catalogues[language]; }

// The figure of a request: its view, options and language, framed for
// print as the exporter's trace (--fit, --margin) or SVG (--scale) frames
// it. Returns "" or the reason; a series (a range of angles, steps or
// crosses) is no figure of the page. A free pair's figure is drawn as well
// into freeDrawn if given.
std::string FigureOf(const TFigureRequest& request, TViewAngles& angles, TFigureOptions& options,
                     std::string& language, TExportFormat format = TExportFormat::Trace,
                     std::vector<TCanvasCall>* freeDrawn = nullptr) {
    const std::size_t count = request.ViewCount();
    if (count != 1)
        return "a series of " + std::to_string(count) + " views, not one figure";
    language = request.Language.empty() ? "en" : request.Language;
    TFigureTarget target;
    target.Format = format;
    TPreparedFigures figures;
    const std::string error = PrepareFigures(request, target, figures);
    if (!error.empty())
        return error;
    angles = figures.Views.front().Angles;
    options = figures.Views.front().Options;
    if (freeDrawn != nullptr)
        *freeDrawn = std::move(figures.Drawn);
    return {};
}

// Reads the argument words with the exporter's parser into one figure (see
// FigureOf), and the request into *parsed if given. Returns "" or the
// parser's message.
std::string ReadWords(const std::vector<std::string>& words, TViewAngles& angles,
                      TFigureOptions& options, std::string& language,
                      TExportFormat format = TExportFormat::Trace,
                      std::vector<TCanvasCall>* freeDrawn = nullptr,
                      TFigureRequest* parsed = nullptr) {
    TFigureRequest request;
    const std::string error = ParseFigureArguments(words, request);
    if (!error.empty())
        return error;
    // The texts in the figure's language go with the request: the frame of
    // a fitted figure holds them, as the exporter's.
    request.Texts = CatalogueOf(request.Language.empty() ? "en" : request.Language);
    if (parsed)
        *parsed = request;
    return FigureOf(request, angles, options, language, format, freeDrawn);
}

// An axis cross, as six numbers (angle and ratio of x, y and z) in the
// page's memory.
TAxisCross CrossAt(const double* v) { return {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}}; }

std::vector<std::string> SplitLines(const char* joined) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = joined; *p; ++p) {
        if (*p == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

} // namespace

extern "C" {

// Sets the figure from the exporter's argument words, one per line (for
// example "--azimuth\n30.5\n--construction\ntop\n--step\n8"). Returns ""
// or the parser's one-line message; the figure is then the default one.
EMSCRIPTEN_KEEPALIVE const char* pp_request(const char* words) {
    drawn = &calls;
    freeCalls.clear();
    TFigureRequest parsed;
    text = ReadWords(SplitLines(words), figureAngles, figureOptions, figureLanguage,
                     TExportFormat::Trace, &freeCalls, &parsed);
    figureRequest = parsed;
    if (!text.empty()) {
        figureRequest.reset();
        freeCalls.clear();
        figureAngles = TViewAngles{};
        figureAngles.Azimuth = 60;
        figureAngles.Elevation = 20;
        figureOptions = TFigureOptions{};
        figureLanguage = "en";
    }
    return text.c_str();
}

// Whether the exporter takes these argument words for one figure: "" or
// its one-line message. The page checks each address parameter so, with
// the exporter's own rules.
EMSCRIPTEN_KEEPALIVE const char* pp_check(const char* words) {
    TViewAngles angles;
    TFigureOptions options;
    std::string language;
    text = ReadWords(SplitLines(words), angles, options, language);
    return text.c_str();
}

// Draws the figure (visible lines visibleWidth pixels wide where hidden
// ones are dashed). Returns the number of calls; pp_calls gives them.
EMSCRIPTEN_KEEPALIVE int pp_draw(int visibleWidth) {
    TFigureOptions o = figureOptions;
    o.Scene.VisibleWidth = visibleWidth;
    // A free pair's figure was drawn with its frame (its picture has no
    // lines, so the width plays no part); any other is drawn now.
    if (!freeCalls.empty()) {
        drawn = &freeCalls;
    } else {
        calls = RecordFigure(figureAngles, o);
        drawn = &calls;
    }
    flat.assign(drawn->size() * kFields, 0);
    for (std::size_t i = 0; i < drawn->size(); ++i) {
        const TCanvasCall& c = (*drawn)[i];
        int* f = &flat[i * kFields];
        f[0] = c.kind;
        f[1] = c.x;
        f[2] = c.y;
        f[3] = c.x2;
        f[4] = c.y2;
        f[5] = static_cast<int>(c.color);
        f[6] = c.kind == TCanvasCall::Text || c.kind == TCanvasCall::Group ? int(i) : -1;
    }
    return static_cast<int>(drawn->size());
}

EMSCRIPTEN_KEEPALIVE const int* pp_calls() { return flat.data(); }
// The text of a Text call, the id of a Group call (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* pp_call_text(int i) {
    return i >= 0 && std::size_t(i) < drawn->size() ? (*drawn)[std::size_t(i)].text.c_str() : "";
}
// The title of a Group call.
EMSCRIPTEN_KEEPALIVE const char* pp_call_title(int i) {
    return i >= 0 && std::size_t(i) < drawn->size() ? (*drawn)[std::size_t(i)].title.c_str() : "";
}

// The figure of these argument words as the exporter's SVG file (its fonts
// and line widths; with --scale its size in millimetres), or "" for words
// that are no figure.
EMSCRIPTEN_KEEPALIVE const char* pp_svg(const char* words) {
    TViewAngles angles;
    TFigureOptions o;
    std::string language;
    if (!ReadWords(SplitLines(words), angles, o, language, TExportFormat::Svg).empty()) {
        text.clear();
        return text.c_str();
    }
    text.clear();
    AppendSvg(text, FigureWidth(o), FigureHeight(o), RecordFigure(angles, o), TSvgFont(),
              o.Print.MillimetresPerPixel);
    return text.c_str();
}

// The size of the figure drawn (the picture's, or its frame's when fitted).
EMSCRIPTEN_KEEPALIVE int pp_figure_width() { return FigureWidth(figureOptions); }
EMSCRIPTEN_KEEPALIVE int pp_figure_height() { return FigureHeight(figureOptions); }

// The largest scale (millimetres per model unit, two decimals) at which a
// figure of width x height pixels fits an A4 page inside the exporter's
// paper margins.
EMSCRIPTEN_KEEPALIVE double pp_largest_a4_scale(int width, int height) {
    const TPaper paper = PaperSize(TPdfPage::A4);
    return LargestScale(paper.Width - 2 * kPaperMarginMm, paper.Height - 2 * kPaperMarginMm, width,
                        height);
}

// A free pair's figure: the pixel of model point (x, y) in the figure drawn
// (its frame's pixels), written into out[0], out[1].
EMSCRIPTEN_KEEPALIVE void pp_free_pixel(double x, double y, int* out) {
    const TPixel p = PictureToPixel(Vec3(x, y, 0), FreePictureView());
    const TPrintOptions& print = figureOptions.Print;
    out[0] = p.X - (print.Framed ? print.Frame.Left : 0);
    out[1] = p.Y - (print.Framed ? print.Frame.Top : 0);
}

// The conjugate semi-diameters MP and MQ of the face whose construction the
// figure shows, as its image has them (model units, y up): four numbers
// into out. Returns 0 when the figure shows no face's construction.
EMSCRIPTEN_KEEPALIVE int pp_face_pair(double* out) {
    const TFace* face = KindFace(figureOptions.Kind);
    if (face == nullptr)
        return 0;
    const TRytzConstruction c =
        FaceConstruction(*face, FigureProjection(figureAngles, figureOptions));
    out[0] = c.P.X - c.M.X;
    out[1] = c.P.Y - c.M.Y;
    out[2] = c.Q.X - c.M.X;
    out[3] = c.Q.Y - c.M.Y;
    return 1;
}
EMSCRIPTEN_KEEPALIVE double pp_min_scale() { return kMinScale; }

// A value in a message, quoted and escaped as the exporter quotes it: its
// length bytes, a NUL among them escaped as any other control character.
EMSCRIPTEN_KEEPALIVE const char* pp_quoted(const char* value, int length) {
    text = QuotedValue(std::string_view(value, std::size_t(length)));
    return text.c_str();
}

// An angle as the exporter writes it: the shortest decimals that read back.
EMSCRIPTEN_KEEPALIVE const char* pp_format_angle(double degrees) {
    text = FormatAngle(degrees);
    return text.c_str();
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

// The named projections (cavalier, cabinet, military): name and cross.
EMSCRIPTEN_KEEPALIVE int pp_named_projection_count() {
    return int(sizeof kNamedProjections / sizeof kNamedProjections[0]);
}
EMSCRIPTEN_KEEPALIVE const char* pp_named_projection_name(int i) {
    return kNamedProjections[i].Name;
}
// Writes the cross of named projection i into v (six numbers).
EMSCRIPTEN_KEEPALIVE void pp_named_projection_cross(int i, double* v) {
    const TAxisCross& c = kNamedProjections[i].Cross;
    const TAxisImage* images[3] = {&c.X, &c.Y, &c.Z};
    for (int k = 0; k < 3; ++k) {
        v[2 * k] = images[k]->Angle;
        v[2 * k + 1] = images[k]->Ratio;
    }
}
// The images of the unit axes of the orthogonal view at these angles, as
// the window's fields show them (hundredths of a degree, thousandths of
// the ratio): the start of a free cross.
EMSCRIPTEN_KEEPALIVE void pp_orthogonal_cross(double azimuth, double elevation, double* v) {
    TViewAngles angles;
    angles.Azimuth = azimuth;
    angles.Elevation = elevation;
    const TAxisCross c = OrthogonalAxisCross(angles);
    const TAxisImage* images[3] = {&c.X, &c.Y, &c.Z};
    for (int k = 0; k < 3; ++k) {
        v[2 * k] = images[k]->Angle;
        v[2 * k + 1] = images[k]->Ratio;
    }
}
// Whether the cross is a view: "" or the core's short reason.
EMSCRIPTEN_KEEPALIVE const char* pp_check_cross(const double* v) {
    text = CheckAxisCross(CrossAt(v));
    return text.c_str();
}
// The cross in the notation of --axes.
EMSCRIPTEN_KEEPALIVE const char* pp_format_cross(const double* v) {
    text = FormatAxisCross(CrossAt(v));
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE double pp_max_axis_ratio() { return kMaxAxisRatio; }

// Every option of the command lines, as OptionTableJson writes it: a JSON
// array of one object per option, in the order of the exporter's --help,
// each {"name", "short", "value", "default", "address", "needs", "notWith",
// "figure", "exporter", "node", "page"}. "address" is the page's
// address parameter for it ("" where the address does not offer it; a
// free pair's --conjugate is "p,q" and its --centre "m", with mode=free);
// "page" whether the page's words to the core may hold it.
EMSCRIPTEN_KEEPALIVE const char* pp_option_table() {
    static const std::string table = OptionTableJson();
    return table.c_str();
}

// Loads a text of the core in a language: the English text in its context
// and its translation, as the page's strings have it. A figure whose
// --language is that language writes it.
EMSCRIPTEN_KEEPALIVE void pp_add_text(const char* language, const char* context,
                                      const char* english, const char* translated) {
    catalogues[language].Add(context, english, translated);
}

// The construction's steps in the language of the figure asked for last,
// as JSON: [{"id": 1, "title": "...", "sentence": "..."}, ...], the
// sentences a free pair's where its figure is one; with solid (1 + its
// index of pp_solid_name; 0 for none) that solid's steps after the base's.
EMSCRIPTEN_KEEPALIVE const char* pp_step_table(int solid) {
    const TTextCatalogue* texts = CatalogueOf(figureLanguage);
    const bool freePair = KindPair(figureOptions.Kind) != nullptr;
    const auto add = [&](int id, const char* title, const char* sentence) {
        text += id > 1 ? ",{\"id\":" : "{\"id\":";
        text += std::to_string(id) + ",\"title\":";
        AppendJsonString(text, CatalogueText(texts, kConstructionContext, title));
        text += ",\"sentence\":";
        AppendJsonString(text, CatalogueText(texts, kConstructionContext, sentence));
        text += "}";
    };
    text = "[";
    for (const TConstructionStep& step : ConstructionSteps())
        add(step.Id, step.Title, StepSentence(step.Id, freePair));
    if (solid > 0) {
        const TSolidKind kind = kSolidKinds[solid - 1];
        for (int id = kConstructionSteps + 1; id <= SolidLastStep(kind); ++id)
            add(id, SolidStep(kind, id)->Title, SolidStep(kind, id)->Sentence);
    }
    text += "]";
    return text.c_str();
}

// The solids a face's circle carries, by the exporter's names (--solid),
// and the last step of each one's construction.
EMSCRIPTEN_KEEPALIVE int pp_solid_count() { return int(std::size(kSolidKinds)); }
EMSCRIPTEN_KEEPALIVE const char* pp_solid_name(int i) { return SolidKindName(kSolidKinds[i]); }
EMSCRIPTEN_KEEPALIVE int pp_solid_last_step(int i) { return SolidLastStep(kSolidKinds[i]); }

// The figure's size, the construction's number of steps (pp_step_table has
// them) and the faces' names.
EMSCRIPTEN_KEEPALIVE int pp_picture_width() { return kPictureWidth; }
EMSCRIPTEN_KEEPALIVE int pp_picture_height() { return kPictureHeight; }
EMSCRIPTEN_KEEPALIVE int pp_construction_steps() { return kConstructionSteps; }
EMSCRIPTEN_KEEPALIVE const char* pp_face_name(int face) {
    return FaceName(static_cast<TFace>(face));
}

} // extern "C"

// --- A drag: the figure's request changed by numbers ----------------------
namespace {

// The figure of this request, which takes the place of the figure asked for
// if it is one; otherwise the figure stays and the reason is returned.
std::string UseRequest(const TFigureRequest& request) {
    TViewAngles angles;
    TFigureOptions options;
    std::string language;
    std::vector<TCanvasCall> freeDrawn;
    std::string error =
        FigureOf(request, angles, options, language, TExportFormat::Trace, &freeDrawn);
    if (!error.empty())
        return error;
    figureRequest = request;
    figureAngles = angles;
    figureOptions = options;
    figureLanguage = language;
    freeCalls.swap(freeDrawn);
    drawn = &calls;
    return {};
}

} // namespace

extern "C" {

// The figure asked for last, turned to these angles (degrees, azimuth 0 to
// 360, elevation 0 to 90), as its words with --azimuth and --elevation
// would give it. Returns "" or the reason (the figure is then unchanged):
// only an orthogonal view of the cube turns so.
EMSCRIPTEN_KEEPALIVE const char* pp_set_angles(double azimuth, double elevation) {
    if (!figureRequest || KindPair(figureRequest->Kind) || !figureRequest->Crosses.empty()) {
        text = "no orthogonal view of the cube to turn";
    } else if (!(azimuth >= 0 && azimuth <= 360 && elevation >= 0 && elevation <= 90)) {
        text = "the angles " + FormatAngle(azimuth) + ", " + FormatAngle(elevation) +
               " are out of range (azimuth 0 to 360, elevation 0 to 90)";
    } else {
        TFigureRequest r = *figureRequest;
        r.ViewName.clear();
        r.Azimuths.assign(1, azimuth + 0.0); // -0 becomes 0
        r.Elevations.assign(1, elevation + 0.0);
        text = UseRequest(r);
    }
    return text.c_str();
}

// The figure asked for last, under this axis cross (six numbers, as
// pp_check_cross takes them), named as the named projection it is if
// `named` (--projection), otherwise by its images (--axes). Returns "" or
// the reason; the figure is then unchanged.
EMSCRIPTEN_KEEPALIVE const char* pp_set_cross(const double* v, int named) {
    if (!figureRequest || KindPair(figureRequest->Kind) || figureRequest->Crosses.empty()) {
        text = "no view by an axis cross to change";
        return text.c_str();
    }
    TAxisCross cross = CrossAt(v);
    for (TAxisImage* image : {&cross.X, &cross.Y, &cross.Z}) {
        if (!(std::fabs(image->Angle) <= 360)) {
            text =
                "an axis angle of " + FormatAngle(image->Angle) + " is out of range (-360 to 360)";
            return text.c_str();
        }
        image->Angle += 0.0; // -0 becomes 0
        image->Ratio += 0.0;
    }
    text = CheckAxisCross(cross);
    if (!text.empty())
        return text.c_str();
    TFigureRequest r = *figureRequest;
    r.Crosses.assign(1, cross);
    r.ProjectionName.clear();
    if (named && NamedProjectionName(cross))
        r.ProjectionName = NamedProjectionName(cross);
    text = UseRequest(r);
    return text.c_str();
}

// The free pair of the figure asked for last with one point moved: point 0
// is M (the pair moves with it), 1 and 2 are P and Q relative to M, in
// model units, as --centre and --conjugate take them. Returns "" or the
// reason the pair (or its task) is refused; the figure is then unchanged.
EMSCRIPTEN_KEEPALIVE const char* pp_set_free_point(int point, double x, double y) {
    if (!figureRequest || !KindPair(figureRequest->Kind) || point < 0 || point > 2) {
        text = "no free pair with such a point";
        return text.c_str();
    }
    TFigureRequest r = *figureRequest;
    TConjugatePair& pair = std::get<TFreeFigure>(r.Kind).Pair;
    double* place[3][2] = {{&pair.MX, &pair.MY}, {&pair.PX, &pair.PY}, {&pair.QX, &pair.QY}};
    *place[point][0] = x + 0.0;
    *place[point][1] = y + 0.0;
    text = CheckConjugatePair(pair);
    if (text.empty() && r.Construction.Exercise)
        text = FreeExerciseRefusal(pair);
    if (text.empty())
        text = UseRequest(r);
    return text.c_str();
}

// The slider positions that stand for the x axis of this cross (six
// numbers), as the window sets them: into out[0] (its angle) and out[1]
// (its ratio).
EMSCRIPTEN_KEEPALIVE void pp_cross_slider_positions(const double* v, int* out) {
    const TAxisCross cross = CrossAt(v);
    out[0] = CrossAngleSliderPosition(cross);
    out[1] = CrossRatioSliderPosition(cross);
}
// The ratio of the x axis that the vertical slider's position stands for.
EMSCRIPTEN_KEEPALIVE double pp_cross_ratio_of_position(int position) {
    return CrossRatioOfSliderPosition(position);
}
// The slider positions a pointer on pixel (x, y) of the picture steers to,
// clamped to the sliders' ranges, as the window's: into out[0], out[1].
EMSCRIPTEN_KEEPALIVE void pp_positions_from_pointer(int x, int y, int* out) {
    out[0] = std::clamp(SliderPositionFromPointerExact(x, kPictureWidth, 360), 0, 360);
    out[1] = std::clamp(SliderPositionFromPointerExact(y, kPictureHeight, 90), 0, 90);
}

// The cube's faces, in drawing order (pp_face_name names them).
EMSCRIPTEN_KEEPALIVE int pp_face_count() { return kFaceCount; }

} // extern "C"
