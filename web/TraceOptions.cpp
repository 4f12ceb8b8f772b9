// A small parser for the exporter's trace options: "--name value",
// "--name=value", -o and --, as the desktop exporter takes them; the values
// go through the exporter's checks.
#include "TraceOptions.h"

#include "NamedViews.h"
#include "QuotedValue.h"
#include "TraceWriter.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>

// The exporter's angle and step syntax, as its option parser reads them
// (that parser is built on Qt's command-line parser).

namespace {

std::string Quoted(std::string_view s) { return QuotedValue(s); }

bool IsDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    const std::size_t intStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i == intStart)
        return false;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        if (i == fracStart)
            return false;
    }
    return i == s.size();
}

// "inf", "-Infinity", "nan": words for numbers that are not finite.
bool IsNonFiniteWord(std::string_view s) {
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s.remove_prefix(1);
    std::string lower(s);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "inf" || lower == "infinity" || lower == "nan";
}

std::string ParseAngle(std::string_view text, double lo, double hi, double& value) {
    if (!IsDecimal(text)) {
        if (IsNonFiniteWord(text))
            return Quoted(text) + " is not a finite number";
        return Quoted(text) + " is not a number of degrees";
    }
    // A decimal number of at most a few hundred characters: strtod reads it
    // correctly rounded, as from_chars does.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !(v >= lo && v <= hi))
        return Quoted(text) + " is out of range (" + FormatAngle(lo) + " to " + FormatAngle(hi) +
               ")";
    value = v + 0.0;
    return {};
}

bool ParseWhole(std::string_view text, int lo, int hi, int& value) {
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    if (v < lo || v > hi)
        return false;
    value = v;
    return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string ParseAngles(std::string_view text, double lo, double hi, std::vector<double>& angles) {
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        double value = 0;
        std::string error = ParseAngle(text, lo, hi, value);
        if (!error.empty())
            return error;
        angles.assign(1, value);
        return {};
    }
    const std::string_view first = text.substr(0, dots);
    const std::string_view last = text.substr(dots + 2);
    if (first.empty() || last.empty())
        return "range " + Quoted(text) + " is empty: give both ends, A1..A2";
    double a1 = 0;
    double a2 = 0;
    std::string error = ParseAngle(first, lo, hi, a1);
    if (error.empty())
        error = ParseAngle(last, lo, hi, a2);
    if (!error.empty())
        return "range " + Quoted(text) + ": " + error;
    if (a2 < a1)
        return "range " + Quoted(text) + " is reversed: its end is below its start";
    angles.clear();
    for (int k = 0; a1 + k <= a2; ++k)
        angles.push_back(a1 + k);
    if (angles.back() != a2)
        angles.push_back(a2);
    return {};
}

std::string ParseSteps(std::string_view text, std::vector<int>& steps) {
    const std::string range = "1 to " + std::to_string(kConstructionSteps);
    const std::size_t dots = text.find("..");
    int first = 0;
    int last = 0;
    if (dots == std::string_view::npos) {
        if (!ParseWhole(text, 1, kConstructionSteps, first))
            return Quoted(text) + " is not a step (" + range + ")";
        last = first;
    } else {
        if (!ParseWhole(text.substr(0, dots), 1, kConstructionSteps, first) ||
            !ParseWhole(text.substr(dots + 2), 1, kConstructionSteps, last))
            return "range " + Quoted(text) + " is not K1..K2 with steps " + range;
        if (last < first)
            return "range " + Quoted(text) + " is reversed: its end is below its start";
    }
    steps.clear();
    for (int k = first; k <= last; ++k)
        steps.push_back(k);
    return {};
}

} // namespace

std::string ParseTraceOptions(const std::vector<std::string>& args, TTraceOptions& options) {
    options = TTraceOptions();

    // Every option by its names; the value of the last one given counts.
    const std::map<std::string, std::string> names = {
        {"--azimuth", "--azimuth"},     {"--elevation", "--elevation"},
        {"--view", "--view"},           {"--hidden", "--hidden"},
        {"--construction", "--construction"}, {"--step", "--step"},
        {"--format", "--format"},       {"--output", "--output"},
        {"-o", "--output"}};
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            if (i + 1 < args.size())
                return "unexpected argument " + Quoted(args[i + 1]) + " (see --help)";
            break;
        }
        if (arg == "-h" || arg == "--help") {
            options.Help = true;
            return {};
        }
        if (arg == "--version") {
            options.Version = true;
            return {};
        }
        if (arg == "--quiet")
            continue;
        if (!StartsWith(arg, "-") || arg == "-")
            return "unexpected argument " + Quoted(arg) + " (see --help)";
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto known = names.find(name);
        if (known == names.end())
            return "unknown option " + Quoted(name) + " (see --help)";
        if (equals != std::string::npos) {
            values[known->second] = arg.substr(equals + 1);
            continue;
        }
        if (i + 1 >= args.size() || StartsWith(args[i + 1], "--"))
            return known->second + " needs a value";
        values[known->second] = args[++i];
    }

    const auto given = [&](const char* name) { return values.count(name) != 0; };
    if (given("--view")) {
        if (given("--azimuth") || given("--elevation"))
            return "--view " + Quoted(values["--view"]) +
                   " sets both angles: give either --view or --azimuth and --elevation";
        const TNamedView* named = FindNamedView(values["--view"]);
        if (named == nullptr) {
            std::string list;
            for (const TNamedView& v : NamedViews())
                list += std::string(list.empty() ? "" : ", ") + v.Name;
            return "--view: unknown view " + Quoted(values["--view"]) + " (" + list + ")";
        }
        options.Azimuths.assign(1, named->Angles.Azimuth);
        options.Elevations.assign(1, named->Angles.Elevation);
    }
    if (given("--azimuth")) {
        std::string error = ParseAngles(values["--azimuth"], 0, 360, options.Azimuths);
        if (!error.empty())
            return "--azimuth: " + error;
    }
    if (given("--elevation")) {
        std::string error = ParseAngles(values["--elevation"], 0, 90, options.Elevations);
        if (!error.empty())
            return "--elevation: " + error;
    }
    if (given("--format") && values["--format"] != "trace")
        return "--format: " + Quoted(values["--format"]) +
               " is not written here: this program writes the trace only";
    if (given("--output")) {
        options.Output = values["--output"];
        if (options.Output.empty())
            return "--output needs a value";
    }
    if (given("--hidden")) {
        const std::string& h = values["--hidden"];
        if (h == "shown")
            options.Hidden = THiddenEdges::Shown;
        else if (h == "dashed")
            options.Hidden = THiddenEdges::Dashed;
        else if (h == "omitted")
            options.Hidden = THiddenEdges::Omitted;
        else
            return "--hidden: unknown mode " + Quoted(h) + " (shown, dashed or omitted)";
    }
    if (given("--construction")) {
        if (!ParseFace(values["--construction"], options.Face))
            return "--construction: unknown face " + Quoted(values["--construction"]) +
                   " (top, bottom, x0, x100, y0 or y100)";
        options.Construction = true;
    }
    if (given("--step")) {
        if (!options.Construction)
            return "--step " + Quoted(values["--step"]) + " needs --construction FACE";
        std::string error = ParseSteps(values["--step"], options.Steps);
        if (!error.empty())
            return "--step: " + error;
    }
    return {};
}
