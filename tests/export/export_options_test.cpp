// The exporter's command line: angles and ranges, the index field of file
// names, and where a series of views goes.
#include "ConstructionLanguage.h"
#include "ConstructionSteps.h"
#include "CoreTexts.h"
#include "Exercises.h"
#include "ExportOptions.h"
#include "OptionTable.h"

#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A row pairs one argument text with the full list it must expand to. The lists are compared with
// ==, so expected values have to be the exact doubles that the parser computes; 0.5, 1.5 and
// 358.25 are exact in binary.
struct AngleCase {
    const char* text;
    std::vector<double> angles;
};

// Ranges advance by whole degrees from their start, and the end is always part of the result.
TEST(ParseAngles, acceptsWholeAndDecimalDegreesAndRanges) {
    // "0.5..2" gives 0.5 and 1.5; the next step, 2.5, would pass the end, so 2 itself closes the
    // list. "0..0.5" has no room for a step and gives just its two ends, while "5..5" gives one
    // value and not two. "-0" matches 0 because the two zeros compare equal.
    const AngleCase cases[] = {
        {"60", {60}},
        {"22.5", {22.5}},
        {"0", {0}},
        {"360", {360}},
        {"-0", {0}},
        {"007", {7}},
        {"0..3", {0, 1, 2, 3}},
        {"5..5", {5}},
        {"0.5..2", {0.5, 1.5, 2}}, // the end is kept off the steps
        {"358.25..360", {358.25, 359.25, 360}},
        {"0..0.5", {0, 0.5}},
    };
    for (const AngleCase& c : cases) {
        std::vector<double> angles;
        // The limits 0 and 360 are handed in by the caller and both are inclusive, which the rows
        // "0" and "360" rely on.
        EXPECT_EQ(ParseAngles(c.text, 0, 360, angles), "") << c.text;
        EXPECT_EQ(angles, c.angles) << c.text;
    }
}

TEST(ParseAngles, refusesWithTheBadValueNamed) {
    // Some rows look like numbers and still fail: "360.0000001" lies just past the limit, "10..5"
    // runs backwards, and 400 nines exceed what a double can hold (about 1.8e308).
    const std::string cases[] = {
        "abc",   "",    "1e2", "0x10", " 5",      "5 ",   "+5",
        "5.",    ".5",  "inf", "nan",  "361",     "-1",   "360.0000001",
        "10..5", "5..", "..5", "..",   "1..2..3", "1..x", std::string(400, '9')};
    for (const std::string& text : cases) {
        // The list starts with a marker value, so that a refusal can be seen to leave the caller's
        // list as it was instead of clearing or half filling it.
        std::vector<double> angles{42};
        const std::string error = ParseAngles(text, 0, 360, angles);
        // The search uses QuotedValue and not the raw text, because messages echo values in that
        // form: the 400 nines appear cut to 200 characters with an ellipsis.
        EXPECT_NE(error.find(QuotedValue(text)), std::string::npos)
            << "input '" << text << "' gave: " << error;
        EXPECT_EQ(angles, std::vector<double>{42}) << text;
    }
}

