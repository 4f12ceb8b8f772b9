// A sheet as a teacher lays it out, measured on its layout: a task drawn
// as large as its solution and in the same place, on a sheet of tasks
// against the sheet of their solutions and within an exercise set, every
// figure at the one scale the heading states.
#include "ConstructionLanguage.h"
#include "ExportOptions.h"
#include "FigurePipeline.h"
#include "NamedViews.h"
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

// The figure's drawing, lettered for the sheet, within its frame.
void ExpectWithinFrame(const TSheetDocument& d, std::size_t i, const std::string& what) {
    const TRectF drawn = d.FigureDrawing(i);
    const TRect& frame = d.FigureFrame(i);
    EXPECT_GE(drawn.Left, frame.Left) << what << " " << i;
    EXPECT_GE(drawn.Top, frame.Top) << what << " " << i;
    EXPECT_LE(drawn.Right, frame.Right) << what << " " << i;
    EXPECT_LE(drawn.Bottom, frame.Bottom) << what << " " << i;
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
    {"--azimuth", "10", "--elevation", "20", "--construction", "x100"},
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
                ExpectWithinFrame(t.Document, i, name + " tasks");
                ExpectWithinFrame(s.Document, i, name + " solutions");
            }
            // The heading states the cube's edge in whole millimetres.
            const double edge = 200 * t.Document.MillimetresPerPixel();
            EXPECT_NEAR(edge, std::round(edge), 1e-9) << name;
            EXPECT_GE(edge, 20) << name;
        }
}

