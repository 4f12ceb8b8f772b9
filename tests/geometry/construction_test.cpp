// Rytz's construction as a figure, as drawing calls: its steps as groups,
// its labels, its captions for the special branches, and the canvas state it
// leaves behind.
#include "Construction.h"
#include "RecordingCanvas.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<TCanvasCall> Figure(TFace face, double azimuth, double elevation, int step) {
    TRecordingCanvas canvas;
    TViewAngles angles;
    angles.Azimuth = azimuth;
    angles.Elevation = elevation;
    DrawConstruction(canvas, kPictureWidth, kPictureHeight, angles, face, step);
    return canvas.Calls();
}

// The texts written, in order.
std::vector<std::string> Texts(const std::vector<TCanvasCall>& calls) {
    std::vector<std::string> texts;
    for (const TCanvasCall& c : calls)
        if (c.kind == TCanvasCall::Text)
            texts.push_back(c.text);
    return texts;
}

// How often each point's name stands in the labels. A label names the points
// that coincide there: "M = P" names M and P, but in "U = V = M" the last
// name is the earlier point that U and V meet, labelled already.
std::map<std::string, int> NamesInLabels(const std::vector<TCanvasCall>& calls) {
    std::map<std::string, int> names;
    for (const std::string& text : Texts(calls)) {
        if (text == ConstructionCaption(TRytzBranch::PrEqualsQ) ||
            text == ConstructionCaption(TRytzBranch::UEqualsM) ||
            text == ConstructionCaption(TRytzBranch::EdgeOn))
            continue;
        std::vector<std::string> words;
        std::istringstream in(text);
        for (std::string word; in >> word;)
            if (word != "=")
                words.push_back(word);
        if (words.size() > 1 && names.count(words.back()))
            words.pop_back();
        for (const std::string& word : words)
            ++names[word];
    }
    return names;
}

const char* const kPrime = "P\u2032";

} // namespace

TEST(ConstructionFigure, EachStepIsAGroupAndStepKShowsStepsOneToK) {
    for (TFace face : {TFace::Top, TFace::X100}) {
        const auto full = Figure(face, 60, 20, kConstructionSteps);
        for (int step = -1; step <= kConstructionSteps + 2; ++step) {
            const int shown = std::clamp(step, 1, kConstructionSteps);
            const auto calls = Figure(face, 60, 20, step);

            std::vector<std::string> groups;
            int depth = 0;
            for (const TCanvasCall& c : calls) {
                if (c.kind == TCanvasCall::Group) {
                    EXPECT_EQ(depth++, 0) << "groups do not nest";
                    groups.push_back(c.text);
                    EXPECT_EQ(c.title, ConstructionStepTitle(int(groups.size())));
                } else if (c.kind == TCanvasCall::EndGroup) {
                    EXPECT_EQ(--depth, 0);
                } else if (c.kind == TCanvasCall::Move || c.kind == TCanvasCall::Line ||
                           c.kind == TCanvasCall::Text) {
                    EXPECT_EQ(depth, 1) << "everything drawn belongs to a step";
                }
            }
            ASSERT_EQ(int(groups.size()), shown) << FaceName(face) << " step " << step;
            for (int k = 1; k <= shown; ++k)
                EXPECT_EQ(groups[k - 1], "step-" + std::to_string(k));

            // The steps drawn are those of the whole figure, call for call:
            // nothing moves while a user steps through it.
            const std::size_t restore = 5; // pen, style, width, text colour, size
            ASSERT_GT(calls.size(), restore);
            EXPECT_TRUE(std::equal(calls.begin(), calls.end() - restore, full.begin()))
                << FaceName(face) << " step " << step;

            // Ends with the canvas as the picture draws: black, solid, 1 px,
            // text in the canvas font's own size.
            const std::vector<TCanvasCall> tail(calls.end() - restore, calls.end());
            TRecordingCanvas expected;
            expected.SetPenColor(clBlack);
            expected.SetPenStyle(TPenStyle::Solid);
            expected.SetPenWidth(1);
            expected.SetTextColor(clBlack);
            expected.SetTextSize(0);
            EXPECT_EQ(tail, expected.Calls());
        }
    }
}

TEST(ConstructionFigure, LabelsComeWithTheirSteps) {
    const std::vector<std::vector<std::string>> labels = {{"M", "P", "Q"}, {kPrime},   {"D"}, {},
                                                          {"U", "V"},      {"a", "b"}, {}};
    for (TFace face : {TFace::Top, TFace::X100}) {
        std::vector<std::string> expected;
        for (int step = 1; step <= kConstructionSteps; ++step) {
            expected.insert(expected.end(), labels[step - 1].begin(), labels[step - 1].end());
            EXPECT_EQ(Texts(Figure(face, 60, 20, step)), expected)
                << FaceName(face) << " step " << step;
        }
    }
}

