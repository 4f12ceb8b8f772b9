// Rytz's construction as a figure, as drawing calls: its steps as groups,
// its labels and where they stand, its special cases, the quarter turn
// either way, the exercise, and the canvas state it leaves behind.
#include "Construction.h"
#include "ConstructionDrawing.h"
#include "ConstructionSteps.h"
#include "LabelPlacement.h"
#include "NamedViews.h"
#include "RecordingCanvas.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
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
std::vector<TCanvasCall> Group(const std::vector<TCanvasCall>& calls, const std::string& id) {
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
    TRect box;
    TRect ink; // what its glyphs cover, the pieces together
};
std::vector<TShownLabel> Labels(const std::vector<TCanvasCall>& calls) {
    std::vector<TShownLabel> labels;
    int size = kLabelFontSize; // a group's calls come after the size is set
    for (const TCanvasCall& c : calls) {
        if (c.kind == TCanvasCall::TextSize)
            size = c.x;
        if (c.kind != TCanvasCall::Text || size != kLabelFontSize)
            continue;
        const int width = LabelTextWidth(c.text);
        TRect ink = LabelTextInk(c.text);
        ink = TRect{ink.Left + c.x, ink.Top + c.y, ink.Right + c.x, ink.Bottom + c.y};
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
            if (joined) {
                label.ink = InkUnion(label.ink, ink);
                break;
            }
        }
        if (!joined)
            labels.push_back({c.text, TRect{c.x, c.y, c.x + width, c.y + kLabelTextHeight}, ink});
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
std::map<std::string, int> NamesInLabels(const std::vector<TCanvasCall>& calls) {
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

            // The steps drawn are those of the whole figure, their points and
            // names where the whole figure has them: nothing moves while a
            // user steps through it. (A line gives way only under the names
            // written by then, so the strokes may be whole where a later
            // name will stand.)
            const std::size_t restore = 5; // pen, style, width, text colour, size
            ASSERT_GT(calls.size(), restore);
            const auto marksAndNames = [](std::vector<TCanvasCall> c) {
                c.erase(std::remove_if(c.begin(), c.end(),
                                       [](const TCanvasCall& k) {
                                           return k.kind != TCanvasCall::Text &&
                                                  k.kind != TCanvasCall::Dot &&
                                                  k.kind != TCanvasCall::Group &&
                                                  k.kind != TCanvasCall::EndGroup;
                                       }),
                        c.end());
                return c;
            };
            const auto shownHere = marksAndNames({calls.begin(), calls.end() - restore});
            const auto shownInFull = marksAndNames(full);
            ASSERT_LE(shownHere.size(), shownInFull.size());
            EXPECT_TRUE(std::equal(shownHere.begin(), shownHere.end(), shownInFull.begin()))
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

// The step table: steps 1 to 8 in order, each with its title (the group's),
// its sentence and its builder; a free pair's sentence where it has one.
TEST(ConstructionSteps, TheTableHoldsEveryStepInOrder) {
    ASSERT_EQ(int(ConstructionSteps().size()), kConstructionSteps);
    for (int k = 1; k <= kConstructionSteps; ++k) {
        const TConstructionStep* step = ConstructionStep(k);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->Id, k);
        EXPECT_STREQ(step->Title, ConstructionStepTitle(k));
        EXPECT_NE(std::string(step->Sentence), "");
        EXPECT_NE(step->Build, nullptr);
        EXPECT_STREQ(StepSentence(k, false), step->Sentence);
        EXPECT_STREQ(StepSentence(k, true),
                     step->FreeSentence != nullptr ? step->FreeSentence : step->Sentence);
    }
    for (const int outside : {0, -1, kConstructionSteps + 1}) {
        EXPECT_EQ(ConstructionStep(outside), nullptr);
        EXPECT_STREQ(StepSentence(outside, false), "");
        EXPECT_STREQ(ConstructionStepTitle(outside), "");
    }
}

// The figure writes its texts from the catalogue its options carry, and
// English without one: two figures in two languages, one after the other,
// each in its own.
TEST(ConstructionFigure, TextsComeFromTheCatalogueOfTheOptions) {
    TTextCatalogue german;
    german.Add(kConstructionContext, "The ellipse", "Die Ellipse");
    german.Add(kConstructionContext, "Task", "Aufgabe");
    german.Add(kConstructionContext, "The circle's plane is seen edge-on: the image is a segment",
               "Kante");
    const struct {
        const TTextCatalogue* texts;
        const char* ellipse;
        const char* task;
        const char* edgeOn;
    } cases[] = {{nullptr, "The ellipse", "Task",
                  "The circle's plane is seen edge-on: the image is a segment"},
                 {&german, "Die Ellipse", "Aufgabe", "Kante"},
                 {nullptr, "The ellipse", "Task",
                  "The circle's plane is seen edge-on: the image is a segment"}};
    for (const auto& c : cases) {
        TConstructionOptions options;
        options.Face = TFace::Top;
        options.Texts = c.texts;
        const TConstructionDrawing drawing(options, TProjection::Orthogonal(TViewAngles{60, 20}),
                                           kPictureWidth, kPictureHeight);
        std::map<std::string, std::string> titles;
        for (const bool exercise : {false, true})
            for (const TCanvasCall& call : drawing.Record(kEllipseStep, exercise))
                if (call.kind == TCanvasCall::Group)
                    titles[call.text] = call.title;
        EXPECT_EQ(titles["step-7"], c.ellipse);
        EXPECT_EQ(titles["step-1"], ConstructionStepTitle(1)) << "not in the catalogue: English";
        EXPECT_EQ(titles["task"], c.task);
        TViewAngles edgeOn;
        edgeOn.Azimuth = 0;
        edgeOn.Elevation = 0;
        EXPECT_EQ(ConstructionCaptionText(TProjection::Orthogonal(edgeOn), options), c.edgeOn);
    }
}

TEST(ConstructionFigure, LabelsComeWithTheirSteps) {
    const std::vector<std::vector<std::string>> labels = {
        {"M", "P", "Q"},
        {kPrime},
        {"D"},
        {},
        {"U", "V"},
        {"a", "b", "A\u2081", "A\u2082", "B\u2081", "B\u2082"},
        {},
        {"K\u2081", "K\u2082", "K\u2083", "K\u2084"}};
    for (TFace face : {TFace::Top, TFace::X100}) {
        std::vector<std::string> expected;
        for (int step = 1; step <= kConstructionSteps; ++step) {
            expected.insert(expected.end(), labels[step - 1].begin(), labels[step - 1].end());
            auto texts = Texts(Figure(face, 60, 20, step));
            std::vector<std::string> sorted = expected;
            // A centre off the picture is named in a note instead.
            for (const std::string& text : texts)
                if (text.find(':') != std::string::npos)
                    sorted.erase(std::remove_if(sorted.begin(), sorted.end(),
                                                [&](const std::string& name) {
                                                    return name[0] == 'K' &&
                                                           text.find(name) != std::string::npos;
                                                }),
                                 sorted.end());
            texts.erase(std::remove_if(texts.begin(), texts.end(),
                                       [](const std::string& text) {
                                           return text.find(':') != std::string::npos;
                                       }),
                        texts.end());
            std::sort(texts.begin(), texts.end());
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(texts, sorted) << FaceName(face) << " step " << step;
        }
    }
}

// Every centre of curvature is named at step 8: as a label, or, off the
// picture, in the note; where the caption is written apart, above a fitted
// figure (and in a free pair's frame, which never reaches the far centres
// of a thin ellipse), the note is the frame's, one of its lines.
TEST(ConstructionFigure, EveryCentreOfCurvatureIsNamed) {
    struct TCase {
        const char* what;
        TViewAngles angles;
        TConstructionOptions options;
    };
    TConstructionOptions fitted;
    fitted.Face = TFace::Top;
    fitted.CaptionApart = true;
    fitted.Unbounded = true;
    TConstructionOptions thin;
    thin.Free = TConjugatePair{0, 0, 100, 20, 95, 25};
    thin.CaptionApart = true;
    const TCase cases[] = {
        {"top at 60/20", Angles(60, 20), TConstructionOptions()},
        {"top at 135/10, fitted", Angles(135, 10), fitted},
        {"top at 135/5, fitted", Angles(135, 5), fitted},
        {"a thin free pair", Angles(0, 0), thin},
    };
    bool noted = false;
    for (TCase c : cases) {
        c.options.Step = kConstructionSteps;
        TRecordingCanvas canvas;
        DrawConstruction(canvas, kPictureWidth, kPictureHeight, c.angles, c.options);
        std::vector<std::string> texts = Texts(canvas.Calls());
        const std::string note = OffPictureNoteText(
            c.options, TProjection::Orthogonal(c.angles), kPictureWidth, kPictureHeight);
        // Written apart, the note is the frame's alone; in the picture, the
        // figure's.
        for (const std::string& t : texts)
            EXPECT_TRUE(note.empty() || !c.options.CaptionApart ||
                        t.find(OutsideNote()) == std::string::npos)
                << c.what << ": " << t;
        if (c.options.CaptionApart)
            texts.push_back(note);
        for (const char* name : {"K\u2081", "K\u2082", "K\u2083", "K\u2084"})
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const std::string& t) {
                                        return t.find(name) != std::string::npos;
                                    }))
                << c.what << ": " << name;
        for (const TShownLabel& label : Labels(canvas.Calls())) {
            if (label.text.rfind("Off the picture:", 0) != 0)
                continue;
            noted = true;
            // Fitted to its drawing, a cube's note stands over the cube's
            // width, not in a corner of the unprinted picture beside it.
            if (c.options.Unbounded) {
                TRecordingCanvas cube;
                DrawScene(cube, kPictureWidth, kPictureHeight, c.angles);
                int left = kPictureWidth, right = 0;
                for (const TCanvasCall& call : cube.Calls())
                    if (call.kind == TCanvasCall::Line) {
                        left = std::min(left, call.x);
                        right = std::max(right, call.x);
                    }
                EXPECT_GE(label.box.Left, left - 8) << c.what;
                EXPECT_LE(label.box.Right, right + 8) << c.what;
            }
        }
    }
    // The table has a note in it.
    EXPECT_TRUE(noted);
}