TEST(FormatAngle, shortestFormThatReadsBack) {
    // 359.99999999999994 is the double next below 360 and needs all 17 digits; with fewer it would
    // read back as 360. Negative zero loses its sign. Huge values may use an exponent, tiny ones
    // may not, since ParseAngles refuses texts such as "1e2".
    const std::pair<double, const char*> cases[] = {
        {60, "60"},
        {22.5, "22.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {-0.0, "0"},
        {360, "360"},
        {359.99999999999994, "359.99999999999994"},
        {1.0 / 3, "0.3333333333333333"},
        {1e300, "1e+300"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatAngle(value), text);
    // A tiny value in fixed digits too, as the node entry writes it and
    // the options read it back.
    EXPECT_EQ(FormatAngle(1e-101), "0." + std::string(100, '0') + "1");
    // 1e-310 lies below the smallest normal double (about 2.2e-308), so this covers subnormal
    // values too. The 1 stands at decimal place 310, after 309 zeros.
    EXPECT_EQ(FormatAngle(1e-310), "0." + std::string(309, '0') + "1");
}

TEST(ParseExportOptions, defaultsAreTheStartUpView) {
    TExportOptions o;
    // An empty argument list is valid, and the empty message means success, as it does in all the
    // parsing calls here.
    ASSERT_EQ(ParseExportOptions({}, o), "");
    EXPECT_EQ(o.Azimuths, std::vector<double>{60});
    EXPECT_EQ(o.Elevations, std::vector<double>{20});
    EXPECT_EQ(o.Format, TExportFormat::Png);
    EXPECT_EQ(o.Output, "");
}

TEST(ParseExportOptions, readsEveryOptionInBothSpellings) {
    TExportOptions o;
    // A value may follow its option as the next argument or be joined to it with "=", and both
    // spellings may be mixed in one command line.
    ASSERT_EQ(ParseExportOptions(
                  {"--azimuth", "0..2", "--elevation=22.5", "--format", "trace", "-o", "a.txt"}, o),
              "");
    EXPECT_EQ(o.Azimuths, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(o.Elevations, std::vector<double>{22.5});
    EXPECT_EQ(o.Format, TExportFormat::Trace);
    EXPECT_EQ(o.Output, "a.txt");
    // Three azimuths times one elevation make three views.
    EXPECT_EQ(o.ViewCount(), 3u);

    // A lone "-" counts as a value here, not as the start of an option.
    ASSERT_EQ(ParseExportOptions({"--format=svg", "--output=-"}, o), "");
    EXPECT_EQ(o.Format, TExportFormat::Svg);
    EXPECT_EQ(o.Output, "-");
}

TEST(ParseExportOptions, helpAndVersionStopTheParsing) {
    TExportOptions o;
    // Parsing ends at --help, so the unknown --bogus behind it is never looked at and causes no
    // error.
    EXPECT_EQ(ParseExportOptions({"--help", "--bogus"}, o), "");
    EXPECT_TRUE(o.Help);
    EXPECT_EQ(ParseExportOptions({"--version"}, o), "");
    EXPECT_TRUE(o.Version);
}

// A command line, without the program's name, that must be refused. The tests of PlanOutput use
// the same type for lines that parse well but whose target is refused.
struct BadOptionCase {
    std::vector<std::string> args;
    // It is searched for as a substring, so the remaining wording of a message can change without
    // touching the table.
    std::string named; // the message must contain this
};

// Each message must name the option or the value at fault. Where two options clash, the rows pin
// down which one the message speaks of.
TEST(ParseExportOptions, refusesBadArgumentsNamingThem) {
    // A following "--format" is not swallowed as the value of --azimuth, yet "-40" and "-1" are
    // taken as values and then refused by name. An empty "--output=" counts as no value. GIF
    // stores delays in hundredths of a second, so 45 ms has no exact form, and 10 ms is refused as
    // well. The long seed is 2^64, one more than an unsigned 64-bit number holds.
    const BadOptionCase cases[] = {
        {{"--azimuth", "400"}, "--azimuth: '400'"},
        {{"--elevation", "90.5"}, "--elevation: '90.5'"},
        {{"--elevation", "0..91"}, "'0..91'"},
        {{"--format", "jpeg"}, "'jpeg'"},
        {{"--format"}, "--format needs a value"},
        {{"--azimuth", "--format", "svg"}, "--azimuth needs a value"},
        {{"--output="}, "--output needs a value"},
        {{"--colour", "red"}, "'--colour'"},
        {{"-x"}, "'-x'"},
        {{"picture.png"}, "'picture.png'"},
        // The figure options: bad values and combinations.
        {{"--view", "oblique"}, "'oblique'"},
        {{"--view", "top", "--azimuth", "30"}, "--view 'top'"},
        {{"--elevation", "10", "--view", "front"}, "--view 'front'"},
        {{"--hidden", "dotted"}, "'dotted'"},
        {{"--hidden"}, "--hidden needs a value"},
        {{"--construction", "left"}, "'left'"},
        {{"--construction", "Top"}, "'Top'"},
        {{"--step", "3"}, "--construction"},
        {{"--construction", "top", "--step", "0"}, "'0'"},
        {{"--construction", "top", "--step", "9"}, "'9'"},
        {{"--construction", "top", "--turn", "sideways"}, "'sideways'"},
        {{"--turn", "left"}, "--construction"},
        {{"--exercise"}, "--construction"},
        {{"--language", "fr"}, "'fr'"},
        {{"--language"}, "--language needs a value"},
        {{"--construction", "top", "--step", "2.5"}, "'2.5'"},
        {{"--construction", "top", "--step", "5..2"}, "'5..2'"},
        {{"--construction", "top", "--step", "1..9"}, "'1..9'"},
        {{"--format", "pdf", "--page", "letter"}, "'letter'"},
        {{"--page", "a4"}, "--page 'a4'"},
        {{"--format", "gif", "--delay", "45"}, "'45'"},
        {{"--format", "gif", "--delay", "10"}, "'10'"},
        {{"--format", "gif", "--delay", "-40"}, "'-40'"},
        {{"--format", "gif", "--delay", "forty"}, "'forty'"},
        {{"--delay", "40"}, "--delay '40'"},
        {{"--jobs", "0"}, "'0'"},
        {{"--jobs", "many"}, "'many'"},
        {{"--jobs", "-1"}, "'-1'"},
        {{"-abc"}, "'-abc'"},
        {{"--quiet=yes"}, "--quiet"},
        // For print.
        {{"--format", "pdf", "--scale", "0"}, "--scale: '0'"},
        {{"--format", "svg", "--scale", "1e1"}, "'1e1'"},
        {{"--scale", "0.5"}, "--scale is for --format pdf or svg"},
        {{"--margin", "5"}, "--margin '5' needs --fit"},
        {{"--fit", "--margin", "5cm"}, "--margin: '5cm'"},
        {{"--fit", "--margin", "-3"}, "'-3'"},
        {{"--smooth"}, "--smooth is for --format pdf or svg"},
        {{"--format", "svg", "--antialias"}, "--antialias is for --format png or gif"},
        {{"--caption", "two\nlines"}, "--caption"},
        {{"--format", "svg", "--sheet"}, "--sheet is for --format pdf"},
        {{"--sheet", "--per-page", "3"}, "--per-page: '3'"},
        {{"--per-page", "4"}, "--per-page '4' needs --sheet or --exercises"},
        {{"--exercises", "0"}, "--exercises: '0'"},
        {{"--exercises", "61"}, "'61'"},
        {{"--exercises", "2", "--view", "top"}, "leave out --view"},
        {{"--exercises", "2", "--construction", "x0"}, "leave out --construction"},
        {{"--exercises", "2", "--sheet"}, "leave out --sheet"},
        {{"--exercises", "2", "--seed", "-1"}, "--seed: '-1'"},
        {{"--exercises", "2", "--seed", "18446744073709551616"}, "'18446744073709551616'"},
        {{"--seed", "3"}, "--seed '3' needs --exercises"},
        {{"--vertex-circles"}, "--vertex-circles needs --exercises"},
        {{"--sheet", "--language", "fr"}, "--language: unknown language 'fr'"},
    };
    for (const BadOptionCase& c : cases) {
        // A fresh object for each row keeps the settings of one command line out of the next.
        TExportOptions o;
        const std::string error = ParseExportOptions(c.args, o);
        std::string input;
        for (const std::string& a : c.args)
            input += a + " ";
        EXPECT_NE(error.find(c.named), std::string::npos) << input << "gave: " << error;
        // Messages stay on one line even when the value holds a line break, as the caption
        // "two\nlines" does.
        EXPECT_EQ(error.find('\n'), std::string::npos) << input << "gave: " << error;
    }
}

TEST(ParseExportOptions, readsThePrintOptions) {
    TExportOptions o;
    // --margin depends on --fit, and --scale and --smooth depend on a PDF or SVG format, so the
    // options are tested together. The word "none" for --caption is a keyword that selects no
    // caption and is not taken as text.
    ASSERT_EQ(ParseExportOptions({"--format", "svg", "--fit", "--margin", "5mm", "--scale",
                                  "0.5", "--caption", "none", "--smooth"},
                                 o),
              "");
    EXPECT_TRUE(o.Print.Fit && o.Scene.SmoothEllipses && o.Printing());
    EXPECT_EQ(o.Print.Scale, 0.5);
    EXPECT_DOUBLE_EQ(o.Print.MarginPixels(), 20); // 5 mm at 0.25 mm a pixel
    EXPECT_EQ(o.Print.Caption.Mode, TCaptionMode::None);
    ASSERT_EQ(ParseExportOptions({}, o), "");
    // The same object held the fit, the scale and the smooth ellipses a moment ago. Printing() is
    // false here because each parse begins again from the defaults.
    EXPECT_FALSE(o.Printing());
    EXPECT_FALSE(o.Document());
    // A sheet and an exercise set are PDF on A4 unless told, and fitted.
    ASSERT_EQ(ParseExportOptions({"--exercises", "6", "--seed", "42", "--language", "de"}, o), "");
    // No --format was given: the exercise set itself turns the default PNG into PDF, the page into
    // A4, and switches fitting on without --fit.
    EXPECT_EQ(o.Format, TExportFormat::Pdf);
    EXPECT_EQ(o.Page, TPdfPage::A4);
    EXPECT_TRUE(o.Print.Fit && o.Document());
    EXPECT_EQ(o.Exercises, 6);
    EXPECT_EQ(o.Seed, 42u);
    EXPECT_EQ(o.Language, "de");
    // The page is only a default for a sheet, and an explicit --page a5 overrides it.
    ASSERT_EQ(ParseExportOptions({"--sheet", "--per-page", "6", "--page", "a5"}, o), "");
    EXPECT_EQ(o.PerPage, 6);
    EXPECT_EQ(o.Page, TPdfPage::A5);
    ASSERT_EQ(ParseExportOptions({"--caption", "W\u00FCrfel"}, o), "");
    EXPECT_EQ(o.Print.Caption.Mode, TCaptionMode::Text);
    EXPECT_EQ(o.Print.Caption.Text, "W\u00FCrfel");
}

TEST(ParseExportOptions, refusesCaptionsThatAFileCannotHoldOrAFigureCannotFit) {
    // Controls (C0 but CR and LF, DEL, C1), bytes that are not UTF-8 (a
    // stray byte, a cut sequence, an overlong form, an encoded surrogate,
    // beyond U+10FFFF) and noncharacters: an XML parser refuses or
    // discourages each in an SVG.
    const struct {
        // Escapes in these literals need care: a hex escape takes every hex digit after it, so
        // "\x01b" would be one character. That is why "a\001b" and "\302\2332J" use octal, which
        // ends after three digits.
        std::string caption;
        // Control characters and noncharacters are located by character, broken UTF-8 by byte. In
        // "W\xc3\xbc\302\2332J" the control is character 3, though it begins at byte 4, because
        // the second character takes two bytes. A cut sequence is reported at its first byte:
        // "a\xe2\x82" gives byte 2.
        const char* named;
    } refused[] = {
        {"a\001b", "character 2 is the control character U+0001"},
        {"\x1b[31mred", "character 1 is the control character U+001B"},
        {"a\vb", "U+000B"},
        {"a\fb", "U+000C"},
        {"a\tb", "U+0009"},
        {"a\x7f", "U+007F"},
        {"W\xc3\xbc\302\2332J", "character 3 is the control character U+009B"},
        {"ab\xff", "byte 3 is not UTF-8 text"},
        {"a\xe2\x82", "byte 2 is not UTF-8 text"},
        {"\xc0\xaf", "byte 1 is not UTF-8 text"},
        {"\xe0\x80\xaf", "byte 1 is not UTF-8 text"},
        {"x\xed\xa0\x80", "byte 2 is not UTF-8 text"},
        {"\xed\xbf\xbf", "byte 1 is not UTF-8 text"},
        {"\xf4\x90\x80\x80", "byte 1 is not UTF-8 text"},
        {"a\xef\xbf\xbe", "character 2 is the noncharacter U+FFFE"},
        {"\xef\xbf\xbf", "U+FFFF"},
        {"\xef\xb7\x90", "U+FDD0"},
        {"\xf0\x9f\xbf\xbe", "U+1FFFE"},
        {"two\rlines", "the caption is one line of text"},
        {std::string(kMaxCaptionCharacters + 1, 'x'),
         "the caption has 201 characters (at most 200)"},
        {std::string(100000, 'x'), "the caption has 100000 characters (at most 200)"},
    };
    for (const auto& c : refused) {
        TExportOptions o;
        const std::string error =
            ParseExportOptions({"--format", "svg", "--caption", c.caption}, o);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the option's name.
        EXPECT_EQ(error.rfind("--caption: ", 0), 0u) << QuotedValue(c.caption) << ": " << error;
        EXPECT_NE(error.find(c.named), std::string::npos)
            << QuotedValue(c.caption) << ": " << error;
    }
    // Any other text, also outside the basic plane, up to the bound; the
    // count is of characters, not bytes.
    std::string longest;
    // The text ends up with 200 characters in 400 bytes, so a limit counted in bytes would refuse
    // it.
    for (std::size_t i = 0; i < kMaxCaptionCharacters; ++i)
        longest += "\xc3\xbc";
    // Several of these are neighbours of refused values: U+FFFD comes just before the noncharacter
    // U+FFFE, U+00A0 just after the last C1 control, and U+10FFFD just before the last two
    // noncharacters.
    for (const std::string& caption :
         {std::string("W\u00FCrfel <1> & \"2\""), std::string("\U0001F600 \uFFFD \uE000 \u00A0"),
          std::string("\U0010FFFD"), longest, std::string(kMaxCaptionCharacters, 'x')}) {
        TExportOptions o;
        EXPECT_EQ(ParseExportOptions({"--format", "svg", "--caption", caption}, o), "")
            << QuotedValue(caption);
        // The caption is stored byte for byte. Markup characters such as < and & are not escaped
        // at this stage.
        EXPECT_EQ(o.Print.Caption.Text, caption);
    }
}

TEST(ParseExportOptions, aScaleLiesBetweenAVisibleFigureAndTheLargestPdfPage) {
    // 0.049 and 15.01 lie just outside the two limits. "1e-9" is refused as well, and the message
    // repeats it as typed, not as a converted number.
    for (const char* scale : {"0.0005", "0.000001", "0.0000000000000000000000000000001", "0.01",
                              "0.049", "15.01", "100", "1e-9", "0"}) {
        TExportOptions o;
        EXPECT_EQ(ParseExportOptions({"--format", "pdf", "--scale", scale}, o),
                  "--scale: '" + std::string(scale) +
                      "' is not a scale in millimetres per model unit (0.05 to 15)");
    }
    // Both limits, 0.05 and 15, are themselves allowed.
    for (const char* scale : {"0.05", "0.5", "15"}) {
        TExportOptions o;
        EXPECT_EQ(ParseExportOptions({"--format", "svg", "--scale", scale}, o), "") << scale;
        EXPECT_EQ(o.Print.Scale, std::stod(scale));
    }
    // The window's whole picture at the largest scale still fits a PDF page.
    EXPECT_LE(kPictureWidth / 2.0 * kMaxScale, kLargestPageMm);
    // 5080 mm are 200 inches, or 14400 PDF units of 1/72 inch. The halving of the picture's width
    // above matches the margin test, where a scale of 0.5 mm per unit makes a pixel 0.25 mm, so
    // one model unit covers two pixels.
    EXPECT_DOUBLE_EQ(kLargestPageMm, 5080);
}

TEST(ParseExportOptions, readsTheFigureOptions) {
    TExportOptions o;
    // The named view supplies both angles, so azimuth 0 and elevation 90 below replace the
    // defaults 60 and 20 although neither option was given. Giving --view together with --azimuth
    // or --elevation is refused in the table above.
    ASSERT_EQ(ParseExportOptions({"--view", "top", "--hidden", "dashed", "--construction", "x100",
                                  "--step", "2..4", "--format", "pdf", "--page", "a5", "--quiet",
                                  "--jobs", "3", "-o", "f.pdf"},
                                 o),
              "");
    EXPECT_EQ(o.ViewName, "top");
    EXPECT_EQ(o.Azimuths, std::vector<double>{0});
    EXPECT_EQ(o.Elevations, std::vector<double>{90});
    EXPECT_EQ(o.Scene.Hidden, THiddenEdges::Dashed);
    EXPECT_TRUE(o.Constructed());
    EXPECT_EQ(std::get<TFaceFigure>(o.Kind).Face, TFace::X100);
    EXPECT_EQ(o.Steps, (std::vector<int>{2, 3, 4}));
    // One azimuth times one elevation times three steps.
    EXPECT_EQ(o.ViewCount(), 3u); // the steps multiply into the series
    EXPECT_EQ(o.Format, TExportFormat::Pdf);
    EXPECT_EQ(o.Page, TPdfPage::A5);
    EXPECT_TRUE(o.Quiet);
    EXPECT_EQ(o.Jobs, 3);

    ASSERT_EQ(
        ParseExportOptions({"--format=gif", "--delay=120", "--hidden=omitted", "-o", "a.gif"}, o),
        "");
    EXPECT_EQ(o.DelayMs, 120);
    EXPECT_EQ(o.Scene.Hidden, THiddenEdges::Omitted);
    EXPECT_FALSE(o.Constructed());
    // Without --step the list still has one entry, which keeps the product in ViewCount() from
    // becoming zero.
    EXPECT_EQ(o.Steps, std::vector<int>{kEllipseStep}); // the ellipse, not step 8

    // The defaults of the new options draw the window's picture.
    ASSERT_EQ(ParseExportOptions({}, o), "");
    EXPECT_EQ(o.Scene.Hidden, THiddenEdges::Shown);
    EXPECT_FALSE(o.Constructed());
    EXPECT_EQ(o.DelayMs, 40);
    EXPECT_EQ(o.Page, TPdfPage::Picture);
    EXPECT_EQ(o.ViewCount(), 1u);
}

TEST(ParseExportOptions, doubleDashEndsTheOptions) {
    TExportOptions o;
    // A "--" with nothing behind it is harmless.
    EXPECT_EQ(ParseExportOptions({"--format", "svg", "--"}, o), "");
    // Behind "--" the word --format is a plain argument. The exporter takes none, so the complaint
    // is about an unexpected argument and not about a value that --format lacks.
    const std::string error = ParseExportOptions({"--", "--format"}, o);
    EXPECT_NE(error.find("unexpected argument '--format'"), std::string::npos) << error;
}

TEST(ParseExportOptions, fileNameBytesPassThroughUnchanged) {
    TExportOptions o;
    // Unix file names are plain bytes, so an output name is not held to UTF-8 as a caption is. The
    // %d is kept too: parsing the options does not expand it, that is left to the output plan.
    const std::string name = "bild-\xe4\xff-%d.svg"; // Latin-1 bytes, not UTF-8
    ASSERT_EQ(ParseExportOptions({"--format", "svg", "-o", name}, o), "");
    EXPECT_EQ(o.Output, name);
}

TEST(ParseExportOptions, everyOptionOfASheetOrAnExerciseSetComposesOrIsRefusedNamingBoth) {
    TExportOptions o;
    // A task sheet, in any projection, with the turn.
    ASSERT_EQ(ParseExportOptions({"--sheet", "--projection", "cabinet", "--construction", "top",
                                  "--exercise", "--turn", "left", "-o", "s.pdf"},
                                 o),
              "");
    EXPECT_TRUE(o.Sheet && o.Construction.Exercise);
    EXPECT_EQ(o.Construction.Turn, TTurnChoice::Left);
    // This has to be an ASSERT, because front() on an empty vector in the next line would be
    // undefined.
    ASSERT_EQ(o.Crosses.size(), 1u);
    // The projection must reach the drawn view, not just the options, so the check goes through
    // the series that produces the views.
    EXPECT_EQ(TFigureSeries(o).View(0).Options.Axes, o.Crosses.front());
    EXPECT_TRUE(TFigureSeries(o).View(0).Options.Construction.Exercise);
    // Exercise sets in a projection, with the turn.
    ASSERT_EQ(ParseExportOptions({"--exercises", "4", "--projection", "cabinet", "--turn", "right"},
                                 o),
              "");
    EXPECT_EQ(o.Exercises, 4);
    EXPECT_EQ(o.ProjectionName, "cabinet");
    EXPECT_EQ(o.Construction.Turn, TTurnChoice::Right);
    // What cannot be shown is refused in one line naming both options.
    const struct {
        // Each row combines two options that clash, and the one-line message has to contain both
        // names, so that the user can tell which one to drop.
        std::vector<std::string> args;
        const char* first;
        const char* second;
    } refused[] = {
        {{"--sheet", "--fit"}, "--sheet", "--fit"},
        {{"--exercises", "2", "--fit"}, "--exercises", "--fit"},
        {{"--sheet", "--antialias"}, "--antialias", "--sheet"},
        {{"--exercises", "2", "--antialias"}, "--antialias", "--exercises"},
        {{"--exercises", "2", "--exercise"}, "--exercises", "--exercise"},
        {{"--exercises", "2", "--axes", "0..1:0.5,0:1,90:1"}, "--exercises", "--axes"},
        {{"--exercises", "2", "--construction", "top"}, "--exercises", "--construction"},
        {{"--sheet", "--format", "svg"}, "--sheet", "--format"},
    };
    for (const auto& c : refused) {
        const std::string error = ParseExportOptions(c.args, o);
        EXPECT_NE(error.find(c.first), std::string::npos) << error;
        EXPECT_NE(error.find(c.second), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(FigureArguments, theSharedParserReadsWhatTheExporterReads) {
    // Every figure option, split without Qt, gives the exporter's request.
    const std::vector<std::vector<std::string>> lines = {
        {"--azimuth", "0..2", "--elevation=22.5", "--hidden", "dashed"},
        {"--view", "isometric", "--construction", "x100", "--step", "2..8", "--turn", "left"},
        {"--axes", "200..202:0.5,0:1,90:1", "--construction", "top", "--exercise"},
        {"--projection", "military", "--fit", "--margin", "5mm", "--caption", "W\u00FCrfel",
         "--language", "de"},
    };
    // Each line is parsed twice, once into the exporter's options and once into the shared
    // request, and the two series are compared view by view. The first line yields three views,
    // the second seven, for steps 2 to 8.
    for (const auto& args : lines) {
        TExportOptions exporter;
        TFigureRequest shared;
        ASSERT_EQ(ParseExportOptions(args, exporter), "");
        ASSERT_EQ(ParseFigureArguments(args, shared), "");
        const std::vector<TFigureView> a = TFigureSeries(exporter).Views(),
                                       b = TFigureSeries(shared).Views();
        // Equal lengths are required before the loop, which uses the index of one list for both.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Angles.Azimuth, b[i].Angles.Azimuth);
            EXPECT_EQ(a[i].Angles.Elevation, b[i].Angles.Elevation);
            EXPECT_EQ(a[i].Options.Axes, b[i].Options.Axes);
            EXPECT_EQ(a[i].Options.Construction.Step, b[i].Options.Construction.Step);
            EXPECT_EQ(a[i].Options.Construction.Turn, b[i].Options.Construction.Turn);
            EXPECT_EQ(a[i].Options.Construction.Exercise, b[i].Options.Construction.Exercise);
            EXPECT_EQ(a[i].Options.Scene.Hidden, b[i].Options.Scene.Hidden);
        }
        EXPECT_EQ(exporter.Print.Fit, shared.Print.Fit);
        EXPECT_EQ(exporter.Print.MarginPixels(), shared.Print.MarginPixels());
        EXPECT_EQ(exporter.Print.Caption.Text, shared.Print.Caption.Text);
        EXPECT_EQ(exporter.Language, shared.Language);
    }
    // The same messages.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--azimuth", "400"}, {"--step", "3"}, {"--bogus"},
          {"--axes", "225:0,0:1,90:1"}, {"--fit=1"}, {"--azimuth"}, {"stray"}}) {
        TExportOptions exporter;
        TFigureRequest shared;
        // The two messages are compared in full with each other and not with a fixed text, so
        // rewording a message needs no change here as long as both parsers share it.
        EXPECT_EQ(ParseFigureArguments(args, shared), ParseExportOptions(args, exporter))
            << args.front();
    }
}

TEST(SheetTexts, theGermanCaptionsComeFromTheTranslationFile) {
    TTextCatalogue german;
    ASSERT_TRUE(LoadCoreTexts(QLocale(QLocale::German, QLocale::Germany), german));
    // The text functions take the catalogue as a pointer, and null stands for English.
    const TTextCatalogue* de = &german;
    TFigureView v;
    v.Angles.Azimuth = 60;
    // The fraction shows that the German caption writes a decimal comma: 22.5 becomes 22,5.
    v.Angles.Elevation = 22.5;
    v.Options.Kind = TFaceFigure{TFace::X0};
    v.Options.Construction.Step = 7;
    EXPECT_EQ(SheetCaption(v, "", 1, de),
              "Azimut 60\u00B0, H\u00F6henwinkel 22,5\u00B0; Seitenfl\u00E4che x = 0; Schritt 7: Die "
              "Bildellipse");
    // With an axis cross set, the caption names the projection and no longer gives the angles,
    // though these are still 60 and 22.5. The cross of 225 degrees at half length is recognised as
    // the cabinet projection.
    v.Options.Axes = TAxisCross{{225, 0.5}, {0, 1}, {90, 1}};
    // As a task the caption opens with the number passed to SheetCaption. Step 7 is still set but
    // goes unmentioned until TaskSteps is switched on below.
    v.Options.Construction.Exercise = true;
    v.Options.Kind = TFaceFigure{TFace::Top};
    // A task by its number, as an exercise set writes it.
    EXPECT_EQ(SheetCaption(v, "", 3, de), "Aufgabe 3: Kabinettprojektion, Deckfl\u00E4che z = 100");
    v.Options.Construction.TaskSteps = true;
    v.Options.Construction.Step = 2;
    EXPECT_EQ(SheetCaption(v, "", 3, de).rfind("Aufgabe 3: Kabinettprojektion, Deckfl\u00E4che z = "
                                              "100; Schritt 2: ", 0),
              0u);
    v.Options.Construction.TaskSteps = false;
    // A given view name takes precedence over the numbers: these angles are not the isometric
    // ones, yet the text is "Isometrie".
    EXPECT_EQ(ViewText(v.Angles, std::nullopt, "isometric", de), "Isometrie");
    TExerciseTask t;
    t.Angles = v.Angles;
    t.Face = TFace::Y100;
    EXPECT_EQ(SolutionCaption(3, t, de),
              "L\u00F6sung 3: Azimut 60\u00B0, H\u00F6henwinkel 22,5\u00B0, Seitenfl\u00E4che y = 100");
    EXPECT_EQ(ExerciseTexts(1, TAddress::Informal, de).TaskTitle,
              "Rytzsche Achsenkonstruktion \u2013 Aufgaben, Blatt 1");
    EXPECT_EQ(ExerciseTexts(7, TAddress::Informal, de).SolutionTitle,
              "Rytzsche Achsenkonstruktion \u2013 L\u00F6sungen, Blatt 7");
    EXPECT_EQ(ExerciseTexts(1, TAddress::Informal, de).Instruction.substr(0, 10), "Konstruier");
    // One task sentence for every product: a task figure's caption (the
    // exporter's, the window's, the page's) is the sheets' instruction, in
    // each language and form of address.
    for (const TTextCatalogue* texts : {static_cast<const TTextCatalogue*>(nullptr), de})
        for (const TAddress address : {TAddress::Informal, TAddress::Formal}) {
            // The loops cover four combinations, English and German in both forms of address. In
            // each, the caption of a task figure must equal the sheet's instruction exactly.
            TConstructionOptions task;
            task.Exercise = true;
            task.Address = address;
            task.Texts = texts;
            EXPECT_EQ(ConstructionCaptionText(TProjection::Orthogonal(TViewAngles{60, 20}), task),
                      ExerciseTexts(1, address, texts).Instruction);
        }
    EXPECT_NE(ExerciseTexts(1, TAddress::Formal, de).Instruction.find("Konstruieren Sie"),
              std::string::npos);
    // No catalogue, or an English one: English, which has one form of
    // address.
    TTextCatalogue english;
    // English texts are their own keys, so loading English succeeds and leaves the catalogue
    // empty. An empty catalogue then gives the same titles as a null pointer.
    ASSERT_TRUE(LoadCoreTexts(QLocale(QLocale::English), english));
    EXPECT_TRUE(english.Empty());
    EXPECT_EQ(ExerciseTexts(1, TAddress::Informal, &english).TaskTitle,
              "Rytz's construction \u2013 tasks, sheet 1");
    EXPECT_EQ(ExerciseTexts().TaskTitle, "Rytz's construction \u2013 tasks, sheet 1");
    EXPECT_EQ(ExerciseTexts(1, TAddress::Formal).Instruction, ExerciseTexts().Instruction);
}

// Every text the core names, which a Qt front end looks up to fill its
// catalogue, has a translation in the translation file: a text missing
// from either would stay English in the window and the exporter.
TEST(CoreTexts, theCoreNamesEveryTextOfItsContextInTheTranslationFile) {
    QTranslator translator;
    // Qt builds the file name from the base name, the underscore and the locale's language, trying
    // less specific names in turn, and looks in the program's embedded resources under :/i18n.
    ASSERT_TRUE(translator.load(QLocale(QLocale::German, QLocale::Germany),
                                QStringLiteral("parallelprojektion"), QStringLiteral("_"),
                                QStringLiteral(":/i18n")));
    // QTranslator returns an empty string for a text it does not have, so an empty result marks a
    // key that the translation file lacks.
    for (const TTextKey& key : CoreTextKeys())
        EXPECT_FALSE(translator.translate(key.Context, key.English).isEmpty())
            << key.Context << "|" << key.English;
    TTextCatalogue german;
    ASSERT_TRUE(LoadCoreTexts(QLocale(QLocale::German), german));
    EXPECT_EQ(german.Text(kConstructionContext, "The ellipse"), "Die Bildellipse");
    // A text that is not in the catalogue comes back in English instead of empty, so a front end
    // still has something to show.
    EXPECT_EQ(german.Text(kConstructionContext, "no such text"), "no such text");
    EXPECT_EQ(CatalogueText(nullptr, kConstructionContext, "The ellipse"), "The ellipse");
}

// The help of --step names the steps as the step table does, in its order.
TEST(CoreTexts, theStepsHelpNamesTheStepTablesSteps) {
    const TOptionSpec* step = FindOption("step");
    ASSERT_NE(step, nullptr);
    std::string help;
    // Line breaks and indentation of the help text are folded into single spaces: a blank is
    // dropped at the very start or after another blank, and a line break becomes a space. "a\n
    // b" turns into "a b", so the search below does not depend on where the help wraps.
    for (const char c : std::string(step->Help))
        if (!(c == ' ' || c == '\n') || (!help.empty() && help.back() != ' '))
            help += c == '\n' ? ' ' : c;
    std::string names;
    // The rows join to "1 ..., 2 ..., 3 ...". The comma is left out only for the step with Id 1,
    // so the table has to begin with it.
    for (const TConstructionStep& row : ConstructionSteps())
        names += (row.Id > 1 ? ", " : "") + std::to_string(row.Id) + " " + row.HelpName;
    // The added full stop ties down the end of the list: a further step named in the help but
    // absent from the table would put a comma there.
    EXPECT_NE(help.find(names + "."), std::string::npos) << help;
}

TEST(NamePattern, expandsOneIndexField) {
    // Padding follows printf: %04d fills with zeros, %3d with spaces, and an index wider than the
    // field is written whole, as 12345 shows. "%%" stands for one percent sign, a zero flag
    // without a width adds nothing, and a pattern without a field is valid and ignores the index.
    const struct {
        const char* pattern;
        std::size_t index;
        const char* name;
    } cases[] = {
        {"f-%d.png", 7, "f-7.png"},
        {"f-%04d.png", 7, "f-0007.png"},
        {"f-%04d.png", 12345, "f-12345.png"},
        {"f-%3d.png", 7, "f-  7.png"},
        {"%d", 0, "0"},
        {"100%%-%d.svg", 3, "100%-3.svg"},
        {"plain.png", 5, "plain.png"},
        {"%0d-x", 9, "9-x"},
    };
    for (const auto& c : cases) {
        TNamePattern p;
        ASSERT_EQ(ParseNamePattern(c.pattern, p), "") << c.pattern;
        EXPECT_EQ(p.Expand(c.index), c.name) << c.pattern;
    }
}

// What a message echoes of a value: one line, no byte that a terminal
// obeys (C0, DEL, the C1 controls in UTF-8, stray bytes), valid UTF-8 as it
// is, and a long value cut with an ellipsis.
TEST(QuotedValue, escapesWhatATerminalWouldObeyAndCutsLongValues) {
    // The limit of 200 counts characters of the value, not of the escaped text: 300 line breaks
    // are cut to 200, which print as 400 characters. A value of exactly 200 gets no ellipsis.
    // U+00A0 is the first character after the C1 controls and passes unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"a.png", "'a.png'"},
        {"a\nb\tc\rd\x1b[2J\x7f", "'a\\nb\\tc\\rd\\x1b[2J\\x7f'"},
        {"svg\u009b2J", "'svg\\xc2\\x9b2J'"}, // CSI, the one-byte escape sequence
        {"\xc2\x80\xc2\x85\xc2\x9f", "'\\xc2\\x80\\xc2\\x85\\xc2\\x9f'"},
        {"\xc2\xa0\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80",
         "'\xc2\xa0\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80'"},
        {"bild-\xe4\xff.png", "'bild-\\xe4\\xff.png'"}, // Latin-1 bytes
        {"\xc0\xaf", "'\\xc0\\xaf'"},                   // overlong '/'
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},          // a surrogate
        {"\xe2\x82", "'\\xe2\\x82'"},                   // cut short
        {"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"}, // past U+10FFFF
        {std::string(200, 'x'), "'" + std::string(200, 'x') + "'"},
        {std::string(100000, 'x'), "'" + std::string(200, 'x') + "\u2026'"},
        {std::string(300, '\n'),
         [] {
             std::string escaped;
             for (int i = 0; i < 200; ++i)
                 escaped += "\\n";
             return "'" + escaped + "\u2026'";
         }()},
    };
    // The failure text shows just the first 40 bytes, so that the row of 100000 characters does
    // not flood the log.
    for (const auto& [value, quoted] : cases)
        EXPECT_EQ(QuotedValue(value), quoted) << value.substr(0, 40);
}

TEST(NamePattern, refusesEveryOtherConversion) {
    // Anything but %d with an optional zero and width is refused, including forms printf would
    // accept: other conversions, flags such as - and +, a precision, length letters, positional or
    // starred arguments, a second field, and a percent sign left at the end.
    const char* const cases[] = {"f-%s.png", "f-%n.png", "f-%x.png", "%d-%d", "%",   "f-%",
                                 "%-5d",     "%.3d",     "%5ld",     "%123d", "%+d", "%i",
                                 "%1$d",     "%*d",      "%lld",     "%p"};
    for (const char* pattern : cases) {
        TNamePattern p;
        const std::string error = ParseNamePattern(pattern, p);
        EXPECT_NE(error.find("'" + std::string(pattern) + "'"), std::string::npos)
            << pattern << " gave: " << error;
    }
    // A field with a width of three digits is one field, too wide.
    TNamePattern p;
    // The whole "%100d" must be read as one field, so that the user learns about the width limit
    // and is not told that there are too many fields.
    const std::string error = ParseNamePattern("x%100d.png", p);
    EXPECT_NE(error.find("width is limited to 99"), std::string::npos) << error;
    EXPECT_EQ(error.find("only one"), std::string::npos) << error;
}

// A fresh empty folder per test.
class PlanOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so the template has to be a
        // writable array and not a pointer to a literal.
        char name[] = "/tmp/export-plan-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    // Deleting the contents needs write permission on the folders inside, which is why tests that
    // make a folder read-only give the permission back before they end.
    void TearDown() override { fs::remove_all(dir_); }

    // Parses arguments that are expected to be valid, so that a test of the plan fails visibly if
    // its command line is the problem. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    TExportOptions Options(std::vector<std::string> args) {
        TExportOptions o;
        EXPECT_EQ(ParseExportOptions(args, o), "");
        return o;
    }
    std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }

    std::string dir_;
};

