// Figures a teacher hands out as they come, run as a user runs the
// exporter: every curve smooth and every point a round dot, bitmaps at a
// resolution for slides, frames that hold the drawing and its captions and
// nothing else, exercises that refuse what has no axes and that can be
// matched to their solutions, in one form of address and a textbook's words.
#include "ExportTestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

struct TRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

TRun Export(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(EXPORTER, args);
    TRun run;
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString Text(const QStringList& args) { return QString::fromUtf8(Export(args).out); }

// The lines of one group of an SVG or a trace: from its start to its end.
QString Group(const QString& text, const QString& start, const QString& end) {
    const int from = text.indexOf(start);
    if (from < 0)
        return {};
    const int to = text.indexOf(end, from);
    return text.mid(from, to < 0 ? -1 : to - from);
}
QString SvgGroup(const QString& svg, const QString& id) {
    // Up to the next group of the figure (strokes are groups of their own).
    const QString rest = Group(svg, "<g id=\"" + id + "\">", "</svg>");
    const int next = rest.indexOf("<g id=", 1);
    return next < 0 ? rest : rest.left(next);
}
QString TraceGroup(const QString& trace, const QString& id) {
    return Group(trace, "group " + id + " ", "endgroup");
}

// The points of an SVG path's M and C commands.
std::vector<std::pair<double, double>> PathPoints(const QString& d) {
    std::vector<std::pair<double, double>> points;
    static const QRegularExpression pair("(-?[0-9.]+),(-?[0-9.]+)");
    for (auto it = pair.globalMatch(d); it.hasNext();) {
        const auto m = it.next();
        points.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return points;
}

TEST(Worksheet, smoothDrawsEveryCurveOfTheConstructionAsAnExactCurve) {
    const QStringList view{"--view", "isometric", "--construction", "top",
                           "--step", "8",         "--format",       "svg"};
    const QString smooth = Text(view + QStringList{"--smooth"});
    const QString plain = Text(view);
    static const QRegularExpression path("<path d=\"([^\"]*)\"");
    // Rytz's circle, the compass arcs, the ellipse, the arcs of curvature.
    for (const auto& [id, curves] :
         std::map<QString, int>{{"step-4", 1}, {"step-6", 4}, {"step-7", 1}, {"step-8", 4}}) {
        SCOPED_TRACE(id.toStdString());
        const QString group = SvgGroup(smooth, id);
        ASSERT_FALSE(group.isEmpty());
        int paths = 0;
        for (auto it = path.globalMatch(group); it.hasNext(); ++paths) {
            // Each a circle's arc or an ellipse of cubic arcs; a circle's
            // ends and joins all at one distance from its centre.
            const auto points = PathPoints(it.next().captured(1));
            ASSERT_GE(points.size(), 4u);
            if (id != "step-7") {
                std::vector<std::pair<double, double>> ends;
                for (std::size_t i = 0; i < points.size(); i += 3)
                    ends.push_back(points[i]);
                // The centre: from three of the ends of a whole circle,
                // else where the normals at the arc's two ends meet.
                double ux = 0, uy = 0;
                if (ends.size() >= 4) {
                    const auto [px, py] = ends.front();
                    const auto [bx, by] = ends[ends.size() / 3];
                    const auto [cx, cy] = ends[2 * ends.size() / 3];
                    const double d = 2 * (px * (by - cy) + bx * (cy - py) + cx * (py - by));
                    ASSERT_GT(std::fabs(d), 1e-6);
                    ux = ((px * px + py * py) * (by - cy) + (bx * bx + by * by) * (cy - py) +
                          (cx * cx + cy * cy) * (py - by)) /
                         d;
                    uy = ((px * px + py * py) * (cx - bx) + (bx * bx + by * by) * (px - cx) +
                          (cx * cx + cy * cy) * (bx - px)) /
                         d;
                } else {
                    const auto p0 = points[0], p1 = points[1];
                    const auto p2 = points[points.size() - 2], p3 = points.back();
                    // p0 + s (tangent turned) = p3 + t (tangent turned).
                    const double t0x = p1.first - p0.first, t0y = p1.second - p0.second;
                    const double t1x = p3.first - p2.first, t1y = p3.second - p2.second;
                    const double n0x = -t0y, n0y = t0x, n1x = -t1y, n1y = t1x;
                    const double det = n0x * (-n1y) - n0y * (-n1x);
                    ASSERT_GT(std::fabs(det), 1e-9);
                    const double rx = p3.first - p0.first, ry = p3.second - p0.second;
                    const double sParam = (rx * (-n1y) - ry * (-n1x)) / det;
                    ux = p0.first + sParam * n0x;
                    uy = p0.second + sParam * n0y;
                }
                const double ax = ends.front().first, ay = ends.front().second;
                ends.push_back(points.back());
                const double r = std::hypot(ax - ux, ay - uy);
                for (const auto& [x, y] : ends)
                    EXPECT_NEAR(std::hypot(x - ux, y - uy), r, 0.01);
            }
        }
        EXPECT_EQ(paths, curves);
        // Without --smooth the same curves stay traces.
        EXPECT_FALSE(SvgGroup(plain, id).contains("<path"));
    }
}

TEST(Worksheet, pointsAreRoundDotsInEveryOutput) {
    const QStringList view{"--view", "isometric", "--construction", "top"};
    const QString svg = Text(view + QStringList{"--format", "svg"});
    const QString trace = Text(view + QStringList{"--format", "trace"});
    // M, P and Q in step 1: three discs of 6 pixels, three dots.
    EXPECT_EQ(SvgGroup(svg, "step-1").count("<circle "), 3);
    EXPECT_TRUE(SvgGroup(svg, "step-1").contains(" r=\"3\""));
    EXPECT_EQ(TraceGroup(trace, "step-1").count("\ndot "), 3);
    // The bitmap: a dot is round, not a bar. Face-on, MP and MQ run right
    // and up from M: along M's diagonals only the dot is blue, as far as
    // its radius (3 pixels, 24 at 16 pixels a unit) reaches.
    QTemporaryDir dir;
    const QString file = dir.filePath("dots.png");
    const QStringList front{"--view", "front", "--construction", "x100", "--step", "1"};
    ASSERT_EQ(Export(front + QStringList{"--pixels-per-unit", "16", "-o", file}).exitCode, 0);
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    static const QRegularExpression dot("\ndot (-?\\d+) (-?\\d+) 6");
    const auto m = dot.match(Text(front + QStringList{"--format", "trace"}));
    ASSERT_TRUE(m.hasMatch());
    const int cx = int((m.captured(1).toInt() + 0.5) * 8),
              cy = int((m.captured(2).toInt() + 0.5) * 8);
    const auto blue = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 150;
    };
    for (const auto& [sx, sy] : {std::pair{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
        int reach = 0;
        while (reach < 60 && blue(cx + sx * reach, cy + sy * reach))
            ++reach;
        EXPECT_NEAR(reach * std::sqrt(2.0), 24, 3) << sx << " " << sy;
    }
}

// The widths of the dark runs along a row.
std::vector<int> DarkRunWidths(const QImage& image, int y) {
    std::vector<int> widths;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            ++run;
        } else if (run > 0) {
            widths.push_back(run);
            run = 0;
        }
    }
    return widths;
}

TEST(Worksheet, bitmapsTakeAResolutionAndTheirLinesStayAsWideAsOnThePicture) {
    QTemporaryDir dir;
    const auto image = [&](const QStringList& args) {
        const QString file = dir.filePath("r.png");
        EXPECT_EQ(Export(args + QStringList{"-o", file}).exitCode, 0);
        return QImage(file);
    };
    const QStringList front{"--view", "front", "--fit"};
    const QImage own = image(front);
    const QImage fine = image(front + QStringList{"--pixels-per-unit", "8"});
    const QImage printed = image(front + QStringList{"--dpi", "254", "--scale", "0.5"});
    EXPECT_EQ(fine.width(), own.width() * 4);
    EXPECT_EQ(fine.height(), own.height() * 4);
    // 0.5 mm a unit at 10 dots a millimetre: 5 pixels a unit.
    EXPECT_EQ(printed.width(), int(std::ceil(own.width() * 2.5 - 1e-9)));
    // The square's vertical sides across its middle: lines 4 pixels wide
    // where the picture's are 1, with hard edges.
    const std::vector<int> widths = DarkRunWidths(fine, fine.height() / 2);
    ASSERT_GE(widths.size(), 2u);
    for (int w : widths)
        EXPECT_NEAR(w, 4, 1);
    // A GIF too.
    const QString gif = dir.filePath("r.gif");
    ASSERT_EQ(Export(front + QStringList{"--pixels-per-unit", "4", "--format", "gif", "-o", gif})
                  .exitCode,
              0);
    EXPECT_EQ(QImage(gif).width(), own.width() * 2);
}

TEST(Worksheet, aBadResolutionIsRefusedInOneLine) {
    QTemporaryDir dir;
    const QString file = dir.filePath("x.png");
    for (const QStringList& args :
         {QStringList{"--pixels-per-unit", "0"}, QStringList{"--pixels-per-unit", "17"},
          QStringList{"--pixels-per-unit", "x"}, QStringList{"--dpi", "300"},
          QStringList{"--dpi", "300", "--scale", "5"},
          QStringList{"--dpi", "300", "--scale", "1", "--pixels-per-unit", "4"},
          QStringList{"--pixels-per-unit", "4", "--format", "svg"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const TRun run = Export(args + QStringList{"-o", file});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.count('\n'), 1);
        EXPECT_TRUE(run.err.contains(args.contains("--dpi") ? "--dpi" : "--pixels-per-unit"))
            << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

// Where the ink of a fitted figure lies in its frame: the margins.
struct TMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};
TMargins InkMargins(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {left, top, image.width() - 1 - right, image.height() - 1 - bottom};
}

TEST(Worksheet, aFittedFrameHoldsTheDrawingWithItsCaptionsAboveAndNothingElse) {
    QTemporaryDir dir;
    const auto image = [&](const QStringList& args) {
        const QString file = dir.filePath("f.png");
        EXPECT_EQ(Export(args + QStringList{"--fit", "-o", file}).exitCode, 0);
        return QImage(file);
    };
    for (const QStringList& view :
         {QStringList{"--azimuth", "44", "--elevation", "88", "--construction", "top"},
          QStringList{"--view", "front", "--construction", "x100"},
          QStringList{"--view", "isometric", "--construction", "top"},
          QStringList{"--view", "dimetric", "--caption", "Rytzsche Achsenkonstruktion"}}) {
        SCOPED_TRACE(view.join(' ').toStdString());
        const QImage fitted = image(view);
        const TMargins m = InkMargins(fitted);
        // The margin of 16 pixels all round, within the estimate of a
        // label's width; left and right alike where a caption widened it.
        EXPECT_NEAR(m.top, 16, 3);
        EXPECT_NEAR(m.bottom, 16, 3);
        EXPECT_LE(m.left, 24);
        EXPECT_LE(std::abs(m.left - m.right), 12);
    }
    // The step and the special case's caption on the line under the title.
    const QString trace = Text({"--azimuth", "44", "--elevation", "88", "--construction", "top",
                                "--fit", "--format", "trace"});
    static const QRegularExpression texts("\ntext (\\d+) (\\d+) ([^\n]*)");
    std::vector<std::tuple<int, int, QString>> found;
    for (auto it = texts.globalMatch(trace); it.hasNext();) {
        const auto t = it.next();
        found.emplace_back(t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3));
    }
    const auto at = [&](const QString& text) {
        for (const auto& [x, y, t] : found)
            if (t == text)
                return std::pair{x, y};
        return std::pair{-1, -1};
    };
    EXPECT_EQ(at("Rytz's construction"), (std::pair{16, 16}));
    // The step's line, and the special case's note on a line of its own.
    EXPECT_EQ(at("Step 7: The ellipse"), (std::pair{16, 33}));
    EXPECT_EQ(at("MP \u27C2 MQ and |MP| = |MQ|: the image is a circle"), (std::pair{16, 50}));
}

TEST(Worksheet, aFittedCubeAloneHasNoTitleUnlessAskedAndTheWindowsPictureKeepsIt) {
    const QString fitted = Text({"--view", "isometric", "--fit", "--format", "trace"});
    const QString asked =
        Text({"--view", "isometric", "--fit", "--caption", "Würfel", "--format", "trace"});
    const QString window = Text({"--view", "isometric", "--format", "trace"});
    EXPECT_FALSE(fitted.contains("Rytzsche Achsenkonstruktion"));
    EXPECT_TRUE(asked.contains("text 16 16 Würfel"));
    EXPECT_TRUE(window.contains("text 10 10 Rytzsche Achsenkonstruktion"));
    // With a construction the title stays, in the figure's language.
    EXPECT_TRUE(Text({"--view", "isometric", "--construction", "top", "--fit", "--format", "trace"})
                    .contains("text 16 16 Rytz's construction"));
    EXPECT_TRUE(Text({"--view", "isometric", "--construction", "top", "--fit", "--language", "de",
                      "--format", "trace"})
                    .contains("text 16 16 Rytzsche Achsenkonstruktion"));
}

TEST(Worksheet, aHiddenFacesEllipseFollowsTheHiddenLines) {
    const QStringList view{"--azimuth",      "60",     "--elevation", "20",
                           "--construction", "bottom", "--format",    "trace"};
    const QString dashed = TraceGroup(Text(view + QStringList{"--hidden", "dashed"}), "step-7");
    const QString shown = TraceGroup(Text(view), "step-7");
    const QString visible =
        TraceGroup(Text({"--azimuth", "60", "--elevation", "20", "--construction", "top",
                         "--hidden", "dashed", "--format", "trace"}),
                   "step-7");
    EXPECT_TRUE(dashed.contains("\nstyle dash\n"));
    EXPECT_FALSE(shown.contains("\nstyle dash\n"));
    EXPECT_FALSE(visible.contains("\nstyle dash\n"));
}

TEST(Worksheet, anExerciseWithoutAxesToFindIsRefusedNamingTheCase) {
    QTemporaryDir dir;
    const QString file = dir.filePath("task.png");
    for (const auto& [args, word] : std::vector<std::pair<QStringList, QString>>{
             {{"--view", "front", "--construction", "x100"}, "circle"},
             {{"--view", "front", "--construction", "top"}, "segment"},
             {{"--azimuth", "0..10", "--elevation", "90", "--construction", "top"}, "circle"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const TRun run = Export(args + QStringList{"--exercise", "-o", file});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.count('\n'), 1);
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(word)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
    // A task with P and Q already on the axes is still one.
    EXPECT_EQ(Export({"--azimuth", "0", "--elevation", "45", "--construction", "top", "--exercise",
                      "-o", file})
                  .exitCode,
              0);
}

TEST(Worksheet, theTaskKeepsOtherEllipsesFaintAndSpeaksInTheFormAskedFor) {
    const QStringList task{"--view",     "isometric", "--construction", "top",  "--exercise",
                           "--language", "de",        "--format",       "trace"};
    const QString informal = Text(task);
    const QString formal = Text(task + QStringList{"--address", "Sie"});
    EXPECT_TRUE(informal.contains("Konstruiere aus M, P und Q Achsen, Scheitel und Ellipse."));
    EXPECT_TRUE(formal.contains("Konstruieren Sie aus M, P und Q Achsen, Scheitel und Ellipse."));
    EXPECT_TRUE(Text(task + QStringList{"--address", "du"}) == informal);
    // English has one form.
    EXPECT_TRUE(Text({"--view", "isometric", "--construction", "top", "--exercise", "--address",
                      "Sie", "--language", "en", "--format", "trace"})
                    .contains("From M, P and Q construct the axes, vertices and ellipse."));
    // The picture's ellipses in a light grey, its edges black.
    const int faint = informal.indexOf("\npen #B4B4B4\n");
    EXPECT_GE(faint, 0);
    EXPECT_GT(informal.indexOf("\npen #000000\n", faint), faint);
    EXPECT_FALSE(Text({"--view", "isometric", "--construction", "top", "--format", "trace"})
                     .contains("#B4B4B4"));
    const TRun bad = Export({"--view", "isometric", "--construction", "top", "--exercise",
                             "--address", "ihr", "--format", "trace"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("--address"));
}

QString PdfText(const QString& pdf, int page) {
    QProcess process;
    process.start("pdftotext",
                  {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(Worksheet, everyPageOfAnExerciseSetCarriesItsSheetNumberAndOneFormOfAddress) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("set.pdf");
    ASSERT_EQ(Export({"--exercises", "4", "--seed", "23", "--language", "de", "-o", pdf}).exitCode,
              0);
    // Two tasks a page: two task pages, two solution pages.
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        const QString text = PdfText(pdf, page);
        EXPECT_TRUE(text.contains("Blatt 23")) << text.toStdString();
        EXPECT_FALSE(text.contains("Sie ")) << text.toStdString();
    }
    EXPECT_TRUE(PdfText(pdf, 1).contains("Konstruiere aus M, P und Q"));
    // The sheet says what to do once; its figures carry no task line of
    // their own in the picture's corner, which would shrink them.
    EXPECT_FALSE(PdfText(pdf, 1).contains("Aufgabe:"));
    ASSERT_EQ(Export({"--exercises", "2", "--seed", "23", "--language", "de", "--address", "Sie",
                      "-o", pdf})
                  .exitCode,
              0);
    EXPECT_TRUE(PdfText(pdf, 1).contains("Konstruieren Sie aus M, P und Q"));
    ASSERT_EQ(Export({"--exercises", "2", "--seed", "5", "-o", pdf}).exitCode, 0);
    EXPECT_TRUE(PdfText(pdf, 1).contains("sheet 5"));
    EXPECT_TRUE(PdfText(pdf, 2).contains("sheet 5"));
}

TEST(Worksheet, theStepsSpeakAsAGermanTextbook) {
    const auto german = [](const QStringList& view) {
        return Text(view + QStringList{"--step", "8", "--language", "de", "--format", "trace"});
    };
    const QString general = german({"--view", "isometric", "--construction", "top"});
    EXPECT_TRUE(general.contains("group step-2 MP um M um 90° in die Lage MP* drehen"));
    EXPECT_TRUE(general.contains("group step-3 Gerade P*Q, Mittelpunkt H der Strecke"));
    EXPECT_TRUE(general.contains("group step-5 Der Kreis um H durch M schneidet die Gerade in U "
                                 "und V"));
    EXPECT_TRUE(general.contains("group step-8 Die Scheitelkrümmungskreise"));
    EXPECT_FALSE(general.contains("Vierteldrehung"));
    EXPECT_FALSE(general.contains("P′"));
    EXPECT_TRUE(german({"--azimuth", "0", "--elevation", "45", "--construction", "top"})
                    .contains("P und Q sind bereits Scheitel"));
    EXPECT_TRUE(german({"--view", "front", "--construction", "top"}).contains("projizierend"));
    // The English says the same things the same way.
    const QString english = Text({"--view", "isometric", "--construction", "top", "--step", "8",
                                  "--language", "en", "--format", "trace"});
    EXPECT_TRUE(english.contains("group step-2 Turn MP through 90° about M to MP′"));
    EXPECT_TRUE(english.contains("group step-3 The segment P′Q and its midpoint D"));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