// One rule decides the special cases in the picture, the same on every
// face: a face seen face-on is a circle, MP perpendicular to MQ makes P and
// Q vertices, MP and MQ on one line is a face seen edge-on. Where MP and MQ
// are the axes, the axes are drawn along them and there is nothing for
// steps 3 to 5 to find; every point is named once.
TEST(ConstructionFigure, SpecialCasesAreDrawnAlikeOnEveryFace) {
    struct Case {
        TFace face;
        double azimuth, elevation;
        TConstructionCase situation;
    };
    const TNamedView* side = FindNamedView("side");
    const TNamedView* front = FindNamedView("front");
    ASSERT_TRUE(side && front);
    const Case cases[] = {
        {TFace::Y100, side->Angles.Azimuth, side->Angles.Elevation, TConstructionCase::Circle},
        {TFace::X100, front->Angles.Azimuth, front->Angles.Elevation, TConstructionCase::Circle},
        {TFace::Top, 0, 90, TConstructionCase::Circle},
        {TFace::Top, 137, 90, TConstructionCase::Circle},
        {TFace::Bottom, 60, 90, TConstructionCase::Circle},
        {TFace::X0, 180, 0, TConstructionCase::Circle},
        {TFace::Y0, 270, 0, TConstructionCase::Circle},
        {TFace::Top, 0, 30, TConstructionCase::Vertices},
        {TFace::X100, 0, 30, TConstructionCase::Vertices},
        {TFace::Y0, 90, 45, TConstructionCase::Vertices},
        {TFace::Top, 0, 0, TConstructionCase::EdgeOn},
        {TFace::X100, 90, 0, TConstructionCase::EdgeOn},
        {TFace::Top, 60, 20, TConstructionCase::General},
        {TFace::X100, 60, 20, TConstructionCase::General},
        {TFace::Top, 30, 80, TConstructionCase::General}, // nearly a circle: P' on Q
        {TFace::Top, 30, 60, TConstructionCase::General},
        {TFace::Top, 0, 89.5, TConstructionCase::Circle}, // within a pixel of one
    };
    for (const Case& c : cases) {
        const std::string where = std::string(FaceName(c.face)) + " at " +
                                  std::to_string(c.azimuth) + "/" + std::to_string(c.elevation);
        SCOPED_TRACE(where);
        const TViewAngles angles = Angles(c.azimuth, c.elevation);
        ASSERT_EQ(FaceConstructionCase(c.face, angles), c.situation);
        const auto calls = Figure(c.face, c.azimuth, c.elevation, kConstructionSteps);

        // The caption, in step 1, says the same for the same situation.
        const auto texts = Texts(Group(calls, "step-1"));
        const std::string caption = ConstructionCaption(c.situation);
        EXPECT_EQ(caption.empty(), c.situation == TConstructionCase::General);
        if (!caption.empty()) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end());
        }

        // Every point is named once.
        for (const auto& [name, n] : NamesInLabels(calls))
            EXPECT_EQ(n, 1) << name;

        // A circle names no axes, no vertices and no P′: "the image is a
        // circle" and M alone; steps 2 to 6 draw nothing.
        if (c.situation == TConstructionCase::Circle) {
            for (int k = 2; k <= 6; ++k) {
                EXPECT_TRUE(Segments(Group(calls, "step-" + std::to_string(k))).empty()) << k;
                EXPECT_TRUE(Labels(Group(calls, "step-" + std::to_string(k))).empty()) << k;
            }
            for (const std::string& t : texts)
                EXPECT_TRUE(t == caption || t.find(" = ") == std::string::npos) << t;
        }
        const bool axesGiven = c.situation == TConstructionCase::Vertices;
        // All but round, the drawing cannot find the axes: the caption says
        // why, and steps 3 to 6 find nothing either.
        const TUndetermined undetermined =
            UndeterminedAxes(FaceConstruction(c.face, TProjection::Orthogonal(angles),
                                              TTurnChoice::Larger),
                             kScale);
        if (undetermined != TUndetermined::None) {
            // Said from the step whose drawing it speaks of, not before.
            const auto said = Texts(Group(calls, "step-" + std::to_string(NoteFromStep(
                                                              c.situation, undetermined))));
            EXPECT_NE(std::find(said.begin(), said.end(), UndeterminedCaption(undetermined)),
                      said.end());
            EXPECT_EQ(std::find(texts.begin(), texts.end(), UndeterminedCaption(undetermined)),
                      texts.end());
            EXPECT_TRUE(Segments(Group(calls, "step-6")).empty());
        }
        const bool nothingToFind = axesGiven || c.situation == TConstructionCase::EdgeOn ||
                                   c.situation == TConstructionCase::Circle ||
                                   undetermined != TUndetermined::None;
        EXPECT_EQ(Segments(Group(calls, "step-3")).empty(), nothingToFind);
        EXPECT_EQ(Segments(Group(calls, "step-4")).empty(), nothingToFind);
        EXPECT_EQ(Labels(Group(calls, "step-5")).empty(), nothingToFind);
        if (!axesGiven)
            continue;
        // The axes (the long lines of step 6) run along MP and MQ.
        const TRytzConstruction r = FaceConstruction(c.face, angles);
        const auto pixel = [](TVec3 p) {
            return std::pair<double, double>{kOriginX + kScale * p.X,
                                             kPictureHeight - (kOriginY + kScale * p.Y)};
        };
        const auto [mx, my] = pixel(r.M);
        const auto [px, py] = pixel(r.P);
        const auto [qx, qy] = pixel(r.Q);
        int axes = 0;
        for (const TSegment& s : Segments(Group(calls, "step-6"))) {
            const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, length = std::hypot(dx, dy);
            if (length < 60)
                continue; // a compass arc's piece
            ++axes;
            const auto sine = [&](double ux, double uy) {
                return std::fabs(dx * uy - dy * ux) / (length * std::hypot(ux, uy));
            };
            EXPECT_LT(std::min(sine(px - mx, py - my), sine(qx - mx, qy - my)), 0.02)
                << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
        }
        EXPECT_GE(axes, 2);
        // A circle has no circles of curvature but itself.
        EXPECT_EQ(Segments(Group(calls, "step-8")).empty(),
                  c.situation == TConstructionCase::Circle);
    }
}