TEST_F(PlanOutputTest, textFormatsGoToStandardOutputByDefault) {
    TOutputPlan plan;
    // All 361 views of the trace may share standard output, since a text format needs no file of
    // its own for each view.
    EXPECT_EQ(PlanOutput(Options({"--format", "trace", "--azimuth", "0..360"}), plan), "");
    EXPECT_TRUE(plan.ToStdout);
    EXPECT_EQ(PlanOutput(Options({"--format", "svg", "-o", "-", "--elevation", "0..9"}), plan), "");
    EXPECT_TRUE(plan.ToStdout);
    EXPECT_EQ(PlanOutput(Options({"-o", "-"}), plan), ""); // one PNG may go there
    EXPECT_TRUE(plan.ToStdout);
}

TEST_F(PlanOutputTest, aSheetOrExerciseSetWithoutOutputIsAskedForOneFile) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--sheet"}, std::vector<std::string>{"--exercises", "4"}}) {
        TOutputPlan plan;
        const std::string error = PlanOutput(Options(args), plan);
        // The whole message is compared: a sheet or exercise set is a single document, so it must
        // not suggest a %d name or a folder as the message for a plain PDF does.
        EXPECT_EQ(error, args.front() + " needs --output PATH (the name of one PDF file, or - for "
                                        "standard output)");
    }
    // A plain PDF may be a series: a name with %d or a folder.
    TOutputPlan plan;
    EXPECT_NE(PlanOutput(Options({"--format", "pdf"}), plan).find("a name with %d, a folder"),
              std::string::npos);
}

