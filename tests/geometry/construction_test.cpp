// Rytz's construction as a figure, as drawing calls: its steps as groups,
// its labels and where they stand, its special cases, the quarter turn
// either way, the exercise, and the canvas state it leaves behind.
#include "Construction.h"
#include "LabelPlacement.h"
#include "RecordingCanvas.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

TViewAngles Angles(double azimuth, double elevation) {
    TViewAngles angles;
    angles.Azimuth = azimuth;
    angles.Elevation = elevation;
    return angles;
}

std::vector<TCanvasCall> Figure(TFace face, double azimuth, double elevation, int step,
                                TTurnChoice turn = TTurnChoice::Larger, bool exercise = false) {
    TRecordingCanvas canvas;
    TConstructionOptions options;
    options.Face = face;
    options.Step = step;
    options.Turn = turn;
    options.Exercise = exercise;
    DrawConstruction(canvas, kPictureWidth, kPictureHeight, Angles(azimuth, elevation), options);
    return canvas.Calls();
}

// The calls of one group ("step-3", "task").
[[maybe_unused]] std::vector<TCanvasCall> Group(const std::vector<TCanvasCall>& calls, const std::string& id) {
    std::vector<TCanvasCall> group;
    bool inside = false;
    for (const TCanvasCall& c : calls) {
        if (c.kind == TCanvasCall::Group)
            inside = c.text == id;
        else if (c.kind == TCanvasCall::EndGroup)
            inside = false;
        else if (inside)
            group.push_back(c);
    }
    return group;
}

struct TSegment {
    int x1, y1, x2, y2;
    int width;
};

// The lines drawn, with their pen widths; the marks of points (strokes of
// length 2 at the mark width) left out.
std::vector<TSegment> Segments(const std::vector<TCanvasCall>& calls) {
    std::vector<TSegment> segments;
    int x = 0, y = 0, width = 1;
    for (const TCanvasCall& c : calls) {
        if (c.kind == TCanvasCall::Width)
            width = c.x;
        if (c.kind == TCanvasCall::Line && width < 6 && (c.x != x || c.y != y))
            segments.push_back({x, y, c.x, c.y, width});
        if (c.kind == TCanvasCall::Move || c.kind == TCanvasCall::Line)
            x = c.x, y = c.y;
    }
    return segments;
}

// A label as it reads: the pieces written in different steps ("D = " in
// step 3 before "M" of step 1) joined where they stand side by side.
struct TShownLabel {
    std::string text;
    TLabelRect box;
};
std::vector<TShownLabel> Labels(const std::vector<TCanvasCall>& calls) {
    std::vector<TShownLabel> labels;
    int size = 0;
    for (const TCanvasCall& c : calls) {
        if (c.kind == TCanvasCall::TextSize)
            size = c.x;
        if (c.kind != TCanvasCall::Text || size != kLabelFontSize)
            continue;
        const int width = LabelTextWidth(c.text);
        bool joined = false;
        for (TShownLabel& label : labels) {
            // Pieces side by side: one's advance ends where the next begins.
            if (label.box.Top != c.y)
                continue;
            if (c.x + width - 2 == label.box.Left) {
                label.text = c.text + label.text;
                label.box.Left = c.x;
                joined = true;
            } else if (label.box.Right - 2 == c.x) {
                label.text += c.text;
                label.box.Right = c.x + width;
                joined = true;
            }
            if (joined)
                break;
        }
        if (!joined)
            labels.push_back({c.text, TLabelRect{c.x, c.y, c.x + width, c.y + kLabelTextHeight}});
    }
    return labels;
}

std::vector<std::string> Texts(const std::vector<TCanvasCall>& calls) {
    std::vector<std::string> texts;
    for (const TShownLabel& label : Labels(calls))
        texts.push_back(label.text);
    return texts;
}

