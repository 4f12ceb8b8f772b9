// Parsing and checking of the exporter's command line; nothing here writes a
// file, so a bad argument is found before the first view is drawn.
#include "ExportOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

// A value echoed in a message, with control characters shown as escapes so
// that every message stays one line and no terminal sequence reaches the
// user's screen. Other bytes, also those that are not valid in the locale's
// encoding, pass as they are.
std::string QuotedValue(std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte is compared as unsigned, so bytes from 0x80 up count as large values and pass
        // through; as a signed char they would be negative and be escaped.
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
            // The two nibbles index the digit table, high one first: byte 0x1b gives 1 and 11,
            // shown as \x1b.
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 15];
        }
    }
    return quoted + "'";
}

namespace {

std::string Quoted(std::string_view s) { return QuotedValue(s); }

// Strictly a decimal number: optional minus, digits, optionally a point and
// more digits. No exponent, no hex, no blanks, so "1e3" or " 5" are refused
// rather than read in some surprising way.
bool IsDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    const std::size_t intStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    // At least one digit must stand before the point, so "", "-" and ".5" are refused here.
    if (i == intStart)
        return false;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        // A point needs a digit after it: "5." is refused.
        if (i == fracStart)
            return false;
    }
    // Anything left over fails the test: in "1e3" the scan stops at the e, with i at 1 of 3.
    return i == s.size();
}

// Returns an empty string on success, else the reason. value is written only on success, so a
// caller's variable keeps its old content after an error.
std::string ParseAngle(std::string_view text, double lo, double hi, double& value) {
    if (!IsDecimal(text)) {
        // This second parse only picks the message. from_chars also reads words such as "inf" and
        // "nan", which are reported as not finite; "1e3" reads as a finite number and gets the
        // general message.
        double v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && end == text.data() + text.size() && !std::isfinite(v))
            return Quoted(text) + " is not a finite number";
        return Quoted(text) + " is not a number of degrees";
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A decimal too long for a double is out of range as well.
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= lo && v <= hi))
        return Quoted(text) + " is out of range (" + FormatAngle(lo) + " to " + FormatAngle(hi) +
               ")";
    // "-0" gets this far because -0.0 >= 0 holds, so the range test does not stop it.
    value = v + 0.0; // -0 becomes 0
    return {};
}

// substr shortens its count to what is there, so an s shorter than the prefix compares unequal and
// is never read past its end.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string Join(const fs::path& folder, const std::string& name) {
    return (folder / name).string();
}

// Checks that a file can be created or replaced at path. The folder of the
// last file checked is remembered: a series shares one folder. An existing
// target that is not a regular file (a device, a FIFO) is written in place,
// so only the node itself needs to be writable, not its folder.
std::string CheckWritable(const std::string& path, std::string& lastFolderOk) {
    const fs::path p(path);
    std::error_code ec;
    // With ec given, a failed lookup is returned as a status instead of thrown. A missing or
    // unreadable node does not count as existing and goes on to the folder check.
    const fs::file_status status = fs::status(p, ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status))
            return "--output: " + Quoted(path) + " is a folder";
        if (::access(p.c_str(), W_OK) != 0)
            return "--output: " + Quoted(path) + " is not writable";
        // An existing regular file does not return here: its folder must pass the checks below as
        // well.
        if (!fs::is_regular_file(status))
            return {};
    }
    // A bare name such as "a.png" has an empty parent path; it stands for the current folder.
    fs::path folder = p.parent_path();
    if (folder.empty())
        folder = ".";
    // The folder is never empty at this point while lastFolderOk starts out empty, so the first
    // file always has its folder checked. The name is stored only after every check has passed.
    if (folder.string() != lastFolderOk) {
        const fs::file_status folderStatus = fs::status(folder, ec);
        if (fs::exists(folderStatus) && !fs::is_directory(folderStatus))
            return "--output: " + Quoted(folder.string()) + " of " + Quoted(path) +
                   " is a file, not a folder";
        if (!fs::is_directory(folderStatus))
            return "--output: folder " + Quoted(folder.string()) + " of " + Quoted(path) +
                   " does not exist";
        // Creating an entry in a folder takes both write and search permission on it.
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            return "--output: folder " + Quoted(folder.string()) + " of " + Quoted(path) +
                   " is not writable";
        lastFolderOk = folder.string();
    }
    return {};
}

