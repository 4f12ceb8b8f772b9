// The figure's options: values and combinations, without a toolkit.
#include "FigureArguments.h"

#include "Faces.h"
#include "NamedViews.h"
#include "OptionTable.h"
#include "PrintLayout.h"
#include "QuotedValue.h"
#include "TraceWriter.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

std::string Quoted(std::string_view s) { return QuotedValue(s); }

// A view's substr stops at its end, so an s shorter than the prefix compares unequal rather than
// being read past its last character.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Strictly a decimal number: optional minus, digits, optionally a point and
// more digits. No exponent, no hex, no blanks, so "1e3" or " 5" are refused
// rather than read in some surprising way.
bool IsDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    // The digits before the point are compulsory: "-" and ".5" stop here with i still at intStart
    // and are refused.
    const std::size_t intStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i == intStart)
        return false;
    if (i < s.size() && s[i] == '.') {
        // A point promises at least one digit after it, so "5." is refused while "5.0" passes.
        const std::size_t fracStart = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        if (i == fracStart)
            return false;
    }
    // Anything left over, such as the second point of "1.2.3" or a trailing blank, makes the whole
    // text no number.
    return i == s.size();
}

// A decimal number (IsDecimal) to the nearest double; false if it is beyond
// the doubles. The C++ library's from_chars where it reads doubles; the
// WebAssembly library has none, and its strtod, which knows no locale there,
// rounds as correctly.
bool ReadDecimal(std::string_view text, double& value) {
#ifdef __EMSCRIPTEN__
    // strtod reads up to a terminating zero, which a view into a longer text does not have, hence
    // the copy.
    const std::string copy(text);
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this number's.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    // A value below the normal doubles reads as its subnormal with ERANGE
    // here, as from_chars reads it without: taken as there. Zero or
    // infinity by ERANGE is beyond the doubles.
    const bool beyond = errno == ERANGE && (value == 0 || !std::isfinite(value));
    return !beyond && end == copy.c_str() + copy.size();
#else
    // from_chars would also read an exponent, so callers check IsDecimal first. On a refusal value
    // is unchanged here but may be overwritten in the strtod branch: after false, don't use it.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
#endif
}

// "inf", "-Infinity", "nan": words for numbers that are not finite.
bool IsNonFiniteWord(std::string_view s) {
    // The sign is dropped for the comparison alone. "+inf" counts here although IsDecimal knows no
    // plus, which merely picks the better message: the text is refused either way.
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s.remove_prefix(1);
    std::string lower(s);
    // tolower is undefined for negative values other than EOF, and a plain char of a non-ASCII
    // byte can be negative, hence the detour over unsigned char.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "inf" || lower == "infinity" || lower == "nan";
}

// Returns the refusal's text, empty on success, as the other string-returning parsers here do. The
// bounds lo and hi are both allowed, and value is written on success alone: with 0 to 360, "360"
// is taken and "360.5" leaves value as it was.
std::string ParseAngle(std::string_view text, double lo, double hi, double& value) {
    if (!IsDecimal(text)) {
        if (IsNonFiniteWord(text))
            return Quoted(text) + " is not a finite number";
        return Quoted(text) + " is not a number of degrees";
    }
    double v = 0;
    // A decimal too long for a double is out of range as well.
    if (!ReadDecimal(text, v) || !(v >= lo && v <= hi))
        return Quoted(text) + " is out of range (" + FormatAngle(lo) + " to " + FormatAngle(hi) +
               ")";
    // "-0" gets this far even with a lower bound of 0, because minus zero compares equal to zero.
    // The addition looks idle but turns it into plus zero; don't simplify it away.
    value = v + 0.0; // -0 becomes 0
    return {};
}

// A ratio of an axis image: a decimal number (its range is the cross's
// check).
std::string ParseRatio(std::string_view text, double& value) {
    // Sign and size are not judged here: "-2" passes, and CheckAxisCross decides later, once all
    // three axes are known.
    if (!IsDecimal(text))
        return Quoted(text) + " is not a ratio (a decimal number such as 0.5)";
    if (!ReadDecimal(text, value))
        return Quoted(text) + " is out of range";
    value += 0.0;
    return {};
}

