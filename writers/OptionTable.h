// Every option of the program's command lines in one table: its name, value
// syntax, default, help lines, the page's address parameter, which front
// ends take it, and what it needs. The exporter's and the node entry's
// --help, their splitters' rows, the page's address names and the words a
// request is written back as are read from it. Plain C++.
#pragma once

#include "FigureRequest.h"

#include <string>
#include <string_view>
#include <vector>

// The front ends that take an option (a bit each). One that cannot show an
// option refuses it in one line naming it.
enum TFrontEnd : unsigned {
    kExporter = 1,  // parallelprojektion-export
    kNodeEntry = 2, // the node entry, parallelprojektion-trace
    kPage = 4,      // the page: the words it hands the core
};

// Where an option stands in the exporter's --help.
enum class THelpSection {
    Options, // "Options:", the views, the construction, the formats
    Print,   // "For print", the sheets and exercises, how the program runs
};

struct TOptionSpec {
    const char* Name;    // the long name, without "--"
    char Short;          // a one-letter short name, or 0
    const char* Value;   // the value's syntax in the help ("A", "FACE"); "" for a flag
    const char* Default; // the value that stands when the option is not given; "" for none
    bool Figure;         // read into the figure request (ApplyFigureArguments), or the
                         // exporter's own (the format, where the views go, documents)
    unsigned FrontEnds;  // TFrontEnd bits: who takes it
    // The page's address parameter(s) for it, comma-separated; "" where the
    // address does not offer it. A free pair is "mode=free" with m, p, q:
    // --conjugate PX,PY:QX,QY is "p,q" (P and Q each "X,Y"), --centre is "m".
    const char* Address;
    // What it needs beside it, as its refusal names it ("--construction
    // FACE"); "" for nothing.
    const char* Needs;
    // The options it refuses beside it, comma-separated, in the order they
    // are checked; "" for none.
    const char* NotWith;
    THelpSection Section;
    const char* Help;     // its lines of the exporter's --help
    const char* NodeHelp; // its lines of the node entry's --help; "" where another
                          // option's lines name it too
};

// Every option, in the order of the exporter's --help.
const std::vector<TOptionSpec>& OptionTable();

// The row of an option by its long name, or nullptr.
const TOptionSpec* FindOption(std::string_view name);

// The exporter's --help: its sections, the rows' lines, the standard
// views and the examples.
std::string ExporterHelp();

// The node entry's --help.
std::string NodeEntryHelp();

// The table as JSON for the page: an array of objects, one per row, in the
// table's order: {"name", "short", "value", "default", "address", "needs",
// "notWith", "figure", "exporter", "node", "page"} (the last four true or
// false). The page shows no help, so the help lines stay out.
std::string OptionTableJson();

// A request written back as the words of the command line that makes it,
// in the page's order: the free pair (--conjugate, --centre) or the view
// (--projection or --axes, else --azimuth and --elevation), --hidden, the
// construction (--construction, --solid, --exercise or --step, --turn), --fit,
// --margin, --scale, --caption, --smooth, --antialias, --address, and
// --language. A value at its default is left out where the page leaves it
// out (the turn, the hidden lines, the centre); the angles, the step and
// the language are always written. A series has no words: the first view's.
std::vector<std::string> RequestWords(const TFigureRequest& request);

// A string as a JSON string, appended to out: quotes, backslashes and
// control characters escaped, other bytes as they are.
void AppendJsonString(std::string& out, std::string_view s);
