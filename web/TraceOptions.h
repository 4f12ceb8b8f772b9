// The node entry's command line: the exporter's options for a trace (views,
// hidden lines, construction, output), read without Qt. Values are checked
// by the exporter's rules and named in the exporter's messages.
#pragma once

#include "Construction.h"
#include "Scene.h"

#include <string>
#include <vector>

struct TTraceOptions {
    // Every combination, azimuth outer, elevation next, step inner.
    std::vector<double> Azimuths{60};
    std::vector<double> Elevations{20};
    THiddenEdges Hidden = THiddenEdges::Shown;
    bool Construction = false;
    TFace Face = TFace::Top;
    std::vector<int> Steps{kConstructionSteps};
    std::string Output; // empty or "-": standard output
    bool Help = false;
    bool Version = false;
};

// Returns an empty string or one line naming the bad argument.
std::string ParseTraceOptions(const std::vector<std::string>& args, TTraceOptions& options);