// The quarter turn either way gives the same axes; the larger turn gives
// the larger Rytz circle; the picture's own ellipse keeps its clockwise
// turn, so step 7 is the same whichever turn the figure takes.
TEST(ConstructionFigure, EitherQuarterTurnFindsTheSameAxes) {
    int larger = 0;
    for (int azimuth = 0; azimuth < 360; azimuth += 7) {
        for (int elevation = 0; elevation <= 90; elevation += 9) {
            const TViewAngles angles = Angles(azimuth, elevation);
            for (int f = 0; f < kFaceCount; ++f) {
                const TFace face = static_cast<TFace>(f);
                const TRytzConstruction picture = FaceConstruction(face, angles);
                const TRytzConstruction right = FaceConstruction(face, angles, TTurnChoice::Right);
                const TRytzConstruction left = FaceConstruction(face, angles, TTurnChoice::Left);
                const TRytzConstruction chosen =
                    FaceConstruction(face, angles, TTurnChoice::Larger);
                // Right is the picture's own construction, to the last bit.
                EXPECT_EQ(right.A1, picture.A1);
                EXPECT_EQ(right.A2, picture.A2);
                EXPECT_EQ(right.Direction.X, picture.Direction.X);
                EXPECT_EQ(right.Direction.Y, picture.Direction.Y);
                EXPECT_NEAR(left.A1, right.A1, 1e-9);
                EXPECT_NEAR(left.A2, right.A2, 1e-9);
                EXPECT_GE(chosen.m, std::max(left.m, right.m) - 1e-9);
                // The left turn's P' lies opposite the right turn's about M.
                EXPECT_NEAR(left.Pr.X + right.Pr.X, 2 * left.M.X, 1e-9);
                EXPECT_NEAR(left.Pr.Y + right.Pr.Y, 2 * left.M.Y, 1e-9);
                larger += chosen.m > right.m + 1;
            }
        }
    }
    EXPECT_GT(larger, 100) << "the left turn is the larger one in many views";

    for (TFace face : {TFace::Top, TFace::X100}) {
        const auto left = Figure(face, 30, 20, kConstructionSteps, TTurnChoice::Left);
        const auto right = Figure(face, 30, 20, kConstructionSteps, TTurnChoice::Right);
        EXPECT_NE(Group(left, "step-2"), Group(right, "step-2"));
        EXPECT_EQ(Segments(Group(left, "step-7")).size(), 36u);
        const auto leftEllipse = Segments(Group(left, "step-7"));
        const auto rightEllipse = Segments(Group(right, "step-7"));
        for (std::size_t i = 0; i < leftEllipse.size(); ++i)
            EXPECT_TRUE(leftEllipse[i].x2 == rightEllipse[i].x2 &&
                        leftEllipse[i].y2 == rightEllipse[i].y2);
    }
}

