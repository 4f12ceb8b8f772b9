// parallelprojektion-export: the window's picture at given viewing angles as
// PNG, SVG, PDF, an animated GIF or a trace of its canvas calls, one view or
// a series of views, optionally with hidden lines dashed or left out and
// Rytz's construction of one face drawn over it.
#include "ConstructionLanguage.h"
#include "ExportOptions.h"
#include "Figure.h"
#include "FigurePipeline.h"
#include "GifWriter.h"
#include "NamedViews.h"
#include "OffscreenPlatform.h"
#include "OutputFile.h"
#include "PictureExport.h"
#include "PrintLayout.h"
#include "Progress.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "SheetExport.h"
#include "SvgWriter.h"
#include "TraceWriter.h"

#include <QGuiApplication>
#include <QHashFunctions>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "parallelprojektion-export";

constexpr int kExitOk = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;

const char* const kHelp =
    "Usage: parallelprojektion-export [OPTION]...\n"
    "Draws the picture of the window \"Parallelprojektion des Kreises\" (a cube with\n"
    "a circle on each face, in parallel projection) at the given viewing angles,\n"
    "as PNG, SVG, PDF, an animated GIF or a trace of its drawing calls.\n"
    "\n"
    "Options:\n"
    "  --azimuth A        azimuth in degrees, 0 to 360 (default 60)\n"
    "  --elevation E      elevation in degrees, 0 to 90 (default 20); each of the two\n"
    "                     takes a range A1..A2 too, in whole-degree steps with both\n"
    "                     ends included: every combination is exported, azimuth\n"
    "                     outer, elevation inner, indexed from 0\n"
    "  --view NAME        a standard view (below) instead of --azimuth and\n"
    "                     --elevation\n"
    "  --projection NAME  orthogonal (default: by azimuth and elevation), or an\n"
    "                     oblique view by the images of the axes (angle in degrees\n"
    "                     counter-clockwise from the right, ratio):\n"
    "                       cavalier  x 225:1,   y 0:1,   z 90:1\n"
    "                       cabinet   x 225:0.5, y 0:1,   z 90:1\n"
    "                       military  x 225:1,   y 315:1, z 90:1\n"
    "  --axes AX:KX,AY:KY,AZ:KZ\n"
    "                     any other axis cross, e.g. 210:0.5,0:1,90:1; each angle\n"
    "                     may be a range A1..A2, a series (0..359:0.5,0:1,90:1\n"
    "                     turns the receding axis). Ratios above 0 and up to 10,\n"
    "                     the three images not all on one line\n"
    "  --hidden MODE      the lines an opaque cube would hide: shown (default, the\n"
    "                     window's picture), dashed (ISO 128 dashes; in SVG and PDF\n"
    "                     visible lines 2 pixels wide, hidden ones 1) or omitted\n"
    "  --construction FACE\n"
    "                     draws Rytz's construction of the ellipse of one face over\n"
    "                     the picture: top, bottom, x0, x100, y0 or y100 (the face's\n"
    "                     plane Z = 100, Z = 0, X = 0, ...); a PNG becomes RGB\n"
    "  --step K           the construction up to step K, 1 to 8 (default 7): 1 the\n"
    "                     conjugate semi-diameters, 2 the quarter turn, 3 the line\n"
    "                     P'Q and its midpoint D, 4 the circle about D through M,\n"
    "                     5 U and V, 6 the axes and vertices, 7 the ellipse, 8 the\n"
    "                     circles of curvature at the vertices. A range K1..K2 is\n"
    "                     a series, one view per step, innermost; a name with %d\n"
    "                     then takes the step's number (rytz-%d.svg: rytz-1.svg,\n"
    "                     rytz-2.svg, ...)\n"
    "  --turn WAY         the quarter turn of MP in the construction: larger\n"
    "                     (default: the way that gives the larger Rytz circle),\n"
    "                     left or right (counter-clockwise or clockwise on the\n"
    "                     picture); the axes are the same either way\n"
    "  --exercise         the task instead of the solution: the picture without\n"
    "                     the face's ellipse, with M, P, Q and the face's\n"
    "                     parallelogram; the same command without it is the\n"
    "                     solution; refused where the face is seen as a circle\n"
    "                     or a segment\n"
    "  --conjugate PX,PY:QX,QY\n"
    "                     Rytz's construction of a free pair of conjugate\n"
    "                     semi-diameters MP and MQ instead of the cube: P and Q\n"
    "                     relative to M in model units, y up (-1000 to 1000,\n"
    "                     each at least 0.5 long); the diameters, their\n"
    "                     parallelogram and the construction, always fitted into\n"
    "                     the frame of the whole construction, centred on the\n"
    "                     origin. With --step, --turn, --exercise, --sheet;\n"
    "                     random with --exercises N for random pairs. Not with\n"
    "                     the cube's options (--construction, --azimuth,\n"
    "                     --elevation, --view, --projection, --axes, --hidden)\n"
    "  --centre MX,MY     with --conjugate: M (default 0,0)\n"
    "  --address FORM     the task's form of address in German: du (default) or\n"
    "                     Sie; with --exercise or --exercises\n"
    "  --language LANG    the language of the construction's texts, the sheets'\n"
    "                     captions and the exercises: en or de (default: the\n"
    "                     locale's, from LC_ALL, LC_MESSAGES or LANG)\n"
    "  --format F         png (default), svg, pdf, gif or trace\n"
    "  --page SIZE        pdf only: a4 or a5, the picture centred and scaled to fit\n"
    "                     (default: a page of the picture's own size, 673 x 561\n"
    "                     pixels at 96 per inch)\n"
    "  --delay MS         gif only: milliseconds between frames, 20 to 655350, a\n"
    "                     multiple of 10 (default 40)\n"
    "\n"
    "For print (all off by default: the default is the window's picture):\n"
    "  --fit              crops to the drawing and centres it, with a margin and the\n"
    "                     caption on a line above; a series gets one frame for all\n"
    "                     its views, centred on the cube\n"
    "  --margin M         with --fit: the margin in pixels (default 16), or in\n"
    "                     millimetres on paper written 5mm\n"
    "  --scale MM         pdf and svg: millimetres on paper per model unit, 0.05\n"
    "                     to 15 (the cube's edge is 100 units: 0.5 gives a 50 mm\n"
    "                     edge); with --page the figure is centred on the paper at\n"
    "                     that scale and a scale too large for it is refused\n"
    "  --caption TEXT     replaces the caption \"Rytzsche Achsenkonstruktion\" (one\n"
    "                     line, at most 200 characters); none leaves it out\n"
    "  --smooth           svg and pdf: every curve as the exact curve (the face\n"
    "                     ellipses, the constructed ellipse, Rytz's circle, the\n"
    "                     compass arcs and the circles of curvature)\n"
    "  --pixels-per-unit N  png and gif: bitmap pixels per model unit (above 0, up\n"
    "                     to 16; the picture has 2), lines as wide as on the\n"
    "                     picture, curves exact\n"
    "  --dpi D            png and gif, with --scale MM: the resolution in dots per\n"
    "                     inch of a bitmap printed at that scale\n"
    "  --antialias        png and gif: smoothed lines\n"
    "  --sheet            one PDF with several fitted figures a page, all at one\n"
    "                     scale, each with a caption line (view or projection,\n"
    "                     face, step); with --exercise a task sheet\n"
    "  --exercises N      one PDF of N tasks (1 to 60) on Rytz's construction, each\n"
    "                     a view and a face with M, P and Q given, followed by\n"
    "                     their solutions under the same numbers; with\n"
    "                     --projection or --axes the tasks are drawn in that\n"
    "                     projection, the receding axis turned from task to task\n"
    "  --seed S           the tasks' choice (default 1): the same seed gives the same\n"
    "                     sheet\n"
    "  --per-page N       figures on a page of a sheet, 2, 4 or 6 (default 4; 2 for\n"
    "                     exercises); the page is A4 unless --page a5\n"
    "  --vertex-circles   exercises: solutions with the circles of curvature at the\n"
    "                     vertices, where the construction draws them\n"
    "  -o, --output PATH  the file to write, - for standard output. A series needs\n"
    "                     a name with one index field (%d, %04d) or an existing\n"
    "                     folder, except that a series of trace, pdf (a page per\n"
    "                     view) or gif (a frame per view, always one file) may go\n"
    "                     into one file. svg and trace go to standard output when\n"
    "                     --output is not given.\n"
    "  --jobs N           threads for a PNG series (default: one per core)\n"
    "  --quiet            no progress line (it is shown only on a terminal, for a\n"
    "                     series that runs longer than a second)\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "Standard views (azimuth, elevation in degrees):\n"
    "%VIEWS%"
    "\n"
    "Examples:\n"
    "  One figure at azimuth 30 and elevation 45:\n"
    "    parallelprojektion-export --azimuth 30 --elevation 45 -o figure.png\n"
    "\n"
    "  The isometric view with hidden lines dashed, as PDF:\n"
    "    parallelprojektion-export --view isometric --hidden dashed --format pdf -o cube.pdf\n"
    "\n"
    "  The cabinet view with Rytz's construction of the top face:\n"
    "    parallelprojektion-export --projection cabinet --construction top -o cabinet.png\n"
    "\n"
    "  The receding axis of the cabinet view turning, as an animated GIF:\n"
    "    parallelprojektion-export --axes 0..359:0.5,0:1,90:1 --format gif -o cabinet.gif\n"
    "\n"
    "  One turn as an animated GIF:\n"
    "    parallelprojektion-export --azimuth 0..359 --elevation 20 --format gif -o turn.gif\n"
    "\n"
    "  The same turn as 360 PNG frames:\n"
    "    parallelprojektion-export --azimuth 0..359 -o frames/frame-%03d.png\n"
    "\n"
    "  Rytz's construction of the face X = 100, one SVG per step (rytz-1.svg to\n"
    "  rytz-8.svg):\n"
    "    parallelprojektion-export --construction x100 --step 1..8 --format svg -o rytz-%d.svg\n"
    "\n"
    "  The same construction as an exercise, and its solution:\n"
    "    parallelprojektion-export --construction x100 --exercise -o task.png\n"
    "    parallelprojektion-export --construction x100 -o solution.png\n"
    "\n"
    "  Rytz's construction of a free pair, MP = (80, 10) and MQ = (-20, 50), step by\n"
    "  step (free-1.svg to free-8.svg):\n"
    "    parallelprojektion-export --conjugate 80,10:-20,50 --step 1..8 --format svg -o "
    "free-%d.svg\n"
    "\n"
    "  A task sheet of six exercises with their solutions, in German:\n"
    "    parallelprojektion-export --exercises 6 --seed 7 --language de -o aufgaben.pdf\n"
    "\n"
    "  The front view with a 50 mm edge, fitted, on A5:\n"
    "    parallelprojektion-export --view front --fit --scale 0.5 --page a5 --format pdf -o f.pdf\n"
    "\n"
    "  The drawing calls of every whole-degree view:\n"
    "    parallelprojektion-export --format trace --azimuth 0..360 --elevation 0..90\n"
    "\n"
    "Runs without a display. A series shows its progress on standard error when\n"
    "that is a terminal.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  writing failed (complete files stay, the one being written is removed)\n"
    "  2  bad command line (nothing is written then)\n";

