// A sheet as a teacher lays it out, measured on its layout: a task drawn
// as large as its solution and in the same place, on a sheet of tasks
// against the sheet of their solutions and within an exercise set, every
// figure at the one scale the heading states.
#include "ConstructionLanguage.h"
#include "ExportOptions.h"
#include "FigurePipeline.h"
#include "SheetExport.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The document the exporter lays out for these arguments.
struct TLaidOut {
    TTextCatalogue Texts;
    TExportOptions Options;
    TSheetDocument Document;
    std::string Error;
};

void LayOut(std::vector<std::string> args, const std::string& language, TLaidOut& out) {
    args.insert(args.end(), {"--language", language, "-o", "sheet.pdf"});
    out.Error = ParseExportOptions(args, out.Options);
    if (!out.Error.empty())
        return;
    if (language == "de")
        LoadCoreTexts(QLocale(QLocale::German, QLocale::Germany), out.Texts);
    out.Options.Texts = &out.Texts;
    TFigureTarget target;
    target.Format = out.Options.Format;
    target.Page = out.Options.Page;
    target.Sheet = true;
    target.RefuseBadExercise = true;
    TPreparedFigures figures;
    out.Error = PrepareFigures(out.Options, target, figures);
    if (out.Error.empty())
        out.Error = out.Document.Plan(out.Options, std::move(figures.Views));
}

void ExpectSameRect(const TMmRect& a, const TMmRect& b, const std::string& what) {
    EXPECT_NEAR(a.Left, b.Left, 1e-9) << what;
    EXPECT_NEAR(a.Top, b.Top, 1e-9) << what;
    EXPECT_NEAR(a.Width, b.Width, 1e-9) << what;
    EXPECT_NEAR(a.Height, b.Height, 1e-9) << what;
}

// The figures a sheet's arguments draw, as tasks and as the construction.
const std::vector<std::vector<std::string>> kSheetViews = {
    {"--view", "isometric", "--construction", "top"},
    {"--azimuth", "120", "--elevation", "35", "--construction", "y100"},
    {"--azimuth", "10", "--elevation", "10", "--construction", "x100"},
    {"--azimuth", "130..133", "--elevation", "48", "--construction", "x0"},
    {"--projection", "cabinet", "--construction", "top"},
    {"--view", "dimetric", "--construction", "x100", "--per-page", "2", "--page", "a5"},
    {"--conjugate", "80,10:-20,50"},
};

TEST(SheetLayout, aSheetOfTasksDrawsThemAsLargeAndWhereTheSheetOfTheirSolutionsDoes) {
    for (const std::string language : {"en", "de"})
        for (const std::vector<std::string>& view : kSheetViews) {
            std::string name = language;
            for (const std::string& a : view)
                name += " " + a;
            std::vector<std::string> tasks = view, solutions = view;
            tasks.insert(tasks.begin(), {"--sheet", "--exercise"});
            solutions.insert(solutions.begin(), "--sheet");
            TLaidOut t, s;
            LayOut(tasks, language, t);
            LayOut(solutions, language, s);
            ASSERT_EQ(t.Error, "") << name;
            ASSERT_EQ(s.Error, "") << name;
            ASSERT_EQ(t.Document.FigureCount(), s.Document.FigureCount()) << name;
            EXPECT_EQ(t.Document.MillimetresPerPixel(), s.Document.MillimetresPerPixel()) << name;
            for (std::size_t i = 0; i < t.Document.FigureCount(); ++i) {
                ExpectSameRect(t.Document.FigureRect(i), s.Document.FigureRect(i), name);
                EXPECT_EQ(t.Document.FigureFrame(i), s.Document.FigureFrame(i)) << name;
            }
            // The heading states the cube's edge in whole millimetres.
            const double edge = 200 * t.Document.MillimetresPerPixel();
            EXPECT_NEAR(edge, std::round(edge), 1e-9) << name;
            EXPECT_GE(edge, 20) << name;
        }
}

TEST(SheetLayout, anExerciseSetDrawsEachSolutionAsLargeAndWhereItsTask) {
    const std::vector<std::vector<std::string>> sets = {
        {"--exercises", "4", "--seed", "3"},
        {"--exercises", "6", "--seed", "7", "--projection", "cabinet"},
        {"--exercises", "5", "--seed", "2", "--per-page", "4", "--page", "a5"},
        {"--exercises", "3", "--seed", "11", "--scale", "0.35"},
    };
    for (const std::string language : {"en", "de"})
        for (const std::vector<std::string>& set : sets) {
            std::string name = language;
            for (const std::string& a : set)
                name += " " + a;
            TLaidOut d;
            LayOut(set, language, d);
            ASSERT_EQ(d.Error, "") << name;
            const std::size_t n = d.Document.FigureCount() / 2;
            for (std::size_t i = 0; i < n; ++i)
                ExpectSameRect(d.Document.FigureRect(i), d.Document.FigureRect(n + i), name);
            const int per = d.Options.PerPage == 0 ? 2 : d.Options.PerPage;
            EXPECT_EQ(d.Document.PageCount(), 2 * int((n + per - 1) / per)) << name;
        }
}

} // namespace
