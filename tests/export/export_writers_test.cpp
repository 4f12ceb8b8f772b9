// The trace and SVG writers on recorded redraw passes: one trace line per
// canvas call, and SVG shapes with the trace's own pixel coordinates.
#include "ExportTestPaths.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "SvgWriter.h"
#include "TraceWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Draws one redraw pass at the fixed picture size and returns the calls by value, so they outlive
// the local canvas.
std::vector<TCanvasCall> Record(TViewAngles angles) {
    TRecordingCanvas canvas;
    DrawScene(canvas, kPictureWidth, kPictureHeight, angles);
    return canvas.Calls();
}

// Splits without the newlines. A final newline adds no empty element, so the size of the result is
// the number of lines; empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// For a line without a space, find returns npos and substr then yields the whole line.
std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

// The views where the picture degenerates most, and decimal angles.
const TViewAngles kViews[] = {TViewAngles{60, 20}, TViewAngles{0, 0},         TViewAngles{0, 90},
                              TViewAngles{360, 0}, TViewAngles{22.5, 0.0001}, TViewAngles{180, 45}};

TEST(Trace, oneLinePerCallInTheOrderOfTheRedrawPass) {
    for (const TViewAngles& view : kViews) {
        // A fresh string for each view, because AppendTrace adds to what is already there.
        std::string trace;
        AppendTrace(trace, view, Record(view));
        const std::vector<std::string> lines = Lines(trace);
        // The view line labels the failures. The empty case is caught here because lines[0] is
        // read before the size is asserted.
        const std::string name = lines.empty() ? "(empty)" : lines[0];
        // One view line, then 254 calls: fill and text make 2, six ellipses of 1 + 36 + 1 make
        // 228, twelve edges of 2 make 24. This has to be an ASSERT, since the indexing below runs
        // up to lines[254].
        ASSERT_EQ(lines.size(), 1u + 254u) << name;
        EXPECT_EQ(lines[1], "fill 0 0 673 561") << name;
        EXPECT_EQ(lines[2], std::string("text 10 10 ") + kSignature) << name;
        // Six ellipses, each one moveto, 36 lineto and the pen set to black;
        // then twelve edges of one moveto and one lineto.
        std::size_t i = 3;
        for (int ellipse = 0; ellipse < 6; ++ellipse) {
            // Only the word is compared, because the coordinates change with the view; the pen
            // line below is the same in each view and is compared whole.
            EXPECT_EQ(FirstWord(lines[i++]), "moveto") << name << ", ellipse " << ellipse;
            for (int k = 0; k < 36; ++k)
                EXPECT_EQ(FirstWord(lines[i++]), "lineto") << name << ", ellipse " << ellipse;
            EXPECT_EQ(lines[i++], "pen #000000") << name << ", ellipse " << ellipse;
        }
        for (int edge = 0; edge < 12; ++edge) {
            EXPECT_EQ(FirstWord(lines[i++]), "moveto") << name << ", edge " << edge;
            EXPECT_EQ(FirstWord(lines[i++]), "lineto") << name << ", edge " << edge;
        }
    }
}

TEST(Trace, viewLinePrintsTheAnglesAsGiven) {
    const std::pair<TViewAngles, const char*> cases[] = {
        {TViewAngles{60, 20}, "view 60 20"},
        {TViewAngles{22.5, 0.0001}, "view 22.5 0.0001"},
        {TViewAngles{360, 90}, "view 360 90"},
        {TViewAngles{0.1, 33.3}, "view 0.1 33.3"},
    };
    for (const auto& [angles, line] : cases) {
        std::string trace;
        // With no calls the trace is the view line alone, ending in a newline. The cases pin the
        // number format: 60 has no decimals, 0.0001 no exponent, and 33.3 no binary rounding tail.
        AppendTrace(trace, angles, {});
        EXPECT_EQ(trace, std::string(line) + "\n");
    }
}

// A free pair's trace names the pair it is drawn from, in the numbers
// --conjugate and --centre take, not the angles it ignores.
TEST(Trace, viewLineOfAFreePairNamesThePair) {
    // The first two numbers of a pair are its centre, which is printed last and left out when it
    // is 0,0, as in the first case.
    const std::pair<TConjugatePair, const char*> cases[] = {
        {TConjugatePair{0, 0, 80, 10, -20, 50}, "view conjugate 80,10:-20,50"},
        {TConjugatePair{10, -5, 70.5, 0.25, 0, 45}, "view conjugate 70.5,0.25:0,45 centre 10,-5"},
    };
    for (const auto& [pair, line] : cases) {
        TFigureOptions options;
        options.Kind = TFreeFigure{pair};
        std::string trace;
        AppendFigureTrace(trace, TViewAngles{60, 20}, options, {});
        EXPECT_EQ(trace, std::string(line) + "\n");
    }
    std::string cube;
    // Default options must give the same view line as AppendTrace.
    AppendFigureTrace(cube, TViewAngles{60, 20}, TFigureOptions(), {});
    EXPECT_EQ(cube, "view 60 20\n");
}