TEST_F(PlanOutputTest, seriesNamesFollowTheIndexFieldInViewOrder) {
    TOutputPlan plan;
    ASSERT_EQ(
        PlanOutput(Options({"--azimuth", "0..1", "--elevation", "5..7", "-o", Path("f-%02d.png")}),
                   plan),
        "");
    // Two azimuths times three elevations give six files, numbered from 0, hence f-00 to f-05. The
    // size is asserted first because front() and back() need a list that is not empty.
    ASSERT_EQ(plan.Files.size(), 6u);
    EXPECT_EQ(plan.Files.front(), Path("f-00.png"));
    EXPECT_EQ(plan.Files.back(), Path("f-05.png"));
}

TEST_F(PlanOutputTest, aTraceSeriesMayGoIntoOneFile) {
    TOutputPlan plan;
    // The name has no index field, yet the two views are accepted because trace text can run on in
    // one file. The target is then held in StreamFile and Files stays empty. For PNG and SVG the
    // same request is refused, as a later test shows.
    ASSERT_EQ(PlanOutput(Options({"--azimuth", "0..1", "--format", "trace", "-o", Path("a.trace")}),
                         plan),
              "");
    EXPECT_FALSE(plan.ToStdout);
    EXPECT_EQ(plan.StreamFile, Path("a.trace"));
    EXPECT_TRUE(plan.Files.empty());
}

