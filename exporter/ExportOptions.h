// The exporter's command line: which views (one angle pair, a grid of them
// or a named view, times the steps of a construction), how each is drawn,
// which format, and where each view goes. Qt Core's command-line parser
// only, no GUI and no application object, so the tests call it directly.
#pragma once

#include "Axonometry.h"
#include "Construction.h"
#include "Figure.h"
#include "Formats.h"
#include "PrintLayout.h"
#include "QuotedValue.h"
#include "Scene.h"
#include "TraceWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The finest bitmap: 16 pixels per model unit, 8 times the picture's.
constexpr double kMaxPixelsPerUnit = 16;

struct TExportOptions {
    // Every combination is exported, azimuth outer, elevation next, the
    // construction's step inner.
    std::vector<double> Azimuths{60};
    std::vector<double> Elevations{20};
    std::string ViewName; // --view: the named view that set both angles
    // --projection or --axes: the views are drawn by these axis crosses
    // (outer, the construction's step inner) instead of the angles. Empty:
    // orthogonal.
    std::vector<TAxisCross> Crosses;
    std::string ProjectionName; // --projection: the named projection
    TExportFormat Format = TExportFormat::Png;
    std::string Output; // empty: not given; "-": standard output
    THiddenEdges Hidden = THiddenEdges::Shown;
    bool Construction = false; // Rytz's construction of Face drawn over the picture
    TFace Face = TFace::Top;
    std::vector<int> Steps{kEllipseStep}; // only with a construction
    TTurnChoice Turn = TTurnChoice::Larger;
    bool Exercise = false; // the task instead of the solution
    TAddress Address = TAddress::Informal; // --address: the task's du or Sie
    // The language of the construction's texts: "en", "de", or empty for
    // the locale's (LC_ALL, LC_MESSAGES, LANG), as the window takes it.
    std::string Language;
    TPdfPage Page = TPdfPage::Picture;
    int DelayMs = 40; // between the frames of a GIF
    int Jobs = 0;     // threads for a PNG series; 0: one per core
    bool Quiet = false;

    // For print: the figure fitted to its drawing with a margin (pixels, or
    // millimetres on paper when MarginMm), at a scale in millimetres per
    // model unit (0: none), the caption kept, replaced or left out, the
    // ellipses as exact curves, the bitmap smoothed.
    bool Fit = false;
    double Margin = 16;
    bool MarginMm = false;
    double Scale = 0;
    TCaption Caption;
    bool Smooth = false;
    bool Antialias = false;
    // PNG and GIF: bitmap pixels per model unit (--pixels-per-unit, or
    // --dpi at --scale); 0: the picture's own 2.
    double PixelsPerUnit = 0;
    // Several figures a page, each with its caption line; or a set of tasks
    // with their solutions.
    bool Sheet = false;
    int PerPage = 0; // 0: the default, 4 for a sheet, 2 for exercises
    int Exercises = 0;
    std::uint64_t Seed = 1;
    bool VertexCircles = false;

    bool Help = false;
    bool Version = false;

    std::size_t ViewCount() const {
        return (Crosses.empty() ? Azimuths.size() * Elevations.size() : Crosses.size()) *
               Steps.size();
    }
    // Whether the pictures are drawn beyond the window's own (fitted, to
    // scale, another caption, smooth).
    bool Printing() const {
        return Fit || Scale > 0 || Caption.Mode != TCaptionMode::Own || Smooth || Antialias ||
               PixelsPerUnit > 0;
    }
    // A sheet or exercises: one PDF laid out from many figures.
    bool Document() const { return Sheet || Exercises > 0; }
    // The millimetres on paper per picture pixel (the model unit is 2
    // pixels), or 0.
    double MillimetresPerPixel() const { return Scale / 2; }
    // The margin in picture pixels.
    double MarginPixels() const;
    // What the options ask for beyond the window's picture.
    TPrintRequest PrintRequest() const;
};

// One view of the options' series: its angles and the figure options the
// command line sets (hidden lines, construction, step, page).
TPrintView PrintView(const TExportOptions& options, TViewAngles angles, int step);

// Parses the arguments after the program name (QCommandLineParser; no
// QCoreApplication needed). Returns an empty string on success, otherwise one
// line naming the bad value. --help and --version win over everything else.
std::string ParseExportOptions(const std::vector<std::string>& args, TExportOptions& options);

// Parses one angle ("60", "22.5") or a range "A1..A2" into the angles it
// stands for: A1, A1 + 1, ... up to A2, both ends included. The values must
// be decimal numbers within [lo, hi]. Returns an empty string or the reason
// (without the option's name).
std::string ParseAngles(std::string_view text, double lo, double hi, std::vector<double>& angles);

// Parses an axis cross "AX:KX,AY:KY,AZ:KZ" (angles in degrees, ratios):
// each angle may be a range A1..A2 as in ParseAngles, which makes a series of
// crosses, x outer, z inner. Every cross is checked (CheckAxisCross).
// Returns an empty string or the reason (without the option's name).
std::string ParseAxisCrosses(std::string_view text, std::vector<TAxisCross>& crosses);
constexpr std::size_t kMaxAxisCrosses = 100000;

// A file name with at most one index field: %d, %Nd or %0Nd (N up to 2
// digits); %% stands for a percent sign. Anything else after a % is refused,
// so user text never reaches printf.
struct TNamePattern {
    std::string Prefix;
    std::string Suffix;
    bool HasField = false;
    bool ZeroPad = false;
    int Width = 0;

    std::string Expand(std::size_t index) const;
};
std::string ParseNamePattern(std::string_view path, TNamePattern& pattern);

// Where the views go: all to standard output as one stream; a trace, PDF or
// GIF series into one file as one stream (a trace's views each start with
// their view line, a PDF gets a page per view, a GIF a frame per view); or
// one file per view, in view order.
struct TOutputPlan {
    bool ToStdout = false;
    std::string StreamFile;
    std::vector<std::string> Files;
};

// Decides and checks every target before anything is written: a folder or
// file that does not exist or cannot be written, a series without an index
// field, a binary format (PNG, PDF, GIF) without --output. Where only the
// construction's step changes (one view), the index field is the step
// number: --step 1..7 -o rytz-%d.svg writes rytz-1.svg to rytz-7.svg. Returns an empty
// string or one line naming the bad value.
std::string PlanOutput(const TExportOptions& options, TOutputPlan& plan);

// Parses a step of the construction ("3") or a range "K1..K2" of steps,
// each 1 to kConstructionSteps. Returns an empty string or the reason.
std::string ParseSteps(std::string_view text, std::vector<int>& steps);
