// The node entry's options: the figure's, split and read by the shared
// parsers, and what the exporter's trace adds (--format trace, --output,
// --quiet).
#include "TraceOptions.h"

#include "FigureArguments.h"
#include "OptionTable.h"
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
    // The figure's options (those it cannot show too, to refuse them by
    // name) and the exporter's that it takes; --help and --version are read
    // above.
    std::vector<TOptionRow> rows;
    for (const TOptionSpec& row : OptionTable())
        if (row.Figure || ((row.FrontEnds & kNodeEntry) != 0 && row.Short != 'h' &&
                           std::string(row.Name) != "version"))
            rows.push_back({row.Name, row.Short, row.Value[0] != 0});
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