TEST_F(PlanOutputTest, aFolderGetsFilesNamedByIndexAndAngles) {
    TOutputPlan plan;
    // The output is an existing folder, so the plan makes up the names itself: a four-digit index,
    // then both angles in their short form, as in el22.5.
    ASSERT_EQ(PlanOutput(Options({"--azimuth", "0..1", "--elevation", "22.5", "--format", "svg",
                                  "-o", dir_}),
                         plan),
              "");
    EXPECT_EQ(plan.Files, (std::vector<std::string>{Path("view-0000-az0-el22.5.svg"),
                                                    Path("view-0001-az1-el22.5.svg")}));
}

TEST_F(PlanOutputTest, refusesTargetsThatCannotBeWritten) {
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before any plan looks at it. As an ordinary file it makes "file.txt/x.png" a path
    // whose parent is no folder.
    std::ofstream(Path("file.txt")) << "x";
    // A folder takes the name of the second of four targets. The first, f-0.png, would be
    // writable, so the refusal shows that the plan looks past the first name.
    fs::create_directory(Path("f-1.png"));
    const BadOptionCase cases[] = {
        {{"--format", "png"}, "--output"},
        {{"--azimuth", "0..2", "-o", "-"}, "standard output"},
        {{"--azimuth", "0..2", "-o", Path("one.png")}, Path("one.png")},
        {{"--azimuth", "0..2", "--format", "svg", "-o", Path("one.svg")}, Path("one.svg")},
        {{"--azimuth", "0..2", "--format", "trace", "-o", Path("missing/a.trace")},
         Path("missing")},
        {{"-o", Path("missing/x.png")}, Path("missing")},
        {{"-o", Path("file.txt/x.png")}, Path("file.txt")},
        {{"-o", Path("a-%s.png")}, Path("a-%s.png")},
        // Every target is checked before the first is written.
        {{"--azimuth", "0..3", "-o", Path("f-%d.png")}, Path("f-1.png")},
        // A GIF is always one file; a PDF needs one too.
        {{"--format", "gif"}, "--output"},
        {{"--format", "pdf"}, "--output"},
        {{"--format", "gif", "-o", Path("a-%d.gif")}, Path("a-%d.gif")},
        {{"--format", "gif", "-o", dir_}, dir_},
    };
    for (const BadOptionCase& c : cases) {
        TOutputPlan plan;
        const std::string error = PlanOutput(Options(c.args), plan);
        EXPECT_NE(error.find(c.named), std::string::npos) << c.args.back() << " gave: " << error;
    }
}

