// The exporter's command line: which views (one angle pair or a grid of
// them), which format, and where each view goes. Plain C++, no toolkit, so
// the tests call it directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class TExportFormat { Png, Svg, Trace };

struct TExportOptions {
    // Every combination is exported, azimuth outer, elevation inner.
    std::vector<double> Azimuths{60};
    std::vector<double> Elevations{20};
    TExportFormat Format = TExportFormat::Png;
    std::string Output; // empty: not given; "-": standard output
    bool Help = false;
    bool Version = false;

    std::size_t ViewCount() const { return Azimuths.size() * Elevations.size(); }
};

// Parses the arguments after the program name. Returns an empty string on
// success, otherwise one line naming the bad value. --help and --version end
// the parsing at once.
std::string ParseExportOptions(const std::vector<std::string>& args, TExportOptions& options);

// Parses one angle ("60", "22.5") or a range "A1..A2" into the angles it
// stands for: A1, A1 + 1, ... up to A2, both ends included. The values must
// be decimal numbers within [lo, hi]. Returns an empty string or the reason
// (without the option's name).
std::string ParseAngles(std::string_view text, double lo, double hi, std::vector<double>& angles);

// An angle in the shortest decimal form that reads back as the same double:
// 60 -> "60", 22.5 -> "22.5".
std::string FormatAngle(double degrees);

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

// Where the views go: all to standard output as one stream; a trace series
// into one file as one stream (each view starts with its view line); or one
// file per view, in view order.
struct TOutputPlan {
    bool ToStdout = false;
    std::string StreamFile;
    std::vector<std::string> Files;
};

// Decides and checks every target before anything is written: a folder or
// file that does not exist or cannot be written, a series without an index
// field, PNG without --output. Returns an empty string or one line naming
// the bad value.
std::string PlanOutput(const TExportOptions& options, TOutputPlan& plan);

// A value echoed in a message: in single quotes, control characters shown
// as escapes (\n, \t, \x1b), so that the message stays one line.
std::string QuotedValue(std::string_view s);

// The file extension of a format, without the dot.
const char* FormatExtension(TExportFormat format);