// Counts by repeated division; 0 has one digit, as it is printed.
std::size_t DecimalDigits(std::size_t n) {
    std::size_t digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

std::string FormatAngle(double degrees) {
    char buffer[64];
    // Fixed notation, shortest digits that read back exactly: 0.0001 stays
    // "0.0001" instead of "1e-04". Only a huge value needs the exponent.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, degrees + 0.0, std::chars_format::fixed);
    // Fixed notation of 1e300 takes 301 characters and does not fit the buffer. The plain overload
    // picks the shorter notation, which fits for every double.
    if (result.ec != std::errc())
        result = std::to_chars(buffer, buffer + sizeof buffer, degrees);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    return std::string(buffer, result.ptr);
}

const char* FormatExtension(TExportFormat format) {
    switch (format) {
    case TExportFormat::Png:
        return "png";
    case TExportFormat::Svg:
        return "svg";
    case TExportFormat::Trace:
        return "trace";
    }
    // Reached only by a value that is none of the enumerators; the result is then an empty string,
    // not null.
    return "";
}

std::string ParseAngles(std::string_view text, double lo, double hi, std::vector<double>& angles) {
    // The split is at the first "..": "1...5" becomes "1" and ".5", and the second part is refused
    // for lacking a digit before its point.
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        double value = 0;
        std::string error = ParseAngle(text, lo, hi, value);
        if (!error.empty())
            return error;
        // The list is replaced, not extended, and on every error path it is left as it was.
        angles.assign(1, value);
        return {};
    }
    const std::string_view first = text.substr(0, dots);
    const std::string_view last = text.substr(dots + 2);
    if (first.empty() || last.empty())
        return "range " + Quoted(text) + " is empty: give both ends, A1..A2";
    double a1 = 0;
    double a2 = 0;
    // The second end is parsed only if the first is good, so the message names the first bad one.
    std::string error = ParseAngle(first, lo, hi, a1);
    if (error.empty())
        error = ParseAngle(last, lo, hi, a2);
    if (!error.empty())
        return "range " + Quoted(text) + ": " + error;
    // Equal ends are allowed: "5..5" gives the single angle 5.
    if (a2 < a1)
        return "range " + Quoted(text) + " is reversed: its end is below its start";
    // Whole-degree steps from the start; the end is always included, also
    // when it lies off the steps (0.5..2 gives 0.5, 1.5, 2).
    angles.clear();
    // Each angle is computed from the start rather than from the previous one, so rounding errors
    // do not add up. As a1 <= a2, the first pass always stores a1, which back() below relies on.
    for (int k = 0; a1 + k <= a2; ++k)
        angles.push_back(a1 + k);
    if (angles.back() != a2)
        angles.push_back(a2);
    return {};
}

std::string TNamePattern::Expand(std::size_t index) const {
    // Without a field every index gives the same name, so a caller must not use it for several
    // files.
    if (!HasField)
        return Prefix + Suffix;
    std::string number = std::to_string(index);
    // Width is a minimum, and a longer number is never cut. Width 4 and index 12 give "0012" or,
    // without ZeroPad, two blanks and "12".
    if (number.size() < static_cast<std::size_t>(Width))
        number.insert(0, Width - number.size(), ZeroPad ? '0' : ' ');
    return Prefix + number + Suffix;
}

