// The exporter's oblique and axonometric views: --projection and --axes on
// the command line, their series and file names, and the built program's
// output in every format, drawn by the same scene as the window.
#include "ExportOptions.h"
#include "Figure.h"
#include "PictureExport.h"
#include "TraceWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Arguments run in the order of an --axes value, AX:KX,AY:KY,AZ:KZ, each angle in degrees followed
// by its ratio, so a table row can be read against its argument.
TAxisCross Cross(double ax, double kx, double ay, double ky, double az, double kz) {
    return TAxisCross{{ax, kx}, {ay, ky}, {az, kz}};
}

// ParseExportOptions reports success as an empty string. An orthogonal view leaves Crosses empty,
// and a named projection must give the same kind of entry as a spelled-out --axes value.
TEST(ProjectionOptions, namedProjectionsAndAxesGiveTheirCrosses) {
    const struct {
        std::vector<std::string> args;
        // Compared with order, because the position in the list becomes the view's index in file
        // names.
        std::vector<TAxisCross> crosses;
    } cases[] = {
        {{}, {}},
        {{"--projection", "orthogonal", "--azimuth", "30"}, {}},
        {{"--projection", "cavalier"}, {Cross(225, 1, 0, 1, 90, 1)}},
        {{"--projection", "cabinet"}, {Cross(225, 0.5, 0, 1, 90, 1)}},
        {{"--projection", "military"}, {Cross(225, 1, 315, 1, 90, 1)}},
        {{"--axes", "210:0.5,0:1,90:1"}, {Cross(210, 0.5, 0, 1, 90, 1)}},
        {{"--axes", "-30:0.25,7.5:1.5,95:1"}, {Cross(-30, 0.25, 7.5, 1.5, 95, 1)}},
        // A series: x outer, z inner, whole-degree steps.
        {{"--axes", "0..1:0.5,0:1,90..91:1"},
         {Cross(0, 0.5, 0, 1, 90, 1), Cross(0, 0.5, 0, 1, 91, 1), Cross(1, 0.5, 0, 1, 90, 1),
          Cross(1, 0.5, 0, 1, 91, 1)}},
    };
    for (const auto& c : cases) {
        // A fresh object for each row, so no row can pass on values left by the one before.
        TExportOptions o;
        ASSERT_EQ(ParseExportOptions(c.args, o), "");
        EXPECT_EQ(o.Crosses, c.crosses);
        // An empty list still means one picture, the orthogonal view, hence 1 and not 0.
        EXPECT_EQ(o.ViewCount(), c.crosses.empty() ? 1u : c.crosses.size());
    }
    // The turn of the receding axis: 360 views, times the steps.
    TExportOptions o;
    ASSERT_EQ(ParseExportOptions(
                  {"--axes", "0..359:0.5,0:1,90:1", "--construction", "top", "--step", "1..7"}, o),
              "");
    // Both ends of a range count: 0..359 gives 360 crosses and 1..7 gives 7 steps, so 2520 views.
    EXPECT_EQ(o.ViewCount(), 360u * 7);
}

