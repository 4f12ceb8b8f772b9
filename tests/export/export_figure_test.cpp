// The figures beyond the window's picture: the standard views by their
// defining properties, which faces, circles and edges an opaque cube hides,
// and how hidden lines are drawn (dashed with gaps that show in the bitmap,
// or left out).
#include "Construction.h"
#include "Figure.h"
#include "GifWriter.h"
#include "LabelPlacement.h"
#include "NamedViews.h"
#include "PictureExport.h"
#include "QtCanvas.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "Visibility.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string Name(TViewAngles a) {
    return std::to_string(a.Azimuth) + "/" + std::to_string(a.Elevation);
}

// The image of a world axis's unit vector in the picture plane.
struct AxisImage {
    double length;
    double belowHorizontal; // degrees the image falls below the horizontal
};

AxisImage Image(TVec3 unit, TViewAngles angles) {
    const TVec3 q = ProjectPoint(unit, angles);
    const double length = std::hypot(q.X, q.Y);
    return {length, std::atan2(-q.Y, std::abs(q.X)) * 180 / kPi};
}

TEST(NamedViews, isometricForeshortensTheThreeAxesEquallyAt30Degrees) {
    const TViewAngles a = FindNamedView("isometric")->Angles;
    const AxisImage x = Image(Vec3(1, 0, 0), a);
    const AxisImage y = Image(Vec3(0, 1, 0), a);
    const AxisImage z = Image(Vec3(0, 0, 1), a);
    EXPECT_NEAR(x.length / z.length, 1, 1e-12);
    EXPECT_NEAR(y.length / z.length, 1, 1e-12);
    EXPECT_NEAR(z.length, std::sqrt(2.0 / 3), 1e-12); // the isometric scale
    // The horizontal axes' images fall 30 degrees below the horizontal on
    // either side, the vertical axis stays vertical: 120 degrees apart.
    EXPECT_NEAR(x.belowHorizontal, 30, 1e-9);
    EXPECT_NEAR(y.belowHorizontal, 30, 1e-9);
    EXPECT_LT(ProjectPoint(Vec3(1, 0, 0), a).X, 0);
    EXPECT_GT(ProjectPoint(Vec3(0, 1, 0), a).X, 0);
    EXPECT_NEAR(ProjectPoint(Vec3(0, 0, 1), a).X, 0, 1e-15);
}

TEST(NamedViews, dimetricHalvesOneHorizontalAxisWithImagesAt7And42Degrees) {
    const TViewAngles a = FindNamedView("dimetric")->Angles;
    const AxisImage x = Image(Vec3(1, 0, 0), a);
    const AxisImage y = Image(Vec3(0, 1, 0), a);
    const AxisImage z = Image(Vec3(0, 0, 1), a);
    // ISO 5456-3: 1 : 1 : 1/2, the images at 7 deg 10' and 41 deg 25'.
    EXPECT_NEAR(y.length / z.length, 1, 1e-12);
    EXPECT_NEAR(x.length / z.length, 0.5, 1e-12);
    EXPECT_NEAR(y.belowHorizontal, 7 + 10.0 / 60, 0.02);
    EXPECT_NEAR(x.belowHorizontal, 41 + 25.0 / 60, 0.02);
}

TEST(NamedViews, axialViewsShrinkTheirAxisToAPoint) {
    const struct {
        const char* name;
        TVec3 alongSight; // images to a point
        TVec3 right;      // images to (1, 0)
        TVec3 up;         // images to (0, 1)
    } cases[] = {
        {"front", Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)},
        {"side", Vec3(0, 1, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1)},
        {"top", Vec3(0, 0, 1), Vec3(0, 1, 0), Vec3(-1, 0, 0)},
    };
    for (const auto& c : cases) {
        const TViewAngles a = FindNamedView(c.name)->Angles;
        EXPECT_NEAR(Image(c.alongSight, a).length, 0, 1e-15) << c.name;
        const TVec3 r = ProjectPoint(c.right, a);
        const TVec3 u = ProjectPoint(c.up, a);
        EXPECT_NEAR(r.X, 1, 1e-15) << c.name;
        EXPECT_NEAR(r.Y, 0, 1e-15) << c.name;
        EXPECT_NEAR(u.X, 0, 1e-15) << c.name;
        EXPECT_NEAR(u.Y, 1, 1e-15) << c.name;
    }
}