std::string ParseNamePattern(std::string_view path, TNamePattern& pattern) {
    // Parts are appended as the scan goes, so the pattern must start empty; after an error it may
    // be half filled. "a%03d.png" ends as Prefix "a", Width 3, ZeroPad, Suffix ".png", and
    // Expand(7) gives "a007.png".
    pattern = TNamePattern();
    const std::string refused = "--output: " + Quoted(path) +
                                ": only one index field %d, %Nd or %0Nd (and %% for a "
                                "percent sign) may stand in the file name";
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Chosen anew for each character: text goes to the prefix until the field has been seen,
        // then to the suffix.
        std::string& text = pattern.HasField ? pattern.Suffix : pattern.Prefix;
        if (path[i] != '%') {
            text += path[i];
            continue;
        }
        std::size_t j = i + 1;
        // A doubled percent sign must be handled before the field is read. i moves to the second
        // sign and the loop steps past it.
        if (j < path.size() && path[j] == '%') {
            text += '%';
            i = j;
            continue;
        }
        bool zeroPad = false;
        // A leading zero is the padding flag and does not count as a width digit: "%012d" is
        // padded with zeros to width 12.
        if (j < path.size() && path[j] == '0') {
            zeroPad = true;
            ++j;
        }
        int width = 0;
        std::size_t widthDigits = 0;
        // Stopping after two digits keeps the width at 99 or less; a third digit stays at j and
        // leads to the refusal below.
        while (j < path.size() && path[j] >= '0' && path[j] <= '9' && widthDigits < 2) {
            width = width * 10 + (path[j] - '0');
            ++j;
            ++widthDigits;
        }
        // "a%.png", "a%0": a field begun and not finished. A letter other
        // than d, a third digit or a second field is the general refusal.
        const bool letterOrDigit = j < path.size() && ((path[j] >= 'a' && path[j] <= 'z') ||
                                                       (path[j] >= 'A' && path[j] <= 'Z') ||
                                                       (path[j] >= '0' && path[j] <= '9'));
        if (!letterOrDigit)
            return "--output: " + Quoted(path) + ": incomplete index field " +
                   Quoted(path.substr(i, j - i)) +
                   " (write %d, %Nd or %0Nd, or %% for a percent "
                   "sign)";
        // path[j] exists here, since the end of the text was already reported as an incomplete
        // field.
        if (path[j] != 'd' || pattern.HasField)
            return refused;
        pattern.HasField = true;
        pattern.ZeroPad = zeroPad;
        pattern.Width = width;
        // i stops on the d, and the loop's own increment moves past it.
        i = j;
    }
    return {};
}

std::string ParseExportOptions(const std::vector<std::string>& args, TExportOptions& options) {
    // Starting from the defaults means that an option not given keeps its default value. A
    // repeated option replaces the earlier value, so the last one counts.
    options = TExportOptions();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Arguments are taken in order, so an error in front of --help is reported instead of the
        // help.
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
            return {};
        }
        if (arg == "--version") {
            options.Version = true;
            return {};
        }

        std::string name = arg;
        std::string value;
        bool hasValue = false;
        if (StartsWith(arg, "--")) {
            // Only the first equals sign splits, so a value may contain more of them:
            // "--output=a=b.png" names the file "a=b.png".
            const std::size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                // Kept apart from the value itself: "--azimuth=" has an empty value, which is
                // refused as such, and the next argument is not taken in its place.
                hasValue = true;
            }
        } else if (arg == "-o") {
            name = "--output";
        }
        const bool known = name == "--azimuth" || name == "--elevation" || name == "--format" ||
                           name == "--output";
        if (!known) {
            // A lone "-" is not an option name, so it is reported as an unexpected argument.
            if (StartsWith(arg, "-") && arg != "-")
                return "unknown option " + Quoted(name) + " (see --help)";
            return "unexpected argument " + Quoted(arg) + " (see --help)";
        }
        if (!hasValue) {
            // A following option is not taken as this one's value.
            if (i + 1 >= args.size() || StartsWith(args[i + 1], "--"))
                return name + " needs a value";
            // The increment consumes the value, so the loop does not read it as an argument again.
            // A single dash is accepted here: "-5" is taken as the value and then refused by the
            // range check.
            value = args[++i];
        }

        // Both ranges start at 0 and include their upper end, 360 for azimuth and 90 for
        // elevation.
        if (name == "--azimuth" || name == "--elevation") {
            const bool azimuth = name == "--azimuth";
            std::string error = ParseAngles(value, 0, azimuth ? 360 : 90,
                                            azimuth ? options.Azimuths : options.Elevations);
            if (!error.empty())
                return name + ": " + error;
        } else if (name == "--format") {
            if (value == "png")
                options.Format = TExportFormat::Png;
            else if (value == "svg")
                options.Format = TExportFormat::Svg;
            else if (value == "trace")
                options.Format = TExportFormat::Trace;
            else
                return "--format: unknown format " + Quoted(value) + " (png, svg or trace)";
        } else {
            // An empty Output means "not given" to PlanOutput, so an explicit empty value must not
            // be stored.
            if (value.empty())
                return "--output needs a value";
            options.Output = value;
        }
    }
    return {};
}

