// Parsing and checking of the exporter's command line; nothing here writes a
// file, so a bad argument is found before the first view is drawn.
#include "ExportOptions.h"

#include "NamedViews.h"

#include <QCommandLineParser>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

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

std::string ParseAngle(std::string_view text, double lo, double hi, double& value) {
    if (!IsDecimal(text)) {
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
    value = v + 0.0; // -0 becomes 0
    return {};
}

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
    const fs::file_status status = fs::status(p, ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status))
            return "--output: " + Quoted(path) + " is a folder";
        if (::access(p.c_str(), W_OK) != 0)
            return "--output: " + Quoted(path) + " is not writable";
        if (!fs::is_regular_file(status))
            return {};
    }
    fs::path folder = p.parent_path();
    if (folder.empty())
        folder = ".";
    if (folder.string() != lastFolderOk) {
        const fs::file_status folderStatus = fs::status(folder, ec);
        if (fs::exists(folderStatus) && !fs::is_directory(folderStatus))
            return "--output: " + Quoted(folder.string()) + " of " + Quoted(path) +
                   " is a file, not a folder";
        if (!fs::is_directory(folderStatus))
            return "--output: folder " + Quoted(folder.string()) + " of " + Quoted(path) +
                   " does not exist";
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            return "--output: folder " + Quoted(folder.string()) + " of " + Quoted(path) +
                   " is not writable";
        lastFolderOk = folder.string();
    }
    return {};
}

std::size_t DecimalDigits(std::size_t n) {
    std::size_t digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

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
    // Whole-degree steps from the start; the end is always included, also
    // when it lies off the steps (0.5..2 gives 0.5, 1.5, 2).
    angles.clear();
    for (int k = 0; a1 + k <= a2; ++k)
        angles.push_back(a1 + k);
    if (angles.back() != a2)
        angles.push_back(a2);
    return {};
}

std::string TNamePattern::Expand(std::size_t index) const {
    if (!HasField)
        return Prefix + Suffix;
    std::string number = std::to_string(index);
    if (number.size() < static_cast<std::size_t>(Width))
        number.insert(0, Width - number.size(), ZeroPad ? '0' : ' ');
    return Prefix + number + Suffix;
}

std::string ParseNamePattern(std::string_view path, TNamePattern& pattern) {
    pattern = TNamePattern();
    const std::string refused = "--output: " + Quoted(path) +
                                ": only one index field %d, %Nd or %0Nd (and %% for a "
                                "percent sign) may stand in the file name";
    for (std::size_t i = 0; i < path.size(); ++i) {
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
            return "--output: " + Quoted(path) + ": incomplete index field " +
                   Quoted(path.substr(i, j - i)) +
                   " (write %d, %Nd or %0Nd, or %% for a percent "
                   "sign)";
        if (widthDigits == 2 && j < path.size() && path[j] >= '0' && path[j] <= '9')
            return "--output: " + Quoted(path) + ": the index field's width is limited to 99";
        if (path[j] != 'd' || pattern.HasField)
            return refused;
        pattern.HasField = true;
        pattern.ZeroPad = zeroPad;
        pattern.Width = width;
        i = j;
    }
    return {};
}

