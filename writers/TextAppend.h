// Appending numbers to the exporter's text buffers without streams: the full
// grid of views is millions of lines.
#pragma once

#include "Canvas.h"

#include <charconv>
#include <string>

inline void AppendInt(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// "#rrggbb", with upper- or lower-case hex digits.
inline void AppendColor(std::string& out, TColor color, bool upperCase) {
    const char* const hex = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    out += '#';
    for (int shift = 20; shift >= 0; shift -= 4)
        out += hex[(color >> shift) & 0xF];
}

// A number with three decimals, trailing zeros (and a bare point) dropped:
// 12.5 -> "12.5", 3 -> "3", -0.0004 -> "0".
inline void AppendFixed3(std::string& out, double value) {
    char buffer[48];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    char* end = result.ptr;
    while (end > buffer && end[-1] == '0')
        --end;
    if (end > buffer && end[-1] == '.')
        --end;
    if (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0')
        out += '0';
    else
        out.append(buffer, end);
}