TEST(NamedViews, dimetricShowsTheFacesTheIsometricShows) {
    for (const char* name : {"isometric", "dimetric"}) {
        const TViewAngles a = FindNamedView(name)->Angles;
        for (TFace f : {TFace::Top, TFace::X100, TFace::Y100})
            EXPECT_TRUE(FaceVisible(f, a)) << name << " " << FaceName(f);
        for (TFace f : {TFace::Bottom, TFace::X0, TFace::Y0})
            EXPECT_FALSE(FaceVisible(f, a)) << name << " " << FaceName(f);
    }
    EXPECT_EQ(FindNamedView("oblique"), nullptr);
}

// What a recorded dashed picture drew dashed: circles by face index, edges
// by table index. Each hidden figure stands between "style dash" and
// "style solid"; the rest of the calls are the window's own.
struct Hidden {
    std::set<int> circles;
    std::set<int> edges;
};

Hidden DashedFigures(const std::vector<TCanvasCall>& calls) {
    Hidden hidden;
    std::size_t i = 2; // after the fill and the signature
    bool dashed = false;
    for (int figure = 0; figure < 18; ++figure) {
        if (calls.at(i).kind == TCanvasCall::Style) {
            dashed = calls[i].x == int(TPenStyle::Dash);
            ++i;
        }
        const bool circle = figure < 6;
        EXPECT_EQ(calls.at(i).kind, TCanvasCall::Move) << "figure " << figure;
        i += circle ? 38 : 2; // moveto, 36 lineto, pen black; or moveto, lineto
        if (dashed)
            (circle ? hidden.circles : hidden.edges).insert(circle ? figure : figure - 6);
        if (dashed) {
            EXPECT_EQ(calls.at(i).kind, TCanvasCall::Style) << "figure " << figure;
            EXPECT_EQ(calls[i].x, int(TPenStyle::Solid)) << "figure " << figure;
            dashed = false;
            ++i;
        }
    }
    EXPECT_EQ(i, calls.size());
    return hidden;
}

std::vector<TCanvasCall> Record(TViewAngles a, THiddenEdges mode) {
    TFigureOptions options;
    options.Scene.Hidden = mode;
    return RecordFigure(a, options);
}

TEST(HiddenLines, tableOfViews) {
    // Face order: 0 top, 1 X = 100, 2 Y = 100, 3 bottom, 4 X = 0, 5 Y = 0.
    // Edges: 0-3 bottom square, 4-7 top square, 8-11 uprights at (0,0),
    // (100,0), (100,100), (0,100).
    const double isometricElevation = std::atan(1 / std::sqrt(2.0)) * 180 / kPi;
    const struct {
        TViewAngles angles;
        std::set<int> circles;
        std::set<int> edges;
    } cases[] = {
        // The three far faces and the three edges where they meet.
        {TViewAngles{45, isometricElevation}, {3, 4, 5}, {0, 3, 8}},
        {TViewAngles{60, 20}, {3, 4, 5}, {0, 3, 8}},
        {TViewAngles{200, 10}, {1, 2, 3}, {1, 2, 10}},
        {TViewAngles{300, 45}, {2, 3, 4}, {2, 3, 11}},
        // From straight above the four side faces are seen edge-on and
        // count as visible: only the bottom circle is hidden, and it lies
        // under the top one, so the picture shows the top face's circle and
        // edges solid and nothing else.
        {TViewAngles{0, 90}, {3}, {}},
        {TViewAngles{137, 90}, {3}, {}},
        // From the front (along X): top and bottom and the Y faces edge-on.
        {TViewAngles{0, 0}, {4}, {}},
        {TViewAngles{360, 0}, {4}, {}},
        {TViewAngles{90, 0}, {5}, {}},
        {TViewAngles{180, 0}, {1}, {}},
        {TViewAngles{270, 0}, {2}, {}},
        // Edge-on at whole degrees from one side only: X faces at azimuth 90.
        {TViewAngles{90, 30}, {3, 5}, {0}},
    };
    for (const auto& c : cases) {
        const Hidden hidden = DashedFigures(Record(c.angles, THiddenEdges::Dashed));
        EXPECT_EQ(hidden.circles, c.circles) << Name(c.angles);
        EXPECT_EQ(hidden.edges, c.edges) << Name(c.angles);
        for (int f = 0; f < kFaceCount; ++f)
            EXPECT_EQ(FaceVisible(TFace(f), c.angles), c.circles.count(f) == 0)
                << Name(c.angles) << " face " << f;
    }
}