// The help with the standard views and their angles.
std::string HelpText() {
    std::string views;
    for (const TNamedView& v : NamedViews()) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-17s  %s (%.4g, %.4g)\n", v.Name, v.Description,
                      v.Angles.Azimuth, v.Angles.Elevation);
        views += line;
    }
    std::string help = kHelp;
    help.replace(help.find("%VIEWS%"), 7, views);
    return help;
}

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return status;
}

class TExport {
public:
    TExport(const TExportOptions& options, const TOutputPlan& plan, std::vector<TFigureView> views)
        : options_(options), plan_(plan), views_(std::move(views)),
          progress_(stderr, !options.Quiet && IsTerminal(2), views_.size()), count_(views_.size()) {
    }
    // A sheet or an exercise set, laid out: its figures count as the views.
    TExport(const TExportOptions& options, const TOutputPlan& plan, TSheetDocument& document)
        : options_(options), plan_(plan),
          progress_(stderr, !options.Quiet && IsTerminal(2), document.FigureCount()),
          count_(document.FigureCount()), document_(&document) {}

    int Run();

private:
    // "cannot write 'f.png': No space left on device (12 of 361 views written)"
    int WriteFailed(const std::string& target, const std::string& reason) {
        ClearProgress();
        return Fail(kExitWriteFailed, "cannot write " + target +
                                          (reason.empty() ? "" : ": " + reason) + SeriesProgress());
    }
    int EncodeFailed(const char* format) {
        ClearProgress();
        return Fail(kExitWriteFailed, std::string("cannot encode the picture as ") + format);
    }
    bool WriteFile(std::size_t index, const QByteArray& bytes, std::string& reason) {
        // The view is counted in the step that puts its file in place.
        if (!WriteWholeFile(plan_.Files[index], bytes.constData(), std::size_t(bytes.size()),
                            reason, true, 1))
            return false;
        UpdateProgress(index + 1);
        return true;
    }
    // The line on the terminal, and whether a stop by a signal has to clear it.
    void UpdateProgress(std::size_t done) {
        progress_.Update(done);
        SeriesProgressLineShown(progress_.Shown());
    }
    void ClearProgress() {
        progress_.Clear();
        SeriesProgressLineShown(false);
    }

