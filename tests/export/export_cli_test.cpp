// The built exporter run as a user runs it, without a display: its PNG is
// the window's bitmap pixel for pixel, its trace and SVG agree, and a bad
// command line leaves one message and no file behind.
#include "Application.h"
#include "ExportTestPaths.h"
#include "FigureFrame.h"
#include "OutputFile.h"
#include "QtCanvas.h"
#include "Scene.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gif_lib.h>

#include <cstring>

#include <algorithm>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the exporter with no display and no platform chosen: it has to pick
// the offscreen one itself. Under a file size limit (KiB) its writes fail as
// on a full disk.
RunResult RunExporter(const QStringList& args, const QString& stdoutFile = {},
                      int fileSizeLimitKiB = 0, const QStringList& environment = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    // English unless a test asks for another language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(name);
    env.insert("LANG", "C.UTF-8");
    for (const QString& setting : environment)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    process.setProcessEnvironment(env);
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    if (fileSizeLimitKiB > 0) {
        // Ignored, SIGXFSZ turns into a write error instead of ending the program.
        const QString limit =
            QString("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(fileSizeLimitKiB);
        process.start("bash", QStringList{"-c", limit, EXPORTER} + args);
    } else {
        process.start(EXPORTER, args);
    }
    RunResult result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        result.err = "did not finish normally: " + process.readAllStandardError();
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

std::string Describe(const QStringList& args) { return args.join(' ').toStdString(); }

// The real window's picture: Form1's bitmap after the sliders have been set
// to the angles, whole degrees as the sliders hold them.
QImage WindowPicture(int azimuth, int elevation) {
    Form1->TrackBar1->SetPosition(azimuth);
    Form1->TrackBar2->SetPosition(90 - elevation);
    return Form1->Image1->Bitmap().Image().copy();
}

// Angles between the sliders' whole degrees: the redraw pass's own drawing,
// DrawScene on the Qt canvas of a new picture bitmap.
QImage ScenePicture(double azimuth, double elevation) {
    QImage image = NewPictureBitmap(kPictureWidth, kPictureHeight);
    TQtCanvas canvas(image);
    TViewAngles angles;
    angles.Azimuth = azimuth;
    angles.Elevation = elevation;
    DrawScene(canvas, kPictureWidth, kPictureHeight, angles);
    canvas.Flush();
    return image;
}

// The number of pixels in which two pictures differ; -1 if their sizes do.
int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

std::vector<std::string> Lines(const QByteArray& text) {
    std::vector<std::string> lines;
    std::istringstream in(text.toStdString());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ExportPng, isTheWindowsBitmapPixelForPixel) {
    QTemporaryDir dir;
    const std::pair<const char*, const char*> views[] = {
        {"60", "20"}, {"0", "0"}, {"0", "90"}, {"360", "0"}, {"271", "1"}, {"22.5", "67.25"}};
    for (const auto& [azimuth, elevation] : views) {
        const QString file = dir.filePath(QString("view-%1-%2.png").arg(azimuth, elevation));
        const QStringList args{"--azimuth", azimuth, "--elevation", elevation, "--output", file};
        const RunResult run = RunExporter(args);
        ASSERT_EQ(run.exitCode, 0) << Describe(args) << ": " << run.err.toStdString();
        QImage exported(file);
        ASSERT_FALSE(exported.isNull()) << Describe(args);
        EXPECT_EQ(exported.size(), QSize(673, 561)) << Describe(args);
        EXPECT_EQ(exported.format(), QImage::Format_Grayscale8) << Describe(args);
        const double a = std::stod(azimuth);
        const double e = std::stod(elevation);
        const bool whole = a == int(a) && e == int(e);
        const QImage window = whole ? WindowPicture(int(a), int(e)) : ScenePicture(a, e);
        EXPECT_EQ(DifferentPixels(exported, window), 0) << Describe(args);
    }
}

TEST(ExportPng, defaultViewToStandardOutput) {
    const RunResult run = RunExporter({"--output", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage exported = QImage::fromData(run.out, "PNG");
    EXPECT_EQ(DifferentPixels(exported, WindowPicture(60, 20)), 0);
}

TEST(ExportPng, seriesIntoAFolderAndByIndexField) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("frames");
    const QString folder = dir.filePath("frames");
    RunResult run = RunExporter({"--azimuth", "0..1", "--elevation", "89..90", "-o", folder});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{"view-0000-az0-el89.png", "view-0001-az0-el90.png",
                           "view-0002-az1-el89.png", "view-0003-az1-el90.png"}));
    EXPECT_EQ(DifferentPixels(QImage(folder + "/view-0002-az1-el89.png"), WindowPicture(1, 89)), 0);

    run = RunExporter({"--azimuth", "10..12", "-o", dir.filePath("f%03d.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"f000.png", "f001.png", "f002.png"})); // no temporary files left
    EXPECT_EQ(DifferentPixels(QImage(dir.filePath("f002.png")), WindowPicture(12, 20)), 0);
}

TEST(ExportTrace, startUpViewCarriesTheWorkedPixels) {
    const RunResult run = RunExporter({"--format", "trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 255u);
    EXPECT_EQ(lines[0], "view 60 20");
    // Top circle: the trace starts at the right end of its horizontal axis
    // and passes the top, left and bottom after 9, 18 and 27 steps.
    EXPECT_EQ(lines[3], "moveto 359 195");
    EXPECT_EQ(lines[3 + 9], "lineto 263 162");
    EXPECT_EQ(lines[3 + 18], "lineto 167 195");
    EXPECT_EQ(lines[3 + 27], "lineto 263 228");
    EXPECT_EQ(lines[3 + 36], "lineto 359 195");
    // Circle on the face X = 100.
    EXPECT_EQ(lines[41], "moveto 158 212");
    EXPECT_EQ(lines[41 + 9], "lineto 133 315");
    // Edges from line 231: edge 0 starts at the origin's pixel, edge 5 ends
    // at corner (100, 100, 100), and edge 10 runs up from (100, 100, 0) to it.
    EXPECT_EQ(lines[231], "moveto 300 336");
    EXPECT_EQ(lines[232], "lineto 127 370");
    EXPECT_EQ(lines[231 + 11], "lineto 227 242");
    EXPECT_EQ(lines[231 + 20], "moveto 227 429");
    EXPECT_EQ(lines[231 + 21], "lineto 227 242");
}

TEST(ExportTrace, seriesRunsAzimuthOuterElevationInnerWith254CallsEach) {
    const QStringList args{"--format", "trace", "--azimuth", "358..360", "--elevation", "0..90"};
    const RunResult run = RunExporter(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u * 91u * 255u);
    for (std::size_t view = 0; view < 3 * 91; ++view) {
        const std::string expected =
            "view " + std::to_string(358 + view / 91) + " " + std::to_string(view % 91);
        ASSERT_EQ(lines[view * 255], expected);
        for (std::size_t k = 1; k < 255; ++k)
            ASSERT_NE(lines[view * 255 + k].rfind("view", 0), 0u) << expected << " line " << k;
    }
}

TEST(ExportTrace, seriesIntoOneFile) {
    QTemporaryDir dir;
    const RunResult run =
        RunExporter({"--format", "trace", "--azimuth", "0..2", "-o", dir.filePath("all.trace")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"all.trace"});
    QFile file(dir.filePath("all.trace"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<std::string> lines = Lines(file.readAll());
    ASSERT_EQ(lines.size(), 3u * 255u);
    EXPECT_EQ(lines[2 * 255], "view 2 20");
}

TEST(ExportCommandLine, failedWriteLeavesNoPartialFile) {
    // Each message names the file, the reason and, for a series of files,
    // how far it got.
    const struct {
        QStringList args; // DIR stands for the test's empty folder
        QString named;
        QString progress;
    } cases[] = {
        {{"--format", "trace", "--azimuth", "0..360", "-o", "DIR/all.trace"}, "DIR/all.trace", ""},
        {{"--format", "svg", "--azimuth", "0..3", "-o", "DIR/f-%d.svg"},
         "DIR/f-0.svg",
         "(0 of 4 views written)"},
        {{"--format", "png", "--azimuth", "0..3", "-o", "DIR"},
         "DIR/view-0000-az0-el20.png",
         "(0 of 4 views written)"},
        {{"--format", "svg", "--azimuth", "0..1", "-o", "DIR/tab\t%d.svg"},
         "DIR/tab\\t0.svg",
         "(0 of 2 views written)"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QStringList args = c.args;
        args.replaceInStrings("DIR", dir.path());
        const RunResult run = RunExporter(args, {}, 2);
        EXPECT_EQ(run.exitCode, 1) << Describe(args) << ": " << run.err.toStdString();
        EXPECT_TRUE(
            QString::fromUtf8(run.err).contains(QString(c.named).replace("DIR", dir.path())))
            << Describe(args) << " gave: " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(": File too large") && run.err.contains(c.progress.toUtf8()))
            << Describe(args) << " gave: " << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << Describe(args) << " gave: " << run.err.toStdString();
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList())
            << Describe(args);
    }
}

TEST(ExportSvg, parsesAndCarriesTheTracesPixels) {
    const std::pair<const char*, const char*> views[] = {{"60", "20"}, {"0", "0"}, {"45.5", "90"}};
    for (const auto& [azimuth, elevation] : views) {
        const QStringList view{"--azimuth", azimuth, "--elevation", elevation};
        const RunResult svgRun = RunExporter(view + QStringList{"--format", "svg"});
        const RunResult traceRun = RunExporter(view + QStringList{"--format", "trace"});
        ASSERT_EQ(svgRun.exitCode, 0) << Describe(view) << svgRun.err.toStdString();
        ASSERT_EQ(traceRun.exitCode, 0) << Describe(view) << traceRun.err.toStdString();
        const TSvgContent svg = ReadSvg(svgRun.out);
        ASSERT_EQ(svg.error, QString()) << Describe(view);
        const std::vector<TPath> tracePaths = TracePaths(traceRun.out.toStdString());
        ASSERT_EQ(tracePaths.size(), 18u) << Describe(view);
        EXPECT_EQ(svg.paths, tracePaths) << Describe(view);
        EXPECT_EQ(svg.texts, QStringList{kSignature}) << Describe(view);
    }
}

TEST(ExportSvg, everyCaptionTakenMakesAWellFormedDocument) {
    QString longest;
    for (std::size_t i = 0; i < kMaxCaptionCharacters; ++i)
        longest += QChar(0x00FC);
    for (const QString& caption :
         {QString::fromUtf8("W\u00FCrfel <1> & \"2\" ]]>"),
          QString::fromUtf8("\U0001F600 \uFFFD \uE000 \u00A0 \u2028"), longest}) {
        const RunResult run = RunExporter({"--format", "svg", "--fit", "--caption", caption});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const TSvgContent svg = ReadSvg(run.out);
        EXPECT_EQ(svg.error, QString()) << caption.toStdString();
        EXPECT_EQ(svg.texts, QStringList{caption});
    }
}

TEST(ExportCommandLine, helpAndVersion) {
    RunResult run = RunExporter({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: parallelprojektion-export")) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    run = RunExporter({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("parallelprojektion-export 1.")) << run.out.toStdString();
}

struct BadLine {
    QStringList args; // DIR stands for the test's empty folder
    QString named;    // the message must contain it
};

TEST(ExportCommandLine, badInputGivesOneLineStatus2AndNoFile) {
    // A few rows per source of error, run end to end: every refusal of the
    // parser and the planner is in export_options_test.
    const BadLine cases[] = {
        // A value.
        {{"--azimuth", "abc", "-o", "DIR/a.png"}, "'abc'"},
        {{"--elevation", "90.01", "-o", "DIR/a.png"}, "'90.01'"},
        {{"--azimuth", "10..5", "-o", "DIR/a-%d.png"}, "'10..5'"},
        {{"--format", "jpeg", "-o", "DIR/a.png"}, "'jpeg'"},
        // The options themselves.
        {{"--colour", "red", "-o", "DIR/a.png"}, "'--colour'"},
        {{"-o", "DIR/a.png", "stray"}, "'stray'"},
        {{"-o", "DIR/a.png", "--azimuth"}, "--azimuth"},
        {{"-o", "DIR/a.png", "--", "--quiet"}, "'--quiet'"},
        // The figure options and their combinations.
        {{"--view", "top", "--elevation", "10", "-o", "DIR/a.png"}, "--view 'top'"},
        {{"--step", "2", "-o", "DIR/a.png"}, "--construction"},
        {{"--construction", "top", "--step", "1..9", "-o", "DIR/a-%d.png"}, "'1..9'"},
        {{"--construction", "top", "--turn", "up", "-o", "DIR/a.png"}, "'up'"},
        {{"--exercise", "-o", "DIR/a.png"}, "--construction"},
        // A task the drawing cannot solve: a circle, and one all but round.
        {{"--view", "top", "--construction", "top", "--exercise", "-o", "DIR/a.png"},
         "seen as a circle"},
        {{"--azimuth", "10", "--elevation", "10", "--construction", "x100", "--exercise", "-o",
          "DIR/a.png"},
         "nearly a circle here: the drawing cannot find its axes"},
        {{"--conjugate", "60,0:1,60", "--exercise", "-o", "DIR/a.png"},
         "nearly a circle: the drawing cannot find its axes"},
        {{"--language", "fr", "-o", "DIR/a.png"}, "'fr'"},
        {{"--page", "a4", "-o", "DIR/a.png"}, "--page 'a4'"},
        // The output: names, folders, series.
        {{"--format", "png"}, "--output"},
        {{"-o", "DIR/missing/a.png"}, "DIR/missing"},
        {{"-o", "DIR/taken/a.png"}, "'DIR/taken' of 'DIR/taken/a.png' is a file, not a folder"},
        {{"-o", "DIR/a%.png"}, "'DIR/a%.png': incomplete index field '%'"},
        {{"-o", "DIR/x%100d.png"}, "'DIR/x%100d.png': the index field's width is limited to 99"},
        {{"--azimuth", "0..1", "-o", "DIR/a-%d-%d.png"}, "'DIR/a-%d-%d.png'"},
        {{"--azimuth", "0..1", "-o", "DIR/a.png"}, "'DIR/a.png'"},
        {{"--azimuth", "0..1", "-o", "-"}, "standard output"},
        {{"--format", "gif", "--azimuth", "0..3", "-o", "DIR/a-%d.gif"}, "'DIR/a-%d.gif'"},
        // Print: a caption no file can hold or too long to fit, a scale
        // too small to see or too large for any PDF page, a sheet without
        // its file.
        {{"--format", "svg", "--caption", "a\x1b[31m", "-o", "DIR/a.svg"},
         "--caption: character 2 is the control character U+001B"},
        {{"--fit", "--caption", QString(201, 'x'), "-o", "DIR/a.png"}, "(at most 200)"},
        {{"--format", "pdf", "--scale", "0.0005", "-o", "DIR/a.pdf"}, "(0.05 to 15)"},
        {{"--format", "pdf", "--fit", "--margin", "1000", "--scale", "15", "-o", "DIR/a.pdf"},
         "the largest page a PDF allows; the largest scale that fits is "},
        {{"--exercises", "2"}, "--exercises needs --output PATH (the name of one PDF file"},
        // Checked before the first view is drawn: nothing of the series appears.
        {{"--azimuth", "0..5", "-o", "DIR/f-%d.png"}, "DIR/f-3.png"},
        // Control characters are shown escaped: the message stays one line
        // and no terminal sequence gets through.
        {{"-o", "DIR/a\n%s\t.png"}, "'DIR/a\\n%s\\t.png'"},
        {{"--format", "svg\x1b[2J"}, "'svg\\x1b[2J'"},
        {{"--format", "svg\u009b2J"}, "'svg\\xc2\\x9b2J'"}, // CSI in UTF-8
        {{"--azimuth", "6\r0"}, "'6\\r0'"},
    };
    for (const BadLine& c : cases) {
        QTemporaryDir dir;
        QFile taken(dir.filePath("taken"));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.close();
        QDir(dir.path()).mkdir("f-3.png");
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QStringList args = c.args;
        args.replaceInStrings("DIR", dir.path());
        const QString named = QString(c.named).replace("DIR", dir.path());
        const RunResult run = RunExporter(args);

        EXPECT_EQ(run.exitCode, 2) << Describe(args);
        const QString err = QString::fromUtf8(run.err);
        EXPECT_TRUE(err.contains(named)) << Describe(args) << " gave: " << err.toStdString();
        EXPECT_EQ(err.count('\n'), 1) << Describe(args) << " gave: " << err.toStdString();
        EXPECT_TRUE(err.endsWith('\n')) << Describe(args);
        EXPECT_TRUE(run.out.isEmpty()) << Describe(args);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
            << Describe(args);
    }
}

// The group ids and the texts of an SVG document.
struct TSvgGroups {
    QStringList ids;
    QStringList texts;
};

TSvgGroups ReadGroups(const QByteArray& document) {
    TSvgGroups result;
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("g") && xml.attributes().hasAttribute("id"))
            result.ids << xml.attributes().value("id").toString();
        else if (xml.name() == QLatin1String("text"))
            result.texts << xml.readElementText();
    }
    return result;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExportConstruction, traceAndPictureKeepTheViewsOwnCallsAndPixelsUnder) {
    for (const char* face : {"top", "x100"}) {
        // In German, where the construction's caption is the picture's own.
        const RunResult plain = RunExporter({"--format", "trace"});
        const RunResult with =
            RunExporter({"--format", "trace", "--construction", face, "--language", "de"});
        ASSERT_EQ(with.exitCode, 0) << with.err.toStdString();
        // The picture's own calls first, the construction's after them.
        ASSERT_TRUE(with.out.startsWith(plain.out)) << face;

        QTemporaryDir dir;
        const QString file = dir.filePath("c.png");
        const RunResult run = RunExporter({"--construction", face, "--language", "de", "-o", file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage image(file);
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << face; // colour, 24 bits a pixel
        // Outside the construction's reach (its points and labels) the
        // pixels are the grey picture's.
        int left = kPictureWidth, top = kPictureHeight, right = -1, bottom = -1;
        std::istringstream extra(with.out.mid(plain.out.size()).toStdString());
        for (std::string word; extra >> word;) {
            int x = 0;
            int y = 0;
            if ((word == "moveto" || word == "lineto" || word == "text") && extra >> x >> y) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        const QImage grey = WindowPicture(60, 20).convertToFormat(QImage::Format_RGB32);
        const QRect reach =
            QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-40, -40, 200, 40);
        int changed = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (reach.contains(x, y)) {
                    changed += image.pixel(x, y) != grey.pixel(x, y);
                } else {
                    ASSERT_EQ(image.pixel(x, y), grey.pixel(x, y)) << face << " " << x << "," << y;
                }
            }
        }
        ASSERT_GE(right, 0) << face << ": the construction drew nothing";
        EXPECT_GT(changed, 100) << face;
    }
}

TEST(ExportConstruction, eachStepsSvgHoldsTheLabelsOfThePointsItShows) {
    // The labels each step adds; step k shows steps 1 to k.
    const QStringList labels[] = {{"M", "P", "Q"},
                                  {QString::fromUtf8("P\u2032")},
                                  {"D"},
                                  {},
                                  {"U", "V"},
                                  {"a", "b", QString::fromUtf8("A\u2081"),
                                   QString::fromUtf8("A\u2082"), QString::fromUtf8("B\u2081"),
                                   QString::fromUtf8("B\u2082")},
                                  {},
                                  {}};
    for (const char* face : {"top", "x100"}) {
        QTemporaryDir dir;
        // One run, a series of the eight steps, one file each, named by
        // the step's number.
        const RunResult run = RunExporter({"--construction", face, "--step", "1..8", "--format",
                                           "svg", "-o", dir.filePath("s%d.svg")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 8) << face;
        EXPECT_FALSE(QFile::exists(dir.filePath("s0.svg")));
        QStringList expected;
        for (int step = 1; step <= 8; ++step) {
            const QByteArray svg = ReadAll(dir.filePath(QString("s%1.svg").arg(step)));
            ASSERT_EQ(ReadSvg(svg).error, QString()) << face << " step " << step;
            const TSvgGroups groups = ReadGroups(svg);
            QStringList ids;
            for (int k = 1; k <= step; ++k)
                ids << QString("step-%1").arg(k);
            EXPECT_EQ(groups.ids, ids) << face << " step " << step;
            expected << labels[step - 1];
            for (const QString& label : expected)
                EXPECT_TRUE(groups.texts.contains(label))
                    << face << " step " << step << " lacks " << label.toStdString();
            // The caption first, in the figure's language.
            EXPECT_EQ(groups.texts.front(), QStringLiteral("Rytz's construction"));
        }
    }
}

// The construction's choices on the command line, as a trace: step 8, the
// exercise, the quarter turn either way and the language of its texts.
TEST(ExportConstruction, stepEightExerciseTurnAndLanguage) {
    const auto trace = [](QStringList args, const QStringList& env = {}) {
        args << "--format"
             << "trace";
        const RunResult run = RunExporter(args, {}, 0, env);
        EXPECT_EQ(run.exitCode, 0) << Describe(args) << ": " << run.err.toStdString();
        return QString::fromUtf8(run.out);
    };
    const auto count = [](const QString& text, const QString& prefix) {
        int n = 0;
        for (const QString& line : text.split('\n'))
            n += line.startsWith(prefix);
        return n;
    };
    // Step 8 after the ellipse; the default is still step 7.
    const QString eight = trace({"--construction", "top", "--step", "8"});
    EXPECT_TRUE(eight.contains("group step-8 The circles of curvature at the vertices"));
    EXPECT_FALSE(trace({"--construction", "top"}).contains("group step-8"));

    // The exercise: the task alone, over the picture without the face's
    // ellipse (one MoveTo and 36 LineTo fewer than the picture's).
    const QString plain = trace({});
    const QString task = trace({"--construction", "top", "--exercise"});
    EXPECT_TRUE(task.contains("group task Task\n"));
    EXPECT_TRUE(task.contains("From M, P and Q construct the axes, vertices and ellipse."));
    EXPECT_EQ(count(task, "group "), 1);
    const QString taskPicture = task.left(task.indexOf("textsize"));
    EXPECT_EQ(count(taskPicture, "lineto "), count(plain, "lineto ") - 36);

    // Either turn: the same ellipse in step 7, another figure before it; the
    // larger turn is one of the two.
    const QString left = trace({"--construction", "top", "--azimuth", "30", "--turn", "left"});
    const QString right = trace({"--construction", "top", "--azimuth", "30", "--turn", "right"});
    const QString larger = trace({"--construction", "top", "--azimuth", "30"});
    EXPECT_NE(left, right);
    EXPECT_TRUE(larger == left || larger == right);
    const auto stepSeven = [](const QString& text) {
        const int from = text.indexOf("group step-7");
        return text.mid(from, text.indexOf("endgroup", from) - from);
    };
    EXPECT_EQ(stepSeven(left), stepSeven(right));

    // The language: the locale's, as the window takes it, or --language.
    const QStringList front = {"--construction", "x100", "--view", "front"};
    const QString german =
        QString::fromUtf8("MP \u27C2 MQ und |MP| = |MQ|: Das Bild ist ein Kreis");
    const QString english =
        QString::fromUtf8("MP \u27C2 MQ and |MP| = |MQ|: the image is a circle");
    struct Row {
        QStringList args;
        QStringList env;
        QString caption;
    };
    const Row rows[] = {
        {front, {}, english},
        {front, {"LANG=de_DE.UTF-8"}, german},
        {front, {"LC_ALL=de_AT.UTF-8"}, german},
        {front + QStringList{"--language", "de"}, {}, german},
        {front + QStringList{"--language", "en"}, {"LANG=de_DE.UTF-8"}, english},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Describe(row.args) + " " + Describe(row.env));
        const QString text = trace(row.args, row.env);
        EXPECT_TRUE(text.contains(row.caption)) << text.toStdString().substr(0, 2000);
        EXPECT_EQ(text.contains("group step-1 Konjugierte Halbmesser MP und MQ"),
                  row.caption == german);
    }
}

TEST(ExportConstruction, aStepSeriesMultipliesIntoTheViewSeries) {
    QTemporaryDir dir;
    const RunResult run = RunExporter({"--construction", "y100", "--step", "6..7", "--azimuth",
                                       "10..11", "--format", "svg", "-o", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files),
        (QStringList{"view-0000-az10-el20-y100-step6.svg", "view-0001-az10-el20-y100-step7.svg",
                     "view-0002-az11-el20-y100-step6.svg", "view-0003-az11-el20-y100-step7.svg"}));
}

// Runs a helper program (pdfinfo, pdftoppm, ...); its standard output, or
// a null array if it could not run or failed.
QByteArray RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QByteArray();
    QByteArray out = process.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

struct TPdfInfo {
    int pages = 0;
    double width = 0; // points
    double height = 0;
};

TPdfInfo PdfInfo(const QString& file) {
    TPdfInfo info;
    for (const std::string& line : Lines(RunTool("pdfinfo", {file}))) {
        std::istringstream words(line);
        std::string key;
        std::getline(words, key, ':');
        if (key == "Pages")
            words >> info.pages;
        else if (key == "Page size") {
            std::string x;
            words >> info.width >> x >> info.height;
        }
    }
    return info;
}

// True when every dark pixel of a has a darkish pixel of b at most one
// pixel away: the same lines, up to anti-aliasing and half-pixel offsets.
int DarkPixelsWithoutPartner(const QImage& a, const QImage& b, int dark, int darkish,
                             const QRect& skip) {
    int missing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (qGray(a.pixel(x, y)) >= dark || skip.contains(x, y))
                continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = b.valid(x + dx, y + dy) && qGray(b.pixel(x + dx, y + dy)) < darkish;
            missing += !found;
        }
    return missing;
}

TEST(ExportPdf, pageSizesAndPageCounts) {
    if (RunTool("pdfinfo", {"-v"}).isNull() && RunTool("which", {"pdfinfo"}).isNull())
        GTEST_SKIP() << "no pdfinfo (poppler-utils)";
    QTemporaryDir dir;
    const struct {
        QStringList args;
        QStringList files; // each with `pages` pages
        int pages;
        double width;
        double height;
    } cases[] = {
        // The picture's own size: 673 x 561 pixels at 96 per inch are
        // 504.75 x 420.75 points; Qt rounds a page to whole points.
        {{"-o", "DIR/one.pdf"}, {"one.pdf"}, 1, 504.75, 420.75},
        {{"--azimuth", "0..2", "--page", "a4", "-o", "DIR/a4.pdf"}, {"a4.pdf"}, 3, 595.276, 841.89},
        {{"--view", "isometric", "--page", "a5", "-o", "DIR/a5.pdf"},
         {"a5.pdf"},
         1,
         419.528,
         595.276},
        {{"--azimuth", "0..1", "--hidden", "dashed", "-o", "DIR/p-%d.pdf"},
         {"p-0.pdf", "p-1.pdf"},
         1,
         504.75,
         420.75},
    };
    for (const auto& c : cases) {
        QStringList args = QStringList{"--format", "pdf"} + c.args;
        args.replaceInStrings("DIR", dir.path());
        const RunResult run = RunExporter(args);
        ASSERT_EQ(run.exitCode, 0) << Describe(args) << ": " << run.err.toStdString();
        for (const QString& name : c.files) {
            const TPdfInfo info = PdfInfo(dir.filePath(name));
            EXPECT_EQ(info.pages, c.pages) << Describe(args);
            EXPECT_NEAR(info.width, c.width, 0.5) << Describe(args);
            EXPECT_NEAR(info.height, c.height, 0.5) << Describe(args);
        }
    }
}

TEST(ExportPdf, firstPageLooksLikeThePngAndHoldsTheSignatureAsText) {
    if (RunTool("which", {"pdftoppm"}).isNull())
        GTEST_SKIP() << "no pdftoppm (poppler-utils)";
    for (const char* azimuth : {"60", "0", "137.5"}) {
        QTemporaryDir dir;
        const QStringList view{"--azimuth", azimuth, "--elevation", "20"};
        RunResult run =
            RunExporter(view + QStringList{"--format", "pdf", "-o", dir.filePath("f.pdf")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        run = RunExporter(view + QStringList{"-o", dir.filePath("f.png")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

        // At 96 per inch the page's pixels are the picture's.
        ASSERT_FALSE(RunTool("pdftoppm",
                             {"-r", "96", "-gray", "-png", "-f", "1", "-l", "1", "-W", "673", "-H",
                              "561", "-singlefile", dir.filePath("f.pdf"), dir.filePath("page")})
                         .isNull());
        const QImage page(dir.filePath("page.png"));
        const QImage png(dir.filePath("f.png"));
        ASSERT_EQ(page.size(), png.size()) << azimuth;
        // The lines: every black pixel of the PNG has a dark neighbour on the
        // page and the other way round. The signature's glyphs are hinted
        // differently by the two rasterisers, so its box is left out here
        // and checked as text below.
        const QRect signature(0, 0, 220, 32);
        EXPECT_EQ(DarkPixelsWithoutPartner(png, page, 128, 200, signature), 0) << azimuth;
        EXPECT_EQ(DarkPixelsWithoutPartner(page, png, 96, 128, signature), 0) << azimuth;
        EXPECT_TRUE(RunTool("pdftotext", {dir.filePath("f.pdf"), "-"}).contains(kSignature))
            << azimuth;
    }
}

// What giflib reads back from a GIF: frames, each frame's delay and
// rectangle, and the loop count of the NETSCAPE2.0 extension (-1: none).
struct TGifInfo {
    QString error;
    int frames = 0;
    std::vector<int> delaysCs;
    std::vector<QRect> rects;
    int loops = -1;
};

TGifInfo ReadGif(const QString& file) {
    TGifInfo info;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(file).constData(), &error);
    if (gif == nullptr || DGifSlurp(gif) == GIF_ERROR) {
        info.error = QString("giflib: ") + GifErrorString(gif ? gif->Error : error);
        if (gif != nullptr)
            DGifCloseFile(gif, &error);
        return info;
    }
    info.frames = gif->ImageCount;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control;
        info.delaysCs.push_back(
            DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime : -1);
        info.rects.emplace_back(image.ImageDesc.Left, image.ImageDesc.Top, image.ImageDesc.Width,
                                image.ImageDesc.Height);
        for (int k = 0; k + 1 < image.ExtensionBlockCount; ++k) {
            const ExtensionBlock& block = image.ExtensionBlocks[k];
            const ExtensionBlock& data = image.ExtensionBlocks[k + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3)
                info.loops = data.Bytes[1] | (data.Bytes[2] << 8);
        }
    }
    DGifCloseFile(gif, &error);
    return info;
}

TEST(ExportGif, oneLoopingFileWhoseFramesAreThePicturesAndStoreOnlyTheChange) {
    QTemporaryDir dir;
    const QString file = dir.filePath("turn.gif");
    const RunResult run = RunExporter({"--azimuth", "10..17", "--elevation", "20", "--format",
                                       "gif", "--delay", "120", "-o", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"turn.gif"});

    const TGifInfo info = ReadGif(file);
    ASSERT_EQ(info.error, QString());
    ASSERT_EQ(info.frames, 8);
    EXPECT_EQ(info.loops, 0); // for ever
    EXPECT_EQ(info.delaysCs, std::vector<int>(8, 12));
    EXPECT_EQ(info.rects[0], QRect(0, 0, 673, 561));
    for (int i = 1; i < info.frames; ++i) {
        // Only the cube moves: the frame is much smaller than the picture
        // and leaves out the signature.
        EXPECT_LT(info.rects[i].width() * info.rects[i].height(), 673 * 561 / 4) << i;
        EXPECT_GT(info.rects[i].top(), 30) << i;
    }

    // Drawn one over the other, the frames are the window's pictures.
    QImageReader reader(file, "gif");
    for (int i = 0; i < info.frames; ++i) {
        const QImage frame = reader.read();
        ASSERT_FALSE(frame.isNull()) << i << ": " << reader.errorString().toStdString();
        EXPECT_EQ(DifferentPixels(frame.convertToFormat(QImage::Format_Grayscale8),
                                  WindowPicture(10 + i, 20)),
                  0)
            << "frame " << i;
    }
}

TEST(ExportGif, defaultDelayAndOneViewAndAConstructionSeries) {
    QTemporaryDir dir;
    RunResult run = RunExporter({"--format", "gif", "-o", dir.filePath("one.gif")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    TGifInfo info = ReadGif(dir.filePath("one.gif"));
    EXPECT_EQ(info.frames, 1);
    EXPECT_EQ(info.delaysCs, std::vector<int>{4});

    run = RunExporter({"--format", "gif", "--construction", "x100", "--step", "1..7", "--hidden",
                       "dashed", "-o", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile out(dir.filePath("steps.gif"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(run.out);
    out.close();
    info = ReadGif(dir.filePath("steps.gif"));
    ASSERT_EQ(info.error, QString());
    EXPECT_EQ(info.frames, 7);
    QImageReader reader(dir.filePath("steps.gif"), "gif");
    const QImage first = reader.read();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(673, 561));
    // In colour on white, as the PNG: the reduced palette keeps white white.
    EXPECT_EQ(first.pixel(kPictureWidth - 2, kPictureHeight - 2) & 0xFFFFFF, 0xFFFFFFu);
}

// Runs a shell command on a pseudo-terminal (script(1)); what the terminal
// showed.
QByteArray RunScriptOnTerminal(const QString& command) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    // The line from the first view on: a fast machine writes a whole series
    // within the second the line would otherwise wait.
    env.insert("PARALLELPROJEKTION_PROGRESS_AFTER_MS", "0");
    process.setProcessEnvironment(env);
    process.start("script", {"-qec", command, "/dev/null"});
    if (!process.waitForFinished(120000))
        return QByteArray();
    return process.readAllStandardOutput();
}

QString ShellWords(const QStringList& args) {
    QStringList quoted;
    for (const QString& a : QStringList{EXPORTER} + args)
        quoted << "'" + a + "'";
    return quoted.join(' ');
}

// The exporter with standard error on a pseudo-terminal.
QByteArray RunOnTerminal(const QStringList& args) { return RunScriptOnTerminal(ShellWords(args)); }

TEST(ExportProgress, aLineRewrittenInPlaceOnATerminalOnly) {
    if (RunTool("which", {"script"}).isNull())
        GTEST_SKIP() << "no script(1) for a pseudo-terminal";
    // 722 PNG files, the line shown from the first (see RunScriptOnTerminal).
    const QStringList series{"--azimuth", "0..360", "--elevation", "20..21"};
    QTemporaryDir dir;
    const QByteArray shown = RunOnTerminal(series + QStringList{"-o", dir.path()});
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 722) << shown.toStdString();
    // "\r361 of 722 views, 250 views/s, 2 s left\e[K" ... then the summary.
    EXPECT_TRUE(shown.contains(" of 722 views, ")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(" views/s")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(" left")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\r")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\033[K")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("722 views in ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("views/s\033[K\r\n") || shown.endsWith("views/s\033[K\n"))
        << shown.toStdString();

    // A terminal narrower than the line: every rewrite fits in its width
    // (less the last column, past which some terminals wrap), so that the
    // carriage return still goes back to its start.
    QTemporaryDir narrowDir;
    const QByteArray narrow = RunScriptOnTerminal(
        "stty cols 30; " + ShellWords(series + QStringList{"-o", narrowDir.path()}));
    EXPECT_TRUE(narrow.contains(" of 722 ")) << narrow.toStdString();
    for (QByteArray line : narrow.split('\r')) {
        line.replace("\033[K", "").replace("\n", "");
        EXPECT_LT(line.size(), 30) << "'" << line.toStdString() << "'";
    }

    // --quiet on the terminal, and no terminal at all: not a word of it.
    QTemporaryDir quietDir;
    const QByteArray quiet = RunOnTerminal(series + QStringList{"--quiet", "-o", quietDir.path()});
    EXPECT_FALSE(quiet.contains("views")) << quiet.toStdString();
    QTemporaryDir pipeDir;
    const RunResult piped = RunExporter(series + QStringList{"-o", pipeDir.path()});
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_FALSE(piped.err.contains("views")) << piped.err.toStdString();
    EXPECT_FALSE(piped.err.contains('\r'));
    EXPECT_EQ(QDir(pipeDir.path()).entryList(QDir::Files).size(), 722);

    // Stopped by a signal while the line stands: it is cleared, and the
    // stop's own line follows on a clean line. The line comes with the first
    // file, and the files are written one after the other, each followed by
    // the line: three files, and it stands.
    QTemporaryDir stopDir;
    const QString count = "$(ls '" + stopDir.path() + "' | wc -l)";
    const QByteArray stopped = RunScriptOnTerminal(
        ShellWords({"--azimuth", "0..360", "--elevation", "0..90", "-o", stopDir.path()}) +
        " & until [ \"" + count + "\" -ge 3 ] || ! kill -0 $!; do sleep 0.1; done;"
        " kill -TERM $!; wait");
    EXPECT_TRUE(stopped.contains(" views/s")) << stopped.toStdString();
    EXPECT_TRUE(stopped.contains("\r\033[Kparallelprojektion-export: interrupted: "))
        << stopped.toStdString();
}

TEST(ExportPngSeries, everyCoreWritesTheBytesOfOneCore) {
    // Grey pictures, dashed hidden lines, and colour ones with a
    // construction, on one thread, on two and on more threads than views
    // in flight.
    const std::pair<QStringList, int> series[] = {
        {{"--azimuth", "0..9", "--elevation", "0..2"}, 30},
        {{"--azimuth", "40..43", "--hidden", "dashed"}, 4},
        {{"--construction", "x100", "--step", "1..7", "--azimuth", "60..61"}, 14},
    };
    for (const auto& [args, count] : series) {
        QByteArrayList reference;
        for (const char* jobs : {"1", "2", "5"}) {
            QTemporaryDir dir;
            const RunResult run =
                RunExporter(args + QStringList{"--jobs", jobs, "-o", dir.filePath("f-%02d.png")});
            ASSERT_EQ(run.exitCode, 0) << Describe(args) << ": " << run.err.toStdString();
            const QStringList files = QDir(dir.path()).entryList(QDir::Files);
            QByteArrayList contents;
            for (const QString& f : files)
                contents << ReadAll(dir.filePath(f));
            if (reference.isEmpty())
                reference = contents;
            else
                EXPECT_TRUE(contents == reference) << Describe(args) << " --jobs " << jobs;
            EXPECT_EQ(files.size(), count) << Describe(args) << " --jobs " << jobs;
        }
    }
}

TEST(ExportPngSeries, aFailedWriteStopsTheSeriesInIndexOrder) {
    // Under a 4 KiB file size limit the second of these six pictures is
    // too big while the third and fifth would fit: the series stops at the
    // second, whatever the threads have drawn ahead.
    const QStringList args{"--azimuth", "89..91", "--elevation", "0..1"};
    QTemporaryDir referenceDir;
    ASSERT_EQ(RunExporter(args + QStringList{"-o", referenceDir.filePath("f-%d.png")}).exitCode, 0);
    ASSERT_GT(QFileInfo(referenceDir.filePath("f-1.png")).size(), 4096);
    ASSERT_LT(QFileInfo(referenceDir.filePath("f-2.png")).size(), 4096);
    ASSERT_LT(QFileInfo(referenceDir.filePath("f-4.png")).size(), 4096);
    for (const char* jobs : {"1", "2", "4"}) {
        QTemporaryDir dir;
        const RunResult run =
            RunExporter(args + QStringList{"--jobs", jobs, "-o", dir.filePath("f-%d.png")}, {}, 4);
        EXPECT_EQ(run.exitCode, 1) << jobs;
        EXPECT_TRUE(run.err.contains(dir.filePath("f-1.png").toUtf8())) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("(1 of 6 views written)")) << run.err.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"f-0.png"})
            << "--jobs " << jobs;
        EXPECT_EQ(ReadAll(dir.filePath("f-0.png")), ReadAll(referenceDir.filePath("f-0.png")));
    }
}

TEST(ExportCommandLine, readOnlyFolderIsRefused) {
    // Root writes anywhere: as root the exporter runs as nobody, for whom
    // the folder (r-x for all) is read-only too.
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()), 0555), 0);
    const QStringList args{"-o", dir.filePath("a.png")};
    QProcess process;
    if (::geteuid() == 0)
        process.start("setpriv",
                      QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", EXPORTER} +
                          args);
    else
        process.start(EXPORTER, args);
    ASSERT_TRUE(process.waitForFinished(60000));
    ::chmod(QFile::encodeName(dir.path()), 0700);
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.contains("is not writable")) << err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(ExportCommandLine, failedWriteToStandardOutputIsReported) {
    // A full device of our own as standard output: never the machine's /dev.
    QTemporaryDir dir;
    const QByteArray full = QFile::encodeName(dir.filePath("full"));
    if (::mknod(full.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "mknod needs root";
    const RunResult run =
        RunExporter({"--format", "trace", "--azimuth", "0..360"}, dir.filePath("full"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("standard output")) << run.err.toStdString();
}

// The kind of node at path (S_IFCHR, S_IFIFO, S_IFLNK, ...), 0 if none.
mode_t NodeType(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

mode_t PermissionBits(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every name in a folder, hidden ones too, as the bytes they are.
std::vector<std::string> FolderEntries(const QString& path) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(QFile::encodeName(path).constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A desktop's platform choice (or a cron job's missing runtime folder) does
// not reach the exporter: it draws offscreen and says nothing.
TEST(ExportCommandLine, drawsOffscreenWhateverTheEnvironmentSays) {
    QTemporaryDir dir;
    // An X display where no server can ever be: a name in this test's folder.
    const QStringList environment{"QT_QPA_PLATFORM=xcb", "DISPLAY=" + dir.filePath("no-x-server"),
                                  "WAYLAND_DISPLAY=none", "XDG_RUNTIME_DIR="};
    for (const char* format : {"png", "svg"}) {
        const QStringList args{"--format", format, "-o", dir.filePath(QString("a.") + format)};
        const RunResult run = RunExporter(args, {}, 0, environment);
        EXPECT_EQ(run.exitCode, 0) << Describe(args);
        EXPECT_EQ(run.err.toStdString(), "") << Describe(args);
    }
}

// The desktop's scaling and font resolution change nothing in a figure.
TEST(ExportCommandLine, aFigureDoesNotDependOnTheDesktopsScaling) {
    QTemporaryDir dir;
    const QStringList args{"--construction", "top", "--format", "png", "-o", "-"};
    const RunResult plain = RunExporter(args);
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    for (const QString& setting :
         {QString("QT_SCALE_FACTOR=2"), QString("QT_FONT_DPI=150"),
          QString("QT_SCREEN_SCALE_FACTORS=3"), QString("QT_USE_PHYSICAL_DPI=1")}) {
        const RunResult scaled = RunExporter(args, {}, 0, {setting});
        EXPECT_EQ(scaled.exitCode, 0) << setting.toStdString();
        EXPECT_TRUE(scaled.out == plain.out) << setting.toStdString() << " changes the PNG";
    }
}

// The same command gives the same bytes every time, whatever Qt's hash seed
// in this process: a PDF embedding several fonts (a caption in other
// scripts, a series) lists them in one order. Only the creation date
// differs.
TEST(ExportPdf, theSameCommandGivesTheSameBytes) {
    const auto withoutDate = [](QByteArray pdf) {
        const int at = pdf.indexOf("/CreationDate (D:");
        if (at >= 0)
            pdf.remove(at, pdf.indexOf(')', at) - at);
        return pdf;
    };
    const std::vector<QStringList> commands{
        {"--construction", "top", "--fit", "--caption", "Ωλ漢字→"},
        {"--azimuth", "0..3", "--construction", "top", "--fit"},
        {"--exercises", "2", "--language", "de"},
    };
    for (const QStringList& command : commands) {
        const QStringList args = command + QStringList{"--format", "pdf", "-o", "-"};
        QByteArray first;
        for (int seed = 1; seed <= 4; ++seed) {
            const RunResult run = RunExporter(args, {}, 0, {QString("QT_HASH_SEED=%1").arg(seed)});
            ASSERT_EQ(run.exitCode, 0) << Describe(args) << run.err.toStdString();
            if (seed == 1)
                first = withoutDate(run.out);
            else
                EXPECT_TRUE(withoutDate(run.out) == first)
                    << Describe(args) << ": other bytes with QT_HASH_SEED=" << seed;
        }
    }
}

// The largest page a PDF allows bounds a PDF only: the same figure as SVG,
// which has no page, is written at that scale.
TEST(ExportSvg, aScaleTooLargeForAnyPdfPageIsWrittenAsSvg) {
    QTemporaryDir dir;
    const QStringList figure{"--fit", "--margin", "1000", "--scale", "15"};
    const RunResult pdf =
        RunExporter(figure + QStringList{"--format", "pdf", "-o", dir.filePath("a.pdf")});
    EXPECT_EQ(pdf.exitCode, 2);
    EXPECT_TRUE(pdf.err.contains("the largest page a PDF allows")) << pdf.err.toStdString();
    const RunResult svg =
        RunExporter(figure + QStringList{"--format", "svg", "-o", dir.filePath("a.svg")});
    EXPECT_EQ(svg.exitCode, 0) << svg.err.toStdString();
    EXPECT_EQ(svg.err.toStdString(), "");
    QFile file(dir.filePath("a.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("mm\""));
}

// A bitmap larger than the memory allowed: one line that says so, with how
// far a series got, and no file.
TEST(ExportPng, notEnoughMemoryForTheBitmapIsSaidInOneLine) {
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer's shadow memory alone needs more address space than
    // the limit leaves; the build without it runs this test.
    GTEST_SKIP() << "an address-space limit leaves AddressSanitizer no room";
#endif
    QTemporaryDir dir;
    for (const QStringList& views : {QStringList{}, QStringList{"--azimuth", "0..3"}}) {
        const QStringList args =
            QStringList{"--pixels-per-unit",    "16", "--construction", "top", "-o",
                        dir.filePath("m%d.png")} +
            views;
        QProcess process;
        // 150 MiB of address space: enough for the program, not for a
        // 5384 x 4488 bitmap in colour beside it.
        process.start("prlimit", QStringList{"--as=157286400", "--", EXPORTER} + args);
        ASSERT_TRUE(process.waitForFinished(120000));
        const QByteArray err = process.readAllStandardError();
        EXPECT_EQ(process.exitCode(), 1) << Describe(args) << err.toStdString();
        const std::string expected = std::string("parallelprojektion-export: not enough memory for "
                                                 "a 5384 × 4488 bitmap") +
                                     (views.isEmpty() ? "" : " (0 of 4 views written)") + "\n";
        EXPECT_EQ(err.toStdString(), expected) << Describe(args);
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << Describe(args);
    }
}

// Devices, a FIFO and a link to standard output are written in place: the
// nodes stay what they are, a full device is a write error with its reason,
// and no temporary is left beside them. The nodes are made here, never
// taken from /dev.
TEST(ExportTargets, nodesThatAreNotRegularFilesAreWrittenInPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mknod needs root";
    QTemporaryDir dir;
    const QByteArray d = QFile::encodeName(dir.path());
    ASSERT_EQ(::mknod(d + "/null", S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(d + "/full", S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(::mkfifo(d + "/fifo", 0666), 0);
    ASSERT_EQ(::symlink("/proc/self/fd/1", d + "/stdout"), 0);
    const std::vector<std::string> nodes{"fifo", "full", "null", "stdout"};
    const RunResult reference = RunExporter({"--format", "trace"});
    ASSERT_EQ(reference.exitCode, 0);

    const struct {
        QString target;
        QStringList args;
        int status;
        const char* reason;
    } cases[] = {
        {"null", {"--format", "svg"}, 0, ""},
        {"null", {"--format", "trace", "--azimuth", "0..20"}, 0, ""},
        {"full", {"--format", "png"}, 1, ": No space left on device"},
        {"full", {"--format", "trace", "--azimuth", "0..20"}, 1, ": No space left on device"},
        {"stdout", {"--format", "trace"}, 0, ""},
    };
    for (const auto& c : cases) {
        const QStringList args = c.args + QStringList{"-o", dir.filePath(c.target)};
        const RunResult run = RunExporter(args);
        EXPECT_EQ(run.exitCode, c.status) << Describe(args) << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << Describe(args) << ": " << run.err.toStdString();
        if (c.target == "stdout") {
            EXPECT_EQ(run.out, reference.out);
        }
        EXPECT_EQ(FolderEntries(dir.path()), nodes) << Describe(args);
    }
    EXPECT_EQ(NodeType(dir.filePath("null")), S_IFCHR);
    EXPECT_EQ(NodeType(dir.filePath("full")), S_IFCHR);
    EXPECT_EQ(NodeType(dir.filePath("stdout")), S_IFLNK);

    // A reader on the FIFO gets the trace and ends.
    QProcess reader;
    reader.start("cat", {dir.filePath("fifo")});
    ASSERT_TRUE(reader.waitForStarted());
    const RunResult run = RunExporter({"--format", "trace", "-o", dir.filePath("fifo")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.readAllStandardOutput(), reference.out);
    EXPECT_EQ(NodeType(dir.filePath("fifo")), S_IFIFO);
    EXPECT_EQ(FolderEntries(dir.path()), nodes);
}

// A regular file is replaced whole and keeps its permission bits; a link
// to one stays a link and the file it names is replaced.
TEST(ExportTargets, replacedFilesKeepTheirModeAndLinksStay) {
    QTemporaryDir dir;
    for (const auto& [name, mode] : {std::pair{"linked.svg", 0640}, {"plain.svg", 0600}}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(file.fileName()), mode), 0);
    }
    ASSERT_EQ(::symlink("linked.svg", QFile::encodeName(dir.filePath("link"))), 0);

    for (const char* target : {"link", "plain.svg"}) {
        const RunResult run = RunExporter({"--format", "svg", "-o", dir.filePath(target)});
        EXPECT_EQ(run.exitCode, 0) << target << ": " << run.err.toStdString();
    }
    EXPECT_EQ(NodeType(dir.filePath("link")), S_IFLNK);
    EXPECT_EQ(PermissionBits(dir.filePath("linked.svg")), 0640u);
    EXPECT_EQ(PermissionBits(dir.filePath("plain.svg")), 0600u);
    for (const char* name : {"linked.svg", "plain.svg"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(ReadSvg(file.readAll()).error, QString()) << name;
    }
    EXPECT_EQ(FolderEntries(dir.path()),
              (std::vector<std::string>{"link", "linked.svg", "plain.svg"}));
}

TEST(ExportTargets, aWriteProtectedFileIsNotReplaced) {
    // Writing beside a file and renaming over it needs only the folder's
    // permission: the file's own is asked first (the window's Save comes
    // here without the exporter's planning). Root may write anything, so as
    // root the writer runs in a child as nobody.
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()), 0777), 0);
    const QString path = dir.filePath("kept.png");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path), 0444), 0);
    const std::string target = QFile::encodeName(path).toStdString();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        std::string error;
        const bool written = WriteWholeFile(target, "new", 3, error);
        ::_exit(!written && error.find("Permission denied") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    ::chmod(QFile::encodeName(dir.path()), 0700);
}

TEST(ExportTargets, aFileSizeLimitIsAWriteErrorAndLeavesNoTemporary) {
    // Not killed by SIGXFSZ with its temporary left: the write fails, with
    // its reason, and the temporary goes.
    QTemporaryDir dir;
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.start("bash", {"-c", "ulimit -f 4; exec \"$0\" \"$@\"", EXPORTER, "--format",
                           "trace", "--azimuth", "0..360", "-o", dir.filePath("all.trace")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("File too large")) << err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// File names are bytes: one that is not UTF-8, with a newline in it, is
// written as given, one file and a series alike.
TEST(ExportTargets, fileNamesAreWrittenByteForByte) {
    QTemporaryDir dir;
    QProcess process;
    process.start("bash",
                  {"-c",
                   R"sh("$0" --format svg -o "$1/$(printf 'a\377\nb.svg')" && )sh"
                   R"sh(exec "$0" --format svg --azimuth 0..1 -o "$1/$(printf 'c\376-%%d.svg')")sh",
                   EXPORTER, dir.path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const std::vector<std::string> entries = FolderEntries(dir.path());
    EXPECT_EQ(entries, (std::vector<std::string>{"a\xff\nb.svg", "c\xfe-0.svg", "c\xfe-1.svg"}));
    // QTemporaryDir goes by QString and cannot name these.
    for (const std::string& name : entries)
        ::unlink((QFile::encodeName(dir.path()) + "/" + name.c_str()).constData());
}

// Runs a bash script with the exporter as $0 and the folder as $1: for
// redirections that QProcess cannot make.
RunResult RunShell(const QString& script, const QString& folder) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    process.setProcessEnvironment(env);
    process.start("bash", {"-c", script, EXPORTER, folder});
    RunResult result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// A name for a descriptor the exporter holds is written through that
// descriptor: what the shell opened for appending is appended to, and one
// opened for reading is not replaced. /proc/self/fd/N and a link to it,
// never the machine's /dev/stdout.
TEST(ExportTargets, aNameForAHeldDescriptorIsWrittenThroughIt) {
    QTemporaryDir dir;
    ASSERT_EQ(::symlink("/proc/self/fd/3", QFile::encodeName(dir.filePath("three"))), 0);
    const RunResult trace = RunExporter({"--format", "trace", "--azimuth", "0..2"});
    const RunResult png = RunExporter({"-o", "-"});
    const RunResult gif = RunExporter({"--format", "gif", "--azimuth", "0..2", "-o", "-"});
    ASSERT_EQ(trace.exitCode, 0);
    ASSERT_EQ(png.exitCode, 0);
    ASSERT_EQ(gif.exitCode, 0);

    const struct {
        const char* script;
        QByteArray appended;
    } cases[] = {
        {R"("$0" --format trace --azimuth 0..2 -o /proc/self/fd/1 >> "$1/log")", trace.out},
        {R"("$0" -o "$1/three" 3>> "$1/log")", png.out},
        {R"("$0" --format gif --azimuth 0..2 -o /proc/self/fd/1 >> "$1/log")", gif.out},
    };
    for (const auto& c : cases) {
        QFile log(dir.filePath("log"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("old\n");
        log.close();
        const RunResult run = RunShell(c.script, dir.path());
        EXPECT_EQ(run.exitCode, 0) << c.script << ": " << run.err.toStdString();
        EXPECT_EQ(ReadAll(dir.filePath("log")), "old\n" + c.appended) << c.script;
        EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"log", "three"}))
            << c.script;
    }

    // Standard input is not for writing: a write error, the file unchanged.
    const RunResult run = RunShell(R"("$0" -o /proc/self/fd/0 < "$1/log")", dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Bad file descriptor")) << run.err.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath("log")), "old\n" + gif.out);
}

// Started with standard input and output closed, the exporter's own files
// do not take their places: a GIF and a PDF series land where they were
// asked for, and no temporary stays.
TEST(ExportTargets, closedStandardDescriptorsAreNotTakenForOutput) {
    QTemporaryDir dir;
    for (const char* format : {"gif", "pdf"}) {
        const QString script =
            QString(R"("$0" --format %1 --azimuth 0..2 -o "$1/out.%1" <&- >&-)").arg(format);
        const RunResult run = RunShell(script, dir.path());
        EXPECT_EQ(run.exitCode, 0) << format << ": " << run.err.toStdString();
        const QByteArray written = ReadAll(dir.filePath(QString("out.") + format));
        EXPECT_TRUE(written.startsWith(format == std::string("gif") ? "GIF89a" : "%PDF")) << format;
    }
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"out.gif", "out.pdf"}));
}

struct TOwner {
    uid_t user = 0;
    gid_t group = 0;
    mode_t mode = 0;
    bool operator==(const TOwner& o) const {
        return user == o.user && group == o.group && mode == o.mode;
    }
};

TOwner Owner(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

// Root replacing another user's file leaves it that user's: owner, group
// and mode stay, the contents are new.
TEST(ExportTargets, aReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir dir;
    for (const char* name : {"f.png", "f.gif"}) {
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        const QByteArray bytes = QFile::encodeName(path);
        ASSERT_EQ(::chown(bytes.constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(bytes.constData(), 0600), 0);
        const QStringList args = name == std::string("f.gif")
                                     ? QStringList{"--format", "gif", "--azimuth", "0..1"}
                                     : QStringList{};
        const RunResult run = RunExporter(args + QStringList{"-o", path});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(Owner(path) == (TOwner{65534, 65534, 0600})) << name;
        EXPECT_NE(ReadAll(path), QByteArray("old")) << name;
    }
}

// In a sticky folder (mode 1777, as /tmp) a file of another user that is
// writable for all may be written but not renamed over: it is written in
// place, as `cat > file` would, and stays its owner's.
TEST(ExportTargets, anothersWritableFileInAStickyFolderIsWrittenInPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "running as another user needs root";
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), 01777), 0);
    const QString path = dir.filePath("s.svg");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const TOwner before = Owner(path);
    QProcess process;
    process.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", EXPORTER,
                              "--format", "svg", "-o", path});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(ReadSvg(ReadAll(path)).error, QString());
    EXPECT_TRUE(Owner(path) == before);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"s.svg"});
    ::chmod(folder.constData(), 0700);
}

// Where a file can only be written in place (another user's, in a sticky
// folder), a write that cannot complete (a size limit here, a full disk
// alike) leaves the old contents whole and says so plainly; a PDF series
// into such a file keeps them when interrupted.
TEST(ExportTargets, anInPlaceWriteThatCannotCompleteLeavesTheOldFileWhole) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "running as another user needs root";
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), 01777), 0);
    for (const char* name : {"s.png", "s.pdf"}) {
        const QString path = dir.filePath(name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    }
    // 4 KB at most: the PNG is larger.
    RunResult run = RunShell(R"(ulimit -f 4; setpriv --reuid=nobody --regid=nogroup )"
                             R"(--clear-groups -- "$0" -o "$1/s.png")",
                             dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("File too large")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("incomplete")) << run.err.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath("s.png")), QByteArray("old"));

    // Interrupted once the private copy has begun.
    run = RunShell(R"(set -m; setpriv --reuid=nobody --regid=nogroup --clear-groups -- )"
                   R"("$0" --format pdf --azimuth 0..359 --elevation 0..20 -o "$1/s.pdf" & )"
                   R"(for _ in $(seq 1200); do compgen -G "$1/.s.pdf.*" >/dev/null && break; )"
                   R"(sleep 0.05; done; )"
                   R"(kill -INT $!; wait $!)",
                   dir.path());
    EXPECT_EQ(run.exitCode, 130) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("interrupted: 0 of 7560 views written")) << run.err.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath("s.pdf")), QByteArray("old"));
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"s.pdf", "s.png"}));
    ::chmod(folder.constData(), 0700);
}

} // namespace

int main(int argc, char** argv) {
    // The window as the program starts it: created, then shown, which draws
    // the start-up view; the tests move its sliders.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
