// The exporter's command line: which views (one angle pair, a grid of them
// or a named view, times the steps of a construction), how each is drawn,
// which format, and where each view goes. Qt Core's command-line parser
// only, no GUI and no application object, so the tests call it directly.
#pragma once

#include "FigureArguments.h"
#include "FigureRequest.h"
#include "Formats.h"
#include "NamePattern.h"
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

// The figure request (views, scene, construction, print, language) and what
// the exporter adds: the format, where the views go, sheets and exercise
// sets.
struct TExportOptions : TFigureRequest {
    TExportFormat Format = TExportFormat::Png;
    std::string Output; // empty: not given; "-": standard output
    TPdfPage Page = TPdfPage::Picture;
    int DelayMs = 40; // between the frames of a GIF
    int Jobs = 0;     // threads for a PNG series; 0: one per core
    bool Quiet = false;

    // Several figures a page, each with its caption line; or a set of tasks
    // with their solutions.
    bool Sheet = false;
    int PerPage = 0; // 0: the default, 4 for a sheet, 2 for exercises
    int Exercises = 0;
    std::uint64_t Seed = 1;
    bool VertexCircles = false;

    bool Help = false;
    bool Version = false;

    // A sheet or exercises: one PDF laid out from many figures.
    bool Document() const { return Sheet || Exercises > 0; }
};

// Parses the arguments after the program name (QCommandLineParser; no
// QCoreApplication needed). Returns an empty string on success, otherwise one
// line naming the bad value. --help and --version win over everything else.
std::string ParseExportOptions(const std::vector<std::string>& args, TExportOptions& options);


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
