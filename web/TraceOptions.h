// The node entry's command line: the exporter's figure options for a trace
// (views, projection, hidden lines, construction, print), read by the
// shared parsers without Qt, and the output.
#pragma once

#include "FigureRequest.h"

#include <string>
#include <vector>

struct TTraceOptions : TFigureRequest {
    std::string Output; // empty or "-": standard output
    bool Help = false;
    bool Version = false;
};

// Returns an empty string or one line naming the bad argument.
std::string ParseTraceOptions(const std::vector<std::string>& args, TTraceOptions& options);