// A decimal number above 0 and at most hi; false for anything else.
bool ParsePositive(std::string_view text, double hi, double& value) {
    // text[0] exists whenever it is read, since IsDecimal has already refused an empty text. A
    // leading minus is refused by its sign, so "-0" fails as well.
    if (!IsDecimal(text) || text[0] == '-')
        return false;
    double v = 0;
    // Zero fails the strict lower bound, hi itself passes. The result goes to v first, so a
    // refused text leaves the caller's value alone.
    if (!ReadDecimal(text, v) || !(v > 0 && v <= hi))
        return false;
    value = v;
    return true;
}

// "X,Y": two decimal numbers of model units.
std::string ParsePoint(std::string_view text, double& x, double& y) {
    // The split is at the first comma. "1,2,3" therefore gives "1" and "2,3", and the second part
    // is refused as no decimal number.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return Quoted(text) + " is not X,Y";
    const std::string_view parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
    // The parts are read straight into x and y. If Y is refused, X may already be changed, so a
    // caller has to drop the point on an error.
    double* values[2] = {&x, &y};
    for (int i = 0; i < 2; ++i) {
        if (IsNonFiniteWord(parts[i]))
            return Quoted(parts[i]) + " is not a finite number";
        if (!IsDecimal(parts[i]))
            return Quoted(parts[i]) + " is not a decimal number of model units";
        // The magnitude is checked, so both signs share one limit and the limit itself is allowed.
        // The message spells the limits out as text, so a change of kMaxFreeCoordinate has to be
        // made there too.
        if (!ReadDecimal(parts[i], *values[i]) || std::fabs(*values[i]) > kMaxFreeCoordinate)
            return Quoted(parts[i]) + " is out of range (-1000 to 1000 units)";
        *values[i] += 0.0; // -0 becomes 0
    }
    return {};
}

} // namespace

// Reads P and Q alone, leaving MX and MY as the caller set them. "3,0:1,2" gives P = (3, 0) and Q
// = (1, 2). The error is prefixed with the point it belongs to, while a refusal of the pair as a
// whole comes from CheckConjugatePair without a prefix.
std::string ParseConjugatePair(std::string_view text, TConjugatePair& pair) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return Quoted(text) + " is not PX,PY:QX,QY (P and Q relative to M, in model units)";
    std::string error = ParsePoint(text.substr(0, colon), pair.PX, pair.PY);
    if (!error.empty())
        return "P: " + error;
    error = ParsePoint(text.substr(colon + 1), pair.QX, pair.QY);
    if (!error.empty())
        return "Q: " + error;
    return CheckConjugatePair(pair);
}

// The same check as the file's own ParsePositive, made callable from outside: above 0, at most hi,
// value unchanged on false.
bool ParsePositiveNumber(std::string_view text, double hi, double& value) {
    return ParsePositive(text, hi, value);
}