TEST(HiddenLines, omittedLeavesOutExactlyTheDashedFigures) {
    for (const TViewAngles a : {TViewAngles{60, 20}, TViewAngles{0, 90}, TViewAngles{200, 10}, TViewAngles{0, 0}}) {
        const std::vector<TCanvasCall> dashed = Record(a, THiddenEdges::Dashed);
        // The dashed picture without its hidden figures and style calls.
        std::vector<TCanvasCall> expected;
        bool inHidden = false;
        for (const TCanvasCall& c : dashed) {
            if (c.kind == TCanvasCall::Style) {
                inHidden = c.x == int(TPenStyle::Dash);
                continue;
            }
            if (!inHidden)
                expected.push_back(c);
        }
        EXPECT_EQ(Record(a, THiddenEdges::Omitted), expected) << Name(a);
        // And the dashed one is the window's picture with style calls added.
        std::vector<TCanvasCall> withoutStyles;
        for (const TCanvasCall& c : dashed)
            if (c.kind != TCanvasCall::Style)
                withoutStyles.push_back(c);
        EXPECT_EQ(withoutStyles, Record(a, THiddenEdges::Shown)) << Name(a);
    }
}

TEST(HiddenLines, visibleLinesWiderOnlyWhereAsked) {
    TFigureOptions options;
    options.Scene.Hidden = THiddenEdges::Dashed;
    options.Scene.VisibleWidth = 2;
    const std::vector<TCanvasCall> calls = RecordFigure(TViewAngles{60, 20}, options);
    int width = 1;
    int dashedAtWidth1 = 0;
    int solidAtWidth2 = 0;
    TPenStyle style = TPenStyle::Solid;
    for (const TCanvasCall& c : calls) {
        if (c.kind == TCanvasCall::Width)
            width = c.x;
        else if (c.kind == TCanvasCall::Style)
            style = TPenStyle(c.x);
        else if (c.kind == TCanvasCall::Move) {
            dashedAtWidth1 += style == TPenStyle::Dash && width == 1;
            solidAtWidth2 += style == TPenStyle::Solid && width == 2;
        }
    }
    EXPECT_EQ(dashedAtWidth1, 3 + 3);
    EXPECT_EQ(solidAtWidth2, 3 + 9);
    EXPECT_EQ(width, 1); // left as it found it
    // Without dashes the width is never touched.
    options.Scene.Hidden = THiddenEdges::Omitted;
    for (const TCanvasCall& c : RecordFigure(TViewAngles{60, 20}, options))
        EXPECT_NE(c.kind, TCanvasCall::Width);
}

// The pixels a line from a to b passes through, one per step along its
// longer axis.
std::vector<QPoint> LinePixels(QPoint a, QPoint b) {
    std::vector<QPoint> pixels;
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    for (int k = 0; k < steps; ++k) {
        const double t = double(k) / steps;
        pixels.emplace_back(int(std::lround(a.x() + t * (b.x() - a.x()))),
                            int(std::lround(a.y() + t * (b.y() - a.y()))));
    }
    return pixels;
}

// The share of white pixels along the traced polyline of one circle.
double WhiteShareAlongCircle(TViewAngles a, THiddenEdges mode, int circle) {
    TFigureOptions options;
    options.Scene.Hidden = mode;
    QImage image = NewPictureBitmap(kPictureWidth, kPictureHeight);
    {
        TQtCanvas canvas(image);
        DrawFigure(canvas, a, options);
    }
    // The circle's 37 points from the calls of the window's own picture.
    const std::vector<TCanvasCall> calls = Record(a, THiddenEdges::Shown);
    const std::size_t first = 2 + std::size_t(circle) * 38;
    int white = 0;
    int all = 0;
    for (std::size_t k = first; k < first + 36; ++k) {
        const QPoint from(calls[k].x, calls[k].y);
        const QPoint to(calls[k + 1].x, calls[k + 1].y);
        // Qt may set the neighbour across the line where the exact line
        // passes between two pixels: a sample is white when that pixel and
        // both its neighbours across the segment's long axis are.
        const bool steep = std::abs(to.y() - from.y()) > std::abs(to.x() - from.x());
        const QPoint across = steep ? QPoint(1, 0) : QPoint(0, 1);
        for (const QPoint& p : LinePixels(from, to)) {
            ++all;
            white += qGray(image.pixel(p)) == 255 && qGray(image.pixel(p - across)) == 255 &&
                     qGray(image.pixel(p + across)) == 255;
        }
    }
    return double(white) / all;
}