namespace {

// Arguments reach Qt as Latin-1, one character per byte, and come back the
// same way: a file name in any encoding keeps its bytes, and the option names
// Qt compares are plain ASCII.
QString FromBytes(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
std::string ToBytes(const QString& s) { return s.toLatin1().toStdString(); }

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

// The options that take a value, by every name they answer to.
const char* const kValueOptions[] = {
    "--azimuth", "--elevation", "--view",  "--format",   "--output",    "-o",
    "--hidden",  "--construction", "--step", "--page",   "--delay",     "--jobs",
    "--margin",  "--scale",     "--caption", "--per-page", "--exercises", "--seed",
    "--turn",    "--language"};
const char* const kProjectionOptions[] = {"--projection", "--axes"};

bool TakesValue(const std::string& arg) {
    for (const char* name : kValueOptions)
        if (arg == name)
            return true;
    for (const char* name : kProjectionOptions)
        if (arg == name)
            return true;
    return false;
}

// The options that take none.
const char* const kFlagOptions[] = {"--help", "-h", "--version", "--quiet"};

// A flag written with "=VALUE": the flag's name, else empty.
std::string FlagWithValue(const std::string& arg) {
    for (const char* name : kFlagOptions)
        if (StartsWith(arg, std::string(name) + "="))
            return name;
    return {};
}

// Qt names an unknown option without its dashes; the message shows it as
// the user wrote it.
std::string UnknownOption(const std::vector<std::string>& args, const std::string& name) {
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == "--" + name || StartsWith(arg, "--" + name + "="))
            return "--" + name;
        if (arg == "-" + name || StartsWith(arg, "-" + name + "="))
            return "-" + name;
        // A group of short options, "-abc", as written.
        if (name.size() == 1 && !StartsWith(arg, "--") && StartsWith(arg, "-" + name))
            return arg;
    }
    return (name.size() == 1 ? "-" : "--") + name;
}

// A ratio of an axis image: a decimal number (its range is the cross's
// check).
std::string ParseRatio(std::string_view text, double& value) {
    if (!IsDecimal(text))
        return Quoted(text) + " is not a ratio (a decimal number such as 0.5)";
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return Quoted(text) + " is out of range";
    value += 0.0;
    return {};
}

} // namespace

std::string ParseAxisCrosses(std::string_view text, std::vector<TAxisCross>& crosses) {
    const char* const names[3] = {"x", "y", "z"};
    std::vector<double> angles[3];
    double ratios[3] = {0, 0, 0};
    std::string_view rest = text;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = rest.find(',');
        if ((i < 2) != (comma != std::string_view::npos))
            return Quoted(text) + " is not AX:KX,AY:KY,AZ:KZ (three axes, each angle:ratio)";
        const std::string_view part = i < 2 ? rest.substr(0, comma) : rest;
        rest = i < 2 ? rest.substr(comma + 1) : std::string_view();
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos)
            return "the " + std::string(names[i]) + " axis " + Quoted(part) + " is not ANGLE:RATIO";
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
    const bool series = count > 1;
    for (double ax : angles[0])
        for (double ay : angles[1])
            for (double az : angles[2]) {
                const TAxisCross cross{{ax, ratios[0]}, {ay, ratios[1]}, {az, ratios[2]}};
                const std::string problem = CheckAxisCross(cross);
                if (!problem.empty())
                    return (series ? "at " + FormatAxisCross(cross) + ": " : std::string()) +
                           problem;
                crosses.push_back(cross);
            }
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

namespace {

struct TPrintOptionNames {
    const QCommandLineOption &fit, &margin, &scale, &caption, &smooth, &antialias, &sheet,
        &perPage, &exercises, &seed, &vertexCircles, &language, &azimuth, &elevation, &view,
        &construction, &step, &format;
};

// A decimal number above 0 and at most hi; false for anything else.
bool ParsePositive(std::string_view text, double hi, double& value) {
    if (!IsDecimal(text) || text[0] == '-')
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !(v > 0 && v <= hi))
        return false;
    value = v;
    return true;
}

