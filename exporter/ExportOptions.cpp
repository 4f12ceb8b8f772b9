// Parsing and checking of the exporter's command line; nothing here writes a
// file, so a bad argument is found before the first view is drawn.
#include "ExportOptions.h"

#include "NamedViews.h"
#include "OptionTable.h"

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
        // A writable file is written in place where its folder is not.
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

// A view's file name in a folder, after its index: its angles
// ("az60-el20") or its axes ("x225k0.5-y0k1-z90k1", angle and ratio of each
// axis), then the face and the step, or "exercise" for the task (and its
// step, for the steps over it).
std::string SeriesFileName(const TFigureView& view) {
    const TFigureOptions& o = view.Options;
    std::string name;
    // The task, a step, or a step over the task.
    const std::string form =
        (o.Construction.Exercise ? std::string("-exercise") : std::string()) +
        (!o.Construction.Exercise || o.Construction.TaskSteps
             ? "-step" + std::to_string(o.Construction.Step)
             : std::string());
    if (KindPair(o.Kind) != nullptr)
        return std::string("free") + form;
    if (o.Axes) {
        const TAxisCross& c = *o.Axes;
        name = "x" + FormatAngle(c.X.Angle) + "k" + FormatAngle(c.X.Ratio) + "-y" +
               FormatAngle(c.Y.Angle) + "k" + FormatAngle(c.Y.Ratio) + "-z" +
               FormatAngle(c.Z.Angle) + "k" + FormatAngle(c.Z.Ratio);
    } else {
        name = "az" + FormatAngle(view.Angles.Azimuth) + "-el" + FormatAngle(view.Angles.Elevation);
    }
    if (const TFace* face = KindFace(o.Kind))
        name += std::string("-") + FaceName(*face) + form;
    // A solid by its base and kind: "az60-el20-top-cone-step12".
    if (const TSolidFigure* solid = KindSolid(o.Kind))
        name += std::string("-") + FaceName(solid->Face) + "-" + SolidKindName(solid->Solid) + form;
    return name;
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

namespace {

// Arguments reach Qt as Latin-1, one character per byte, and come back the
// same way: a file name in any encoding keeps its bytes, and the option names
// Qt compares are plain ASCII.
QString FromBytes(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
std::string ToBytes(const QString& s) { return s.toLatin1().toStdString(); }

// Every option of the command line, from the table.
std::vector<TOptionRow> AllOptionRows() {
    std::vector<TOptionRow> rows;
    for (const TOptionSpec& row : OptionTable())
        rows.push_back({row.Name, row.Short, row.Value[0] != 0});
    return rows;
}

bool Names(const TOptionRow& row, const std::string& arg) {
    return arg == std::string("--") + row.Name ||
           (row.Short != 0 && arg.size() == 2 && arg[0] == '-' && arg[1] == row.Short);
}

bool TakesValue(const std::vector<TOptionRow>& rows, const std::string& arg) {
    for (const TOptionRow& s : rows)
        if (s.TakesValue && Names(s, arg))
            return true;
    return false;
}

// A flag written with "=VALUE": the flag's name, else empty.
std::string FlagWithValue(const std::vector<TOptionRow>& rows, const std::string& arg) {
    for (const TOptionRow& s : rows) {
        const std::string name = std::string("--") + s.Name;
        if (!s.TakesValue && StartsWith(arg, name + "="))
            return name;
        if (!s.TakesValue && s.Short != 0 && StartsWith(arg, std::string("-") + s.Short + "="))
            return std::string("-") + s.Short;
    }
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

} // namespace

namespace {

// Qt takes the word after an option as its value whatever it looks like;
// an option name there, or none at all, means the value was forgotten.
// Checked here rather than read from Qt's error text, which is prose.
std::string CheckValuesGiven(const std::vector<std::string>& args,
                             const std::vector<TOptionRow>& rows) {
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        if (TakesValue(rows, args[i])) {
            if (i + 1 == args.size() || StartsWith(args[i + 1], "--"))
                return (args[i] == "-o" ? std::string("--output") : args[i]) + " needs a value";
            ++i;
            continue;
        }
        const std::string flag = FlagWithValue(rows, args[i]);
        if (!flag.empty())
            return flag + " takes no value";
    }
    return {};
}

// Qt's parser splits the command line into given (the values are read
// later); --help and --version win over everything else.
std::string SplitWithQt(const std::vector<std::string>& args, const std::vector<TOptionRow>& rows,
                        TFigureArguments& given, TExportOptions& options) {
    QCommandLineParser parser;
    std::vector<QCommandLineOption> qtOptions;
    qtOptions.reserve(rows.size());
    for (const TOptionRow& s : rows) {
        QStringList names;
        if (s.Short != 0)
            names << QString(QLatin1Char(s.Short));
        names << QLatin1String(s.Name);
        qtOptions.emplace_back(names, QString(),
                               s.TakesValue ? QStringLiteral("VALUE") : QString());
        parser.addOption(qtOptions.back());
    }
    QStringList list{QStringLiteral("parallelprojektion-export")};
    for (const std::string& arg : args)
        list << FromBytes(arg);
    const bool parsed = parser.parse(list);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (parser.isSet(qtOptions[i]))
            given.Values[rows[i].Name] =
                rows[i].TakesValue ? ToBytes(parser.value(qtOptions[i])) : std::string();
    options.Help = given.Has("help");
    options.Version = !options.Help && given.Has("version");
    if (options.Help || options.Version)
        return {};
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
    return {};
}

// The format and where the views go; a sheet and an exercise set are PDF
// documents.
std::string ApplyFormat(const TFigureArguments& given, TExportOptions& options) {
    if (given.Has("format")) {
        const std::string f = given.Value("format");
        if (!ParseFormat(f, options.Format))
            return "--format: unknown format " + Quoted(f) + " (png, svg, pdf, gif or trace)";
    }
    if (given.Has("output")) {
        options.Output = given.Value("output");
        if (options.Output.empty())
            return "--output needs a value";
    }
    if ((given.Has("sheet") || given.Has("exercises")) && !given.Has("format"))
        options.Format = TExportFormat::Pdf;
    return {};
}

// The figure's options, read after what an exercise set chooses itself (it
// picks its views and faces, and draws tasks and solutions itself).
std::string ApplyFigure(const TFigureArguments& given, TExportOptions& options) {
    const bool document = given.Has("sheet") || given.Has("exercises");
    const std::string documentName = given.Has("exercises") ? "--exercises" : "--sheet";
    if (given.Has("exercises")) {
        const std::string chosen = RefusedBeside(given, "exercises");
        if (!chosen.empty())
            return "--exercises chooses the views and faces itself: leave out --" + chosen;
        if (given.Has("exercise"))
            return "--exercises draws each task and its solution: leave out --exercise";
    }
    std::string error = ApplyFigureArguments(given, options);
    if (!error.empty())
        return error;
    error = CheckFigureFormat(given, options.Format);
    if (!error.empty())
        return error +
               (document && !given.Has("format") ? "; " + documentName + " makes a PDF" : "");
    return {};
}

// What only one format takes: the PDF's page, the GIF's delay; and the
// threads and the progress line.
std::string ApplyFormatOptions(const TFigureArguments& given, TExportOptions& options) {
    if (given.Has("page")) {
        const std::string p = given.Value("page");
        if (p == "a4")
            options.Page = TPdfPage::A4;
        else if (p == "a5")
            options.Page = TPdfPage::A5;
        else
            return "--page: unknown page size " + Quoted(p) + " (a4 or a5)";
        if (options.Format != TExportFormat::Pdf)
            return "--page " + Quoted(p) + " is for --format pdf only";
    }
    if (given.Has("delay")) {
        const std::string d = given.Value("delay");
        // A GIF counts hundredths of a second; below 20 ms viewers slow the
        // frames down to 100 ms.
        if (!ParseWholeNumber(d, 20, 655350, options.DelayMs) || options.DelayMs % 10 != 0)
            return "--delay: " + Quoted(d) +
                   " is not a delay in milliseconds (20 to 655350, a multiple of 10)";
        if (options.Format != TExportFormat::Gif)
            return "--delay " + Quoted(d) + " is for --format gif only";
    }
    if (given.Has("jobs")) {
        const std::string j = given.Value("jobs");
        if (!ParseWholeNumber(j, 1, 1024, options.Jobs))
            return "--jobs: " + Quoted(j) + " is not a number of threads (1 to 1024)";
    }
    options.Quiet = given.Has("quiet");
    return {};
}

// A bitmap's resolution: pixels per model unit, or dots per inch at a scale
// on paper (the scale is then for the bitmap only).
std::string ApplyResolution(const TFigureArguments& given, TExportOptions& options) {
    const bool dpi = given.Has("dpi");
    if (!given.Has("pixels-per-unit") && !dpi)
        return {};
    const std::string name = dpi ? "--dpi" : "--pixels-per-unit";
    if (given.Has("pixels-per-unit") && dpi)
        return "--pixels-per-unit and --dpi both set the resolution: give one of them";
    if (options.Format != TExportFormat::Png && options.Format != TExportFormat::Gif)
        return name + " is for --format png or gif only";
    const std::string v = given.Value(dpi ? "dpi" : "pixels-per-unit");
    double number = 0;
    if (!dpi) {
        if (!ParsePositiveNumber(v, kMaxPixelsPerUnit, number))
            return name + ": " + Quoted(v) +
                   " is not a number of pixels per model unit (above 0, up to " +
                   FormatAngle(kMaxPixelsPerUnit) + ")";
        options.Print.PixelsPerUnit = number;
        return {};
    }
    if (!ParsePositiveNumber(v, 2400, number))
        return name + ": " + Quoted(v) +
               " is not a resolution in dots per inch (above 0, up to 2400)";
    double mm = 0;
    if (!given.Has("scale") || !ParsePositiveNumber(given.Value("scale"), kMaxScale, mm) ||
        !ScaleInRange(mm))
        return NeedsRefusal(given, "dpi");
    options.Print.PixelsPerUnit = mm * number / 25.4;
    if (options.Print.PixelsPerUnit > kMaxPixelsPerUnit)
        return name + " " + Quoted(v) + " at --scale " + given.Value("scale") + " is " +
               FormatAngle(std::floor(options.Print.PixelsPerUnit * 100) / 100) +
               " pixels per model unit, more than " + FormatAngle(kMaxPixelsPerUnit);
    return {};
}

// A sheet or an exercise set: one PDF of fitted figures, on A4 unless
// --page a5, with its figures a page and the tasks' seed.
std::string ApplyDocument(const TFigureArguments& given, TExportOptions& options) {
    const auto has = [&](const char* name) { return given.Has(name); };
    const auto value = [&](const char* name) { return given.Value(name); };
    for (const char* pdfOnly : {"sheet", "exercises"})
        if (has(pdfOnly) && options.Format != TExportFormat::Pdf)
            return "--" + std::string(pdfOnly) + " is for --format pdf only";
    options.Sheet = has("sheet");
    if (has("exercises")) {
        const std::string n = value("exercises");
        if (!ParseWholeNumber(n, 1, 60, options.Exercises))
            return "--exercises: " + Quoted(n) + " is not a number of tasks (1 to 60)";
        if (options.Sheet)
            return "--exercises makes its own sheets: leave out --sheet";
        // The tasks are drawn in one projection, each in a view of its own.
        if (options.Crosses.size() > 1)
            return "--exercises draws its tasks in one projection: --axes " +
                   Quoted(value("axes")) + " is a series";
    }
    if ((has("sheet") || has("exercises")) && has("fit"))
        return std::string(has("exercises") ? "--exercises" : "--sheet") +
               " fits every figure to its drawing itself: leave out --fit";
    if (has("seed")) {
        const std::string s = value("seed");
        std::uint64_t seedValue = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seedValue);
        if (s.empty() || s[0] == '-' || s[0] == '+' || ec != std::errc() ||
            end != s.data() + s.size())
            return "--seed: " + Quoted(s) + " is not a whole number (0 to 18446744073709551615)";
        if (options.Exercises == 0)
            return NeedsRefusal(given, "seed");
        options.Seed = seedValue;
    }
    options.VertexCircles = has("vertex-circles");
    if (options.VertexCircles && options.Exercises == 0)
        return NeedsRefusal(given, "vertex-circles");
    if (has("per-page")) {
        const std::string n = value("per-page");
        if (n != "2" && n != "4" && n != "6")
            return "--per-page: " + Quoted(n) + " is not 2, 4 or 6";
        if (!options.Document())
            return NeedsRefusal(given, "per-page");
        options.PerPage = n[0] - '0';
    }
    if (options.Document() && options.Page == TPdfPage::Picture)
        options.Page = TPdfPage::A4;
    if (options.Document())
        options.Print.Fit = true;
    // A sheet of a solid without --step: its whole construction, step by
    // step (a sheet of its tasks: each task once).
    if (const TSolidFigure* solid = KindSolid(options.Kind);
        solid != nullptr && options.Sheet && !has("step") && !options.Construction.Exercise) {
        options.Steps.clear();
        for (int k = 1; k <= SolidLastStep(solid->Solid); ++k)
            options.Steps.push_back(k);
    }
    // On paper, hidden edges as a drawing shows them, narrow and dashed,
    // unless asked otherwise: what a pupil sees of the cube is plain.
    if (options.Document() && !has("hidden"))
        options.Scene.Hidden = THiddenEdges::Dashed;
    return {};
}

} // namespace

std::string ParseExportOptions(const std::vector<std::string>& args, TExportOptions& options) {
    options = TExportOptions();
    const std::vector<TOptionRow> rows = AllOptionRows();
    std::string error = CheckValuesGiven(args, rows);
    if (!error.empty())
        return error;
    TFigureArguments given;
    error = SplitWithQt(args, rows, given, options);
    if (!error.empty() || options.Help || options.Version)
        return error;
    // What Qt does not check: values, ranges and combinations, in this order.
    using TPart = std::string (*)(const TFigureArguments&, TExportOptions&);
    for (const TPart part :
         {ApplyFormat, ApplyFigure, ApplyFormatOptions, ApplyResolution, ApplyDocument}) {
        error = part(given, options);
        if (!error.empty())
            return error;
    }
    return {};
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
        const TFigureSeries series(options);
        for (std::size_t index = 0; index < count; ++index) {
            std::string number = std::to_string(index);
            number.insert(0, number.size() < std::size_t(width) ? width - number.size() : 0, '0');
            plan.Files.push_back(Join(options.Output, "view-" + number + "-" +
                                                          SeriesFileName(series.View(index)) + "." +
                                                          FormatExtension(format)));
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
            const TFigureSeries series(options);
            const bool bySteps = options.Constructed() &&
                                 (!options.Construction.Exercise || options.Construction.TaskSteps) &&
                                 series.StepsOnly();
            for (std::size_t i = 0; i < count; ++i)
                plan.Files.push_back(pattern.Expand(bySteps ? std::size_t(series.Step(i)) : i));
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