// Digits alone count, so signs, blanks and points are refused, while leading zeros pass ("007" is
// 7). Both bounds are allowed, and value is written on success alone.
bool ParseWholeNumber(std::string_view text, int lo, int hi, int& value) {
    // Nine digits make at most 999999999, which fits a 32-bit int. That is why the from_chars
    // result below needs no check for overflow; a longer limit would need one.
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

// One angle, or a range A1..A2 spread into its single angles. The list is replaced on success
// alone; on an error it keeps its old contents.
std::string ParseAngles(std::string_view text, double lo, double hi, std::vector<double>& angles) {
    // Two points in a row cannot occur in a decimal number, so they mark a range beyond doubt:
    // "0.5..2" splits into "0.5" and "2". In "1...5" the second end becomes ".5", which ParseAngle
    // refuses.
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
    // Equal ends are no error: "30..30" gives the single angle 30.
    if (a2 < a1)
        return "range " + Quoted(text) + " is reversed: its end is below its start";
    // Whole-degree steps from the start; the end is always included, also
    // when it lies off the steps (0.5..2 gives 0.5, 1.5, 2).
    angles.clear();
    // Each angle is computed from the start instead of by adding 1 to the last, so rounding does
    // not build up. As a1 <= a2, the step k = 0 is taken whatever the ends are.
    for (int k = 0; a1 + k <= a2; ++k)
        angles.push_back(a1 + k);
    // The list has at least one entry here, so back() is valid. The comparison keeps an end that
    // lies on the steps from appearing twice: 10..12 gives 10, 11, 12.
    if (angles.back() != a2)
        angles.push_back(a2);
    return {};
}

// Reads three parts ANGLE:RATIO, where each angle may be a range, and builds a cross for each
// combination. A text with single angles gives a list of one.
std::string ParseAxisCrosses(std::string_view text, std::vector<TAxisCross>& crosses) {
    const char* const names[3] = {"x", "y", "z"};
    std::vector<double> angles[3];
    double ratios[3] = {0, 0, 0};
    std::string_view rest = text;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = rest.find(',');
        // The first two parts must be followed by a comma and the third must not, so two axes and
        // four axes are refused by the same test.
        if ((i < 2) != (comma != std::string_view::npos))
            return Quoted(text) + " is not AX:KX,AY:KY,AZ:KZ (three axes, each angle:ratio)";
        const std::string_view part = i < 2 ? rest.substr(0, comma) : rest;
        rest = i < 2 ? rest.substr(comma + 1) : std::string_view();
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos)
            return "the " + std::string(names[i]) + " axis " + Quoted(part) + " is not ANGLE:RATIO";
        // Axis angles may be negative, unlike the view's azimuth and elevation, and a full turn is
        // allowed in either direction.
        std::string error = ParseAngles(part.substr(0, colon), -360, 360, angles[i]);
        if (error.empty())
            error = ParseRatio(part.substr(colon + 1), ratios[i]);
        if (!error.empty())
            return "the " + std::string(names[i]) + " axis: " + error;
    }
    // Ranges on all three angles multiply: keep a series to a size that is
    // drawn in minutes, not days.
    const std::size_t count = angles[0].size() * angles[1].size() * angles[2].size();
    if (count > kMaxAxisCrosses)
        return Quoted(text) + " is a series of " + std::to_string(count) +
               " axis crosses (at most " + std::to_string(kMaxAxisCrosses) + ")";
    crosses.clear();
    // With a series, the message has to say which combination failed; for a single cross the
    // user's own text shows it.
    const bool series = count > 1;
    // z changes fastest and x slowest, which fixes the order of the series. Ranges 0..1 for x and
    // 5..6 for z give (0, 5), (0, 6), (1, 5), (1, 6). A ratio stays the same along its axis's
    // range.
    for (double ax : angles[0])
        for (double ay : angles[1])
            for (double az : angles[2]) {
                const TAxisCross cross{{ax, ratios[0]}, {ay, ratios[1]}, {az, ratios[2]}};
                // One refused cross refuses the whole series. The list then holds the crosses
                // before it, so it is of no use after an error.
                const std::string problem = CheckAxisCross(cross);
                if (!problem.empty())
                    return (series ? "at " + FormatAxisCross(cross) + ": " : std::string()) +
                           problem;
                crosses.push_back(cross);
            }
    return {};
}

// One step K or a range K1..K2, both ends included: with lastStep 5, "2..4" gives 2, 3, 4 and
// "4..6" is refused. The list is replaced on success alone.
std::string ParseSteps(std::string_view text, std::vector<int>& steps, int lastStep) {
    const std::string range = "1 to " + std::to_string(lastStep);
    const std::size_t dots = text.find("..");
    int first = 0;
    int last = 0;
    if (dots == std::string_view::npos) {
        if (!ParseWholeNumber(text, 1, lastStep, first))
            return Quoted(text) + " is not a step (" + range + ")";
        // A single step is treated as a range with equal ends, so one loop below fills the list
        // for both forms.
        last = first;
    } else {
        if (!ParseWholeNumber(text.substr(0, dots), 1, lastStep, first) ||
            !ParseWholeNumber(text.substr(dots + 2), 1, lastStep, last))
            return "range " + Quoted(text) + " is not K1..K2 with steps " + range;
        if (last < first)
            return "range " + Quoted(text) + " is reversed: its end is below its start";
    }
    steps.clear();
    for (int k = first; k <= last; ++k)
        steps.push_back(k);
    return {};
}

