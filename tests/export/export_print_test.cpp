// Figures for print, run as a user runs the exporter: fitted figures that
// keep all of their drawing, one frame for a series, a scale exact on
// paper (measured in the rendered PDF), smooth ellipses on the exact curve,
// the caption as asked, sheets and exercise sets with their solutions.
#include "EllipseCurve.h"
#include "ExportTestPaths.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// exitCode stays -1, with out and err empty, when the exporter did not start, ran out of time or
// crashed, so a check for 0 or 2 fails in those cases too.
struct TRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the EXPORTER program to its end and collects its exit code and both output streams. The
// child gets this process's environment minus QT_QPA_PLATFORM, so a platform chosen for the test
// run does not reach the exporter, which has to work without it.
TRun Export(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(EXPORTER, args);
    TRun run;
    // The limit is five minutes, in milliseconds. The exit status is looked at as well because
    // exitCode() means nothing after a crash.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Runs a helper program found on the PATH and returns what it printed. A failure and a run without
// output both give an empty array, so callers must check the result they build from it.
QByteArray Tool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page of a PDF rendered at dpi, in grey.
QImage RenderPage(const QString& pdf, int page, int dpi) {
    // With -singlefile pdftoppm adds only ".png" to the prefix and no page number, which is why
    // the image can be read back under a fixed name.
    const QString prefix = pdf + "-page";
    Tool("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", "-f",
                      QString::number(page), "-l", QString::number(page), pdf, prefix});
    // If the tool wrote nothing, the image is null and stays null through the conversion; the
    // caller has to test isNull().
    return QImage(prefix + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// The centres of the dark runs along a row or a column.
std::vector<double> DarkRuns(const QImage& image, bool row, int at) {
    std::vector<double> centres;
    const int n = row ? image.width() : image.height();
    int start = -1;
    // The loop goes one step past the last pixel, where dark is false, so a run that reaches the
    // edge of the image is closed too.
    for (int i = 0; i <= n; ++i) {
        const bool dark =
            i < n && qGray(row ? image.pixel(i, at) : image.pixel(at, i)) < 128;
        if (dark && start < 0)
            start = i;
        if (!dark && start >= 0) {
            // i is the first light pixel after the run. Dark pixels 10 to 13 give start 10 and i
            // 14, so the centre is (10 + 14 - 1) / 2 = 11.5.
            centres.push_back((start + i - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

TEST(ExportPrint, theFrontSquareIsFiftyMillimetresOnPaperAtScaleHalf) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("front.pdf");
    // At scale 0.5 the expected 50 mm correspond to a square with sides of 100 mm at full size. No
    // caption is drawn, so it can neither add dark runs nor shift the square on the page.
    const TRun run = Export({"--view", "front", "--scale", "0.5", "--fit", "--caption", "none",
                          "--format", "pdf", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    constexpr int kDpi = 600;
    const QImage page = RenderPage(pdf, 1, kDpi);
    ASSERT_FALSE(page.isNull());
    // Across the middle: the square's sides outermost, the circle within.
    const std::vector<double> across = DarkRuns(page, true, page.height() / 2);
    const std::vector<double> down = DarkRuns(page, false, page.width() / 2);
    // Two sides and two crossings of the circle make at least four runs. Fewer would mean that
    // front() and back() are not the square's sides.
    ASSERT_GE(across.size(), 4u);
    ASSERT_GE(down.size(), 4u);
    // An inch is 25.4 mm, so a dot is about 0.042 mm: 50 mm are some 1181 dots, and the tolerance
    // of 0.2 mm is nearly 5 dots.
    const double mmPerDot = 25.4 / kDpi;
    EXPECT_NEAR((across.back() - across.front()) * mmPerDot, 50, 0.2);
    EXPECT_NEAR((down.back() - down.front()) * mmPerDot, 50, 0.2);
    // Fitted: the square in the middle of its page.
    EXPECT_NEAR(across.front(), page.width() - 1 - across.back(), 6);
    // The far margin is counted from the last pixel, hence the minus one. Six dots are about 0.25
    // mm.
    EXPECT_NEAR(down.front(), page.height() - 1 - down.back(), 6);
}

TEST(ExportPrint, aScaleTooLargeForThePageIsRefusedNamingTheLargestThatFits) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("big.pdf");
    for (const char* page : {"a4", "a5"}) {
        const TRun refused = Export({"--view", "isometric", "--fit", "--scale", "4", "--page", page,
                                  "--format", "pdf", "-o", pdf});
        // A refusal is exit code 2, one line on the error stream and no output file.
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        const QRegularExpressionMatch m =
            QRegularExpression("largest that fits is ([0-9.]+)\n$").match(refused.err);
        ASSERT_TRUE(m.hasMatch()) << refused.err.toStdString();
        // The named scale does fit, a little more does not.
        const double largest = m.captured(1).toDouble();
        // The number goes back in exactly as it was printed, so the exporter must not round it up
        // beyond what fits.
        EXPECT_EQ(Export({"--view", "isometric", "--fit", "--scale", m.captured(1), "--page", page,
                       "--format", "pdf", "-o", pdf})
                      .exitCode,
                  0);
        // Removing the file proves that it was written, and clears the path so that the next page
        // size can again check that a refusal leaves no file.
        EXPECT_TRUE(QFile::remove(pdf));
        // Refusing 0.02 more shows that the named scale is close to the true limit and not merely
        // some scale that fits.
        EXPECT_EQ(Export({"--view", "isometric", "--fit", "--scale",
                       QString::number(largest + 0.02), "--page", page, "--format", "pdf", "-o",
                       pdf})
                      .exitCode,
                  2);
    }
}

// The numbers of an SVG path's "d": M x,y then C x,y x,y x,y ...
std::vector<TCubicArc> PathArcs(const QString& d) {
    // The command letters become blanks, which leaves one flat list of coordinates. This holds
    // only for paths made of absolute M and C commands.
    QString text = d;
    text.replace('M', ' ').replace('C', ' ').replace(',', ' ');
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    std::vector<double> v;
    for (const QString& w : words)
        v.push_back(w.toDouble());
    std::vector<TCubicArc> arcs;
    // Each arc starts at the two numbers before its own six, the end of the previous arc. 26
    // numbers give four arcs, at i = 2, 8, 14 and 20; an incomplete group at the end is dropped.
    for (std::size_t i = 2; i + 6 <= v.size(); i += 6)
        arcs.push_back(TCubicArc{{v[i - 2], v[i - 1]}, {v[i], v[i + 1]}, {v[i + 2], v[i + 3]},
                                 {v[i + 4], v[i + 5]}});
    return arcs;
}

TEST(ExportPrint, smoothEllipsesInSvgLieOnTheExactCurveAndKeepTheirDashes) {
    const TRun run = Export({"--smooth", "--hidden", "dashed", "--azimuth", "60", "--elevation",
                          "20", "--format", "svg"});
    ASSERT_EQ(run.exitCode, 0);
    // The exact ellipses of the six faces, in the picture's pixels.
    TPictureView view;
    view.Origin = Vec3(kOriginX, kOriginY, 0);
    view.Scale = kScale;
    view.Height = kPictureHeight;
    std::vector<TEllipseShape> ellipses;
    for (const TFaceRow& face : kFaces) {
        tcircle circle;
        circle.SetNormal(face.Normal);
        circle.SetCenter(face.Center);
        circle.Radius = kCircleRadius;
        const TRytzConstruction c = circle.Construct(TViewAngles{60, 20});
        ellipses.push_back(EllipseShapeInPicture(view, c.M, c.Direction, Vec3(c.A1, c.A2, 0)));
    }
    QXmlStreamReader xml(run.out);
    int paths = 0, dashed = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("path"))
            continue;
        const TEllipseShape& e = ellipses[std::size_t(paths++)];
        dashed += xml.attributes().hasAttribute("stroke-dasharray");
        const std::vector<TCubicArc> arcs = PathArcs(xml.attributes().value("d").toString());
        ASSERT_GE(arcs.size(), 4u);
        double worst = 0;
        for (const TCubicArc& a : arcs)
            for (int i = 0; i <= 40; ++i) {
                const double t = i / 40.0, u = 1 - t;
                const TPointF p{u * u * u * a.P0.X + 3 * u * u * t * a.P1.X +
                                    3 * u * t * t * a.P2.X + t * t * t * a.P3.X,
                                u * u * u * a.P0.Y + 3 * u * u * t * a.P1.Y +
                                    3 * u * t * t * a.P2.Y + t * t * t * a.P3.Y};
                worst = std::max(worst, DistanceToEllipse(e, p));
            }
        EXPECT_LT(worst, 0.05) << "ellipse " << paths;
        // One path round: the dashes run on along it, ending where it began.
        EXPECT_NEAR(arcs.back().P3.X, arcs.front().P0.X, 1e-3);
        EXPECT_NEAR(arcs.back().P3.Y, arcs.front().P0.Y, 1e-3);
    }
    EXPECT_EQ(paths, 6);
    EXPECT_EQ(dashed, 3); // the three faces the cube hides at 60/20
    // Without --smooth the ellipses stay the picture's polylines.
    EXPECT_EQ(Export({"--format", "svg"}).out.count("<path"), 0);
}

TEST(ExportPrint, theCaptionIsKeptLeftOutOrReplacedEscaped) {
    const auto texts = [](const QStringList& extra) {
        return ReadSvg(Export(QStringList{"--format", "svg"} + extra).out).texts;
    };
    EXPECT_EQ(texts({}), QStringList{kSignature});
    EXPECT_TRUE(texts({"--caption", "none"}).isEmpty());
    const QString caption = QString::fromUtf8("W\u00FCrfel <1> & \"2\"");
    // Checked twice: parsed back, the caption must be the text that went in, and the raw bytes
    // must hold the escaped UTF-8 form.
    const TRun run = Export({"--format", "svg", "--caption", caption});
    EXPECT_EQ(ReadSvg(run.out).texts, QStringList{caption});
    EXPECT_TRUE(run.out.contains("W\xC3\xBCrfel &lt;1&gt; &amp; &quot;2&quot;"));
}

// The ground fill and the pen points of each view of a trace.
struct TTraceView {
    int width = 0, height = 0;
    // The start values lie outside any picture, so the first pen point replaces all four and the
    // box then only grows.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Reads the trace line by line: "view" opens a new entry, "fill" gives its size, and the pen moves
// widen its box. Other lines are skipped. A "view" line must come before the fill and pen lines
// that belong to it, because they go to the last entry.
std::vector<TTraceView> TraceViews(const QByteArray& trace) {
    std::vector<TTraceView> views;
    std::istringstream in(trace.toStdString());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        int x = 0, y = 0, x2 = 0, y2 = 0;
        if (word == "view") {
            views.emplace_back();
        } else if (word == "fill" && words >> x >> y >> x2 >> y2) {
            views.back().width = x2 - x;
            views.back().height = y2 - y;
        } else if ((word == "moveto" || word == "lineto") && words >> x >> y) {
            TTraceView& v = views.back();
            v.left = std::min(v.left, x);
            v.top = std::min(v.top, y);
            v.right = std::max(v.right, x);
            v.bottom = std::max(v.bottom, y);
        }
    }
    return views;
}

TEST(ExportPrint, aFittedSeriesSharesOneFrameThatHoldsEveryView) {
    // Every whole-degree view, fitted as one series: one frame for all.
    const TRun run = Export({"--fit", "--margin", "8", "--azimuth", "0..359", "--elevation", "0..90",
                          "--format", "trace"});
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<TTraceView> views = TraceViews(run.out);
    // 360 azimuths times 91 elevations, both ends of the ranges included, are 32760 views.
    ASSERT_EQ(views.size(), 360u * 91u);
    int touching = 0;
    for (const TTraceView& v : views) {
        // ASSERT stops at the first bad view instead of reporting thousands.
        ASSERT_EQ(v.width, views[0].width);
        ASSERT_EQ(v.height, views[0].height);
        // One pixel less than the margin of 8 is allowed for rounding. In a frame 100 wide, left
        // may be 7 at the least and right 92 at the most, which leaves 7 free pixels on either
        // side.
        ASSERT_GE(v.left, 7);
        ASSERT_GE(v.top, 7);
        ASSERT_LT(v.right, v.width - 7);
        ASSERT_LT(v.bottom, v.height - 7);
        // Counts views whose drawing comes within 12 pixels of the left or right edge; a frame
        // with needless room at the sides would have none.
        touching += v.left < 12 || v.right >= v.width - 12;
    }
    // And no larger than it needs to be.
    EXPECT_GT(touching, 0);
}

// Dark pixels of a grey picture.
int DarkPixels(const QImage& image) {
    // A count does not depend on where the drawing lies, so pictures of different sizes can be
    // compared.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

TEST(ExportPrint, aFittedPictureCutsNothingOffThatTheWindowShowsAndShowsWhatItCuts) {
    QTemporaryDir dir;
    // Every call writes the same file, but the image is loaded before the lambda returns, so a
    // later call does not change an earlier picture.
    const auto png = [&](const QStringList& args) {
        const QString file = dir.filePath("f.png");
        EXPECT_EQ(Export(args + QStringList{"-o", file}).exitCode, 0);
        return QImage(file);
    };
    // Inside the window's picture: the same pixels, the caption (asked for:
    // a fitted cube has none of its own) moved.
    const QStringList title{"--caption", "Rytzsche Achsenkonstruktion"};
    const QImage window = png({"--azimuth", "60", "--elevation", "20"});
    const QImage fitted = png(QStringList{"--azimuth", "60", "--elevation", "20", "--fit"} + title);
    EXPECT_LT(fitted.width(), window.width());
    EXPECT_LT(fitted.height(), window.height());
    EXPECT_EQ(DarkPixels(fitted), DarkPixels(window));
    // Cut off in the window's picture (high elevation), whole when fitted.
    const QImage cut = png({"--azimuth", "45", "--elevation", "90"});
    const QImage whole = png(QStringList{"--azimuth", "45", "--elevation", "90", "--fit"} + title);
    EXPECT_GT(DarkPixels(whole), DarkPixels(cut));
    // Smoothed lines: grey values between black and white.
    const QImage smooth = png({"--azimuth", "60", "--elevation", "20", "--fit", "--antialias"});
    int grey = 0;
    for (int y = 0; y < smooth.height(); ++y)
        for (int x = 0; x < smooth.width(); ++x) {
            const int g = qGray(smooth.pixel(x, y));
            // Counts greys from 41 to 214 only, so that nearly black and nearly white pixels do
            // not pass for smoothing.
            grey += g > 40 && g < 215;
        }
    EXPECT_GT(grey, 500);
}

// pdftotext counts pages from 1, the list from 0. A failed call adds an empty text, so the list
// has the requested length whatever the PDF holds.
QStringList PageTexts(const QString& pdf, int pages) {
    QStringList texts;
    for (int p = 1; p <= pages; ++p)
        texts << QString::fromUtf8(Tool("pdftotext", {"-f", QString::number(p), "-l",
                                                      QString::number(p), pdf, "-"}));
    return texts;
}

// The PDF without its dates.
QByteArray WithoutDates(const QByteArray& pdf) {
    // Latin-1 maps each byte to one character and back, so the binary parts of the PDF come
    // through unchanged.
    return QString::fromLatin1(pdf)
        .replace(QRegularExpression("\\(D:[0-9+'Z-]*\\)"), "()")
        .toLatin1();
}

bool HasWord(const QString& text, const QString& word) {
    // The word must stand between white space or the ends of the text. Thus "a" is not found
    // inside "face", nor "D" inside a longer word.
    return QRegularExpression("(^|\\s)" + QRegularExpression::escape(word) + "(\\s|$)")
        .match(text)
        .hasMatch();
}

TEST(ExportPrint, exercisesGiveTasksWithoutAndSolutionsWithTheConstructionSameForTheSameSeed) {
    QTemporaryDir dir;
    const QString first = dir.filePath("one.pdf"), second = dir.filePath("two.pdf"),
                  other = dir.filePath("other.pdf");
    ASSERT_EQ(Export({"--exercises", "6", "--seed", "1", "-o", first}).exitCode, 0);
    ASSERT_EQ(Export({"--exercises", "6", "--seed", "1", "-o", second}).exitCode, 0);
    ASSERT_EQ(Export({"--exercises", "6", "--seed", "2", "-o", other}).exitCode, 0);
    const QByteArray a = WithoutDates(ReadFile(first)), b = WithoutDates(ReadFile(second));
    EXPECT_EQ(a.size(), b.size());
    // Finds the first differing byte, so a failure shows the 80 bytes around it instead of two
    // whole files.
    qsizetype differs = 0;
    while (differs < a.size() && differs < b.size() && a[differs] == b[differs])
        ++differs;
    EXPECT_EQ(differs, a.size()) << a.mid(differs - 40, 80).toStdString() << "|"
                                 << b.mid(differs - 40, 80).toStdString();
    EXPECT_NE(WithoutDates(ReadFile(first)), WithoutDates(ReadFile(other)));
    // Two tasks a page: three pages of tasks, three of solutions.
    const QStringList pages = PageTexts(first, 6);
    ASSERT_EQ(pages.size(), 6);
    for (int p = 0; p < 6; ++p) {
        const bool task = p < 3;
        const QString& text = pages[p];
        for (int k = 1; k <= 2; ++k) {
            // Numbers start again on the first solution page: for p = 4 and k = 2 this is 2 * 1 +
            // 2 = 4, the second solution on the fifth page.
            const QString number = QString::number(2 * (p % 3) + k);
            EXPECT_TRUE(text.contains((task ? "Task " : "Solution ") + number + ":")) << p;
            // Task and solution of one number name the same view and face.
            const QRegularExpression caption((task ? "Task " : "Solution ") + number + ": ([^\n]*)");
            const QRegularExpression partner((task ? "Solution " : "Task ") + number + ": ([^\n]*)");
            const QString mine = caption.match(text).captured(1);
            // The partner is three pages away: the tasks on page index 1 have their solutions on
            // index 4.
            const QString theirs = partner.match(pages[task ? p + 3 : p - 3]).captured(1);
            // Two captions that were not found would both be empty and compare equal.
            EXPECT_FALSE(mine.isEmpty());
            EXPECT_EQ(mine, theirs);
        }
        for (const char* given : {"M", "P", "Q"})
            EXPECT_TRUE(HasWord(text, given)) << p << given;
        // The solution's points and semi-axes only on the solution pages.
        for (const char* found : {"U", "V", "D", "a", "b"})
            EXPECT_EQ(HasWord(text, found), !task) << p << found;
    }
    // German.
    ASSERT_EQ(Export({"--exercises", "2", "--language", "de", "-o", other}).exitCode, 0);
    // Two exercises fill one page of tasks and one of solutions, so both captions with number 2 or
    // less are on known pages.
    const QStringList german = PageTexts(other, 2);
    EXPECT_TRUE(german[0].contains("Aufgabe 1:"));
    EXPECT_TRUE(german[1].contains(QString::fromUtf8("L\u00F6sung 2:")));
}

TEST(ExportPrint, aSheetHoldsSeveralCaptionedFiguresAPageAtOneScale) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    const TRun run = Export({"--sheet", "--per-page", "4", "--azimuth", "0..5", "--elevation", "30",
                          "--construction", "top", "--step", "7", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList pages = PageTexts(pdf, 2);
    EXPECT_TRUE(QRegularExpression("Pages: +2\n").match(QString(Tool("pdfinfo", {pdf}))).hasMatch());
    // Finished constructions: the solutions of the task sheet of the views.
    EXPECT_TRUE(pages[0].simplified().contains(QString::fromUtf8("Solution 1: azimuth 0\u00B0, elevation 30\u00B0, face Z = 100 (top)")))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[1].simplified().contains(QString::fromUtf8("azimuth 5\u00B0, elevation 30\u00B0")));
    // The picture's own caption is left to the caption lines.
    EXPECT_FALSE(pages[0].contains(kSignature));
    // A scale too large for the cells is refused.
    const TRun refused = Export({"--sheet", "--per-page", "6", "--scale", "1", "--azimuth", "0..5",
                              "-o", pdf + "2"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("largest that fits is"));
    EXPECT_FALSE(QFile::exists(pdf + "2"));
}

// The widths of the dark runs along a row, in dots.
std::vector<int> DarkRunWidths(const QImage& image, int row) {
    std::vector<int> widths;
    int start = -1;
    for (int i = 0; i <= image.width(); ++i) {
        const bool dark = i < image.width() && qGray(image.pixel(i, row)) < 128;
        if (dark && start < 0)
            start = i;
        if (!dark && start >= 0) {
            widths.push_back(i - start);
            start = -1;
        }
    }
    return widths;
}

// The strokes of an SVG with their widths in millimetres on paper: the
// colour, whether dashed, whether a chain line (dash, gap, dot, gap).
struct TSvgStroke {
    QString Color;
    bool Dashed = false;
    bool Chain = false;
    double WidthMm = 0;
};
std::vector<TSvgStroke> SvgStrokes(const QString& svg) {
    const QRegularExpressionMatch size =
        QRegularExpression("width=\"([0-9.]+)mm\"[^>]*viewBox=\"0 0 ([0-9]+) ").match(svg);
    if (!size.hasMatch())
        return {};
    const double mmPerPixel = size.captured(1).toDouble() / size.captured(2).toDouble();
    std::vector<TSvgStroke> strokes;
    QRegularExpressionMatchIterator it =
        QRegularExpression("<(?:line|polyline|path) [^>]*stroke=\"(#[0-9a-f]{6})\"([^>]*)/>")
            .globalMatch(svg);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        TSvgStroke s;
        s.Color = m.captured(1);
        const QString rest = m.captured(2);
        const QRegularExpressionMatch w = QRegularExpression("stroke-width=\"([0-9.]+)\"").match(rest);
        s.WidthMm = (w.hasMatch() ? w.captured(1).toDouble() : 1) * mmPerPixel;
        const QRegularExpressionMatch d =
            QRegularExpression("stroke-dasharray=\"([0-9. ]+)\"").match(rest);
        s.Dashed = d.hasMatch();
        s.Chain = s.Dashed && d.captured(1).split(' ').size() == 4;
        strokes.push_back(s);
    }
    return strokes;
}

// Printed at a scale, the lines keep ISO 128-2's line group 0.5 whatever the
// scale: the visible edges and the given MP and MQ 0.5 mm, the hidden edges
// (dashed), the construction's lines and its axes (chain lines), a task's
// or a solid's faint circles 0.25 mm; the ellipse found 0.5 mm, as wide as
// the visible edges.
TEST(ExportPrint, printedLinesKeepTheStandardsWidthsInMillimetresAtEveryScale) {
    struct TCase {
        const char* scale;
        QStringList args;
        int chainLines; // at least
        int given;      // MP and MQ, blue and 0.5 mm (a piece each side of a name)
    };
    const TCase cases[] = {
        {"0.3", {"--hidden", "dashed"}, 0, 0},
        {"1.2", {"--hidden", "dashed"}, 0, 0},
        {"0.3", {"--hidden", "dashed", "--construction", "top", "--step", "8", "--fit"}, 2, -2},
        {"1.2", {"--hidden", "dashed", "--construction", "top", "--step", "8", "--fit"}, 2, -2},
        {"0.8", {"--construction", "y0", "--azimuth", "30", "--fit"}, 2, 2},
        {"0.5", {"--construction", "top", "--exercise", "--fit"}, 0, 2},
        {"0.5", {"--solid", "cylinder", "--construction", "top", "--fit"}, 0, -1},
    };
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        const QString svg = dir.filePath("lines.svg");
        const TRun run = Export(QStringList(c.args) << "--scale" << c.scale << "--format" << "svg"
                                                    << "-o" << svg);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const std::string name = c.scale + std::string(" ") + c.args.join(' ').toStdString();
        const std::vector<TSvgStroke> strokes = SvgStrokes(QString::fromUtf8(ReadFile(svg)));
        ASSERT_GE(strokes.size(), 12u) << name;
        int wide = 0, narrow = 0, chains = 0, given = 0;
        for (const TSvgStroke& s : strokes) {
            const bool black = s.Color == "#000000";
            const bool blue = s.Color.compare("#0050E6", Qt::CaseInsensitive) == 0;
            const std::string what =
                name + ": " + s.Color.toStdString() + (s.Dashed ? " dashed " : " ") +
                std::to_string(s.WidthMm);
            if (blue && !s.Dashed && std::abs(s.WidthMm - 0.5) < 0.001) {
                ++given;
            } else {
                const double expected = black && !s.Dashed ? 0.5 : 0.25;
                EXPECT_NEAR(s.WidthMm, expected, 0.001) << what;
                (expected == 0.5 ? wide : narrow) += 1;
            }
            chains += s.Chain;
        }
        EXPECT_GE(wide, 9) << name; // the visible edges at least
        EXPECT_GE(narrow, 3) << name;
        EXPECT_GE(chains, c.chainLines) << name;
        if (c.given >= 0) {
            EXPECT_EQ(given, c.given) << name;
        } else if (c.given < -1) {
            EXPECT_GE(given, -c.given) << name;
        }
    }
}

// The same measured on paper: the thickness of the front square's left and
// right edges in the rendered PDF, of a figure at a scale and on a sheet.
TEST(ExportPrint, printedEdgesAreHalfAMillimetreOnPaperAtEveryScale) {
    struct TCase {
        QStringList args;
        int dpi; // an A4 sheet coarser, within the renderer's allocation limit
        bool sheet; // the square between the sheet's heading and its page number
    };
    const TCase cases[] = {
        {{"--view", "front", "--fit", "--caption", "none", "--format", "pdf", "--scale", "0.3"}, 600, false},
        {{"--view", "front", "--fit", "--caption", "none", "--format", "pdf", "--scale", "1.2"}, 600, false},
        {{"--sheet", "--per-page", "2", "--view", "front", "--scale", "0.3"}, 300, true},
        {{"--sheet", "--per-page", "2", "--view", "front", "--scale", "0.8"}, 300, true},
    };
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        const std::string name = c.args.join(' ').toStdString();
        const QString pdf = dir.filePath("edges.pdf");
        QFile::remove(pdf);
        const TRun run = Export(QStringList(c.args) << "-o" << pdf);
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        const QImage page = RenderPage(pdf, 1, c.dpi);
        ASSERT_FALSE(page.isNull()) << name;
        const double mmPerDot = 25.4 / c.dpi;
        // The square spans the dark pixels' width; its middle row lies half
        // that below its top.
        int left = page.width(), right = -1, top = -1;
        const int from = c.sheet ? int(40 / mmPerDot) : 0;
        const int to = c.sheet ? int((297 - 15) / mmPerDot) : page.height();
        for (int y = from; y < to; ++y) {
            const uchar* line = page.constScanLine(y);
            for (int x = 0; x < page.width(); ++x)
                if (line[x] < 128) {
                    if (top < 0)
                        top = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        }
        ASSERT_GE(top, 0) << name;
        const std::vector<int> runs = DarkRunWidths(page, top + (right - left) / 2);
        ASSERT_GE(runs.size(), 4u) << name; // the square's sides, the circle within
        EXPECT_NEAR(runs.front() * mmPerDot, 0.5, 0.05) << name;
        EXPECT_NEAR(runs.back() * mmPerDot, 0.5, 0.05) << name;
    }
}

// A construction's figure names its step by number and title, in the
// figure's language: under the title, on the caption line of a fitted
// figure, in a sheet's caption; a task names none.
// A solid over a face seen as a circle names no axes, no vertices and no
// chain of names: the caption says it is a circle (or seen along the axis).
TEST(ExportPrint, aSolidOverACircleNamesNoAxesAndNoChains) {
    const QStringList cases[] = {
        {"--solid", "cylinder", "--construction", "top", "--elevation", "85", "--step", "10"},
        {"--solid", "cylinder", "--construction", "top", "--view", "top", "--fit"},
        {"--solid", "cone", "--construction", "top", "--view", "top", "--fit"},
    };
    for (const QStringList& args : cases) {
        const std::string name = args.join(' ').toStdString();
        const TRun run = Export(QStringList(args) << "--format" << "trace");
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        int notes = 0;
        for (const QString& line : QString::fromUtf8(run.out).split('\n')) {
            if (!line.startsWith("text "))
                continue;
            const QString text = line.section(' ', 3);
            if (text.contains("circle") || text.contains("axis")) {
                ++notes;
                continue;
            }
            EXPECT_FALSE(text.contains(" = ")) << name << ": " << text.toStdString();
            EXPECT_FALSE(text.contains(QString::fromUtf8("A\u2081")) ||
                         text.contains(QString::fromUtf8("B\u2081")))
                << name << ": " << text.toStdString();
        }
        EXPECT_EQ(notes, 1) << name;
    }
}

TEST(ExportPrint, aConstructionFigureNamesItsStepByNumberAndTitleInItsLanguage) {
    struct TCase {
        QStringList args;
        const char* expected; // a line of the trace, or "" for none with "Step"/"Schritt"
    };
    const TCase cases[] = {
        {{"--construction", "top", "--step", "3", "--language", "de"},
         "text 10 27 Schritt 3: Gerade P*Q, Mittelpunkt H der Strecke"},
        {{"--construction", "top", "--step", "3", "--language", "en"},
         "text 10 27 Step 3: The segment P\u2032Q and its midpoint D"},
        {{"--construction", "top", "--step", "8", "--fit", "--language", "de"},
         "text 16 33 Schritt 8: Die Scheitelkr\u00FCmmungskreise"},
        {{"--construction", "top", "--exercise", "--fit", "--language", "de"}, ""},
        // Where MP and MQ are already the axes, step 6 names no U and V.
        // The special case's note on a line of its own under the step's.
        {{"--conjugate", "80,0:0,50", "--step", "6", "--language", "en"},
         "text 16 33 Step 6: The axes and the vertices"},
        {{"--conjugate", "80,0:0,50", "--step", "6", "--language", "en"},
         "text 16 50 MP \u27C2 MQ: P and Q are already vertices"},
        {{"--conjugate", "80,0:0,50", "--step", "6", "--language", "de"},
         "text 16 33 Schritt 6: Die Achsen und die Scheitel"},
        {{"--conjugate", "80,0:0,50", "--step", "6", "--language", "de"},
         "text 16 50 MP \u27C2 MQ: P und Q sind bereits Scheitel"},
        // A step the case leaves with nothing to find says it falls away.
        {{"--conjugate", "80,0:0,50", "--step", "3", "--language", "en"},
         "text 16 33 Step 3: The segment P\u2032Q and its midpoint D (omitted)"},
        {{"--elevation", "85", "--construction", "top", "--step", "6", "--language", "de"},
         "text 10 27 Schritt 6: Die Achsen und die Scheitel (entf\u00E4llt)"},
        {{"--elevation", "85", "--construction", "top", "--step", "6", "--language", "de"},
         "text 10 44 MP \u27C2 MQ und |MP| = |MQ|: Das Bild ist ein Kreis"},
        {{"--conjugate", "80,10:-20,50", "--step", "6", "--language", "en"},
         "text 16 33 Step 6: The axes MU and MV, semi-axes a = |QV| and b = |QU|"},
        // The caption: a construction figure's in its language, the
        // picture's own the program's name.
        {{"--construction", "top", "--language", "en"}, "text 10 10 Rytz's construction"},
        {{"--construction", "top", "--language", "de"}, "text 10 10 Rytzsche Achsenkonstruktion"},
        {{"--conjugate", "80,10:-20,50", "--language", "en"}, "text 16 16 Rytz's construction"},
        {{"--construction", "top", "--fit", "--language", "en"}, "text 16 16 Rytz's construction"},
        {{"--language", "en"}, "text 10 10 Rytzsche Achsenkonstruktion"},
    };
    for (const TCase& c : cases) {
        const std::string name = c.args.join(' ').toStdString();
        const TRun run = Export(QStringList(c.args) << "--format" << "trace");
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        const QStringList lines = QString::fromUtf8(run.out).split('\n');
        if (*c.expected != '\0') {
            EXPECT_TRUE(lines.contains(QString::fromUtf8(c.expected))) << name;
        } else {
            for (const QString& line : lines)
                EXPECT_FALSE(line.contains("Schritt") || line.contains("Step ")) << name;
        }
    }
    // A sheet's caption under each figure.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("steps.pdf");
    const TRun sheet = Export({"--sheet", "--construction", "top", "--step", "3..4", "--language",
                               "de", "-o", pdf});
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
    // A long caption may run on two lines.
    const QString page = PageTexts(pdf, 1)[0].simplified();
    EXPECT_TRUE(page.contains(QString::fromUtf8("Schritt 3: Gerade P*Q"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("Schritt 4: Der Rytzkreis um H"))) << page.toStdString();
}

// A page a teacher copies for class: a heading with the title, the scale
// and, on a task page, the fields for name, class and date and what to do;
// the tasks numbered; the page's number of the document's pages; in the
// sheet's language.
TEST(ExportPrint, aTaskPageHasItsHeadingNumberedTasksAndPageNumbersInItsLanguage) {
    struct TCase {
        QStringList args;
        int page;
        QStringList present;
        QStringList absent;
    };
    const QStringList taskSheet{"--sheet", "--exercise", "--view", "isometric", "--construction",
                                "top"};
    const QStringList fiveTasks{"--sheet", "--exercise", "--azimuth", "120..124", "--elevation",
                                "35", "--construction", "y100"};
    const TCase cases[] = {
        {taskSheet + QStringList{"--language", "en"}, 1,
         {"Rytz's construction \u2013 tasks", "Name:", "Class:", "Date:", "Cube edge ",
          "Task 1: isometric view, face Z = 100 (top)", "From M, P and Q construct", "Page 1 of 1"},
         {", task", "Task:"}},
        {taskSheet + QStringList{"--language", "de"}, 1,
         {"Rytzsche Achsenkonstruktion \u2013 Aufgaben", "Name:", "Klasse:", "Datum:",
          "W\u00FCrfelkante ", "Aufgabe 1: Isometrie, Deckfl\u00E4che z = 100",
          "Konstruiere aus M, P und Q", "Seite 1 von 1"},
         {", Aufgabe", "Aufgabe:"}},
        {fiveTasks + QStringList{"--language", "en"}, 2,
         {"Task 5: azimuth 124\u00B0, elevation 35\u00B0, face Y = 100", "Name:", "Page 2 of 2"},
         {"Task 4"}},
        {fiveTasks + QStringList{"--language", "de"}, 2,
         {"Aufgabe 5: Azimut 124\u00B0, H\u00F6henwinkel 35\u00B0, Seitenfl\u00E4che y = 100", "Klasse:",
          "Seite 2 von 2"},
         {"Aufgabe 4"}},
        // A task's steps, one after the other, are that one task.
        {{"--sheet", "--exercise", "--azimuth", "10", "--elevation", "20", "--construction", "x100",
          "--step", "1..4", "--language", "de"},
         1,
         {"Aufgabe 1: Azimut 10\u00B0, H\u00F6henwinkel 20\u00B0, Seitenfl\u00E4che x = 100; "
          "Schritt 4:",
          "Seite 1 von 1"},
         {"Aufgabe 2"}},
        // An exercise set: the pupils' pages with the fields, the solutions
        // without, all counted together.
        {{"--exercises", "3", "--seed", "4", "--language", "de"}, 1,
         {"Aufgaben, Blatt 4", "Name:", "Klasse:", "Datum:", "W\u00FCrfelkante ", "Aufgabe 1:",
          "Aufgabe 2:", "Seite 1 von 4"},
         {}},
        {{"--exercises", "3", "--seed", "4", "--language", "de"}, 3,
         {"L\u00F6sungen, Blatt 4", "W\u00FCrfelkante ", "L\u00F6sung 1:", "Seite 3 von 4"},
         {"Klasse:", "Konstruiere"}},
        {{"--exercises", "3", "--seed", "4", "--language", "en"}, 4,
         {"solutions, sheet 4", "Cube edge ", "Solution 3:", "Page 4 of 4"},
         {"Class:"}},
        // A sheet of a solid's tasks, each once, with the solid's instruction.
        {{"--sheet", "--exercise", "--solid", "cylinder", "--construction", "top", "--azimuth",
          "120..121", "--elevation", "35", "--language", "en"},
         1,
         {"Task 2: azimuth 121\u00B0, elevation 35\u00B0, cylinder on face Z = 100",
          "then the cylinder's outline with its visible and hidden parts", "Page 1 of 1"},
         {"Task 3", "Step "}},
        // A solid's tasks and their solutions are headed by the solid.
        {{"--sheet", "--exercise", "--solid", "cone", "--construction", "top", "--azimuth", "120",
          "--elevation", "35", "--language", "de"},
         1,
         {"Drehkegel \u2013 Aufgaben", "Name:"},
         {"Rytzsche"}},
        {{"--exercises", "2", "--solid", "cone", "--seed", "5", "--language", "de"}, 1,
         {"Drehkegel \u2013 Aufgaben, Blatt 5", "Aufgabe 1:"},
         {"Rytzsche"}},
        {{"--exercises", "2", "--solid", "cylinder", "--seed", "5", "--language", "en"}, 2,
         {"Cylinder \u2013 solutions, sheet 5", "Solution 1:"},
         {"Rytz"}},
        // A step the case leaves with nothing to find falls away on a sheet too.
        {{"--sheet", "--azimuth", "10", "--elevation", "10", "--construction", "x100", "--step",
          "4", "--language", "de"},
         1,
         {"(entf\u00E4llt)", "fast ein Kreis"},
         {}},
        // The sheet of the finished constructions is the task sheet's
        // solutions, in its words and numbers.
        {{"--sheet", "--view", "isometric", "--construction", "top", "--language", "de"}, 1,
         {"Rytzsche Achsenkonstruktion \u2013 L\u00F6sungen",
          "L\u00F6sung 1: Isometrie, Deckfl\u00E4che z = 100", "W\u00FCrfelkante "},
         {"; Schritt", "Name:"}},
        {{"--sheet", "--view", "isometric", "--construction", "top", "--language", "en"}, 1,
         {"Rytz's construction \u2013 solutions", "Solution 1: isometric view, face Z = 100 (top)"},
         {"; Step", "Name:"}},
        // A step series stays the construction's.
        {{"--sheet", "--azimuth", "120", "--elevation", "35", "--construction", "y100", "--step",
          "6..7", "--language", "de"},
         1,
         {"Rytzsche Achsenkonstruktion", "Schritt 7:"},
         {"L\u00F6sung"}},
        // Free pairs have no cube: the scale is what a unit is.
        {{"--exercises", "4", "--conjugate", "random", "--seed", "3", "--language", "de"}, 1,
         {"1 Einheit = 0,", " mm"},
         {"W\u00FCrfelkante"}},
        {{"--exercises", "4", "--conjugate", "random", "--seed", "3", "--language", "en"}, 3,
         {"1 unit = 0.", " mm"},
         {"Cube edge"}},
        {{"--sheet", "--conjugate", "80,10:-20,50", "--language", "en"}, 1,
         {"1 unit = "},
         {"Cube edge"}},
        // The sheet of the construction: its title and scale, no fields.
        {{"--sheet", "--view", "isometric", "--construction", "top", "--language", "en"}, 1,
         {"Rytz's construction", "Cube edge ", "Page 1 of 1"},
         {"Name:", "tasks"}},
    };
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        const std::string name = c.args.join(' ').toStdString();
        const QString pdf = dir.filePath("page.pdf");
        QFile::remove(pdf);
        const TRun run = Export(QStringList(c.args) << "-o" << pdf);
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        // The PDF's "fl" in "Deckfläche" is one ligature glyph.
        const QString text = PageTexts(pdf, c.page)
                                 .back()
                                 .simplified()
                                 .replace(QChar(0xFB02), QStringLiteral("fl"));
        for (const QString& s : c.present)
            EXPECT_TRUE(text.contains(s)) << name << " page " << c.page << ": no " << s.toStdString()
                                          << " in " << text.toStdString();
        for (const QString& s : c.absent)
            EXPECT_FALSE(text.contains(s)) << name << " page " << c.page << ": "
                                           << s.toStdString();
    }
}

// A sheet's captions: capitals of 2.5 mm or more, close under their own
// figure, and a caption too long for a line broken after a phrase's end.
TEST(ExportPrint, aSheetsCaptionsAreLegibleCloseUnderTheirFigureAndBrokenBetweenPhrases) {
    struct TCase {
        QStringList args;
        int page;
    };
    const QStringList series{"--sheet", "--azimuth", "120", "--elevation", "35",
                             "--construction", "y100", "--step", "1..8"};
    const TCase cases[] = {
        {series + QStringList{"--language", "de"}, 1},
        {series + QStringList{"--language", "de"}, 2},
        {series + QStringList{"--language", "en"}, 1},
        {series + QStringList{"--language", "en"}, 2},
        {{"--exercises", "4", "--seed", "3", "--language", "de"}, 3},
        {{"--sheet", "--view", "dimetric", "--construction", "x100", "--per-page", "2", "--page",
          "a5", "--language", "de"},
         1},
    };
    static const QRegularExpression blockPattern("<block[^>]*>(.*?)</block>",
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression linePattern(
        "<line xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">(.*?)"
        "</line>",
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordPattern("<word[^>]*>([^<]*)</word>");
    static const QRegularExpression captionStart(
        "^(Azimut|azimuth|Aufgabe|L\u00F6sung|Task|Solution|Dimetrie|dimetric) ");
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        const std::string name = c.args.join(' ').toStdString() + " page " +
                                 std::to_string(c.page);
        const QString pdf = dir.filePath("captions.pdf");
        QFile::remove(pdf);
        const TRun run = Export(QStringList(c.args) << "-o" << pdf);
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        const QString boxes = QString::fromUtf8(
            Tool("pdftotext", {"-f", QString::number(c.page), "-l", QString::number(c.page),
                               "-bbox-layout", pdf, "-"}));
        constexpr int dpi = 100;
        const QImage image = RenderPage(pdf, c.page, dpi);
        ASSERT_FALSE(image.isNull()) << name;
        int captions = 0;
        for (auto b = blockPattern.globalMatch(boxes); b.hasNext();) {
            const QString block = b.next().captured(1);
            struct TLine {
                double left, top, right, bottom;
                QString text;
            };
            std::vector<TLine> lines;
            for (auto l = linePattern.globalMatch(block); l.hasNext();) {
                const QRegularExpressionMatch m = l.next();
                QStringList words;
                for (auto w = wordPattern.globalMatch(m.captured(5)); w.hasNext();)
                    words << w.next().captured(1);
                lines.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                                 m.captured(3).toDouble(), m.captured(4).toDouble(),
                                 words.join(' ')});
            }
            if (lines.empty() || !captionStart.match(lines.front().text).hasMatch())
                continue;
            ++captions;
            const std::string caption = name + ": " + lines.front().text.toStdString();
            for (std::size_t k = 0; k < lines.size(); ++k) {
                // DejaVu's box is 2384/2048 em, its capitals 1493/2048.
                const double capital =
                    (lines[k].bottom - lines[k].top) * 25.4 / 72 * 1493 / 2384;
                EXPECT_GE(capital, 2.45) << caption;
                EXPECT_LE(capital, 3.6) << caption;
                // A line ends mid-phrase only where the phrase is longer
                // than a line: then it starts that phrase.
                const auto ended = [&lines](std::size_t i) {
                    const QChar end = lines[i].text.back();
                    return end == ';' || end == ':' || end == ',';
                };
                if (k + 1 < lines.size() && !ended(k)) {
                    EXPECT_TRUE(k == 0 || ended(k - 1))
                        << caption << ": a line ends mid-phrase: " << lines[k].text.toStdString();
                    EXPECT_TRUE(k + 2 == lines.size() || ended(k + 1))
                        << caption << ": a line ends mid-phrase: " << lines[k].text.toStdString();
                }
            }
            // The figure's ink nearest above the caption's first line.
            double left = 1e9, right = 0;
            for (const TLine& l : lines) {
                left = std::min(left, l.left);
                right = std::max(right, l.right);
            }
            const int top = int(lines.front().top / 72 * dpi);
            int ink = -1;
            for (int y = top - 1; y >= 0 && ink < 0; --y)
                for (int x = int(left / 72 * dpi); x <= int(right / 72 * dpi); ++x)
                    if (qGray(image.pixel(x, y)) < 128) {
                        ink = y;
                        break;
                    }
            ASSERT_GE(ink, 0) << caption;
            EXPECT_LE((top - ink) * 25.4 / dpi, 5.0) << caption << ": far below its figure";
        }
        EXPECT_GE(captions, 1) << name;
    }
}

// The scale a sheet states is the one it prints: the front square measured
// on paper is the cube's edge of the heading, a whole number of
// millimetres when the sheet chooses the scale itself.
TEST(ExportPrint, theSheetsStatedCubeEdgeIsTheFrontSquareMeasuredOnPaper) {
    const QStringList cases[] = {
        {"--sheet", "--view", "front", "--language", "en"},
        {"--sheet", "--view", "front", "--per-page", "2", "--page", "a5", "--language", "de"},
        {"--sheet", "--view", "front", "--scale", "0.45", "--language", "en"},
        {"--sheet", "--view", "front", "--per-page", "6", "--scale", "0.333", "--language", "de"},
    };
    constexpr int kDpi = 300;
    const double mmPerDot = 25.4 / kDpi;
    QTemporaryDir dir;
    for (const QStringList& args : cases) {
        const std::string name = args.join(' ').toStdString();
        const QString pdf = dir.filePath("front.pdf");
        QFile::remove(pdf);
        const TRun run = Export(QStringList(args) << "-o" << pdf);
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        const QString text = PageTexts(pdf, 1).front();
        static const QRegularExpression edge("(Cube edge|W\u00FCrfelkante) ([0-9]+)([.,][0-9])? mm");
        const QRegularExpressionMatch m = edge.match(text);
        ASSERT_TRUE(m.hasMatch()) << name << ": " << text.toStdString();
        const double stated =
            (m.captured(2) + m.captured(3).replace(',', '.')).toDouble();
        if (!args.contains("--scale")) {
            EXPECT_TRUE(m.captured(3).isEmpty()) << name;
        }
        const QImage page = RenderPage(pdf, 1, kDpi);
        ASSERT_FALSE(page.isNull()) << name;
        // The square's top edge is the first dark row under the heading.
        int top = -1;
        for (int y = int(40 / mmPerDot); y < page.height() && top < 0; ++y)
            for (int x = 0; x < page.width() && top < 0; ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    top = y;
        ASSERT_GE(top, 0) << name;
        const std::vector<double> across = DarkRuns(page, true, top + int(stated / 2 / mmPerDot));
        ASSERT_GE(across.size(), 2u) << name;
        EXPECT_NEAR((across.back() - across.front()) * mmPerDot, stated, 0.25) << name;
    }
}

// The points' names in a printed figure are lettered as a drawing is,
// capitals 3.5 mm high, whatever the scale: read from the SVG's font size
// and its millimetres per unit, and from the text boxes of a PDF (DejaVu
// Sans: a box of ascent and descent, 2384 units, for capitals of 1493).
TEST(ExportPrint, printedLabelsAreLetteredThreeAndAHalfMillimetresHighAtEveryScale) {
    struct TCase {
        QStringList args;
        double capitalMm; // 0: the font's size in pixels, as pixels says
        int pixels = 0;
    };
    const QStringList figure{"--azimuth", "120", "--elevation", "35", "--construction", "y100",
                             "--step", "6", "--fit"};
    const TCase cases[] = {
        {figure + QStringList{"--format", "svg", "--scale", "0.3"}, 3.5},
        {figure + QStringList{"--format", "svg", "--scale", "0.8"}, 3.5},
        // Unscaled, the picture's 17 pixels; a cube of 5 mm gets names no
        // larger than twice the picture's.
        {figure + QStringList{"--format", "svg"}, 0, 17},
        {figure + QStringList{"--format", "svg", "--scale", "0.05"}, 0, 34},
        {figure + QStringList{"--format", "pdf", "--scale", "0.3"}, 3.5},
        {figure + QStringList{"--format", "pdf", "--scale", "1.2"}, 3.5},
        // The sheets' captions name steps without a one-letter word.
        {{"--sheet", "--view", "isometric", "--construction", "top", "--step", "6..7"}, 3.5},
        {{"--sheet", "--view", "isometric", "--construction", "top", "--step", "6..7", "--scale",
          "0.3"},
         3.5},
        {{"--sheet", "--view", "front", "--construction", "y0", "--step", "6", "--per-page", "2",
          "--page", "a5"},
         3.5},
        {{"--exercises", "2", "--seed", "3", "--scale", "0.35"}, 3.5},
    };
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        const std::string name = c.args.join(' ').toStdString();
        const bool svg = c.args.contains("svg");
        const QString out = dir.filePath(svg ? "f.svg" : "f.pdf");
        QFile::remove(out);
        const TRun run = Export(QStringList(c.args) << "-o" << out);
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        // The capitals' heights of the one-letter names, in millimetres
        // (or the font's size in pixels, unscaled).
        std::vector<double> heights;
        if (svg) {
            const QString text = QString::fromUtf8(ReadFile(out));
            static const QRegularExpression size(
                "width=\"([0-9.]+)mm\" height=\"[0-9.]+mm\" viewBox=\"0 0 ([0-9.]+) ");
            const QRegularExpressionMatch page = size.match(text);
            static const QRegularExpression label("font-size=\"([0-9]+)px\"[^>]*>[A-Z]<");
            for (auto it = label.globalMatch(text); it.hasNext();) {
                const double px = it.next().captured(1).toDouble();
                if (c.capitalMm == 0) {
                    heights.push_back(px);
                } else {
                    ASSERT_TRUE(page.hasMatch()) << name;
                    heights.push_back(px * 1493 / 2048 * page.captured(1).toDouble() /
                                      page.captured(2).toDouble());
                }
            }
        } else {
            // A sheet's names under its heading; X, Y and Z are the
            // captions' faces, no point's name.
            const double below = c.args.contains("--format") ? 0 : 40 * 72 / 25.4;
            const QString boxes = QString::fromUtf8(Tool("pdftotext", {"-bbox", out, "-"}));
            static const QRegularExpression word(
                "yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">[A-W]</word>");
            for (auto it = word.globalMatch(boxes); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                if (m.captured(1).toDouble() < below)
                    continue;
                const double points = m.captured(2).toDouble() - m.captured(1).toDouble();
                heights.push_back(points * 25.4 / 72 * 1493 / 2384);
            }
        }
        ASSERT_GE(heights.size(), 3u) << name;
        for (const double h : heights) {
            if (c.capitalMm == 0) {
                EXPECT_EQ(h, c.pixels) << name;
            } else {
                EXPECT_NEAR(h, c.capitalMm, 0.25) << name;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // The application object is created before the tests and outlives them. Qt and GoogleTest each
    // take their own options out of argc and argv.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
