// Values echoed in one-line messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A value in single quotes, with control characters shown as escapes (\n,
// \t, \r, \xNN) so that every message stays one line and no terminal
// sequence reaches the user's screen: the C0 controls, DEL, the C1 controls
// U+0080 to U+009F (as the bytes of their UTF-8 form, \xc2\x9b for CSI),
// which some terminals obey as well, and every byte that is not part of a
// valid UTF-8 sequence. Valid UTF-8 passes as it is. A value longer than
// kQuotedValueLength characters is cut there and ends in an ellipsis.
constexpr std::size_t kQuotedValueLength = 200;

inline std::string QuotedValue(std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    const auto escape = [](std::string& out, unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    };
    // The length of the valid UTF-8 sequence at i, 0 if there is none.
    const auto sequence = [&s](std::size_t i) -> std::size_t {
        const auto at = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char lead = at(i);
        std::size_t length = 0;
        unsigned long code = 0;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            code = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return 0;
        }
        if (i + length > s.size())
            return 0;
        for (std::size_t k = 1; k < length; ++k) {
            if ((at(i + k) & 0xc0) != 0x80)
                return 0;
            code = (code << 6) | (at(i + k) & 0x3f);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool surrogate = code >= 0xd800 && code <= 0xdfff;
        return overlong || surrogate || code > 0x10ffff ? 0 : length;
    };

    std::string quoted = "'";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < s.size(); ++characters) {
        if (characters == kQuotedValueLength) {
            quoted += "\u2026";
            break;
        }
        const auto byte = static_cast<unsigned char>(s[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            quoted += s[i++];
            continue;
        }
        if (byte >= 0x80) {
            const std::size_t length = sequence(i);
            if (length == 0) {
                escape(quoted, byte);
                ++i;
            } else if (length == 2 && byte == 0xc2 && static_cast<unsigned char>(s[i + 1]) < 0xa0) {
                escape(quoted, byte);
                escape(quoted, static_cast<unsigned char>(s[i + 1]));
                i += 2;
            } else {
                quoted.append(s.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (s[i++]) {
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
            escape(quoted, byte);
        }
    }
    return quoted + "'";
}