    int PngFiles();
    int PerViewFiles();
    int OneStream();
    int Document();

    const TExportOptions& options_;
    const TOutputPlan& plan_;
    const std::vector<TFigureView> views_;
    TProgress progress_;
    std::size_t count_ = 0; // views, or the document's figures
    TSheetDocument* document_ = nullptr;
};

// The document page by page into its one file or standard output; as in a
// PDF series, a figure counts as written with the file.
int TExport::Document() {
    TOutputStream stream(plan_.StreamFile);
    const std::string name =
        plan_.ToStdout ? std::string("standard output") : QuotedValue(plan_.StreamFile);
    if (!stream.Ok())
        return WriteFailed(name, stream.Error());
    const bool written = document_->Write(
        [&](const char* data, std::size_t size) {
            stream.Buffer().append(data, size);
            stream.FlushIfFull();
            return stream.Ok();
        },
        [&](std::size_t done) { UpdateProgress(done); });
    if (!written)
        return stream.Ok() ? EncodeFailed("PDF") : WriteFailed(name, stream.Error());
    // A file's figures count in the step that puts it in place.
    if (!stream.Finish(plan_.ToStdout ? 0 : count_))
        return WriteFailed(name, stream.Error());
    if (plan_.ToStdout)
        for (std::size_t i = 0; i < count_; ++i)
            SeriesViewWritten();
    return kExitOk;
}