TEST_F(PlanOutputTest, pdfAndGifSeriesGoIntoOneFile) {
    TOutputPlan plan;
    ASSERT_EQ(
        PlanOutput(Options({"--azimuth", "0..3", "--format", "pdf", "-o", Path("a.pdf")}), plan),
        "");
    EXPECT_EQ(plan.StreamFile, Path("a.pdf"));
    ASSERT_EQ(
        PlanOutput(Options({"--azimuth", "0..3", "--format", "pdf", "-o", Path("a-%d.pdf")}), plan),
        "");
    // With an index field the PDF series is split into four files, whereas the plain name above
    // collects the four views in one.
    EXPECT_EQ(plan.Files.size(), 4u);
    ASSERT_EQ(PlanOutput(Options({"--format", "gif", "-o", Path("one.gif")}), plan), "");
    // Even a GIF of one view is planned as a stream file and not as an entry in Files.
    EXPECT_EQ(plan.StreamFile, Path("one.gif"));
    ASSERT_EQ(PlanOutput(Options({"--azimuth", "0..3", "--format", "gif", "-o", "-"}), plan), "");
    EXPECT_TRUE(plan.ToStdout);
}

TEST_F(PlanOutputTest, aStepSeriesNamesItsFilesByFaceAndStep) {
    TOutputPlan plan;
    ASSERT_EQ(PlanOutput(Options({"--construction", "x100", "--step", "6..7", "--format", "svg",
                                  "-o", dir_}),
                         plan),
              "");
    // The index still counts from 0 in a folder, while the step number, 6 or 7, is a separate part
    // at the end. The angles 60 and 20 are the defaults.
    EXPECT_EQ(plan.Files, (std::vector<std::string>{Path("view-0000-az60-el20-x100-step6.svg"),
                                                    Path("view-0001-az60-el20-x100-step7.svg")}));
}

