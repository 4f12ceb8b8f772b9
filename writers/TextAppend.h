// Appending numbers to the exporter's text buffers without streams: the full
// grid of views is millions of lines.
#pragma once

#include "Canvas.h"

#include <charconv>
#include <cmath>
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
// 12.5 -> "12.5", 3 -> "3", -0.0004 -> "0". Whole thousandths in integers,
// so every C++ library (also one without floating-point to_chars) and every
// locale writes the same digits.
inline void AppendFixed3(std::string& out, double value) {
    long long thousandths = std::llround(value * 1000);
    if (thousandths < 0) {
        out += '-';
        thousandths = -thousandths;
    }
    out += std::to_string(thousandths / 1000);
    int fraction = int(thousandths % 1000);
    if (fraction == 0)
        return;
    char digits[4] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                      char('0' + fraction % 10), 0};
    int length = 3;
    while (digits[length - 1] == '0')
        --length;
    out += '.';
    out.append(digits, std::size_t(length));
}
