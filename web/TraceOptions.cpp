// The node entry's options: the figure's, split and read by the shared
// parsers, and what the exporter's trace adds (--format trace, --output,
// --quiet).
#include "TraceOptions.h"

#include "FigureArguments.h"
#include "QuotedValue.h"

std::string ParseTraceOptions(const std::vector<std::string>& args, TTraceOptions& options) {
    options = TTraceOptions();
    // --help and --version win over everything else.
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help") {
            options.Help = true;
            return {};
        }
        if (arg == "--version") {
            options.Version = true;
            return {};
        }
    }
    std::vector<TOptionRow> rows = FigureOptionRows();
    rows.push_back({"format", 0, true});
    rows.push_back({"output", 'o', true});
    rows.push_back({"quiet", 0, false});
    TFigureArguments given;
    std::string error = SplitArguments(args, rows, given);
    if (error.empty())
        error = ApplyFigureArguments(given, options);
    if (!error.empty())
        return error;
    if (given.Has("format") && given.Value("format") != "trace")
        return "--format: " + QuotedValue(given.Value("format")) +
               " is not written here: this program writes the trace only";
    error = CheckFigureFormat(given, TExportFormat::Trace);
    if (!error.empty())
        return error;
    // The construction's German texts come with the desktop program and the
    // page; this program has the English ones only.
    if (options.Language == "de")
        return "--language 'de': this program writes the English texts only (the desktop "
               "exporter and the page have German)";
    if (given.Has("output")) {
        options.Output = given.Value("output");
        if (options.Output.empty())
            return "--output needs a value";
    }
    return {};
}