// A PNG file per view, drawn and encoded on every core, written in order.
int TExport::PngFiles() {
    std::string reason;
    bool encoded = true;
    const std::size_t written =
        RenderPngSeries(views_, options_.Jobs, [&](std::size_t i, const QByteArray& png) {
            encoded = !png.isEmpty();
            return encoded && WriteFile(i, png, reason);
        });
    if (written == views_.size())
        return kExitOk;
    if (!encoded)
        return EncodeFailed("PNG");
    return WriteFailed(QuotedValue(plan_.Files[written]), reason);
}

// SVG, PDF or trace, a file per view.
int TExport::PerViewFiles() {
    for (std::size_t i = 0; i < views_.size(); ++i) {
        const QByteArray bytes =
            RenderView(options_.Format, views_[i].Angles, views_[i].Options, options_.Page);
        if (bytes.isEmpty())
            return EncodeFailed(FormatExtension(options_.Format));
        std::string reason;
        if (!WriteFile(i, bytes, reason))
            return WriteFailed(QuotedValue(plan_.Files[i]), reason);
    }
    return kExitOk;
}

// Every view into one stream: standard output or one file.
int TExport::OneStream() {
    TOutputStream stream(plan_.StreamFile);
    const std::string name =
        plan_.ToStdout ? std::string("standard output") : QuotedValue(plan_.StreamFile);
    if (!stream.Ok())
        return WriteFailed(name, stream.Error());
    // On standard output a view is written once it is out of the buffer, so
    // there every view is flushed (a stop must not count views it loses); a
    // file is put in place only when complete.
    const auto viewDone = [&](std::size_t i) {
        if (plan_.ToStdout)
            SeriesViewWritten();
        UpdateProgress(i + 1);
    };
    const auto flush = [&] {
        return plan_.ToStdout ? stream.FlushNow() : (stream.FlushIfFull(), stream.Ok());
    };

    switch (options_.Format) {
    case TExportFormat::Png:
    case TExportFormat::Svg:
    case TExportFormat::Trace: {
        const TSvgFont svgFont = options_.Format == TExportFormat::Svg ? SvgFont() : TSvgFont();
        for (std::size_t i = 0; i < views_.size(); ++i) {
            const TFigureView& v = views_[i];
            if (options_.Format == TExportFormat::Png) {
                const QByteArray png = RenderView(TExportFormat::Png, v.Angles, v.Options);
                if (png.isEmpty())
                    return EncodeFailed("PNG");
                stream.Buffer().append(png.constData(), std::size_t(png.size()));
            } else {
                const TFigureOptions o = OptionsForFormat(options_.Format, v.Options);
                const std::vector<TCanvasCall> calls = RecordFigure(v.Angles, o);
                if (options_.Format == TExportFormat::Svg)
                    AppendSvg(stream.Buffer(), FigureWidth(o), FigureHeight(o), calls, svgFont,
                              o.Print.MillimetresPerPixel);
                else
                    AppendFigureTrace(stream.Buffer(), v.Angles, o, calls);
            }
            if (!flush())
                return WriteFailed(name, stream.Error());
            viewDone(i);
        }
        break;
    }
    case TExportFormat::Pdf: {
        // Each page goes out as it is done; a reader of standard output
        // gets the document whole only at the end (its cross-reference
        // table comes last), so a page counts as written with the file.
        TPdfDocument pdf(options_.Page, [&](const char* data, std::size_t size) {
            stream.Buffer().append(data, size);
            stream.FlushIfFull();
            return stream.Ok();
        });
        for (std::size_t i = 0; i < views_.size(); ++i) {
            if (!pdf.AddPage(views_[i].Angles, views_[i].Options))
                break;
            UpdateProgress(i + 1);
        }
        if (!pdf.Finish())
            return stream.Ok() ? EncodeFailed("PDF") : WriteFailed(name, stream.Error());
        break;
    }
    case TExportFormat::Gif: {
        TGifWriter gif(
            [&](const char* data, std::size_t size) {
                stream.Buffer().append(data, size);
                return flush();
            },
            options_.DelayMs);
        for (std::size_t i = 0; i < views_.size(); ++i) {
            if (!gif.AddFrame(RenderBitmap(views_[i].Angles, views_[i].Options)))
                break;
            viewDone(i);
        }
        if (!gif.Finish())
            return stream.Ok() ? EncodeFailed("GIF") : WriteFailed(name, stream.Error());
        break;
    }
    }
    // A file's views count once it is in place, in the same step.
    if (!stream.Finish(plan_.ToStdout ? 0 : views_.size()))
        return WriteFailed(name, stream.Error());
    return kExitOk;
}