TEST(Trace, penLinesCarryTheColourInHex) {
    TRecordingCanvas canvas;
    // Three different bytes, so swapped colour channels would show; the letters are expected in
    // upper case.
    canvas.SetPenColor(0x12AB0F);
    std::string trace;
    AppendTrace(trace, TViewAngles{0, 0}, canvas.Calls());
    EXPECT_EQ(Lines(trace).back(), "pen #12AB0F");
}

TEST(Svg, shapesCarryTheTracesPixelCoordinates) {
    for (const TViewAngles& view : kViews) {
        const std::vector<TCanvasCall> calls = Record(view);
        std::string trace;
        std::string document;
        AppendTrace(trace, view, calls);
        // Both writers get the same recorded calls, so a difference in the paths can only come
        // from the writing or the reading back.
        AppendSvg(document, kPictureWidth, kPictureHeight, calls, TSvgFont());
        const TSvgContent svg = ReadSvg(QByteArray::fromStdString(document));
        const std::string name = Lines(trace)[0];
        ASSERT_EQ(svg.error, QString()) << name;
        EXPECT_EQ(svg.paths, TracePaths(trace)) << name;
        // An ellipse of 36 segments is written as a polyline, an edge of one segment as a line.
        // The counts also hold for the degenerate views, so a shape that collapses on the picture
        // must still be written.
        EXPECT_EQ(svg.polylines, 6) << name; // the ellipses
        EXPECT_EQ(svg.lines, 12) << name;    // the edges
        EXPECT_EQ(svg.rects, 1) << name;
        EXPECT_EQ(svg.texts, QStringList{kSignature}) << name;
    }
}

TEST(Svg, textIsEscapedAndReadsBackUnchanged) {
    // Markup characters and both quotes, the closing marks of CDATA and comments, and letters that
    // take several bytes in UTF-8.
    const std::string texts[] = {"a < b & c > \"d\" 'e'", "Rytz & Co.", "]]> <!-- -->", "äöü ß"};
    for (const std::string& text : texts) {
        TRecordingCanvas canvas;
        canvas.TextOut(10, 10, text);
        std::string document;
        AppendSvg(document, 100, 50, canvas.Calls(), TSvgFont());
        const TSvgContent svg = ReadSvg(QByteArray::fromStdString(document));
        ASSERT_EQ(svg.error, QString()) << text;
        EXPECT_EQ(svg.texts, QStringList{QString::fromStdString(text)}) << text;
    }
}

TEST(Svg, textStandsOnTheBaselineBelowItsTopLeftCorner) {
    TRecordingCanvas canvas;
    canvas.TextOut(10, 10, "x");
    TSvgFont font;
    font.Family = "Serif & Sans";
    font.PixelSize = 20;
    font.Ascent = 17;
    std::string document;
    AppendSvg(document, 100, 50, canvas.Calls(), font);
    // SVG places text by its baseline, TextOut by the top edge, so y is 10 + 17 = 27: the ascent
    // is added, not the pixel size. The ampersand in the family name must be escaped in the
    // attribute.
    EXPECT_NE(document.find("<text x=\"10\" y=\"27\" font-family=\"Serif &amp; Sans\" "
                            "font-size=\"20px\""),
              std::string::npos)
        << document;
}

TEST(Svg, aPenChangeStartsANewShapeAtTheCurrentPoint) {
    TRecordingCanvas canvas;
    canvas.LineTo(5, 0); // from the starting position (0, 0)
    canvas.LineTo(5, 5);
    canvas.SetPenColor(0xFF0000);
    canvas.LineTo(0, 5);
    canvas.MoveTo(7, 7); // a lone moveto draws nothing
    std::string document;
    AppendSvg(document, 10, 10, canvas.Calls(), TSvgFont());
    const TSvgContent svg = ReadSvg(QByteArray::fromStdString(document));
    ASSERT_EQ(svg.error, QString());
    // The pen change ends the first path at (5, 5), and the second begins by repeating that point,
    // so the stroke stays joined. The final move to (7, 7) adds no path.
    EXPECT_EQ(svg.paths, (std::vector<TPath>{{{0, 0}, {5, 0}, {5, 5}}, {{5, 5}, {0, 5}}}));
    // The SVG writes its hex digits in lower case, unlike the trace.
    EXPECT_NE(document.find("stroke=\"#ff0000\""), std::string::npos) << document;
}

} // namespace