TEST(HiddenLines, dashesShowAsGapsAlongAHiddenEllipseInTheBitmap) {
    // The bottom circle at the start-up view and the circle of X = 100 seen
    // from behind: hidden, traced with the ISO 128 dash (12 on, 3 off)
    // running on along its 36 segments (short, about 3 to 8 pixels each),
    // about a fifth of it white; solid, none of it.
    const struct {
        TViewAngles angles;
        int circle;
    } cases[] = {{TViewAngles{60, 20}, 3}, {TViewAngles{200, 10}, 1}};
    for (const auto& c : cases) {
        const double dashed = WhiteShareAlongCircle(c.angles, THiddenEdges::Dashed, c.circle);
        EXPECT_GT(dashed, 0.1) << Name(c.angles);
        EXPECT_LT(dashed, 0.3) << Name(c.angles);
        EXPECT_LT(WhiteShareAlongCircle(c.angles, THiddenEdges::Shown, c.circle), 0.02)
            << Name(c.angles);
        EXPECT_GT(WhiteShareAlongCircle(c.angles, THiddenEdges::Omitted, c.circle), 0.5)
            << Name(c.angles);
    }
}

// The rectangle each frame of a GIF in memory stores, as giflib reads it.
std::vector<QRect> GifFrameRects(const QByteArray& bytes) {
    struct TSource {
        const QByteArray* bytes;
        int at;
    } source{&bytes, 0};
    const auto read = [](GifFileType* gif, GifByteType* out, int size) {
        auto* s = static_cast<TSource*>(gif->UserData);
        const int n = std::min(size, int(s->bytes->size()) - s->at);
        std::memcpy(out, s->bytes->constData() + s->at, std::size_t(n));
        s->at += n;
        return n;
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read, &error);
    std::vector<QRect> rects;
    if (gif == nullptr)
        return rects;
    if (DGifSlurp(gif) == GIF_OK)
        for (int i = 0; i < gif->ImageCount; ++i) {
            const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
            rects.emplace_back(d.Left, d.Top, d.Width, d.Height);
        }
    DGifCloseFile(gif, &error);
    return rects;
}

// More colours than a GIF palette holds, the same frame twice, a grey frame
// and the grey frame with a patch changed: the colour frame is reduced to
// 256 close colours, a repeated frame stores one pixel, a changed patch
// exactly its rectangle, the grey one is exact.
// Qt's warnings while a test runs: a painter on a bitmap that could not be
// made warns for every call instead of failing once.
int gWarnings = 0;
void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++gWarnings;
}