// A cube's edge below 40 mm is too small to draw on: a sheet that chooses
// its scale puts fewer figures on a page, and refuses a count asked for
// that would make it smaller, naming the count that keeps 40 mm.
TEST(SheetLayout, aSheetKeepsTheCubeFortyMillimetresOrRefusesTheCountThatShrinksIt) {
    struct TCase {
        std::vector<std::string> args;
        int perPage;        // the page's figures when laid out
        std::string error;  // the start of the refusal, or ""
    };
    const std::vector<std::string> steps = {"--sheet", "--construction", "x100", "--step", "2..7"};
    const auto with = [&steps](std::vector<std::string> more) {
        std::vector<std::string> a = steps;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    const TCase cases[] = {
        {with({"--page", "a5"}), 2, ""},
        {with({"--page", "a5", "--per-page", "2"}), 2, ""},
        {with({"--page", "a5", "--per-page", "6"}), 0, "--per-page 6: the cube's edge would be "},
        {with({"--page", "a5", "--per-page", "4"}), 0, "--per-page 4: the cube's edge would be "},
        {with({"--per-page", "6"}), 6, ""},
        {with({}), 4, ""},
        // A scale asked for is kept.
        {with({"--page", "a5", "--per-page", "6", "--scale", "0.15"}), 6, ""},
        {{"--sheet", "--solid", "cone", "--construction", "y0", "--view", "isometric", "--step",
          "7..14", "--per-page", "4"},
         0, "--per-page 4: the cube's edge would be "},
    };
    for (const std::string language : {"en", "de"})
        for (const TCase& c : cases) {
            std::string name = language;
            for (const std::string& a : c.args)
                name += " " + a;
            TLaidOut d;
            LayOut(c.args, language, d);
            if (!c.error.empty()) {
                EXPECT_EQ(d.Error.rfind(c.error, 0), 0u) << name << ": " << d.Error;
                // The edge it would have, below 40 mm, and the count that keeps it.
                const std::size_t at = c.error.size();
                EXPECT_LT(std::stod(d.Error.substr(at)), 40) << name << ": " << d.Error;
                EXPECT_NE(d.Error.find(" too small to draw on (40 mm or more); --per-page 2 gives "),
                          std::string::npos)
                    << name << ": " << d.Error;
                continue;
            }
            ASSERT_EQ(d.Error, "") << name;
            EXPECT_EQ(d.Document.PerPage(), c.perPage) << name;
            if (c.args.back() != "0.15") {
                EXPECT_GE(200 * d.Document.MillimetresPerPixel(), 40 - 1e-9) << name;
            }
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
            for (std::size_t i = 0; i < n; ++i) {
                ExpectSameRect(d.Document.FigureRect(i), d.Document.FigureRect(n + i), name);
                ExpectWithinFrame(d.Document, i, name);
                ExpectWithinFrame(d.Document, n + i, name);
            }
            const int per = d.Options.PerPage == 0 ? 2 : d.Options.PerPage;
            EXPECT_EQ(d.Document.PageCount(), 2 * int((n + per - 1) / per)) << name;
        }
}

// A solid's construction on a sheet: step by step, each step where the
// finished solid stands, every figure's drawing within its frame as it is
// lettered for the sheet's scale.
TEST(SheetLayout, aSheetOfASolidDrawsItsStepsInOnePlaceAndHoldsTheirLettering) {
    struct TCase {
        std::vector<std::string> args;
        std::size_t figures;
        const char* firstCaption;
        const char* lastCaption;
    };
    const TCase cases[] = {
        {{"--sheet", "--solid", "cone", "--construction", "top", "--language", "de"}, 14,
         "Azimut 60\u00B0, H\u00F6henwinkel 20\u00B0; Kegel auf Deckfl\u00E4che z = 100; "
         "Schritt 1: ",
         "Azimut 60\u00B0, H\u00F6henwinkel 20\u00B0; Kegel auf Deckfl\u00E4che z = 100; "
         "Schritt 14: "},
        {{"--sheet", "--solid", "cylinder", "--construction", "x100", "--azimuth", "120",
          "--elevation", "35", "--step", "9..12", "--language", "en"},
         4, "azimuth 120\u00B0, elevation 35\u00B0; cylinder on face X = 100; Step 9: Axis and ",
         "azimuth 120\u00B0, elevation 35\u00B0; cylinder on face X = 100; Step 12: "},
        {{"--sheet", "--solid", "cone", "--construction", "y0", "--view", "isometric", "--step",
          "7..14", "--per-page", "2", "--language", "en"},
         8, "isometric view; cone on face Y = 0; Step 7: The ellipse",
         "isometric view; cone on face Y = 0; Step 14: "},
    };
    for (const TCase& c : cases) {
        std::string name;
        for (const std::string& a : c.args)
            name += " " + a;
        const std::string language = c.args.back();
        std::vector<std::string> args(c.args.begin(), c.args.end() - 2);
        TLaidOut d;
        LayOut(args, language, d);
        ASSERT_EQ(d.Error, "") << name;
        ASSERT_EQ(d.Document.FigureCount(), c.figures) << name;
        EXPECT_EQ(d.Document.FigureCaption(0).rfind(c.firstCaption, 0), 0u)
            << name << ": " << d.Document.FigureCaption(0);
        EXPECT_EQ(d.Document.FigureCaption(c.figures - 1).rfind(c.lastCaption, 0), 0u)
            << name << ": " << d.Document.FigureCaption(c.figures - 1);
        for (std::size_t i = 0; i < c.figures; ++i) {
            EXPECT_EQ(d.Document.FigureFrame(i), d.Document.FigureFrame(0)) << name << " " << i;
            ExpectWithinFrame(d.Document, i, name);
        }
    }
}

// An exercise set of solids: the solid on each task's face where the
// solid makes a task, its solution the finished solid after the tasks,
// captioned and instructed for the solid; where the solid makes no task,
// one line saying why.
TEST(SheetLayout, anExerciseSetOfSolidsPutsEachOnItsTasksFaceOrSaysWhyItCannot) {
    for (const std::string language : {"en", "de"})
        for (const char* kind : {"cone", "cylinder"}) {
            const std::string name = language + " " + kind;
            TLaidOut d;
            LayOut({"--exercises", "3", "--seed", "5", "--solid", kind}, language, d);
            if (!d.Error.empty()) {
                EXPECT_EQ(d.Error.rfind(std::string("--exercises --solid ") + kind + ": ", 0), 0u)
                    << name << ": " << d.Error;
                EXPECT_EQ(d.Error.find('\n'), std::string::npos) << name;
                continue;
            }
            const std::string on = language == "de"
                                       ? (kind == std::string("cone") ? "Kegel auf " : "Zylinder auf ")
                                       : std::string(kind) + " on ";
            ASSERT_EQ(d.Document.FigureCount(), 6u) << name;
            for (std::size_t i = 0; i < 6; ++i)
                EXPECT_NE(d.Document.FigureCaption(i).find(on), std::string::npos)
                    << name << ": " << d.Document.FigureCaption(i);
        }
    // A base seen edge-on is no task; a cone seen from above whose apex
    // image the major-axis circle would carry far below is one, its
    // construction kept in the picture by the minor-axis circle.
    EXPECT_FALSE(SolidExerciseSuitable(TProjection::Orthogonal(TViewAngles{60, 0}), TFace::Top,
                                       TTurnChoice::Larger, TSolidKind::Cone));
    EXPECT_TRUE(SolidExerciseSuitable(TProjection::Orthogonal(TViewAngles{60, 20}), TFace::Top,
                                      TTurnChoice::Larger, TSolidKind::Cone));
    EXPECT_TRUE(SolidExerciseSuitable(TProjection::Orthogonal(FindNamedView("isometric")->Angles),
                                      TFace::X100, TTurnChoice::Larger, TSolidKind::Cone));
    // The picked tasks are the solid's own, each one it makes.
    TFigureRequest request;
    request.Kind = TSolidFigure{TFace::Top, TSolidKind::Cone};
    for (const TExerciseTask& t : PickExercises(4, 9, request)) {
        ASSERT_TRUE(t.Solid.has_value());
        EXPECT_EQ(*t.Solid, TSolidKind::Cone);
        const TSolidFigure solid{t.Face, TSolidKind::Cone};
        const TProjection p = TProjection::Orthogonal(t.Angles);
        EXPECT_EQ(solid.ExerciseRefusal(p), "");
        EXPECT_TRUE(SolidExerciseSuitable(p, t.Face, TTurnChoice::Larger, TSolidKind::Cone));
    }
    // Its solution is the finished solid, its caption names it.
    TExerciseTask t;
    t.Angles.Azimuth = 30;
    t.Angles.Elevation = 40;
    t.Face = TFace::Y100;
    t.Solid = TSolidKind::Cylinder;
    const TFigureView solution = ExerciseSolutionView(t, request, kEllipseStep);
    ASSERT_NE(KindSolid(solution.Options.Kind), nullptr);
    EXPECT_EQ(KindSolid(solution.Options.Kind)->Face, TFace::Y100);
    EXPECT_EQ(solution.Options.Construction.Step, SolidLastStep(TSolidKind::Cylinder));
    EXPECT_TRUE(ExerciseTaskView(t, request).Options.Construction.Exercise);
    EXPECT_EQ(TaskCaption(2, t),
              "Task 2: azimuth 30\u00B0, elevation 40\u00B0, cylinder on face Y = 100");
    EXPECT_EQ(SolutionCaption(2, t),
              "Solution 2: azimuth 30\u00B0, elevation 40\u00B0, cylinder on face Y = 100");
    EXPECT_EQ(ExerciseTexts(1, TAddress::Informal, nullptr, TSolidKind::Cone).Instruction,
              "From M, P and Q construct the base ellipse, then the cone's outline with its "
              "visible and hidden parts.");
    TTextCatalogue german;
    ASSERT_TRUE(LoadCoreTexts(QLocale(QLocale::German, QLocale::Germany), german));
    EXPECT_EQ(ExerciseTexts(1, TAddress::Formal, &german, TSolidKind::Cylinder).Instruction,
              "Konstruieren Sie aus M, P und Q die Grundellipse, dann den Umriss des Zylinders "
              "mit seinen sichtbaren und verdeckten Teilen.");
}

} // namespace