// The rows SplitArguments needs, picked from the option table at the first call and kept for the
// program's life, so the returned reference stays valid. An empty Value text in the table marks an
// option that takes no value.
const std::vector<TOptionRow>& FigureOptionRows() {
    static const std::vector<TOptionRow> rows = [] {
        std::vector<TOptionRow> figure;
        for (const TOptionSpec& row : OptionTable())
            if (row.Figure)
                figure.push_back({row.Name, row.Short, row.Value[0] != 0});
        return figure;
    }();
    return rows;
}

// Sorts the words into option names and values without judging the values; that is left to
// ApplyFigureArguments. Values are stored under the long name even if the short one was given, and
// a repeated option keeps its last value.
std::string SplitArguments(const std::vector<std::string>& args,
                           const std::vector<TOptionRow>& rows, TFigureArguments& given) {
    given = TFigureArguments();
    // A short option has to be a word of exactly two characters, so a value cannot be glued to it:
    // "-x5" would be looked up whole and not found. Short == 0 means the row has no short form.
    const auto find = [&](const std::string& word) -> const TOptionRow* {
        for (const TOptionRow& s : rows)
            if ((StartsWith(word, "--") && word.substr(2) == s.Name) ||
                (s.Short != 0 && word.size() == 2 && word[0] == '-' && word[1] == s.Short))
                return &s;
        return nullptr;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--" ends the options, and since no plain arguments are taken, it may be the last word
        // but nothing may follow it.
        if (arg == "--") {
            if (i + 1 < args.size())
                return "unexpected argument " + Quoted(args[i + 1]) + " (see --help)";
            break;
        }
        if (!StartsWith(arg, "-") || arg == "-")
            return "unexpected argument " + Quoted(arg) + " (see --help)";
        // The "=" form belongs to long options: "--step=3" becomes "--step" and "3". Otherwise
        // equals is npos, and substr(0, npos) below takes the whole word.
        const std::size_t equals = StartsWith(arg, "--") ? arg.find('=') : std::string::npos;
        const std::string word = arg.substr(0, equals);
        const TOptionRow* row = find(word);
        if (row == nullptr)
            return "unknown option " + Quoted(word) + " (see --help)";
        const std::string name = std::string("--") + row->Name;
        if (!row->TakesValue) {
            if (equals != std::string::npos)
                return name + " takes no value";
            // An option without a value is recorded by its entry alone; the empty string is no
            // value to be read.
            given.Values[row->Name] = std::string();
            continue;
        }
        if (equals != std::string::npos) {
            // Whatever follows the first "=" is taken as it is, even if empty or starting with two
            // dashes. This is the way to give a value such as "--x", which the next form refuses.
            given.Values[row->Name] = arg.substr(equals + 1);
            continue;
        }
        // The word after an option is its value whatever it looks like; an
        // option name there, or none at all, means the value was forgotten.
        if (i + 1 >= args.size() || StartsWith(args[i + 1], "--"))
            return name + " needs a value";
        // The increment skips the value so that it is not read as an option in the next round. A
        // single dash is accepted in front, so "--azimuth -30" gets as far as the range check and
        // is refused there with a fitting message.
        given.Values[row->Name] = args[++i];
    }
    return {};
}

// Words the refusal after the caller has found that something is missing; it checks nothing
// itself. The option's name, its value if it takes one, and the Needs text of its row are joined.
// The name must be in the option table, because the row is used without a test.
std::string NeedsRefusal(const TFigureArguments& given, const char* name) {
    const TOptionSpec* row = FindOption(name);
    return std::string("--") + name + (row->Value[0] != 0 ? " " + Quoted(given.Value(name)) : "") +
           " needs " + row->Needs;
}

// Walks the comma-separated NotWith list of the option's row and returns the first listed option
// that was also given, or an empty string. If several clash, the order in the table decides which
// one the message names.
std::string RefusedBeside(const TFigureArguments& given, const char* name) {
    std::string_view list = FindOption(name)->NotWith;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string other(list.substr(0, comma));
        if (given.Has(other))
            return other;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return {};
}