// A construction figure's PNG writes its caption in the figure's language,
// as its trace and SVG do: the caption's pixels are those of the picture
// drawn with that caption.
TEST(FigureBitmap, aConstructionFiguresCaptionIsInItsLanguage) {
    TTextCatalogue german;
    german.Add(kConstructionContext, ConstructionSignature(), "Rytzsche Achsenkonstruktion");
    const struct {
        const TTextCatalogue* texts;
        const char* caption;
    } cases[] = {{nullptr, "Rytz's construction"}, {&german, "Rytzsche Achsenkonstruktion"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        TFigureOptions options;
        options.Kind = TFaceFigure{TFace::X100};
        options.Construction.Step = 1;
        options.Texts = c.texts;
        const QImage figure = RenderBitmap(TViewAngles{60, 20}, options);
        ASSERT_FALSE(figure.isNull());
        QImage expected = NewPictureBitmap(kPictureWidth, kPictureHeight);
        {
            TSceneOptions scene;
            scene.Signature = c.caption;
            TQtCanvas canvas(expected);
            DrawScene(canvas, kPictureWidth, kPictureHeight, TViewAngles{60, 20}, scene);
            canvas.Flush();
        }
        // The caption's band above the step's line.
        const QRect band(0, 0, 300, 26);
        EXPECT_TRUE(figure.copy(band) == expected.convertToFormat(figure.format()).copy(band));
    }
}

TEST(FigureBitmap, aBitmapThatCannotBeMadeIsAFailureNotAPicture) {
    // Wider than any bitmap Qt makes: as a figure would be that memory
    // cannot hold.
    TFigureOptions options;
    options.Print.Framed = true;
    options.Print.Fitted = true;
    options.Print.Frame = RectOfSize(0, 0, 300000000, 40);
    gWarnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(CountWarnings);
    for (const bool construction : {false, true}) {
        options.Kind = construction ? TFigureKind(TFaceFigure{}) : TFigureKind(TCubeFigure{});
        for (const bool antialias : {false, true}) {
            options.Print.Antialias = antialias;
            SCOPED_TRACE(std::string(construction ? "construction" : "picture") +
                         (antialias ? ", smoothed" : ""));
            EXPECT_TRUE(RenderBitmap(TViewAngles{60, 20}, options).isNull());
            EXPECT_TRUE(RenderView(TExportFormat::Png, TViewAngles{60, 20}, options).isEmpty());
            EXPECT_TRUE(RenderView(TExportFormat::Gif, TViewAngles{60, 20}, options).isEmpty());
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(gWarnings, 0);
    TGifWriter gif([](const char*, std::size_t) { return true; }, 40);
    EXPECT_FALSE(gif.AddFrame(QImage()));
    EXPECT_FALSE(gif.Finish());
}

TEST(GifWriter, quantisesColourFramesAndStoresOnlyTheChange) {
    QImage colour(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            colour.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    QImage grey(64, 48, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            grey.scanLine(y)[x] = uchar((x * 7 + y * 3) % 256);

    QByteArray bytes;
    TGifWriter gif(
        [&](const char* data, std::size_t size) {
            bytes.append(data, qsizetype(size));
            return true;
        },
        50);
    ASSERT_TRUE(gif.AddFrame(colour)) << gif.Error();
    ASSERT_TRUE(gif.AddFrame(colour)) << gif.Error();
    ASSERT_TRUE(gif.AddFrame(grey)) << gif.Error();
    QImage patched = grey;
    for (int y = 20; y < 25; ++y)
        for (int x = 10; x < 20; ++x)
            patched.scanLine(y)[x] = uchar(255 - patched.scanLine(y)[x]);
    ASSERT_TRUE(gif.AddFrame(patched)) << gif.Error();
    ASSERT_TRUE(gif.Finish()) << gif.Error();

    const std::vector<QRect> rects = GifFrameRects(bytes);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0], QRect(0, 0, 64, 48));
    EXPECT_EQ(rects[1].width() * rects[1].height(), 1);
    EXPECT_EQ(rects[3], QRect(10, 20, 10, 5));

    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    ASSERT_EQ(reader.imageCount(), 4);
    const QImage first = reader.read();
    ASSERT_EQ(first.size(), colour.size());
    int worst = 0;
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = colour.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LT(worst, 48); // median cut over 3072 colours
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32),
              first.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_Grayscale8), grey);
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_Grayscale8), patched);
}

} // namespace

// The construction's labels are placed with widths from a table of the
// label font's advances: it must agree with the font the canvases write.
// Each glyph's advance is the font's, and a text's box is never narrower
// than the box the canvas fills behind it, nor more than a few pixels wider.
TEST(LabelFont, widthsAreTheCanvasFontsAdvances) {
    QFont font = TQtCanvas::DefaultFont();
    font.setPixelSize(kLabelFontSize);
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    EXPECT_EQ(metrics.height(), kLabelTextHeight);
    QString glyphs;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        glyphs += QChar(c);
    glyphs += QString::fromUtf8("\u2032\u2081\u2082\u27C2\u00E4\u00F6\u00FC\u00DF");
    for (const QChar g : glyphs) {
        SCOPED_TRACE(QString(g).toStdString());
        EXPECT_EQ(LabelTextWidth(QString(g).toStdString()),
                  int(std::ceil(exact.horizontalAdvance(g) - 1e-9)) + 2);
    }
    const char* const texts[] = {"M",
                                 "P",
                                 "Q",
                                 "P\u2032 = ",
                                 "D = ",
                                 "U",
                                 "V",
                                 "a",
                                 "b",
                                 "A\u2081",
                                 "B\u2082 = ",
                                 "Mb",
                                 "U = V = M",
                                 ConstructionCaption(TConstructionCase::Circle),
                                 ConstructionCaption(TConstructionCase::Vertices),
                                 ConstructionCaption(TConstructionCase::EdgeOn),
                                 ExerciseTask(),
                                 "MP \u27C2 MQ und |MP| = |MQ|: Das Bild ist ein Kreis",
                                 "Konstruiere aus M, P und Q Achsen, Scheitel und Ellipse."};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString s = QString::fromUtf8(text);
        const int box =
            metrics
                .boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s)
                .width();
        EXPECT_GE(LabelTextWidth(text), box);
        EXPECT_LE(LabelTextWidth(text), box + 6);
    }
    // The picture's own 13-pixel text, for the signature's place.
    const QFontMetrics picture(TQtCanvas::DefaultFont());
    const int signature = picture.horizontalAdvance(QString::fromUtf8(kSignature));
    EXPECT_GE(PictureTextWidth(kSignature), signature);
    EXPECT_LE(PictureTextWidth(kSignature), signature + 4);
}