// How often each name stands in the labels ("D = M" names D and M).
[[maybe_unused]] std::map<std::string, int> NamesInLabels(const std::vector<TCanvasCall>& calls) {
    std::map<std::string, int> names;
    for (const std::string& text : Texts(calls)) {
        if (text.find(':') != std::string::npos)
            continue; // a caption
        std::istringstream in(text);
        for (std::string word; in >> word;)
            if (word != "=")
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
    const std::vector<std::vector<std::string>> labels = {
        {"M", "P", "Q"}, {kPrime}, {"D"}, {}, {"U", "V"},
        {"a", "b", "A\u2081", "A\u2082", "B\u2081", "B\u2082"}, {}, {}};
    for (TFace face : {TFace::Top, TFace::X100}) {
        std::vector<std::string> expected;
        for (int step = 1; step <= kConstructionSteps; ++step) {
            expected.insert(expected.end(), labels[step - 1].begin(), labels[step - 1].end());
            auto texts = Texts(Figure(face, 60, 20, step));
            std::sort(texts.begin(), texts.end());
            std::vector<std::string> sorted = expected;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(texts, sorted) << FaceName(face) << " step " << step;
        }
    }
}

// The labels as a teacher reads them, over a grid of views and every face:
// none covers another, none leaves the picture, and hardly one is crossed
// by a line of the figure or of the picture beneath it.
TEST(ConstructionFigure, LabelsStandClearOverAGridOfViews) {
    int figures = 0, labels = 0, crossed = 0, overlapping = 0, outside = 0;
    std::string examples;
    for (int azimuth = 0; azimuth < 360; azimuth += 20) {
        for (int elevation : {0, 10, 25, 40, 55, 70, 90}) {
            const TViewAngles angles = Angles(azimuth, elevation);
            TRecordingCanvas picture;
            DrawScene(picture, kPictureWidth, kPictureHeight, angles);
            for (int f = 0; f < kFaceCount; ++f) {
                const TFace face = static_cast<TFace>(f);
                TRecordingCanvas canvas;
                TConstructionOptions options;
                options.Face = face;
                options.Step = kConstructionSteps;
                DrawConstruction(canvas, kPictureWidth, kPictureHeight, angles, options);
                std::vector<TCanvasCall> all = picture.Calls();
                all.push_back(TCanvasCall{}); // a MoveTo(0, 0) between the two
                all.insert(all.end(), canvas.Calls().begin(), canvas.Calls().end());
                const std::vector<TSegment> segments = Segments(all);
                const std::vector<TShownLabel> shown = Labels(canvas.Calls());
                ++figures;
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const TLabelRect& box = shown[i].box;
                    ++labels;
                    const std::string where = std::string(FaceName(face)) + " at " +
                                              std::to_string(azimuth) + "/" +
                                              std::to_string(elevation) + ": \"" +
                                              shown[i].text + "\"";
                    if (box.Left < 0 || box.Top < 0 || box.Right > kPictureWidth ||
                        box.Bottom > kPictureHeight) {
                        ++outside;
                        ADD_FAILURE() << where << " leaves the picture";
                    }
                    for (std::size_t j = i + 1; j < shown.size(); ++j)
                        if (RectsOverlap(box, shown[j].box)) {
                            ++overlapping;
                            ADD_FAILURE() << where << " covers \"" << shown[j].text << "\"";
                        }
                    for (const TSegment& s : segments)
                        if (LineCrossesRect(TLabelLine{s.x1, s.y1, s.x2, s.y2}, InkRect(box))) {
                            ++crossed;
                            if (examples.size() < 600)
                                examples += "\n  " + where;
                            break;
                        }
                }
            }
        }
    }
    std::printf("%d figures, %d labels: %d crossed by a line (%.2f %%), %d pairs overlapping, "
                "%d off the picture\n",
                figures, labels, crossed, 100.0 * crossed / labels, overlapping, outside);
    EXPECT_GE(figures, 500);
    EXPECT_LT(crossed * 50, labels) << "more than 2 % of the labels crossed, e.g." << examples;
    EXPECT_EQ(overlapping, 0);
    EXPECT_EQ(outside, 0);
}