namespace {

// A free pair is drawn without the cube: nothing of the cube's view, scene
// or face goes with it. Random pairs are for an exercise set.
std::string ApplyFreePair(const TFigureArguments& given, TFigureRequest& r) {
    const auto has = [&](const char* name) { return given.Has(name); };
    const auto value = [&](const char* name) { return given.Value(name); };
    // Checked before the early return below, which would otherwise let a centre without a pair
    // pass unnoticed.
    if (has("centre") && !has("conjugate"))
        return NeedsRefusal(given, "centre");
    if (!has("conjugate"))
        return {};
    const std::string cube = RefusedBeside(given, "conjugate");
    if (!cube.empty())
        return "--conjugate draws a free pair without the cube: leave out --" + cube;
    // The word "random" has to be singled out before the value is parsed as coordinates, where it
    // would be refused for its missing colon.
    if (value("conjugate") == "random") {
        if (has("sheet"))
            return "--conjugate random is for --exercises N: a --sheet draws one pair, "
                   "--conjugate PX,PY:QX,QY";
        if (!has("exercises"))
            return "--conjugate random needs --exercises N (random pairs for an exercise set)";
        if (has("centre"))
            return "--centre: the pairs of --exercises N --conjugate random have M at the "
                   "centre";
        r.RandomPairs = true;
    } else {
        if (has("exercises"))
            return "--exercises N draws pairs of its own: give --conjugate random";
        TConjugatePair pair;
        // The centre is read first because ParseConjugatePair ends by checking the whole pair, and
        // M has to be in it by then.
        if (has("centre")) {
            std::string error = ParsePoint(value("centre"), pair.MX, pair.MY);
            if (!error.empty())
                return "--centre: " + error;
        }
        std::string error = ParseConjugatePair(value("conjugate"), pair);
        if (!error.empty())
            return "--conjugate: " + error;
        // The kind is set after all checks. ApplyConstruction later finds it there, which is how a
        // free pair can have steps, a turn or a task without --construction.
        r.Kind = TFreeFigure{pair};
    }
    // Random pairs: the set draws its own, each a free figure.
    if (r.RandomPairs)
        r.Kind = TFreeFigure{};
    return {};
}

// An orthogonal view: a named one, or its azimuth and elevation (each may
// be a range).
std::string ApplyAngles(const TFigureArguments& given, TFigureRequest& r) {
    const auto has = [&](const char* name) { return given.Has(name); };
    const auto value = [&](const char* name) { return given.Value(name); };
    if (has("view")) {
        // A named view stands for both angles, so even one angle beside it would be a
        // contradiction.
        if (has("azimuth") || has("elevation"))
            return "--view " + Quoted(value("view")) +
                   " sets both angles: give either --view or --azimuth and --elevation";
        const TNamedView* named = FindNamedView(value("view"));
        if (named == nullptr) {
            std::string names;
            for (const TNamedView& v : NamedViews())
                names += std::string(names.empty() ? "" : ", ") + v.Name;
            return "--view: unknown view " + Quoted(value("view")) + " (" + names + ")";
        }
        r.ViewName = named->Name;
        // A named view is stored as two lists of one angle, the same form the ranges below
        // produce.
        r.Azimuths.assign(1, named->Angles.Azimuth);
        r.Elevations.assign(1, named->Angles.Elevation);
    }
    // Each angle is optional and independent: one that is not given keeps what the request started
    // with.
    if (has("azimuth")) {
        std::string error = ParseAngles(value("azimuth"), 0, 360, r.Azimuths);
        if (!error.empty())
            return "--azimuth: " + error;
    }
    if (has("elevation")) {
        std::string error = ParseAngles(value("elevation"), 0, 90, r.Elevations);
        if (!error.empty())
            return "--elevation: " + error;
    }
    return {};
}

// Oblique and axonometric views, given by their axis cross alone.
std::string ApplyProjection(const TFigureArguments& given, TFigureRequest& r) {
    const auto has = [&](const char* name) { return given.Has(name); };
    const auto value = [&](const char* name) { return given.Value(name); };
    if (!has("projection") && !has("axes"))
        return {};
    // Prepared for the last refusal below, so that it quotes the option the user wrote. It is not
    // used before it is known that just one of the two was given.
    const std::string what = has("projection") ? "--projection " + Quoted(value("projection"))
                                               : "--axes " + Quoted(value("axes"));
    if (has("projection") && has("axes"))
        return "--projection and --axes both choose the projection: give one of them";
    // "orthogonal" is accepted but changes nothing in the request, and is the one projection that
    // angles and views may accompany.
    const bool orthogonal = has("projection") && value("projection") == "orthogonal";
    if (has("projection") && !orthogonal) {
        const TNamedProjection* named = FindNamedProjection(value("projection"));
        if (named == nullptr)
            return "--projection: unknown projection " + Quoted(value("projection")) +
                   " (orthogonal, cavalier, cabinet or military)";
        r.ProjectionName = named->Name;
        r.Crosses.assign(1, named->Cross);
    }
    if (has("axes")) {
        std::string error = ParseAxisCrosses(value("axes"), r.Crosses);
        if (!error.empty())
            return "--axes: " + error;
    }
    // Tested last, so an unknown projection or a faulty cross is reported in preference to the
    // clash with the angles.
    if (!orthogonal && (has("azimuth") || has("elevation") || has("view")))
        return what + " draws by axis images: --azimuth, --elevation and --view are for "
                      "the orthogonal projection";
    return {};
}

// The lines an opaque cube would hide.
std::string ApplyHidden(const TFigureArguments& given, TFigureRequest& r) {
    if (!given.Has("hidden"))
        return {};
    // The comparison is exact, capitals included. Without the option the function has returned
    // above and the scene keeps its default.
    const std::string h = given.Value("hidden");
    if (h == "shown")
        r.Scene.Hidden = THiddenEdges::Shown;
    else if (h == "dashed")
        r.Scene.Hidden = THiddenEdges::Dashed;
    else if (h == "omitted")
        r.Scene.Hidden = THiddenEdges::Omitted;
    else
        return "--hidden: unknown mode " + Quoted(h) + " (shown, dashed or omitted)";
    return {};
}

// A solid on the face's circle: its construction continues the base's,
// the whole of it unless a step is asked for.
std::string ApplySolid(const TFigureArguments& given, TFigureRequest& r) {
    if (!given.Has("solid"))
        return {};
    TSolidKind kind = TSolidKind::Cylinder;
    if (!ParseSolidKind(given.Value("solid"), kind))
        return "--solid: unknown solid " + Quoted(given.Value("solid")) + " (cylinder or cone)";
    const std::string other = RefusedBeside(given, "solid");
    if (!other.empty())
        return "--solid draws a solid on a face of the cube: leave out --" + other;
    // The face comes from the kind that --construction has just set, so this function has to run
    // after that option is read.
    const TFace* face = KindFace(r.Kind);
    // An exercise set picks each task's face itself.
    if (face == nullptr && given.Has("exercises")) {
        // The face is a filler to give the request a solid of the right kind; the set replaces it
        // task by task. No steps are set on this path.
        r.Kind = TSolidFigure{TFace::Top, kind};
        return {};
    }
    if (face == nullptr)
        return NeedsRefusal(given, "solid");
    // face may point into r.Kind. The new figure copies *face before the assignment replaces the
    // kind, and face must not be used after this line.
    r.Kind = TSolidFigure{*face, kind};
    // The last step alone stands for the whole construction. A --step read afterwards replaces
    // this list, so the order of the two matters.
    r.Steps = {SolidLastStep(kind)};
    return {};
}

// Rytz's construction: the face, its steps, the turn, the task and its
// form of address. An exercise set (given) picks its own faces.
std::string ApplyConstruction(const TFigureArguments& given, TFigureRequest& r) {
    const auto has = [&](const char* name) { return given.Has(name); };
    const auto value = [&](const char* name) { return given.Value(name); };
    if (has("construction")) {
        TFace face = TFace::Top;
        if (!ParseFace(value("construction"), face))
            return "--construction: unknown face " + Quoted(value("construction")) +
                   " (top, bottom, x0, x100, y0 or y100)";
        r.Kind = TFaceFigure{face};
    }
    // Has to stand between the face and the steps: it needs the face, and it settles how many
    // steps are allowed.
    std::string error = ApplySolid(given, r);
    if (!error.empty())
        return error;
    if (has("step")) {
        if (!r.Constructed())
            return NeedsRefusal(given, "step");
        // The upper limit depends on the figure: a solid has its own last step, any other
        // construction ends at kConstructionSteps.
        const TSolidFigure* solid = KindSolid(r.Kind);
        error = ParseSteps(value("step"), r.Steps,
                           solid != nullptr ? SolidLastStep(solid->Solid) : kConstructionSteps);
        if (!error.empty())
            return "--step: " + error;
    }
    if (has("turn")) {
        // The value is checked before the combination, so a misspelt turn is reported as such even
        // where no construction is given. A set of exercises may have a turn without a
        // construction of its own in the request.
        if (!ParseTurnChoice(value("turn"), r.Construction.Turn))
            return "--turn: unknown turn " + Quoted(value("turn")) + " (larger, left or right)";
        if (!r.Constructed() && !has("exercises"))
            return NeedsRefusal(given, "turn");
    }
    if (has("exercise")) {
        if (!r.Constructed())
            return NeedsRefusal(given, "exercise");
        r.Construction.Exercise = true;
        // With --step: the construction's steps drawn over the task.
        r.Construction.TaskSteps = has("step");
        // A task with a given pair can be refused for that pair's shape. Random pairs are left out
        // because the kind then holds just a default pair that is not the one drawn.
        if (KindPair(r.Kind) != nullptr && !r.RandomPairs) {
            const std::string why = FreeExerciseRefusal(*KindPair(r.Kind));
            if (!why.empty())
                return "--exercise: " + why;
        }
    }
    if (has("address")) {
        if (!ParseAddress(value("address"), r.Construction.Address))
            return "--address: unknown form " + Quoted(value("address")) + " (du or Sie)";
        // Reads the Exercise flag set just above, so the form of address has to be handled after
        // the exercise.
        if (!r.Construction.Exercise && !has("exercises"))
            return NeedsRefusal(given, "address");
    }
    return {};
}

// The language of the texts.
std::string ApplyLanguage(const TFigureArguments& given, TFigureRequest& r) {
    if (!given.Has("language"))
        return {};
    // The request takes the value before it is checked; on a refusal the whole request is to be
    // discarded.
    r.Language = given.Value("language");
    if (r.Language != "en" && r.Language != "de")
        return "--language: unknown language " + Quoted(r.Language) + " (en or de)";
    return {};
}

// For print: fitted with a margin, at a scale, another caption, exact
// curves, smoothed lines. A sheet or an exercise set fits its figures
// itself.
std::string ApplyPrint(const TFigureArguments& given, TFigureRequest& r) {
    const auto has = [&](const char* name) { return given.Has(name); };
    const auto value = [&](const char* name) { return given.Value(name); };
    // A sheet or an exercise set fits its figures itself, so a margin makes sense there without
    // --fit.
    const bool document = has("sheet") || has("exercises");
    r.Print.Fit = has("fit");
    if (has("margin")) {
        std::string m = value("margin");
        // More than two characters are required so that "mm" alone is not cut down to an empty
        // number. "5mm" is read as 5 with the limit 100, "5" as pixels with the limit 1000.
        const bool mm = m.size() > 2 && m.compare(m.size() - 2, 2, "mm") == 0;
        if (!ParsePositive(mm ? m.substr(0, m.size() - 2) : m, mm ? 100 : 1000, r.Print.Margin))
            return "--margin: " + Quoted(m) +
                   " is not a margin (pixels up to 1000, or millimetres up to 100 written 5mm)";
        r.Print.MarginMm = mm;
        // Looks at the finished kind, one reason why this part runs after the construction.
        if (!r.Print.Fit && !document && !KindFitsItself(r.Kind))
            return NeedsRefusal(given, "margin");
    }
    if (has("scale")) {
        const std::string s = value("scale");
        double scale = 0;
        // ParsePositive settles the form and the upper limit, ScaleInRange the permitted range.
        // Both run even with --dpi, so a faulty scale is refused although it is not stored then.
        if (!ParsePositive(s, kMaxScale, scale) || !ScaleInRange(scale))
            return "--scale: " + Quoted(s) + " is not a scale in millimetres per model unit (" +
                   ScaleRange() + ")";
        // With --dpi the scale sets the bitmap's resolution only.
        if (!has("dpi"))
            r.Print.Scale = scale;
    }
    if (has("caption")) {
        const std::string c = value("caption");
        // "none" is a reserved word here: it switches the caption off and so cannot itself be a
        // caption's text.
        if (c == "none") {
            r.Print.Caption.Mode = TCaptionMode::None;
        } else {
            const std::string problem = CheckCaption(c);
            if (!problem.empty())
                return "--caption: " + problem;
            r.Print.Caption.Mode = TCaptionMode::Text;
            r.Print.Caption.Text = c;
        }
    }
    // Assigned from the option's presence, so a missing option sets the flag to false instead of
    // leaving an earlier value.
    r.Scene.SmoothEllipses = has("smooth");
    r.Print.Antialias = has("antialias");
    return {};
}

} // namespace