// Each message is a fragment that must occur somewhere in the error, so the wording around it may
// change freely. The series limit is checked on the product of the ranges: -360..360 holds 721
// whole degrees, and 721 * 721 = 519841. Angles half a turn apart share a line, which is why 0,
// 180 and 0 are refused; in a series the error names the first cross that fails, here x at 0.
TEST(ProjectionOptions, badCrossesAndCombinationsAreRefusedInOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--projection", "isometric"}, "--projection: unknown projection 'isometric'"},
        {{"--projection", "cabinet", "--azimuth", "30"}, "--projection 'cabinet' draws by axis"},
        {{"--projection", "cavalier", "--view", "front"}, "--view are for the orthogonal"},
        {{"--axes", "225:0.5,0:1,90:1", "--elevation", "10"}, "--axes '225:0.5,0:1,90:1' draws"},
        {{"--projection", "cabinet", "--axes", "225:0.5,0:1,90:1"}, "give one of them"},
        {{"--axes", "0:1,180:1,0:2"}, "--axes: all three axis images lie on one line"},
        {{"--axes", "0..359:1,0:1,180:1"},
         "--axes: at 0:1,0:1,180:1: all three axis images lie on one line"},
        {{"--axes", "225:0,0:1,90:1"}, "the ratio of the x axis, 0, is not positive"},
        {{"--axes", "225:-0.5,0:1,90:1"}, "the ratio of the x axis, -0.5, is not positive"},
        {{"--axes", "225:0.5,0:1,90:12"}, "the ratio of the z axis, 12, is above 10"},
        {{"--axes", "225:0.5,0:1"}, "is not AX:KX,AY:KY,AZ:KZ"},
        {{"--axes", "225:0.5,0:1,90:1,0:1"}, "is not AX:KX,AY:KY,AZ:KZ"},
        {{"--axes", "225,0:1,90:1"}, "the x axis '225' is not ANGLE:RATIO"},
        {{"--axes", "225:half,0:1,90:1"}, "'half' is not a ratio"},
        {{"--axes", "225:1e1,0:1,90:1"}, "'1e1' is not a ratio"},
        {{"--axes", "400:0.5,0:1,90:1"}, "the x axis: '400' is out of range"},
        {{"--axes", "5..1:0.5,0:1,90:1"}, "'5..1' is reversed"},
        {{"--axes", "-360..360:1,-360..360:1,90:1"},
         "is a series of 519841 axis crosses (at most 100000)"},
        {{"--axes"}, "--axes needs a value"},
        {{"--projection", "--axes", "1"}, "--projection needs a value"},
    };
    for (const auto& c : cases) {
        TExportOptions o;
        const std::string error = ParseExportOptions(c.args, o);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << " -> " << error;
        // The text must not contain a line break itself, since the program is expected to print a
        // refusal as exactly one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ProjectionOptions, aFolderGetsFilesNamedByTheirAxes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TExportOptions o;
    ASSERT_EQ(
        ParseExportOptions(
            {"--axes", "0..1:0.5,0:1,90:1", "--format", "svg", "-o", dir.path().toStdString()}, o),
        "");
    TOutputPlan plan;
    ASSERT_EQ(PlanOutput(o, plan), "");
    // The folder is passed without a trailing slash, so the plan has to add the separator.
    const std::string folder = dir.path().toStdString() + "/";
    // A name is the four-digit index from 0, then each axis with its angle and, after k, its
    // ratio: x at 1 degree with ratio 0.5 becomes x1k0.5. The extension follows --format.
    EXPECT_EQ(plan.Files, (std::vector<std::string>{folder + "view-0000-x0k0.5-y0k1-z90k1.svg",
                                                    folder + "view-0001-x1k0.5-y0k1-z90k1.svg"}));
}

TEST(ProjectionOptions, aSeriesOfCrossesWithAConstructionIsNamedByIndexLikeEverySeries) {
    // Three crosses, one step each: the index counts the views (a name by
    // the step is only for one view through the steps).
    TExportOptions o;
    ASSERT_EQ(ParseExportOptions({"--axes", "0..2:0.5,0:1,90:1", "--construction", "top",
                                  "--format", "svg", "-o", "r-%d.svg"},
                                 o),
              "");
    TOutputPlan plan;
    ASSERT_EQ(PlanOutput(o, plan), "");
    EXPECT_EQ(plan.Files, (std::vector<std::string>{"r-0.svg", "r-1.svg", "r-2.svg"}));
    // One cross through the steps: by the step, as for one angle pair.
    ASSERT_EQ(ParseExportOptions({"--projection", "cabinet", "--construction", "top", "--step",
                                  "3..4", "--format", "svg", "-o", "r-%d.svg"},
                                 o),
              "");
    // The same options and plan are used again. Crosses or names surviving from the first round
    // would show up here as extra files or as names by index.
    ASSERT_EQ(PlanOutput(o, plan), "");
    EXPECT_EQ(plan.Files, (std::vector<std::string>{"r-3.svg", "r-4.svg"}));
}

// Only the middle of the name may differ between the two kinds of view; index, face and exercise
// suffix have to agree. The first file of each series is enough to show that.
TEST(ProjectionOptions, aFolderNamesTheExerciseAlikeUnderAxesAndAngles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    TExportOptions o;
    TOutputPlan plan;
    ASSERT_EQ(ParseExportOptions({"--axes", "0..1:0.5,0:1,90:1", "--construction", "top",
                                  "--exercise", "--format", "svg", "-o", folder},
                                 o),
              "");
    ASSERT_EQ(PlanOutput(o, plan), "");
    EXPECT_EQ(plan.Files.front(), folder + "/view-0000-x0k0.5-y0k1-z90k1-top-exercise.svg");
    ASSERT_EQ(ParseExportOptions({"--azimuth", "0..1", "--construction", "top", "--exercise",
                                  "--format", "svg", "-o", folder},
                                 o),
              "");
    ASSERT_EQ(PlanOutput(o, plan), "");
    // No --elevation is given, so el20 also pins the default elevation.
    EXPECT_EQ(plan.Files.front(), folder + "/view-0000-az0-el20-top-exercise.svg");
}

// --- The built exporter -------------------------------------------------------

