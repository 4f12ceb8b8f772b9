// The node entry's command line: the exporter's options for a trace (views,
// hidden lines, construction, output), read without Qt. Values are checked
// by the exporter's own rules and messages.
#pragma once

#include "ExportOptions.h"

#include <string>
#include <vector>

// Fills options (Format is always Trace). Returns an empty string or one line
// naming the bad argument.
std::string ParseTraceOptions(const std::vector<std::string>& args, TExportOptions& options);