// Turns the collected options into a request. The first refusal ends the work and is returned,
// with the request filled up to that point, so a caller may use it on an empty result alone.
std::string ApplyFigureArguments(const TFigureArguments& given, TFigureRequest& request) {
    using TPart = std::string (*)(const TFigureArguments&, TFigureRequest&);
    // The order carries meaning: ApplyFreePair sets the kind and RandomPairs that
    // ApplyConstruction reads, and ApplyPrint reads the final kind. A new part that asks for the
    // kind belongs after ApplyConstruction.
    for (const TPart part : {ApplyFreePair, ApplyAngles, ApplyProjection, ApplyHidden,
                             ApplyConstruction, ApplyLanguage, ApplyPrint}) {
        std::string error = part(given, request);
        if (!error.empty())
            return error;
    }
    return {};
}

std::string CheckFigureFormat(const TFigureArguments& given, TExportFormat format) {
    // Each rule allows an option in two formats, with their names spelt out for the message. An
    // option without a rule passes in every format.
    const struct {
        const char* option;
        TExportFormat a, b;
        const char* which;
    } rules[] = {
        {"scale", TExportFormat::Pdf, TExportFormat::Svg, "pdf or svg"},
        {"smooth", TExportFormat::Pdf, TExportFormat::Svg, "pdf or svg"},
        {"antialias", TExportFormat::Png, TExportFormat::Gif, "png or gif"},
    };
    // A scale beside --dpi sets a bitmap's resolution, so its rule is waived then. The std::string
    // there makes the comparison one of texts; two char pointers would be compared as addresses.
    for (const auto& rule : rules)
        if (given.Has(rule.option) && format != rule.a && format != rule.b &&
            !(rule.option == std::string("scale") && given.Has("dpi")))
            return std::string("--") + rule.option + " is for --format " + rule.which + " only";
    return {};
}

// Runs the stages split, page check, apply and format check, each skipped once an error stands, so
// the first error is returned. The request is reset at the start and may be half filled on an
// error. AddressWords calls this with the growing word list for each parameter it tries, so the
// result must depend on args alone.
std::string ParseFigureArguments(const std::vector<std::string>& args, TFigureRequest& request) {
    request = TFigureRequest();
    TFigureArguments given;
    std::string error = SplitArguments(args, FigureOptionRows(), given);
    // A figure's option the page does not show (a bitmap's antialiasing) is
    // refused by name.
    for (const auto& entry : given.Values)
        if (error.empty() && (FindOption(entry.first)->FrontEnds & kPage) == 0)
            error = "--" + entry.first + " is not offered on the page";
    if (error.empty())
        error = ApplyFigureArguments(given, request);
    // The page draws lines and SVG, no bitmap of its own.
    if (error.empty())
        error = CheckFigureFormat(given, TExportFormat::Svg);
    return error;
}