// Names are made first and checked last, so the plan may already be filled when an error is
// returned; use it only after an empty result.
std::string PlanOutput(const TExportOptions& options, TOutputPlan& plan) {
    plan = TOutputPlan();
    const std::size_t count = options.ViewCount();
    const bool png = options.Format == TExportFormat::Png;
    // For svg and trace, no output and "-" mean the same, and a whole series may share the stream.
    // PNG must ask for standard output with "-" and may send only one view there.
    if (options.Output.empty() || options.Output == "-") {
        if (png && options.Output.empty())
            return "png output needs --output PATH (a file, a name with %d, a folder, or - for "
                   "standard output)";
        if (png && count > 1)
            return "--output -: a series of " + std::to_string(count) +
                   " PNG frames cannot go to standard output; give a name with %d or a folder";
        plan.ToStdout = true;
        return {};
    }

    std::error_code ec;
    // An existing folder is tried before the name is read as a pattern, so percent signs in its
    // name are taken literally. A failed lookup counts as "not a folder".
    if (fs::is_directory(options.Output, ec)) {
        // The width follows the last index, count - 1, so count must be at least 1; the parser
        // never leaves a list empty. 10000 views still need 4 digits, 10001 need 5. Equal widths
        // make the names sort in view order.
        const int width = static_cast<int>(std::max<std::size_t>(4, DecimalDigits(count - 1)));
        std::size_t index = 0;
        // Azimuth outer, elevation inner: the index must run in view order, as Files does. The
        // default single view is named "view-0000-az60-el20.png".
        for (double a : options.Azimuths)
            for (double e : options.Elevations) {
                std::string number = std::to_string(index++);
                // The sizes are unsigned, so they are compared before subtracting; a negative
                // difference would wrap to a huge count.
                number.insert(0, number.size() < std::size_t(width) ? width - number.size() : 0,
                              '0');
                plan.Files.push_back(Join(
                    options.Output, "view-" + number + "-az" + FormatAngle(a) + "-el" +
                                        FormatAngle(e) + "." + FormatExtension(options.Format)));
            }
    } else {
        TNamePattern pattern;
        std::string error = ParseNamePattern(options.Output, pattern);
        if (!error.empty())
            return error;
        if (!pattern.HasField && count > 1) {
            if (options.Format != TExportFormat::Trace)
                return "--output: " + Quoted(options.Output) + ": a series of " +
                       std::to_string(count) +
                       " views needs an index field (%d, %04d) in the name or an existing folder";
            // The name has no field here, so the index does not matter; Expand only joins the
            // text, with %% already turned into a single sign.
            plan.StreamFile = pattern.Expand(0);
        } else {
            // A single view also comes here: with a field it gets index 0, so "a%d.png" gives
            // "a0.png".
            for (std::size_t i = 0; i < count; ++i)
                plan.Files.push_back(pattern.Expand(i));
        }
    }

    std::string lastFolderOk;
    if (!plan.StreamFile.empty())
        return CheckWritable(plan.StreamFile, lastFolderOk);
    // The first bad target ends the check. lastFolderOk is carried from file to file, so a folder
    // shared by a series is examined once.
    for (const std::string& file : plan.Files) {
        std::string error = CheckWritable(file, lastFolderOk);
        if (!error.empty())
            return error;
    }
    return {};
}
