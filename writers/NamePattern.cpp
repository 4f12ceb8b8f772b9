// The index field of a series' file names.
#include "NamePattern.h"

#include "QuotedValue.h"

// Pads on the left and never cuts: with %04d, index 7 gives 0007 and 12345 stays as it is. Width
// 0, from a plain %d, adds nothing. Without a field the index has no effect, so each index gives
// the same name.
std::string TNamePattern::Expand(std::size_t index) const {
    if (!HasField)
        return Prefix + Suffix;
    std::string number = std::to_string(index);
    if (number.size() < static_cast<std::size_t>(Width))
        number.insert(0, Width - number.size(), ZeroPad ? '0' : ' ');
    return Prefix + number + Suffix;
}

// Returns an empty string on success, else the message to show. After a refusal pattern may hold
// the part read so far, so use it only when the result is empty.
std::string ParseNamePattern(std::string_view path, TNamePattern& pattern) {
    pattern = TNamePattern();
    const std::string refused = "--output: " + QuotedValue(path) +
                                ": only one index field %d, %Nd or %0Nd (and %% for a "
                                "percent sign) may stand in the file name";
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Chosen anew for each character: text goes to Prefix until the field is read and to
        // Suffix afterwards.
        std::string& text = pattern.HasField ? pattern.Suffix : pattern.Prefix;
        if (path[i] != '%') {
            text += path[i];
            continue;
        }
        std::size_t j = i + 1;
        if (j < path.size() && path[j] == '%') {
            text += '%';
            i = j;
            continue;
        }
        bool zeroPad = false;
        if (j < path.size() && path[j] == '0') {
            zeroPad = true;
            ++j;
        }
        int width = 0;
        std::size_t widthDigits = 0;
        // Two digits at most keep Width within 99. In %123d the loop stops before the 3 with width
        // 12, and the check for a third digit reports it.
        while (j < path.size() && path[j] >= '0' && path[j] <= '9' && widthDigits < 2) {
            width = width * 10 + (path[j] - '0');
            ++j;
            ++widthDigits;
        }
        // "a%.png", "a%0": a field begun and not finished. A letter other
        // than d or a second field is the general refusal; a third digit
        // says that the width goes only to 99.
        const bool letterOrDigit = j < path.size() && ((path[j] >= 'a' && path[j] <= 'z') ||
                                                       (path[j] >= 'A' && path[j] <= 'Z') ||
                                                       (path[j] >= '0' && path[j] <= '9'));
        if (!letterOrDigit)
            return "--output: " + QuotedValue(path) + ": incomplete index field " +
                   QuotedValue(path.substr(i, j - i)) +
                   " (write %d, %Nd or %0Nd, or %% for a percent "
                   "sign)";
        if (widthDigits == 2 && j < path.size() && path[j] >= '0' && path[j] <= '9')
            return "--output: " + QuotedValue(path) + ": the index field's width is limited to 99";
        // Reading path[j] needs no bounds check here, because letterOrDigit is true only where j
        // is inside path.
        if (path[j] != 'd' || pattern.HasField)
            return refused;
        pattern.HasField = true;
        pattern.ZeroPad = zeroPad;
        pattern.Width = width;
        i = j;
    }
    return {};
}