template <typename IsSet, typename Value>
std::string ParsePrintOptions(const IsSet& isSet, const Value& value, const TPrintOptionNames& o,
                              TExportOptions& options) {
    // A sheet and an exercise set are PDF documents.
    if ((isSet(o.sheet) || isSet(o.exercises)) && !isSet(o.format))
        options.Format = TExportFormat::Pdf;
    const TExportFormat f = options.Format;
    const auto only = [&](const QCommandLineOption& option, std::initializer_list<TExportFormat> formats,
                          const char* which) -> std::string {
        if (!isSet(option))
            return {};
        for (TExportFormat format : formats)
            if (f == format)
                return {};
        return "--" + ToBytes(option.names().front()) + " is for --format " + which + " only";
    };
    options.Fit = isSet(o.fit);
    if (isSet(o.margin)) {
        std::string m = value(o.margin);
        const bool mm = m.size() > 2 && m.compare(m.size() - 2, 2, "mm") == 0;
        if (!ParsePositive(mm ? m.substr(0, m.size() - 2) : m, mm ? 100 : 1000, options.Margin))
            return "--margin: " + Quoted(m) +
                   " is not a margin (pixels up to 1000, or millimetres up to 100 written 5mm)";
        options.MarginMm = mm;
        if (!options.Fit && !isSet(o.sheet) && !isSet(o.exercises))
            return "--margin " + Quoted(m) + " needs --fit";
    }
    if (isSet(o.scale)) {
        const std::string s = value(o.scale);
        if (!ParsePositive(s, kMaxScale, options.Scale) || !ScaleInRange(options.Scale))
            return "--scale: " + Quoted(s) + " is not a scale in millimetres per model unit (" +
                   ScaleRange() + ")";
    }
    std::string error = only(o.scale, {TExportFormat::Pdf, TExportFormat::Svg}, "pdf or svg");
    if (error.empty() && isSet(o.caption)) {
        const std::string c = value(o.caption);
        if (c == "none") {
            options.Caption.Mode = TCaptionMode::None;
        } else {
            const std::string problem = CheckCaption(c);
            if (!problem.empty())
                return "--caption: " + problem;
            options.Caption.Mode = TCaptionMode::Text;
            options.Caption.Text = c;
        }
    }
    options.Smooth = isSet(o.smooth);
    options.Antialias = isSet(o.antialias);
    if (error.empty())
        error = only(o.smooth, {TExportFormat::Pdf, TExportFormat::Svg}, "pdf or svg");
    if (error.empty())
        error = only(o.antialias, {TExportFormat::Png, TExportFormat::Gif}, "png or gif");
    if (error.empty())
        error = only(o.sheet, {TExportFormat::Pdf}, "pdf");
    if (error.empty())
        error = only(o.exercises, {TExportFormat::Pdf}, "pdf");
    if (!error.empty())
        return error;
    options.Sheet = isSet(o.sheet);
    if (isSet(o.exercises)) {
        const std::string n = value(o.exercises);
        if (!ParseWhole(n, 1, 60, options.Exercises))
            return "--exercises: " + Quoted(n) + " is not a number of tasks (1 to 60)";
        if (options.Sheet)
            return "--exercises makes its own sheets: leave out --sheet";
        for (const QCommandLineOption* chosen :
             {&o.azimuth, &o.elevation, &o.view, &o.construction, &o.step})
            if (isSet(*chosen))
                return "--exercises chooses the views and faces itself: leave out --" +
                       ToBytes(chosen->names().front());
    }
    if (isSet(o.seed)) {
        const std::string s = value(o.seed);
        std::uint64_t seedValue = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seedValue);
        if (s.empty() || s[0] == '-' || s[0] == '+' || ec != std::errc() ||
            end != s.data() + s.size())
            return "--seed: " + Quoted(s) + " is not a whole number (0 to 18446744073709551615)";
        if (options.Exercises == 0)
            return "--seed " + Quoted(s) + " needs --exercises N";
        options.Seed = seedValue;
    }
    options.VertexCircles = isSet(o.vertexCircles);
    if (options.VertexCircles && options.Exercises == 0)
        return "--vertex-circles needs --exercises N";
    if (isSet(o.perPage)) {
        const std::string n = value(o.perPage);
        if (n != "2" && n != "4" && n != "6")
            return "--per-page: " + Quoted(n) + " is not 2, 4 or 6";
        if (!options.Document())
            return "--per-page " + Quoted(n) + " needs --sheet or --exercises";
        options.PerPage = n[0] - '0';
    }
    if (options.Document() && options.Page == TPdfPage::Picture)
        options.Page = TPdfPage::A4;
    if (options.Document())
        options.Fit = true;
    return {};
}

} // namespace