// The exercise is the task: what step 1 gives (M, P, Q, the semi-diameters
// and the face's parallelogram) with the labels where the solution has
// them, and the task instead of a caption that might give the answer away.
TEST(ConstructionFigure, ExerciseShowsTheTaskWhereTheSolutionStarts) {
    for (const auto& [face, azimuth, elevation] :
         {std::tuple<TFace, double, double>{TFace::Top, 60, 20},
          {TFace::X100, 0, 0},
          {TFace::Y100, 135, 35}}) {
        const auto task = Figure(face, azimuth, elevation, 1, TTurnChoice::Larger, true);
        // At step 1: the lines give way only under the names written then.
        const auto solution = Figure(face, azimuth, elevation, 1);
        std::vector<std::string> groups;
        for (const TCanvasCall& c : task)
            if (c.kind == TCanvasCall::Group)
                groups.push_back(c.text + " " + c.title);
        EXPECT_EQ(groups, std::vector<std::string>{std::string("task ") + ExerciseTitle()});
        const auto given = Group(task, "task");
        const auto first = Group(solution, "step-1");
        // The given lines whole (the parallelogram's four sides, MP and MQ,
        // then the leaders), each piece of the solution's on one of them.
        const auto segments = Segments(given), pieces = Segments(first);
        ASSERT_GE(segments.size(), 6u);
        EXPECT_GE(pieces.size(), segments.size());
        for (const TSegment& piece : pieces) {
            const auto on = [&](const TSegment& whole) {
                const double dx = whole.x2 - whole.x1, dy = whole.y2 - whole.y1;
                const double length = std::hypot(dx, dy);
                const auto off = [&](int x, int y) {
                    const double along = ((x - whole.x1) * dx + (y - whole.y1) * dy) / length;
                    const double across = std::fabs((x - whole.x1) * dy - (y - whole.y1) * dx) /
                                          length;
                    return across <= 1 && along >= -1 && along <= length + 1;
                };
                return piece.width == whole.width && off(piece.x1, piece.y1) &&
                       off(piece.x2, piece.y2);
            };
            EXPECT_TRUE(std::any_of(segments.begin(), segments.end(), on));
        }
        // The same names on the same lines; each at the end of its box
        // nearer the point, which is where the solution's stands unless a
        // later step's name goes in front of it.
        std::vector<std::string> labels, solutionLabels;
        for (const TShownLabel& l : Labels(given))
            labels.push_back(l.text + " " + std::to_string(l.box.Top));
        for (const TShownLabel& l : Labels(first))
            solutionLabels.push_back(l.text + " " + std::to_string(l.box.Top));
        const std::string taskText = ExerciseTask();
        EXPECT_NE(std::find_if(labels.begin(), labels.end(),
                               [&](const std::string& l) { return l.rfind(taskText, 0) == 0; }),
                  labels.end());
        labels.erase(std::remove_if(labels.begin(), labels.end(),
                                    [&](const std::string& l) {
                                        return l.find(':') != std::string::npos ||
                                               l.rfind(taskText, 0) == 0;
                                    }),
                     labels.end());
        solutionLabels.erase(
            std::remove_if(solutionLabels.begin(), solutionLabels.end(),
                           [](const std::string& l) { return l.find(':') != std::string::npos; }),
            solutionLabels.end());
        EXPECT_EQ(labels, solutionLabels);
    }
}

