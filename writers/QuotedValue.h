// Values echoed in one-line messages.
#pragma once

#include <string>
#include <string_view>

// A value in single quotes, with control characters shown as escapes (\n,
// \t, \r, \xNN) so that every message stays one line and no terminal
// sequence reaches the user's screen. Other bytes, also those that are not
// valid in the locale's encoding, pass as they are.
inline std::string QuotedValue(std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            quoted += c;
            continue;
        }
        switch (c) {
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\r':
            quoted += "\\r";
            break;
        default:
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 15];
        }
    }
    return quoted + "'";
}