// The special branches say what happened once, from the step at which it
// shows, and name coinciding points in one label instead of marking them
// twice: every point's name stands exactly once.
TEST(ConstructionFigure, SpecialBranchesGetTheirCaption) {
    struct Case {
        TFace face;
        double azimuth, elevation;
        TRytzBranch branch;
        int firstStep;                   // that shows the caption
        std::vector<std::string> merged; // labels that name coinciding points
    };
    const Case cases[] = {
        {TFace::Top, 60, 20, TRytzBranch::General, 0, {}},
        {TFace::Top, 0, 45, TRytzBranch::General, 0, {"V = M"}},
        {TFace::Top, 0, 90, TRytzBranch::UEqualsM, 5, {"D = M", "U = V = M"}},
        {TFace::X100, 180, 0, TRytzBranch::UEqualsM, 5, {"D = M", "U = V = M"}},
        {TFace::X100, 0, 0, TRytzBranch::PrEqualsQ, 2, {std::string(kPrime) + " = Q"}},
        {TFace::Top,
         0,
         0,
         TRytzBranch::EdgeOn,
         1,
         {"M = P", std::string(kPrime) + " = M", "V = M", "U = Q"}},
    };
    for (const Case& c : cases) {
        TViewAngles angles;
        angles.Azimuth = c.azimuth;
        angles.Elevation = c.elevation;
        ASSERT_EQ(FaceConstruction(c.face, angles).Branch, c.branch);
        const std::string caption = ConstructionCaption(c.branch);
        EXPECT_EQ(caption.empty(), c.branch == TRytzBranch::General);
        for (int step = 1; step <= kConstructionSteps; ++step) {
            const auto texts = Texts(Figure(c.face, c.azimuth, c.elevation, step));
            const bool shown = std::find(texts.begin(), texts.end(), caption) != texts.end();
            EXPECT_EQ(shown, c.firstStep > 0 && step >= c.firstStep)
                << FaceName(c.face) << " at " << c.azimuth << "/" << c.elevation << " step "
                << step;
        }

        const auto calls = Figure(c.face, c.azimuth, c.elevation, kConstructionSteps);
        const auto texts = Texts(calls);
        for (const std::string& label : c.merged)
            EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end())
                << label << ", " << FaceName(c.face) << " at " << c.azimuth << "/" << c.elevation;
        std::map<std::string, int> expected = {{"M", 1}, {"P", 1}, {"Q", 1}, {kPrime, 1},
                                               {"D", 1}, {"U", 1}, {"V", 1}, {"a", 1}};
        if (c.branch == TRytzBranch::PrEqualsQ) {
            // No line P'Q: no midpoint on it, nothing for the circle to meet.
            expected.erase("D");
            expected.erase("U");
            expected.erase("V");
        }
        if (c.branch != TRytzBranch::EdgeOn)
            expected["b"] = 1; // an edge-on ellipse has no second semi-axis
        EXPECT_EQ(NamesInLabels(calls), expected)
            << FaceName(c.face) << " at " << c.azimuth << "/" << c.elevation;
    }
}

// Over a grid of views that takes in every special one, the figure stays
// near the picture (whose cube reaches beyond it in some views) and never
// loses a point to a division by zero.
TEST(ConstructionFigure, EveryViewDrawsWithinThePicture) {
    for (int azimuth = 0; azimuth <= 360; azimuth += 5) {
        for (int elevation : {0, 1, 30, 45, 60, 89, 90}) {
            for (int face = 0; face < kFaceCount; ++face) {
                const auto calls =
                    Figure(static_cast<TFace>(face), azimuth, elevation, kConstructionSteps);
                for (const TCanvasCall& c : calls) {
                    if (c.kind != TCanvasCall::Move && c.kind != TCanvasCall::Line &&
                        c.kind != TCanvasCall::Text)
                        continue;
                    ASSERT_GE(c.x, -400) << face << " at " << azimuth << "/" << elevation;
                    ASSERT_LE(c.x, kPictureWidth + 400)
                        << face << " at " << azimuth << "/" << elevation;
                    ASSERT_GE(c.y, -400) << face << " at " << azimuth << "/" << elevation;
                    ASSERT_LE(c.y, kPictureHeight + 400)
                        << face << " at " << azimuth << "/" << elevation;
                }
            }
        }
    }
}

// At the start-up view no line of the figure runs through a label, so the
// white box a label stands on hides no part of the construction.
TEST(ConstructionFigure, LabelsStandOffTheLines) {
    for (TFace face : {TFace::Top, TFace::X100}) {
        const auto calls = Figure(face, 60, 20, kConstructionSteps);
        struct Segment {
            int x1, y1, x2, y2;
        };
        std::vector<Segment> segments;
        int x = 0, y = 0;
        for (const TCanvasCall& c : calls) {
            if (c.kind == TCanvasCall::Line && std::hypot(c.x - x, c.y - y) > 2) // not a mark
                segments.push_back({x, y, c.x, c.y});
            if (c.kind == TCanvasCall::Move || c.kind == TCanvasCall::Line)
                x = c.x, y = c.y;
        }
        int textSize = 0;
        for (const TCanvasCall& c : calls) {
            if (c.kind == TCanvasCall::TextSize)
                textSize = c.x;
            if (c.kind != TCanvasCall::Text)
                continue;
            ASSERT_EQ(textSize, 17) << "labels are drawn in the label font";
            // The glyphs' box in the label font (the text size set for
            // them, the 13-pixel box scaled), a little smaller than the
            // canvas's: a line may pass its corner.
            int glyphs = 0;
            for (unsigned char ch : c.text)
                glyphs += (ch & 0xC0) != 0x80;
            const double scale = textSize / 13.0;
            const double left = c.x + 1, top = c.y + 2 * scale, right = c.x + 7 * scale * glyphs,
                         bottom = c.y + textSize;
            for (const Segment& s : segments) {
                // Sampled along the segment: fine enough for boxes this size.
                const int n = 1 + int(std::hypot(s.x2 - s.x1, s.y2 - s.y1));
                for (int i = 0; i <= n; ++i) {
                    const double px = s.x1 + (s.x2 - s.x1) * double(i) / n;
                    const double py = s.y1 + (s.y2 - s.y1) * double(i) / n;
                    ASSERT_FALSE(px > left && px < right && py > top && py < bottom)
                        << FaceName(face) << ": \"" << c.text << "\" at (" << c.x << ", " << c.y
                        << ") over the line (" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", "
                        << s.y2 << ")";
                }
            }
        }
    }
}
