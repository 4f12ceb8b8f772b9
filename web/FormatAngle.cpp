// FormatAngle for the trace writer: this C++ library (emscripten's libc++)
// has no floating-point std::to_chars.
#include "ExportOptions.h" // FormatAngle

#include <cstdio>
#include <cstdlib>

// The shortest fixed-point digits that read back as the same double, as
// std::to_chars gives them (this C++ library has no floating-point to_chars):
// 60 -> "60", 22.5 -> "22.5".
std::string FormatAngle(double degrees) {
    char buffer[400];
    for (int places = 0; places <= 340; ++places) {
        std::snprintf(buffer, sizeof buffer, "%.*f", places, degrees + 0.0);
        if (std::strtod(buffer, nullptr) == degrees)
            break;
    }
    return buffer;
}