// Where only the step changes, an index field takes the step's number; in
// a series of views it stays the view's index; the task alone has no step,
// the steps over it have theirs.
TEST_F(PlanOutputTest, anIndexFieldCountsTheStepsOfOneView) {
    struct Case {
        // The name pattern must be the last argument, since the loop puts the test's folder in
        // front of whatever stands there.
        std::vector<std::string> args;
        std::vector<std::string> files;
    };
    // With two azimuths and two steps the field runs over the four views from 0 to 3, because step
    // numbers alone would repeat. A single step 8 still gives r-8.svg, and a task without --step
    // is numbered 0.
    const Case cases[] = {
        {{"--construction", "x100", "--step", "1..3", "-o", "r-%d.svg"},
         {"r-1.svg", "r-2.svg", "r-3.svg"}},
        {{"--construction", "x100", "--step", "8", "-o", "r-%d.svg"}, {"r-8.svg"}},
        {{"--construction", "x100", "--exercise", "-o", "t-%d.svg"}, {"t-0.svg"}},
        {{"--construction", "x100", "--exercise", "--step", "2..3", "-o", "t-%d.svg"},
         {"t-2.svg", "t-3.svg"}},
        {{"--construction", "x100", "--step", "6..7", "--azimuth", "1..2", "-o", "r-%d.svg"},
         {"r-0.svg", "r-1.svg", "r-2.svg", "r-3.svg"}},
        {{"--azimuth", "1..2", "-o", "v-%02d.svg"}, {"v-00.svg", "v-01.svg"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.back() = Path(args.back());
        // The format is appended only after the last argument has been turned into a path; the
        // other way round, "svg" would get the folder in front of it.
        args.insert(args.end(), {"--format", "svg"});
        TOutputPlan plan;
        ASSERT_EQ(PlanOutput(Options(args), plan), "") << c.files.front();
        std::vector<std::string> expected;
        for (const std::string& f : c.files)
            expected.push_back(Path(f));
        EXPECT_EQ(plan.Files, expected);
    }
}

// PlanOutput as an ordinary user: root writes anywhere, so as root the
// check runs in a child that has become nobody. Returns the refusal.
std::string PlanAsOrdinaryUser(const TExportOptions& options) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "no pipe";
    // The user is changed in a child process because giving up root cannot be undone, and the
    // remaining tests still need the original rights. The child leaves through _exit, so it
    // neither runs the test program's exit handlers nor flushes buffers copied from the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            // The order matters: supplementary groups and the group id have to go first, since
            // after setuid the process no longer has the right to change them. Keeping root's
            // groups could still open files that nobody may not write.
            if (nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
                ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                ::_exit(1);
        }
        TOutputPlan plan;
        const std::string error = PlanOutput(options, plan);
        const bool sent = ::write(pipe[1], error.data(), error.size()) == ssize_t(error.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipe[1]);
    // The parent has closed its own writing end just above; while that stayed open, the read loop
    // below would never see the end of the data.
    std::string error;
    char buffer[512];
    // The pipe is drained before waiting for the child, so a message larger than the pipe's buffer
    // cannot leave both processes waiting for each other.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, std::size_t(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An empty message means the plan was accepted, so a child that could not change its user or
    // send its answer reports a text of its own and is not mistaken for success.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? error : "the child failed";
}

TEST_F(PlanOutputTest, refusesAReadOnlyFolder) {
    // Open to all but writable by none other than root.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(Path("ro"));
    // Mode 0555: anyone may enter and list the folder, but no ordinary user may create a file in
    // it.
    fs::permissions(Path("ro"), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const std::string error = PlanAsOrdinaryUser(Options({"-o", Path("ro/x.png")}));
    // The message has to give both the folder that stands in the way and the path that was asked
    // for.
    EXPECT_NE(error.find("'" + Path("ro") + "' of '" + Path("ro/x.png") + "' is not writable"),
              std::string::npos)
        << error;
    fs::permissions(Path("ro"), fs::perms::owner_all);
}

// A FIFO (or a device) is written in place: a read-only folder around it
// does not matter, only the node's own permission.
TEST_F(PlanOutputTest, acceptsAWritableNodeInAReadOnlyFolder) {
    // mkdtemp makes the folder for its owner alone. Without opening it, the child running as
    // nobody could not reach "ro" at all and would be refused for the wrong reason.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(Path("ro"));
    // mkfifo reduces the requested mode by the umask, for example 0666 to 0644 with a umask of
    // 022, so the chmod that follows is needed to let others write.
    ASSERT_EQ(::mkfifo(Path("ro/fifo").c_str(), 0666), 0);
    ::chmod(Path("ro/fifo").c_str(), 0666);
    // Both nodes have to exist before the folder becomes read-only below. This one may be written
    // by its owner alone.
    ASSERT_EQ(::mkfifo(Path("ro/closed").c_str(), 0600), 0);
    fs::permissions(Path("ro"), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // Opening a FIFO for writing normally blocks until a reader appears, and there is none here,
    // so the plan has to judge the node without such an open or this call would hang.
    EXPECT_EQ(PlanAsOrdinaryUser(Options({"--format", "svg", "-o", Path("ro/fifo")})), "");
    const std::string error =
        PlanAsOrdinaryUser(Options({"--format", "svg", "-o", Path("ro/closed")}));
    EXPECT_NE(error.find("'" + Path("ro/closed") + "' is not writable"), std::string::npos)
        << error;
    // The folder still holds two nodes, and removing them in TearDown needs write permission on
    // it.
    fs::permissions(Path("ro"), fs::perms::owner_all);
}

} // namespace