// The task names M, P and Q at their points where a later step's name
// stands in front of one in the solution ("A₁ = P" where P is already a
// vertex, the views of a circle or of the axes themselves): the name's ink
// stays within a label's gap of its point, or its leader's reach.
TEST(ConstructionFigure, ExerciseNamesEachGivenPointAtIt) {
    int checked = 0;
    for (const auto& [face, azimuth, elevation] :
         {std::tuple<TFace, double, double>{TFace::X100, 90, 0},
          {TFace::X100, 0, 0},
          {TFace::Top, 0, 90},
          {TFace::Top, 45, 90},
          {TFace::Y100, 0, 0}}) {
        SCOPED_TRACE(std::string(FaceName(face)) + " " + std::to_string(azimuth) + " " +
                     std::to_string(elevation));
        const TRytzConstruction c = FaceConstruction(face, Angles(azimuth, elevation));
        const std::vector<std::pair<std::string, TVec3>> given = {
            {"M", c.M}, {"P", c.P}, {"Q", c.Q}};
        const auto task = Figure(face, azimuth, elevation, 1, TTurnChoice::Larger, true);
        for (const TShownLabel& l : Labels(Group(task, "task"))) {
            // A name and the names of the points it coincides with ("P = M"
            // where the face is seen edge-on).
            std::vector<std::string> names;
            for (std::size_t from = 0;;) {
                const std::size_t at = l.text.find(" = ", from);
                names.push_back(l.text.substr(from, at == std::string::npos ? at : at - from));
                if (at == std::string::npos)
                    break;
                from = at + 3;
            }
            for (const auto& [name, point] : given) {
                if (std::find(names.begin(), names.end(), name) == names.end())
                    continue;
                const double x = kScale * point.X + kOriginX;
                const double y = kPictureHeight - (kScale * point.Y + kOriginY);
                const TRect ink = InkRect(l.box);
                const double dx = std::max({ink.Left - x, 0.0, x - ink.Right});
                const double dy = std::max({ink.Top - y, 0.0, y - ink.Bottom});
                // Within a label's gap, or at the end of its leader.
                EXPECT_LE(std::hypot(dx, dy), kLongestLeader + 8) << name;
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 12); // M, P and Q of every view found
}

// The labels as a teacher reads them, over a grid of views and every face:
// none covers another, none leaves the picture, and hardly one's ink (its
// glyphs' outlines) is crossed by a line of the figure or of the picture
// beneath it.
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
                for (const auto& [name, n] : NamesInLabels(canvas.Calls()))
                    EXPECT_EQ(n, 1) << FaceName(face) << " at " << azimuth << "/" << elevation
                                    << ": " << name << " named more than once";
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const TRect& box = shown[i].box;
                    ++labels;
                    const std::string where =
                        std::string(FaceName(face)) + " at " + std::to_string(azimuth) + "/" +
                        std::to_string(elevation) + ": \"" + shown[i].text + "\"";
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
                        if (LineCrossesInk(TLabelLine{s.x1, s.y1, s.x2, s.y2}, shown[i].ink)) {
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
    EXPECT_LT(crossed * 100, labels) << "more than 1 % of the labels crossed, e.g." << examples;
    EXPECT_EQ(overlapping, 0);
    EXPECT_EQ(outside, 0);
}

// Nearly edge-on faces crowd their points into a few pixels: the labels
// still cover none of each other (the reported y100 at 60/88, where B1 and
// Q lie 1.7 pixels apart, among them). (Exported with the step's line under
// the title, which takes room from them, a few of these views still put
// two labels over each other.)
TEST(ConstructionFigure, LabelsOfNearlyEdgeOnFacesStayApart) {
    int figures = 0;
    // Each text's glyphs: the pieces of one label stand side by side, their
    // ink apart.
    const auto check = [&](TFace face, double azimuth, double elevation) {
        std::vector<std::pair<std::string, TRect>> found;
        int size = kLabelFontSize;
        for (const TCanvasCall& c : Figure(face, azimuth, elevation, kConstructionSteps)) {
            if (c.kind == TCanvasCall::TextSize)
                size = c.x;
            if (c.kind != TCanvasCall::Text || size != kLabelFontSize)
                continue;
            const TRect ink = LabelTextInk(c.text);
            found.push_back(
                {c.text, TRect{ink.Left + c.x, ink.Top + c.y, ink.Right + c.x, ink.Bottom + c.y}});
        }
        ++figures;
        for (std::size_t i = 0; i < found.size(); ++i)
            for (std::size_t j = i + 1; j < found.size(); ++j)
                EXPECT_FALSE(RectsOverlap(found[i].second, found[j].second))
                    << FaceName(face) << " at " << azimuth << "/" << elevation << ": \""
                    << found[i].first << "\" covers \"" << found[j].first << "\"";
        return found.size();
    };
    for (int azimuth = 0; azimuth < 360; azimuth += 15)
        for (double elevation : {1.0, 2.0, 88.0, 89.0})
            for (int f = 0; f < kFaceCount; ++f)
                check(static_cast<TFace>(f), azimuth, elevation);
    // The reported view itself.
    EXPECT_GE(check(TFace::Y100, 60, 88), 8u);
    EXPECT_GE(figures, 500);
}

// Step 8 names the four centres of curvature; one off the picture is named
// in a note, or drawn beyond the picture where the figure may reach there
// (a fitted print).
TEST(ConstructionFigure, CentresOfCurvatureAreNamedOrNoted) {
    const TNamedView* dimetric = FindNamedView("dimetric");
    ASSERT_NE(dimetric, nullptr);
    for (const bool unbounded : {false, true}) {
        TRecordingCanvas canvas;
        TConstructionOptions options;
        options.Face = TFace::Top;
        options.Step = kConstructionSteps;
        options.Unbounded = unbounded;
        DrawConstruction(canvas, kPictureWidth, kPictureHeight, dimetric->Angles, options);
        const std::map<std::string, int> names = NamesInLabels(Group(canvas.Calls(), "step-8"));
        std::string note;
        for (const std::string& text : Texts(Group(canvas.Calls(), "step-8")))
            if (text.find(':') != std::string::npos)
                note = text;
        int named = 0, noted = 0;
        for (const char* k : {"K\u2081", "K\u2082", "K\u2083", "K\u2084"}) {
            named += names.count(k) != 0;
            noted += note.find(k) != std::string::npos;
        }
        EXPECT_EQ(named + noted, 4) << unbounded;
        if (unbounded)
            EXPECT_EQ(named, 4);
        else
            EXPECT_GE(noted, 1) << "the dimetric view's top face has a centre off the picture";
    }
}

namespace {

// The points a step marks, in the order it marks them (its dots).
std::vector<TPointF> Marks(const std::vector<TCanvasCall>& calls) {
    std::vector<TPointF> marks;
    for (const TCanvasCall& c : calls)
        if (c.kind == TCanvasCall::Dot)
            marks.push_back(TPointF{double(c.x), double(c.y)});
    return marks;
}

// The lines a step draws as they are traced: each from its MoveTo on, with
// its pen's width and style.
struct TPolyline {
    std::vector<TPointF> points;
    int width;
    TPenStyle style;
};
std::vector<TPolyline> Polylines(const std::vector<TCanvasCall>& calls) {
    std::vector<TPolyline> lines;
    int width = 1;
    TPenStyle style = TPenStyle::Solid;
    bool open = false;
    for (const TCanvasCall& c : calls) {
        if (c.kind == TCanvasCall::Width)
            width = c.x;
        if (c.kind == TCanvasCall::Style)
            style = TPenStyle(c.x);
        if (c.kind == TCanvasCall::Move) {
            lines.push_back(TPolyline{{TPointF{double(c.x), double(c.y)}}, width, style});
            open = true;
        } else if (c.kind == TCanvasCall::Line && open) {
            lines.back().points.push_back(TPointF{double(c.x), double(c.y)});
        } else if (c.kind != TCanvasCall::Line) {
            open = open && c.kind != TCanvasCall::Dot && c.kind != TCanvasCall::Text;
        }
    }
    return lines;
}

double Distance(TPointF a, TPointF b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// The distance from a segment to a box (0 where they meet), by sampling the
// segment finely: enough for a test's pixel bounds.
double SegmentToBox(TPointF a, TPointF b, const TRect& box) {
    double best = 1e300;
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        const double x = a.X + t * (b.X - a.X), y = a.Y + t * (b.Y - a.Y);
        const double dx = std::max({box.Left - x, 0.0, x - box.Right});
        const double dy = std::max({box.Top - y, 0.0, y - box.Bottom});
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

} // namespace

// Step 6 as a textbook draws it, over a table of views, faces and free
// pairs: a = |QV| and b = |QU| are named on the line P'Q itself (Q lies
// between U and V), and the compass set to each carries it from M to the
// axes, a short arc about M through each vertex. No line runs beside P'Q
// (no compass radius drawn apart from it), and the only other lines of the
// step are the axes through M, drawn as chain lines: no solid semi-axis
// covers MP or MQ where one runs close beside an axis.
TEST(ConstructionFigure, StepSixMarksTheSemiAxesOnTheLineAndCarriesThemWithArcsAboutM) {
    struct TFigureCase {
        std::string what;
        TProjection projection;
        TConstructionOptions options;
    };
    std::vector<TFigureCase> cases;
    const auto face = [&](TFace f, TProjection projection, const std::string& what,
                          TTurnChoice turn = TTurnChoice::Larger) {
        TConstructionOptions options;
        options.Face = f;
        options.Turn = turn;
        cases.push_back({std::string(FaceName(f)) + " " + what, projection, options});
    };
    for (int azimuth = 0; azimuth < 360; azimuth += 20)
        for (int elevation : {5, 15, 30, 45, 60, 75})
            for (int f = 0; f < kFaceCount; ++f)
                face(static_cast<TFace>(f), TProjection::Orthogonal(Angles(azimuth, elevation)),
                     "at " + std::to_string(azimuth) + "/" + std::to_string(elevation));
    // The views, both turns.
    for (const TTurnChoice turn : {TTurnChoice::Larger, TTurnChoice::Left, TTurnChoice::Right}) {
        face(TFace::Y100, TProjection::Orthogonal(Angles(120, 35)), "at 120/35", turn);
        face(TFace::X100, TProjection::Orthogonal(Angles(10, 10)), "at 10/10", turn);
        face(TFace::X100, TProjection::Orthogonal(Angles(60, 20)), "at 60/20", turn);
        face(TFace::Top, TProjection::Orthogonal(Angles(138, 48)), "at 138/48", turn);
    }
    for (const TNamedProjection& named : kNamedProjections)
        for (int f = 0; f < kFaceCount; ++f)
            face(static_cast<TFace>(f), TProjection::Axonometric(named.Cross), named.Name);
    for (const TConjugatePair& pair :
         {TConjugatePair{0, 0, 80, 10, -20, 50}, TConjugatePair{0, 0, 80, 10, 25, 55},
          TConjugatePair{0, 0, 100, 20, 95, 25}, TConjugatePair{0, 0, 60, 0, 1, 60},
          TConjugatePair{10, -5, -40, 70, 90, -10}, TConjugatePair{0, 0, 100, 0, 20, 5}}) {
        TConstructionOptions options;
        options.Free = pair;
        cases.push_back({"the free pair " + std::to_string(pair.PX) + "," +
                             std::to_string(pair.PY) + ":" + std::to_string(pair.QX) + "," +
                             std::to_string(pair.QY),
                         TProjection::Orthogonal(Angles(0, 0)), options});
    }

    int checked = 0, arcs = 0, nameCount = 0, far = 0;
    double farthest = 0;
    for (TFigureCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.options.Step = 6;
        TRecordingCanvas canvas;
        DrawConstruction(canvas, kPictureWidth, kPictureHeight, c.projection, c.options);
        const std::vector<TCanvasCall>& calls = canvas.Calls();
        const std::vector<TPointF> given = Marks(Group(calls, "step-1"));
        const std::vector<TPointF> uv = Marks(Group(calls, "step-5"));
        const std::vector<TPointF> vertices = Marks(Group(calls, "step-6"));
        if (given.size() != 3 || uv.size() != 2 || vertices.size() != 4)
            continue; // a special case, or one the drawing cannot construct
        ++checked;
        const TPointF M = given[0], Q = given[2], U = uv[0], V = uv[1];
        const double a = Distance(vertices[0], M), b = Distance(vertices[2], M);
        // The marks are whole pixels: a and b as the compass takes them.
        EXPECT_NEAR(Distance(Q, V), a, 2);
        EXPECT_NEAR(Distance(Q, U), b, 2);
        const double uvLength = Distance(U, V);
        const auto alongUV = [&](TPointF p, TPointF q) {
            const double l = Distance(p, q);
            return l > 0 && std::fabs((q.X - p.X) * (V.Y - U.Y) - (q.Y - p.Y) * (V.X - U.X)) <
                                0.05 * l * uvLength;
        };
        // The axes' directions.
        // The second taken perpendicular to the first: a short semi-axis's
        // rounded vertex gives no direction.
        const TPointF axes[2] = {vertices[0] - M,
                                 TPointF{vertices[0].Y - M.Y, M.X - vertices[0].X}};
        const auto onAxis = [&](TPointF p, TPointF q) {
            for (const TPointF& u : axes) {
                const double l = Distance(u, TPointF{0, 0});
                const auto off = [&](TPointF r) {
                    return std::fabs((r.X - M.X) * u.Y - (r.Y - M.Y) * u.X) / l;
                };
                // The direction from rounded marks: within 0.71 pixels at a.
                const auto room = [&](TPointF r) { return 1.5 + Distance(r, M) / a; };
                if (off(p) <= room(p) && off(q) <= room(q))
                    return true;
            }
            return false;
        };
        const auto onCircle = [&](TPointF p, double r) {
            return std::fabs(Distance(p, M) - r) <= 2.2;
        };
        std::array<bool, 4> arcAt{};
        for (const TPolyline& line : Polylines(Group(calls, "step-6"))) {
            if (line.width == 1)
                continue; // a leader
            std::string where;
            for (const TPointF& p : line.points)
                where += " (" + std::to_string(int(p.X)) + ", " + std::to_string(int(p.Y)) + ")";
            const TPointF p = line.points.front(), q = line.points.back();
            // A compass arc about M, or a piece of one: every point at the
            // distance a from M, or every one at b, near a vertex there (the
            // arcs run 10 degrees either way).
            bool arc = false;
            for (std::size_t i = 0; i < 4; ++i) {
                const double r = i < 2 ? a : b;
                // A straight piece no longer than a step of the arc.
                bool all = line.points.size() >= 3 || Distance(p, q) <= 0.05 * r + 1;
                bool near = false;
                for (const TPointF& point : line.points) {
                    all = all && onCircle(point, r);
                    near = near || Distance(point, vertices[i]) <= 0.18 * r + 3;
                }
                if (all && near)
                    arcAt[i] = arc = true;
            }
            if (arc) {
                ++arcs;
                continue;
            }
            // An axis, or a piece of one where a label stops it: on a line
            // through M along an axis, a chain line.
            if (line.points.size() == 2 && onAxis(p, q)) {
                EXPECT_EQ(line.style, TPenStyle::DashDot) << "an axis drawn solid:" << where;
                continue;
            }
            EXPECT_FALSE(alongUV(p, q) && Distance(p, q) >= 5) << "beside P'Q:" << where;
            ADD_FAILURE() << "neither an axis nor a compass arc about M (a = " << a << ", b = " << b
                          << "):" << where;
        }
        // Each vertex has its arc, but where the arc, 20 degrees of a
        // semi-axis under a mark's width, would hide under the mark.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(arcAt[i] || 0.35 * (i < 2 ? a : b) < 6) << "no compass arc at vertex " << i;
        // a beside QV, b beside QU: within a letter's height of its own
        // length, and across from it, not from the other length (where it
        // is shorter than a letter, across from its end).
        int named = 0;
        for (const TShownLabel& label : Labels(Group(calls, "step-6"))) {
            if (label.text != "a" && label.text != "b")
                continue;
            ++named;
            const bool isA = label.text == "a";
            const TPointF end = isA ? V : U;
            const double length = Distance(Q, end);
            const double own = SegmentToBox(Q, end, label.ink);
            const TPointF centre{0.5 * (label.ink.Left + label.ink.Right),
                                 0.5 * (label.ink.Top + label.ink.Bottom)};
            const double along =
                ((centre.X - Q.X) * (end.X - Q.X) + (centre.Y - Q.Y) * (end.Y - Q.Y)) / length;
            ++nameCount;
            farthest = std::max(farthest, own);
            if (own > kNearestInk)
                ++far;
            EXPECT_LE(own, 2 * kNearestInk) << label.text << " stands off its length";
            // Across from its own length, or beyond its far end (U, V) by
            // a letter's height and a half; never beyond Q, where the
            // other begins.
            const double slack = std::max(0.0, (kNearestInk - length) / 2) + 2;
            EXPECT_GE(along, -slack) << label.text << " across from the other length";
            EXPECT_LE(along, length + 1.5 * kNearestInk) << label.text << " beyond its length";
        }
        EXPECT_EQ(named, 2);
    }
    std::printf("%d figures checked at step 6, %d compass arcs; of %d names a and b, %d farther "
                "than a letter's height from their length (farthest %.1f px)\n",
                checked, arcs, nameCount, far, farthest);
    EXPECT_GE(checked, 500);
    // The few farther off stand in crowded corners of flat ellipses, where
    // the picture's own lines leave no nearer place uncrossed.
    EXPECT_LT(far * 10, nameCount);
}

namespace {

// Whether the segment from (x1, y1) to (x2, y2) meets the closed box from
// (left, top) to (right, bottom), by clipping the segment's parameter to
// each slab in exact fractions: the reference for the placer's tests.
bool ClippedSegmentMeetsBox(long x1, long y1, long x2, long y2, long left, long top, long right,
                            long bottom) {
    if (right < left || bottom < top)
        return false;
    // The parameters still in all slabs, from lo to hi, as fractions with
    // positive denominators.
    long loNum = 0, loDen = 1, hiNum = 1, hiDen = 1;
    const auto clip = [&](long from, long delta, long low, long high) {
        if (delta == 0)
            return low <= from && from <= high;
        long enterNum = low - from, leaveNum = high - from, den = delta;
        if (den < 0) {
            std::swap(enterNum, leaveNum);
            enterNum = -enterNum, leaveNum = -leaveNum, den = -den;
        }
        if (enterNum * loDen > loNum * den)
            loNum = enterNum, loDen = den;
        if (leaveNum * hiDen < hiNum * den)
            hiNum = leaveNum, hiDen = den;
        return loNum * hiDen <= hiNum * loDen;
    };
    return clip(x1, x2 - x1, left, right) && clip(y1, y2 - y1, top, bottom);
}

} // namespace

// A line crosses a box's pixels where its centre line meets the closed box
// of the pixels' centres, and a label's ink where the line from one pixel's
// centre to another's meets the closed box of the ink's edges; over every
// small case, empty boxes and lines of no length among them.
TEST(LabelGeometry, LinesMeetBoxesExactlyOverEverySmallCase) {
    for (int x1 = -2; x1 <= 4; ++x1)
        for (int y1 = -2; y1 <= 4; ++y1)
            for (int x2 = -2; x2 <= 4; ++x2)
                for (int y2 = -2; y2 <= 4; ++y2)
                    for (int left = -1; left <= 2; ++left)
                        for (int top = -1; top <= 2; ++top)
                            for (int width = -1; width <= 3; ++width)
                                for (int height = -1; height <= 3; ++height) {
                                    const TLabelLine line{x1, y1, x2, y2};
                                    const TRect box{left, top, left + width, top + height};
                                    ASSERT_EQ(LineCrossesRect(line, box),
                                              ClippedSegmentMeetsBox(x1, y1, x2, y2, box.Left,
                                                                     box.Top, box.Right - 1,
                                                                     box.Bottom - 1))
                                        << x1 << "," << y1 << " " << x2 << "," << y2 << " box "
                                        << left << "," << top << " " << width << "x" << height;
                                    ASSERT_EQ(LineCrossesInk(line, box),
                                              ClippedSegmentMeetsBox(
                                                  2 * x1 + 1, 2 * y1 + 1, 2 * x2 + 1, 2 * y2 + 1,
                                                  2 * box.Left, 2 * box.Top, 2 * box.Right,
                                                  2 * box.Bottom))
                                        << x1 << "," << y1 << " " << x2 << "," << y2 << " ink "
                                        << left << "," << top << " " << width << "x" << height;
                                }
}