int TExport::Run() {
    SeriesBegin(count_);
    int status = kExitOk;
    if (document_ != nullptr)
        status = Document();
    else if (plan_.Files.empty())
        status = OneStream();
    else if (options_.Format == TExportFormat::Png)
        status = PngFiles();
    else
        status = PerViewFiles();
    if (status == kExitOk)
        progress_.Finish();
    SeriesProgressLineShown(false);
    return status;
}

int Export(const TExportOptions& options, const TOutputPlan& plan, std::vector<TFigureView> views,
           int argc, char** argv) {
    // Text needs fonts and so a QGuiApplication; the offscreen platform lets
    // it run from a plain terminal or a script. The trace needs neither.
    std::unique_ptr<QGuiApplication> app;
    // A sheet embeds several fonts, which Qt's PDF writer lists in hash
    // order: a fixed seed keeps the same sheet the same bytes.
    if (options.Document())
        QHashSeed::setDeterministicGlobalSeed();
    if (options.Format != TExportFormat::Trace) {
        UseOffscreenPlatform();
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    if (options.Document()) {
        // Laid out before anything is written.
        TSheetDocument document;
        const std::string error = document.Plan(options, std::move(views));
        if (!error.empty())
            return Fail(kExitUsage, error);
        TExport run(options, plan, document);
        return run.Run();
    }
    TExport run(options, plan, std::move(views));
    return run.Run();
}

} // namespace

int main(int argc, char** argv) {
    KeepStandardDescriptorsOpen();
    const std::vector<std::string> args(argv + 1, argv + argc);
    TExportOptions options;
    std::string error = ParseExportOptions(args, options);
    if (!error.empty())
        return Fail(kExitUsage, error);
    if (options.Help) {
        std::fputs(HelpText().c_str(), stdout);
        return kExitOk;
    }
    if (options.Version) {
        std::printf("%s %s\n", kProgram, PARALLELPROJEKTION_VERSION);
        return kExitOk;
    }

    // The construction's texts in the window's language: the locale's, or
    // the one asked for (before the frames, which make room for them).
    if (options.Language == "de")
        UseConstructionLanguage(QLocale(QLocale::German, QLocale::Germany));
    else if (options.Language.empty())
        UseConstructionLanguage(QLocale::system());
    TFigureTarget target;
    target.Format = options.Format;
    target.Page = options.Page;
    // A sheet or an exercise set lays out its views itself, page by page.
    target.Sheet = options.Document();
    // A circle or a segment has no axes to find: no task.
    target.RefuseBadExercise = true;
    TPreparedFigures figures;
    error = PrepareFigures(options, target, figures);
    if (!error.empty())
        return Fail(kExitUsage, error);
    TOutputPlan plan;
    error = PlanOutput(options, plan);
    if (!error.empty())
        return Fail(kExitUsage, error);
    return Export(options, plan, std::move(figures.Views), argc, argv);
}