double TExportOptions::MarginPixels() const {
    if (!MarginMm)
        return Margin;
    const double mmPerPixel = Scale > 0 ? MillimetresPerPixel() : 25.4 / 96;
    return Margin / mmPerPixel;
}

TPrintRequest TExportOptions::PrintRequest() const {
    TPrintRequest r;
    r.LineWidths = Format == TExportFormat::Svg || Format == TExportFormat::Pdf;
    r.Fit = Fit;
    r.Margin = MarginPixels();
    r.Scale = Scale;
    r.Caption = Caption;
    r.Smooth = Smooth;
    r.Antialias = Antialias;
    r.Page = Page;
    return r;
}

TPrintView PrintView(const TExportOptions& options, TViewAngles angles, int step) {
    TPrintView v;
    v.Angles = angles;
    v.Options.Scene.Hidden = options.Hidden;
    v.Options.Construction = options.Construction;
    v.Options.Face = options.Face;
    v.Options.Step = step;
    v.Options.Turn = options.Turn;
    v.Options.Exercise = options.Exercise;
    return v;
}

std::string ParseExportOptions(const std::vector<std::string>& args, TExportOptions& options) {
    options = TExportOptions();

    // Qt takes the word after an option as its value whatever it looks like;
    // an option name there, or none at all, means the value was forgotten.
    // Checked here rather than read from Qt's error text, which is prose.
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        if (TakesValue(args[i])) {
            if (i + 1 == args.size() || StartsWith(args[i + 1], "--"))
                return (args[i] == "-o" ? std::string("--output") : args[i]) + " needs a value";
            ++i;
            continue;
        }
        const std::string flag = FlagWithValue(args[i]);
        if (!flag.empty())
            return flag + " takes no value";
    }

    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version("version");
    const QCommandLineOption azimuth("azimuth", QString(), "A");
    const QCommandLineOption elevation("elevation", QString(), "E");
    const QCommandLineOption view("view", QString(), "NAME");
    const QCommandLineOption projection("projection", QString(), "NAME");
    const QCommandLineOption axes("axes", QString(), "CROSS");
    const QCommandLineOption format("format", QString(), "F");
    const QCommandLineOption output(QStringList{"o", "output"}, QString(), "PATH");
    const QCommandLineOption hidden("hidden", QString(), "MODE");
    const QCommandLineOption construction("construction", QString(), "FACE");
    const QCommandLineOption step("step", QString(), "K");
    const QCommandLineOption page("page", QString(), "SIZE");
    const QCommandLineOption delay("delay", QString(), "MS");
    const QCommandLineOption jobs("jobs", QString(), "N");
    const QCommandLineOption quiet("quiet");
    const QCommandLineOption fit("fit");
    const QCommandLineOption margin("margin", QString(), "M");
    const QCommandLineOption scale("scale", QString(), "MM");
    const QCommandLineOption caption("caption", QString(), "TEXT");
    const QCommandLineOption smooth("smooth");
    const QCommandLineOption antialias("antialias");
    const QCommandLineOption sheet("sheet");
    const QCommandLineOption perPage("per-page", QString(), "N");
    const QCommandLineOption exercises("exercises", QString(), "N");
    const QCommandLineOption seed("seed", QString(), "S");
    const QCommandLineOption vertexCircles("vertex-circles");
    const QCommandLineOption language("language", QString(), "LANG");
    const QCommandLineOption turn("turn", QString(), "WAY");
    const QCommandLineOption exercise("exercise");
    parser.addOptions({help, version, azimuth, elevation, view, projection, axes, format, output,
                       hidden, construction, step, page, delay, jobs, quiet, fit, margin, scale, caption,
                       smooth, antialias, sheet, perPage, exercises, seed, vertexCircles, turn, exercise,
                       language});

    QStringList list{QStringLiteral("parallelprojektion-export")};
    for (const std::string& arg : args)
        list << FromBytes(arg);
    const bool parsed = parser.parse(list);
    if (parser.isSet(help)) {
        options.Help = true;
        return {};
    }
    if (parser.isSet(version)) {
        options.Version = true;
        return {};
    }
    if (!parsed) {
        if (!parser.unknownOptionNames().isEmpty())
            return "unknown option " +
                   Quoted(UnknownOption(args, ToBytes(parser.unknownOptionNames().front()))) +
                   " (see --help)";
        // Whatever else Qt refuses, as one line.
        std::string text = ToBytes(parser.errorText());
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
            text[0] = char(text[0] - 'A' + 'a');
        return text;
    }
    if (!parser.positionalArguments().isEmpty())
        return "unexpected argument " + Quoted(ToBytes(parser.positionalArguments().front())) +
               " (see --help)";

    // What Qt does not check: values, ranges and combinations.
    const auto value = [&](const QCommandLineOption& o) { return ToBytes(parser.value(o)); };
    if (parser.isSet(view)) {
        if (parser.isSet(azimuth) || parser.isSet(elevation))
            return "--view " + Quoted(value(view)) +
                   " sets both angles: give either --view or --azimuth and --elevation";
        const TNamedView* named = FindNamedView(value(view));
        if (named == nullptr) {
            std::string names;
            for (const TNamedView& v : NamedViews())
                names += std::string(names.empty() ? "" : ", ") + v.Name;
            return "--view: unknown view " + Quoted(value(view)) + " (" + names + ")";
        }
        options.ViewName = named->Name;
        options.Azimuths.assign(1, named->Angles.Azimuth);
        options.Elevations.assign(1, named->Angles.Elevation);
    }
    if (parser.isSet(azimuth)) {
        std::string error = ParseAngles(value(azimuth), 0, 360, options.Azimuths);
        if (!error.empty())
            return "--azimuth: " + error;
    }
    if (parser.isSet(elevation)) {
        std::string error = ParseAngles(value(elevation), 0, 90, options.Elevations);
        if (!error.empty())
            return "--elevation: " + error;
    }
    if (parser.isSet(projection) || parser.isSet(axes)) {
        // Oblique and axonometric views are given by their axis cross alone.
        const std::string what = parser.isSet(projection)
                                     ? "--projection " + Quoted(value(projection))
                                     : "--axes " + Quoted(value(axes));
        if (parser.isSet(projection) && parser.isSet(axes))
            return "--projection and --axes both choose the projection: give one of them";
        const bool orthogonal = parser.isSet(projection) && value(projection) == "orthogonal";
        if (parser.isSet(projection) && !orthogonal) {
            const TNamedProjection* named = FindNamedProjection(value(projection));
            if (named == nullptr)
                return "--projection: unknown projection " + Quoted(value(projection)) +
                       " (orthogonal, cavalier, cabinet or military)";
            options.ProjectionName = named->Name;
            options.Crosses.assign(1, named->Cross);
        }
        if (parser.isSet(axes)) {
            std::string error = ParseAxisCrosses(value(axes), options.Crosses);
            if (!error.empty())
                return "--axes: " + error;
        }
        if (!orthogonal && (parser.isSet(azimuth) || parser.isSet(elevation) || parser.isSet(view)))
            return what + " draws by axis images: --azimuth, --elevation and --view are for "
                          "the orthogonal projection";
    }
    if (parser.isSet(format)) {
        const std::string f = value(format);
        if (!ParseFormat(f, options.Format))
            return "--format: unknown format " + Quoted(f) + " (png, svg, pdf, gif or trace)";
    }
    if (parser.isSet(output)) {
        options.Output = value(output);
        if (options.Output.empty())
            return "--output needs a value";
    }
    if (parser.isSet(hidden)) {
        const std::string h = value(hidden);
        if (h == "shown")
            options.Hidden = THiddenEdges::Shown;
        else if (h == "dashed")
            options.Hidden = THiddenEdges::Dashed;
        else if (h == "omitted")
            options.Hidden = THiddenEdges::Omitted;
        else
            return "--hidden: unknown mode " + Quoted(h) + " (shown, dashed or omitted)";
    }
    if (parser.isSet(construction)) {
        if (!ParseFace(value(construction), options.Face))
            return "--construction: unknown face " + Quoted(value(construction)) +
                   " (top, bottom, x0, x100, y0 or y100)";
        options.Construction = true;
    }
    if (parser.isSet(step)) {
        if (!options.Construction)
            return "--step " + Quoted(value(step)) + " needs --construction FACE";
        std::string error = ParseSteps(value(step), options.Steps);
        if (!error.empty())
            return "--step: " + error;
    }
    if (parser.isSet(turn)) {
        if (!ParseTurnChoice(value(turn), options.Turn))
            return "--turn: unknown turn " + Quoted(value(turn)) + " (larger, left or right)";
        if (!options.Construction)
            return "--turn " + Quoted(value(turn)) + " needs --construction FACE";
    }
    if (parser.isSet(exercise)) {
        if (!options.Construction)
            return "--exercise needs --construction FACE";
        if (parser.isSet(step))
            return "--exercise draws the task, which has no steps: leave out --step";
        options.Exercise = true;
    }
    if (parser.isSet(language)) {
        options.Language = value(language);
        if (options.Language != "en" && options.Language != "de")
            return "--language: unknown language " + Quoted(options.Language) + " (en or de)";
    }
    if (parser.isSet(page)) {
        const std::string p = value(page);
        if (p == "a4")
            options.Page = TPdfPage::A4;
        else if (p == "a5")
            options.Page = TPdfPage::A5;
        else
            return "--page: unknown page size " + Quoted(p) + " (a4 or a5)";
        if (options.Format != TExportFormat::Pdf &&
            !((parser.isSet(sheet) || parser.isSet(exercises)) && !parser.isSet(format)))
            return "--page " + Quoted(p) + " is for --format pdf only";
    }
    if (parser.isSet(delay)) {
        const std::string d = value(delay);
        // A GIF counts hundredths of a second; below 20 ms viewers slow the
        // frames down to 100 ms.
        if (!ParseWhole(d, 20, 655350, options.DelayMs) || options.DelayMs % 10 != 0)
            return "--delay: " + Quoted(d) +
                   " is not a delay in milliseconds (20 to 655350, a multiple of 10)";
        if (options.Format != TExportFormat::Gif)
            return "--delay " + Quoted(d) + " is for --format gif only";
    }
    if (parser.isSet(jobs)) {
        const std::string j = value(jobs);
        if (!ParseWhole(j, 1, 1024, options.Jobs))
            return "--jobs: " + Quoted(j) + " is not a number of threads (1 to 1024)";
    }
    options.Quiet = parser.isSet(quiet);
    return ParsePrintOptions(
        [&](const QCommandLineOption& o) { return parser.isSet(o); }, value,
        {fit, margin, scale, caption, smooth, antialias, sheet, perPage, exercises, seed,
         vertexCircles, language, azimuth, elevation, view, construction, step, format},
        options);
}

