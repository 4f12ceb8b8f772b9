// The index field of a series' file names, the same for the exporter and
// the node entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