struct TRun {
    // Stays -1 when the program cannot start, crashes or runs out of time, which matches neither
    // the 0 nor the 2 the tests expect.
    int exitCode = -1;
    QByteArray out, err;
};

TRun Export(const QStringList& args) {
    QProcess process;
    process.start(EXPORTER, args);
    TRun run;
    // The wait is in milliseconds, two minutes here. If it runs out, the QProcess destructor kills
    // the program on return.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The name must be one FindNamedProjection knows, because its result is dereferenced unchecked.
TFigureOptions Oblique(const char* name) {
    TFigureOptions o;
    o.Axes = FindNamedProjection(name)->Cross;
    return o;
}

// The expected trace is built in this process from options set by hand to mirror the command line,
// then compared byte for byte with the program's output. A change to the arguments needs the same
// change in the options.
TEST(ProjectionExport, traceIsTheSceneByTheCross) {
    for (const char* name : {"cavalier", "cabinet", "military"}) {
        SCOPED_TRACE(name);
        TFigureOptions o = Oblique(name);
        o.Scene.Hidden = THiddenEdges::Dashed;
        o.Kind = TFaceFigure{TFace::Top};
        o.Construction.Step = 6;
        o.Print.StepLine = true; // an exported construction names its step
        std::string expected;
        // The projection and the recorded figure must come from the same angles and options, or
        // the trace's view line would not belong to its drawing.
        AppendTrace(expected, FigureProjection(TViewAngles(), o), RecordFigure(TViewAngles(), o));
        const TRun run = Export({"--projection", name, "--format", "trace", "--hidden", "dashed",
                                 "--construction", "top", "--step", "6"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), expected);
        EXPECT_EQ(run.out.left(run.out.indexOf('\n')).toStdString(),
                  "view axes " + FormatAxisCross(*o.Axes));
    }
    // A series over the receding axis: one view line per angle, in order.
    const TRun run = Export({"--axes", "10..12.5:0.5,0:1,90:1", "--format", "trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<QByteArray> views;
    for (const QByteArray& line : run.out.split('\n'))
        if (line.startsWith("view "))
            views << line;
    // Steps are whole degrees from the start, and an end that falls between them is still
    // included: 10, 11, 12, then 12.5.
    EXPECT_EQ(views,
              (QList<QByteArray>{"view axes 10:0.5,0:1,90:1", "view axes 11:0.5,0:1,90:1",
                                 "view axes 12:0.5,0:1,90:1", "view axes 12.5:0.5,0:1,90:1"}));
}

TEST(ProjectionExport, everyFormatIsWrittenAndThePngIsTheBitmap) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* format : {"png", "svg", "pdf", "gif"}) {
        const QString path = dir.filePath(QStringLiteral("cabinet.") + format);
        const TRun run = Export(
            {"--projection", "cabinet", "--construction", "top", "--format", format, "-o", path});
        ASSERT_EQ(run.exitCode, 0) << format << ": " << run.err.toStdString();
        // A coarse check that a real picture was written and not an empty or header-only file; the
        // exact content is compared below for the PNG alone.
        EXPECT_GT(QFileInfo(path).size(), 1000) << format;
    }
    TFigureOptions o = Oblique("cabinet");
    o.Kind = TFaceFigure{TFace::Top};
    // Needed for equality with the exported picture, which names its construction step.
    o.Print.StepLine = true;
    // QImage comparison depends on the pixel format too, so both sides are brought to RGB32 first.
    // Neither side sets a step, so their defaults have to agree as well.
    EXPECT_TRUE(QImage(dir.filePath("cabinet.png")).convertToFormat(QImage::Format_RGB32) ==
                RenderBitmap(TViewAngles(), o).convertToFormat(QImage::Format_RGB32));
    // The SVG carries the construction's last step.
    const QByteArray svg = [&] {
        QFile f(dir.filePath("cabinet.svg"));
        // A file that cannot be opened yields empty bytes, and the search for the step then fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(svg.contains("step-7"));
}

TEST(ProjectionExport, aBadCrossWritesNothingAndExits2) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bad.png");
    // One case for each kind of refusal: axes on one line (210 is 30 plus 180, and -150 is the
    // same direction as 210), a ratio above 10, and a cross combined with an angle.
    for (const QStringList& args :
         {QStringList{"--axes", "30:1,210:0.5,-150:2"}, QStringList{"--axes", "225:11,0:1,90:1"},
          QStringList{"--projection", "cabinet", "--azimuth", "10"}}) {
        const TRun run = Export(args + QStringList{"-o", path});
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // Looks at the whole folder and not just bad.png, so a leftover under another name fails
        // too.
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

} // namespace