std::string PlanOutput(const TExportOptions& options, TOutputPlan& plan) {
    plan = TOutputPlan();
    const std::size_t count = options.ViewCount();
    const TExportFormat format = options.Format;
    const bool binary = FormatRow(format).Binary;
    // Formats that hold a whole series in one file or stream.
    const bool oneFileSeries = FormatRow(format).OneFileSeries;
    if (options.Output.empty() || options.Output == "-") {
        if (options.Document() && options.Output.empty())
            return std::string(options.Sheet ? "--sheet" : "--exercises") +
                   " needs --output PATH (the name of one PDF file, or - for standard output)";
        if (binary && options.Output.empty())
            return std::string(FormatExtension(format)) +
                   " output needs --output PATH (a file, a name with %d, a folder, or - for "
                   "standard output)";
        if (format == TExportFormat::Png && count > 1)
            return "--output -: a series of " + std::to_string(count) +
                   " PNG frames cannot go to standard output; give a name with %d or a folder";
        plan.ToStdout = true;
        return {};
    }

    std::error_code ec;
    if (options.Document()) {
        // A sheet or an exercise set is one PDF, whatever its figures.
        if (fs::is_directory(options.Output, ec))
            return "--output: " + Quoted(options.Output) +
                   " is a folder; a sheet is one PDF file: give its name";
        TNamePattern pattern;
        std::string error = ParseNamePattern(options.Output, pattern);
        if (!error.empty())
            return error;
        if (pattern.HasField)
            return "--output: " + Quoted(options.Output) +
                   ": a sheet is one PDF file; leave out the index field";
        plan.StreamFile = pattern.Expand(0);
        std::string lastFolderOk;
        return CheckWritable(plan.StreamFile, lastFolderOk);
    }
    if (fs::is_directory(options.Output, ec)) {
        if (format == TExportFormat::Gif)
            return "--output: " + Quoted(options.Output) +
                   " is a folder; a GIF holds the whole series in one file: give its name";
        const int width = static_cast<int>(std::max<std::size_t>(4, DecimalDigits(count - 1)));
        std::size_t index = 0;
        for (const TAxisCross& cross : options.Crosses)
            for (int step : options.Steps) {
                std::string number = std::to_string(index++);
                number.insert(0, number.size() < std::size_t(width) ? width - number.size() : 0,
                              '0');
                // view-0000-x225k0.5-y0k1-z90k1: angle and ratio of each axis.
                std::string name = "view-" + number + "-x" + FormatAngle(cross.X.Angle) + "k" +
                                   FormatAngle(cross.X.Ratio) + "-y" + FormatAngle(cross.Y.Angle) +
                                   "k" + FormatAngle(cross.Y.Ratio) + "-z" +
                                   FormatAngle(cross.Z.Angle) + "k" + FormatAngle(cross.Z.Ratio);
                if (options.Construction)
                    name +=
                        std::string("-") + FaceName(options.Face) + "-step" + std::to_string(step);
                plan.Files.push_back(Join(options.Output, name + "." + FormatExtension(format)));
            }
        for (double a : options.Crosses.empty() ? options.Azimuths : std::vector<double>{})
            for (double e : options.Elevations)
                for (int step : options.Steps) {
                    std::string number = std::to_string(index++);
                    number.insert(0, number.size() < std::size_t(width) ? width - number.size() : 0,
                                  '0');
                    std::string name =
                        "view-" + number + "-az" + FormatAngle(a) + "-el" + FormatAngle(e);
                    if (options.Construction)
                        name += std::string("-") + FaceName(options.Face) +
                                (options.Exercise ? std::string("-exercise")
                                                  : "-step" + std::to_string(step));
                    plan.Files.push_back(
                        Join(options.Output, name + "." + FormatExtension(format)));
                }
    } else {
        TNamePattern pattern;
        std::string error = ParseNamePattern(options.Output, pattern);
        if (!error.empty())
            return error;
        if (pattern.HasField && format == TExportFormat::Gif)
            return "--output: " + Quoted(options.Output) +
                   ": a GIF holds the whole series in one file; leave out the index field";
        if (!pattern.HasField && count > 1) {
            if (!oneFileSeries)
                return "--output: " + Quoted(options.Output) + ": a series of " +
                       std::to_string(count) +
                       " views needs an index field (%d, %04d) in the name or an existing folder";
            plan.StreamFile = pattern.Expand(0);
        } else if (format == TExportFormat::Gif) {
            plan.StreamFile = pattern.Expand(0);
        } else {
            // One view through the steps: each file is named by its step.
            const bool bySteps = options.Construction && !options.Exercise &&
                                 options.Azimuths.size() == 1 && options.Elevations.size() == 1;
            for (std::size_t i = 0; i < count; ++i)
                plan.Files.push_back(pattern.Expand(bySteps ? std::size_t(options.Steps[i]) : i));
        }
    }

    std::string lastFolderOk;
    if (!plan.StreamFile.empty())
        return CheckWritable(plan.StreamFile, lastFolderOk);
    for (const std::string& file : plan.Files) {
        std::string error = CheckWritable(file, lastFolderOk);
        if (!error.empty())
            return error;
    }
    return {};
}
