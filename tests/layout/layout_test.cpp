// Figures fitted to their drawings, exact ellipses, sheets and exercise
// sets, on the recorded calls alone (no toolkit).
#include "ConstructionDrawing.h"
#include "EllipseCurve.h"
#include "Exercises.h"
#include "FigureFrame.h"
#include "NamedViews.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "Sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Both values are degrees, azimuth first; swapping them still compiles and silently gives another
// view.
TViewAngles Angles(double azimuth, double elevation) {
    TViewAngles a;
    a.Azimuth = azimuth;
    a.Elevation = elevation;
    return a;
}

// Draws the scene and, for a face index of 0 or more, the full construction over it into the same
// recording, so bounds taken from the result cover both. The default of -1 means the scene alone.
// The index is cast to TFace unchecked, so callers must stay below kFaceCount.
std::vector<TCanvasCall> Record(TViewAngles angles, const TSceneOptions& options = {},
                                int constructionFace = -1) {
    TRecordingCanvas recording;
    DrawScene(recording, kPictureWidth, kPictureHeight, angles, options);
    if (constructionFace >= 0)
        DrawConstruction(recording, kPictureWidth, kPictureHeight, angles,
                         static_cast<TFace>(constructionFace), kConstructionSteps);
    return recording.Calls();
}

// Every pixel a stroke may touch, and every text's box, lie in the frame.
void ExpectInside(const std::vector<TCanvasCall>& placed, int width, int height,
                  const std::string& what) {
    const TRectF b = DrawingBounds(placed);
    // A recording without any drawing has no box to compare, so that is reported first. ASSERT
    // leaves only this helper; the calling test goes on with its next view.
    ASSERT_FALSE(IsNoBox(b)) << what;
    EXPECT_GE(b.Left, 0) << what;
    EXPECT_GE(b.Top, 0) << what;
    EXPECT_LE(b.Right, width) << what;
    EXPECT_LE(b.Bottom, height) << what;
}

// Sweeps 361 by 91 whole-degree views. For each one the raw recording is measured, a frame is
// fitted to those bounds, the calls are moved into it and the result is measured again, so fitting
// and placing are checked against each other.
TEST(FigureFrame, aFittedFigureKeepsEveryWholeDegreeViewInsideItsFrameWithTheMargin) {
    TFitRequest request;
    request.Margin = 16;
    // FitFrame learns the caption's text here so that it can leave a line for it; the check on
    // b.Top below depends on that room.
    request.CaptionText = kSignature;
    int wider = 0; // views whose drawing leaves the window's picture
    for (int azimuth = 0; azimuth <= 360; ++azimuth)
        for (int elevation = 0; elevation <= 90; ++elevation) {
            const std::vector<TCanvasCall> calls = Record(Angles(azimuth, elevation));
            const TRectF drawing = DrawingBounds(calls);
            // The whole condition adds 0 or 1, so a view that leaves the picture on several sides
            // still counts once.
            wider += drawing.Left < 0 || drawing.Top < 0 || drawing.Right > kPictureWidth ||
                     drawing.Bottom > kPictureHeight;
            const TRect frame = FitFrame(drawing, request);
            std::vector<TCanvasCall> placed =
                PlaceInFrame(calls, frame, TCaption(), true, request.Margin);
            // The index is found in the unplaced calls but used on the placed ones. That works
            // because a default TCaption keeps the caption call at its place in the list. The
            // assertion has to come before the indexing, since -1 means not found and would become
            // a huge std::size_t.
            const int caption = FindPictureCaption(calls);
            ASSERT_GE(caption, 0);
            // The caption moved to the frame's top-left, inside the margin.
            EXPECT_EQ(placed[std::size_t(caption)].x, 16);
            EXPECT_EQ(placed[std::size_t(caption)].y, 16);
            // From here on only the figure is measured. With the caption still in the list, its
            // own box at 16/16 would set the top edge and break the check for free space above the
            // figure.
            placed.erase(placed.begin() + caption);
            const TRectF b = DrawingBounds(placed);
            const std::string what = std::to_string(azimuth) + "/" + std::to_string(elevation);
            // The margin all round, the caption's line above.
            ASSERT_GE(b.Left, request.Margin - 1e-9) << what;
            // The 1e-9 allows for rounding in double arithmetic only; it is far below a pixel.
            ASSERT_LE(b.Right, frame.Width() - request.Margin + 1e-9) << what;
            ASSERT_LE(b.Bottom, frame.Height() - request.Margin + 1e-9) << what;
            ASSERT_GE(b.Top, request.Margin + EstimateTextExtent(kSignature, 0).Height) << what;
            // Centred: the margins left and right differ by a pixel at most.
            ASSERT_LE(std::abs(b.Left - (frame.Width() - b.Right)), 1 + 1e-9) << what;
        }
    // The frame matters: many views leave the 673 x 561 picture.
    EXPECT_GT(wider, 1000);
}

// Combines settings that change which pixels a stroke reaches: dashes, a width of 2 and smooth
// ellipses, with the construction added. The steps of 23 degrees share no factor with 360, so
// after 0 none of the sixteen azimuths is a quarter or eighth turn.
TEST(FigureFrame, constructionsAndDashedOrSmoothFiguresStayInsideTheirFrames) {
    TSceneOptions dashed;
    dashed.Hidden = THiddenEdges::Dashed;
    dashed.VisibleWidth = 2;
    dashed.SmoothEllipses = true;
    TFitRequest request;
    // A narrow margin leaves little slack, so bounds that ignored much of what is drawn would show
    // up as a figure outside its frame.
    request.Margin = 4;
    // The request names no caption text, so the caption is dropped when placing as well. The
    // margin of 4 passed to PlaceInFrame repeats the one given to FitFrame.
    TCaption none;
    none.Mode = TCaptionMode::None;
    for (int azimuth = 0; azimuth < 360; azimuth += 23)
        for (int elevation = 0; elevation <= 90; elevation += 15)
            for (int face = 0; face < kFaceCount; ++face) {
                const std::vector<TCanvasCall> calls =
                    Record(Angles(azimuth, elevation), dashed, face);
                const TRect frame = FitFrame(DrawingBounds(calls), request);
                ExpectInside(PlaceInFrame(calls, frame, none, true, 4), frame.Width(),
                             frame.Height(),
                             std::to_string(azimuth) + "/" + std::to_string(elevation) + " face " +
                                 std::to_string(face));
            }
}

// Works in two passes, because a common frame size can be settled only after every drawing has
// been measured: the first loop collects, the second places and checks.
TEST(FigureFrame, aSeriesSharesOneFrameCentredOnTheCube) {
    // The three vectors run in parallel: index i is the same azimuth in each, and in the frames
    // returned later. The anchor has to be computed from the same angles as its recording.
    std::vector<TRectF> drawings;
    std::vector<TPixel> anchors;
    std::vector<std::vector<TCanvasCall>> calls;
    for (int azimuth = 0; azimuth < 360; azimuth += 1) {
        calls.push_back(Record(Angles(azimuth, 60)));
        drawings.push_back(DrawingBounds(calls.back()));
        anchors.push_back(CubeCentrePixel(Angles(azimuth, 60)));
    }
    TFitRequest request;
    request.Margin = 10;
    const std::vector<TRect> frames = CommonFrames(drawings, anchors, request);
    ASSERT_EQ(frames.size(), calls.size());
    // Comparing with frame 0 makes the sizes equal throughout, while the positions may differ from
    // view to view. Subtracting a frame's Left and Top turns a picture pixel into a frame pixel.
    // The integer halves pick one pixel for even sizes too: a width of 10 has its centre at 5.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].Width(), frames[0].Width());
        EXPECT_EQ(frames[i].Height(), frames[0].Height());
        TCaption none;
        none.Mode = TCaptionMode::None;
        ExpectInside(PlaceInFrame(calls[i], frames[i], none, true, 10), frames[i].Width(),
                     frames[i].Height(), std::to_string(i));
        // The cube's centre lands on the frame's centre pixel.
        EXPECT_EQ(anchors[i].X - frames[i].Left, frames[i].Width() / 2);
        EXPECT_EQ(anchors[i].Y - frames[i].Top, frames[i].Height() / 2);
    }
    // The cube's centre moves through the window's picture as it turns.
    const auto [lo, hi] = std::minmax_element(anchors.begin(), anchors.end(),
                                              [](TPixel a, TPixel b) { return a.X < b.X; });
    // Keeps the centring checks meaningful: if the centre stood still, a single fixed frame would
    // satisfy them.
    EXPECT_GT(hi->X - lo->X, 100);
}

TEST(FigureFrame, theCaptionIsKeptReplacedOrLeftOut) {
    const std::vector<TCanvasCall> calls = Record(Angles(60, 20));
    // The frame is the picture itself, starting at 0/0, so placing shifts nothing and a difference
    // in the calls comes from the caption's handling alone.
    const TRect picture{0, 0, kPictureWidth, kPictureHeight};
    TCaption caption;
    // A default TCaption keeps the caption, so with no shift the calls must come back equal one by
    // one.
    EXPECT_EQ(PlaceInFrame(calls, picture, caption, false, 0), calls);
    caption.Mode = TCaptionMode::None;
    std::vector<TCanvasCall> none = PlaceInFrame(calls, picture, caption, false, 0);
    // Exactly one call goes; the search then returns -1, its answer for not found.
    EXPECT_EQ(none.size(), calls.size() - 1);
    EXPECT_EQ(FindPictureCaption(none), -1);
    caption.Mode = TCaptionMode::Text;
    // The umlaut and the angle brackets must come through unchanged; nothing is escaped at this
    // level.
    caption.Text = "W\u00FCrfel <1>";
    std::vector<TCanvasCall> text = PlaceInFrame(calls, picture, caption, false, 0);
    ASSERT_EQ(text.size(), calls.size());
    // The fixed index 1 relies on the caption being the second call DrawScene records. With the
    // flag false, its x stays at 10 instead of moving to a margin.
    EXPECT_EQ(text[1].kind, TCanvasCall::Text);
    EXPECT_EQ(text[1].text, caption.Text);
    EXPECT_EQ(text[1].x, 10);
}

// The largest distance of a Bezier arc from the ellipse, sampled finely.
double LargestDistance(const TEllipseShape& shape) {
    // Evaluates each cubic with the weights u^3, 3u^2t, 3ut^2 and t^3, which add up to 1. Since i
    // / 64.0 is exact, t reaches exactly 0 and 1, and the joints between arcs are measured too.
    double worst = 0;
    for (const TCubicArc& a : EllipseArcs(shape))
        for (int i = 0; i <= 64; ++i) {
            const double t = i / 64.0, u = 1 - t;
            const TPointF p{u * u * u * a.P0.X + 3 * u * u * t * a.P1.X + 3 * u * t * t * a.P2.X +
                                t * t * t * a.P3.X,
                            u * u * u * a.P0.Y + 3 * u * u * t * a.P1.Y + 3 * u * t * t * a.P2.Y +
                                t * t * t * a.P3.Y};
            worst = std::max(worst, DistanceToEllipse(shape, p));
        }
    return worst;
}

// Builds each face's ellipse twice from one construction, as a shape with Bezier arcs and as the
// sampled trace, and requires both to agree. The same view maps both into the picture, otherwise
// their pixels could not be compared.
TEST(EllipseCurve, theArcsFollowEachFaceEllipseWithinAFractionOfAPixelFromWhereItsTraceStarts) {
    TPictureView view;
    view.Origin = Vec3(kOriginX, kOriginY, 0);
    view.Scale = kScale;
    view.Height = kPictureHeight;
    // The views include extremes. At elevation 0 the top face is seen edge-on and its ellipse
    // shrinks to a segment, so the arcs must cope with a minor axis of zero; at 89 degrees the
    // upright faces come close to that.
    for (const auto& [azimuth, elevation] :
         {std::pair{60.0, 20.0}, {0.0, 0.0}, {45.0, 35.26}, {137.0, 71.0}, {300.0, 89.0}})
        for (const TFaceRow& face : kFaces) {
            tcircle circle;
            circle.SetNormal(face.Normal);
            circle.SetCenter(face.Center);
            circle.Radius = kCircleRadius;
            // A1 and A2 are whole axis lengths, not halves, as MinorSemiAxis below shows by
            // halving A2. Both calls that follow take them packed as the first two components of a
            // vector.
            const TRytzConstruction c = circle.Construct(Angles(azimuth, elevation));
            const TEllipseShape shape =
                EllipseShapeInPicture(view, c.M, c.Direction, Vec3(c.A1, c.A2, 0));
            const auto samples =
                EllipseSamples(view, c.M, c.Direction, Vec3(c.A1, c.A2, 0));
            // Through every sample of the trace, starting at the first and
            // running the same way round.
            const std::vector<TCubicArc> arcs = EllipseArcs(shape);
            EXPECT_NEAR(arcs.front().P0.X, samples[0].X, 1e-9);
            EXPECT_NEAR(arcs.front().P0.Y, samples[0].Y, 1e-9);
            // The trace has a point every 10 degrees. Index 36 is 360 degrees, the starting point
            // again, so samples must hold 37 entries. Comparing index by index also fixes the
            // direction of travel.
            for (int i = 0; i <= 36; ++i) {
                const TPointF p = EllipsePoint(shape, i * 10 * M_PI / 180);
                EXPECT_NEAR(p.X, samples[std::size_t(i)].X, 1e-9);
                EXPECT_NEAR(p.Y, samples[std::size_t(i)].Y, 1e-9);
            }
            EXPECT_LT(LargestDistance(shape), 0.005);
        }
}

// The axis vectors have lengths 1200 and 20, a ratio of 60 to 1, and are turned by 0.3 radians.
// They stay at right angles because their products, -24000 sin cos and +24000 sin cos, cancel. The
// limit is ten times that for the face ellipses.
TEST(EllipseCurve, aLargeThinEllipseStaysWithinTheTolerance) {
    TEllipseShape shape;
    shape.Cx = 400;
    shape.Cy = 300;
    shape.Ax = 1200 * std::cos(0.3);
    shape.Ay = 1200 * std::sin(0.3);
    shape.Bx = -20 * std::sin(0.3);
    shape.By = 20 * std::cos(0.3);
    EXPECT_LT(LargestDistance(shape), 0.05);
}

// Each call to Next moves the state on, so the values must appear in exactly this order. The
// second half checks the range of Below.
TEST(SplitMix64, givesThePublishedSequence) {
    TSplitMix64 random(1234567);
    for (std::uint64_t expected :
         {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
          4593380528125082431ULL, 16408922859458223821ULL})
        EXPECT_EQ(random.Next(), expected);
    TSplitMix64 dice(7);
    std::set<std::uint64_t> seen;
    // With 600 draws a fair die misses a face with negligible probability, and the fixed seed
    // makes the outcome the same on each run.
    for (int i = 0; i < 600; ++i) {
        const std::uint64_t v = dice.Below(6);
        ASSERT_LT(v, 6u);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Exercises, tasksAreFairDistinctMixedAndTheSameForTheSameSeed) {
    const std::vector<TExerciseTask> tasks = PickExercises(24, 1);
    ASSERT_EQ(tasks.size(), 24u);
    int named = 0;
    // A view may return with another face, so the face is part of the key. A repeated task would
    // leave the set smaller than the list.
    std::set<std::tuple<double, double, int>> distinct;
    for (const TExerciseTask& t : tasks) {
        EXPECT_TRUE(ExerciseSuitable(t.Angles, t.Face));
        // The construction is computed anew from the task's own angles and face, so the limits
        // below are checked independently of ExerciseSuitable. For A1 = 100 they allow A2 between
        // 20 and 85.
        const TRytzConstruction c = FaceConstruction(t.Face, t.Angles);
        EXPECT_EQ(c.Branch, TRytzBranch::General);
        EXPECT_GT(c.A2, 0.2 * c.A1); // not a segment
        EXPECT_LT(c.A2, 0.85 * c.A1); // not a circle
        named += !t.ViewName.empty();
        distinct.insert({t.Angles.Azimuth, t.Angles.Elevation, int(t.Face)});
    }
    EXPECT_EQ(distinct.size(), tasks.size());
    // Together these two demand a mixture: at least one task from a named view and at least one
    // without a name.
    EXPECT_GT(named, 0);
    EXPECT_LT(named, 24);
    const std::vector<TExerciseTask> again = PickExercises(24, 1);
    const std::vector<TExerciseTask> other = PickExercises(24, 2);
    bool differs = false;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(again[i].Angles.Azimuth, tasks[i].Angles.Azimuth);
        EXPECT_EQ(again[i].Angles.Elevation, tasks[i].Angles.Elevation);
        EXPECT_EQ(again[i].Face, tasks[i].Face);
        // One differing face or azimuth anywhere in the set is enough; single tasks may coincide
        // between seeds.
        differs = differs || other[i].Face != tasks[i].Face ||
                  other[i].Angles.Azimuth != tasks[i].Angles.Azimuth;
    }
    EXPECT_TRUE(differs);
    // The special views make no task: circles and segments.
    EXPECT_FALSE(ExerciseSuitable(FindNamedView("front")->Angles, TFace::X100));
    // Seen from straight above, the top face's circle stays a circle, beyond the 0.85 limit on the
    // axes' ratio.
    EXPECT_FALSE(ExerciseSuitable(FindNamedView("top")->Angles, TFace::Top));
}

// The measures that make a task drawable on paper, in model units: at a
// 40 mm cube (0.4 mm a unit) a minor semi-axis of 5 mm and a parallelogram
// of 2 MP and 2 MQ 12 mm across its narrower way.
double MinorSemiAxis(const TRytzConstruction& c) { return c.A2 / 2; }
// The cross product of MP and MQ is a quarter of the area of the parallelogram with sides 2 MP and
// 2 MQ. Dividing the area by the longer side gives the distance between the two longer sides. For
// MP = (50, 0) and MQ = (30, 20) that is 2 * 1000 / 50 = 40 units, or 16 mm. P and Q must not both
// coincide with M, or this divides by zero.
double ParallelogramWidth(const TRytzConstruction& c) {
    const double px = c.P.X - c.M.X, py = c.P.Y - c.M.Y, qx = c.Q.X - c.M.X, qy = c.Q.Y - c.M.Y;
    return 2 * std::abs(px * qy - py * qx) / std::max(std::hypot(px, py), std::hypot(qx, qy));
}

TEST(Exercises, aTaskIsWideEnoughToDrawAndReadOnPaper) {
    struct TCase {
        TViewAngles angles;
        TFace face;
        bool suitable;
    };
    const TCase cases[] = {
        // Almost edge-on: 13 mm wide on a 48 mm cube, the axes near 1:5.
        {{103, 12}, TFace::X0, false},
        {{323, 58}, TFace::X100, true},
        {{159, 57}, TFace::X0, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ExerciseSuitable(c.angles, c.face), c.suitable)
            << c.angles.Azimuth << "/" << c.angles.Elevation << " face " << int(c.face);
    // Checks 48 tasks from eight seeds. At 0.4 mm a unit, the limits mean a minor semi-axis of
    // 12.5 units, so A2 of at least 25, and a parallelogram 30 units across.
    for (unsigned seed = 1; seed <= 8; ++seed)
        for (const TExerciseTask& t : PickExercises(6, seed)) {
            const TRytzConstruction c = FaceConstruction(t.Face, t.Angles);
            EXPECT_GE(MinorSemiAxis(c) * 0.4, 5 - 1e-9) << "seed " << seed;
            EXPECT_GE(ParallelogramWidth(c) * 0.4, 12 - 1e-9) << "seed " << seed;
        }
}

TEST(Exercises, theTaskIsTheFiguresExerciseAndTheSolutionItsConstruction) {
    // The task is copied, because the vector that front() refers into is gone at the end of this
    // statement.
    const TExerciseTask task = PickExercises(1, 5).front();
    TFigureRequest request;
    const TFigureView taskView = ExerciseTaskView(task, request);
    const TFigureView solutionView = ExerciseSolutionView(task, request, kConstructionSteps);
    EXPECT_TRUE(taskView.Options.Constructed() && taskView.Options.Construction.Exercise);
    EXPECT_FALSE(solutionView.Options.Construction.Exercise);
    // Figure and construction are recorded separately, so the task's figure can be compared with
    // the solution's without the construction's strokes entering the count.
    std::vector<TCanvasCall> picture, construction, full, solution;
    RecordFigureParts(taskView.Angles, taskView.Options, picture, construction);
    RecordFigureParts(solutionView.Angles, solutionView.Options, full, solution);
    // One ellipse less: its MoveTo and 36 LineTo; the others faint, the
    // edges black.
    const auto strokes = [](const std::vector<TCanvasCall>& calls) {
        return std::count_if(calls.begin(), calls.end(), [](const TCanvasCall& c) {
            return c.kind == TCanvasCall::Move || c.kind == TCanvasCall::Line;
        });
    };
    // The figure that lacks an ellipse is the task's. The number holds for ellipses drawn as 36
    // chords; another subdivision would change it.
    EXPECT_EQ(strokes(full) - strokes(picture), 37);
    std::vector<TColor> pens;
    for (const TCanvasCall& c : picture)
        if (c.kind == TCanvasCall::Pen)
            pens.push_back(c.color);
    // The other faces' ellipses in a light grey, the edges black.
    const auto light = [](TColor c) { return c != clBlack && (c & 0xFF) > 0x80u; };
    // Looking at the lowest byte is enough for a grey, whose three channels are equal.
    EXPECT_TRUE(std::any_of(pens.begin(), pens.end(), light));
    EXPECT_TRUE(std::find(pens.begin(), pens.end(), clBlack) != pens.end());
    // The set drops repeated texts, so a count of 1 below means that a label is present, not that
    // it is drawn once.
    const auto labels = [](const std::vector<TCanvasCall>& calls) {
        std::set<std::string> texts;
        for (const TCanvasCall& c : calls)
            if (c.kind == TCanvasCall::Text)
                texts.insert(c.text);
        return texts;
    };
    const std::set<std::string> given = labels(construction);
    for (const char* name : {"M", "P", "Q"})
        EXPECT_EQ(given.count(name), 1u) << name;
    // These letters belong to the results of the construction, so the task must not show them; the
    // solution below must have them along with the given points.
    for (const char* name : {"U", "V", "D", "a", "b"})
        EXPECT_EQ(given.count(name), 0u) << name;
    const std::set<std::string> all = labels(solution);
    for (const char* name : {"M", "P", "Q", "U", "V", "D", "a", "b"})
        EXPECT_EQ(all.count(name), 1u) << name;
    // The face's parallelogram is drawn once.
    int groups = 0;
    for (const TCanvasCall& c : construction)
        groups += c.kind == TCanvasCall::Group;
    EXPECT_EQ(groups, 1);
}

// Only the receding axis may vary between cabinet tasks. Y stays to the right and Z upright at
// full length, and X keeps its ratio of 0.5 while its angle stays between 180 and 270, pointing to
// the lower left.
TEST(Exercises, inAProjectionTheTasksKeepItAndTurnTheRecedingAxis) {
    TFigureRequest request;
    request.ProjectionName = "cabinet";
    request.Crosses.assign(1, FindNamedProjection("cabinet")->Cross);
    const std::vector<TExerciseTask> tasks = PickExercises(6, 1, request);
    ASSERT_EQ(tasks.size(), 6u);
    for (const TExerciseTask& t : tasks) {
        ASSERT_TRUE(t.Axes.has_value());
        EXPECT_EQ(t.Axes->X.Ratio, 0.5);
        EXPECT_EQ(t.Axes->Y, (TAxisImage{0, 1}));
        EXPECT_EQ(t.Axes->Z, (TAxisImage{90, 1}));
        EXPECT_GE(t.Axes->X.Angle, 180);
        EXPECT_LE(t.Axes->X.Angle, 270);
        // Suitability is judged with the same Turn as the request's construction, as the tasks
        // were picked from that request.
        EXPECT_TRUE(
            ExerciseSuitable(TProjection::Axonometric(*t.Axes), t.Face, request.Construction.Turn));
        EXPECT_EQ(ExerciseTaskView(t, request).Options.Axes, t.Axes);
        const std::string caption = TaskCaption(1, t);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the caption free.
        EXPECT_EQ(caption.rfind("Task 1: cabinet projection", 0), 0u) << caption;
    }
    // The military projection turns its plan as a whole.
    request.ProjectionName = "military";
    request.Crosses.assign(1, FindNamedProjection("military")->Cross);
    // X and Y must turn together to keep the plan's right angle: an X axis at 225 needs a Y axis
    // at 315.
    for (const TExerciseTask& t : PickExercises(4, 3, request))
        EXPECT_EQ(t.Axes->Y.Angle - t.Axes->X.Angle, 90);
}

// Checks an A4 and an A5 page in millimetres, with a 15 mm border, for each number of cells with
// and without a title.
TEST(Sheet, cellsLieOnThePageApartAndTheScaleFitsEveryFrame) {
    for (const auto& [w, h] : {std::pair{210.0, 297.0}, {148.0, 210.0}})
        for (int perPage : {2, 4, 6})
            for (bool title : {false, true}) {
                const TSheetGeometry g = SheetGeometry(w, h, perPage, title);
                ASSERT_EQ(int(g.Cells.size()), perPage);
                for (std::size_t i = 0; i < g.Cells.size(); ++i) {
                    const TMmRect& f = g.Cells[i].Figure;
                    const TMmRect& c = g.Cells[i].Caption;
                    EXPECT_GE(f.Left, 15);
                    EXPECT_LE(f.Left + f.Width, w - 15 + 1e-9);
                    // With a title the figures start below it, otherwise at the border.
                    EXPECT_GE(f.Top, title ? g.Title.Top + g.Title.Height : 15);
                    EXPECT_LE(c.Top + c.Height, h - 15 + 1e-9);
                    EXPECT_GE(c.Top, f.Top + f.Height);
                    // Looking only at earlier cells visits each pair once. Separation along one
                    // direction is enough, so one of the four conditions has to hold.
                    for (std::size_t k = 0; k < i; ++k) {
                        const TMmRect& o = g.Cells[k].Figure;
                        const bool apart = f.Left >= o.Left + o.Width || o.Left >= f.Left + f.Width ||
                                           f.Top >= g.Cells[k].Caption.Top + 1 ||
                                           o.Top >= c.Top + c.Height;
                        EXPECT_TRUE(apart) << perPage << " cells " << i << " " << k;
                    }
                }
                // The greatest width and the greatest height come from different frames, so the
                // common scale has to respect both. In a cell of 80 by 80 mm the width allows 80 /
                // 400 = 0.2 mm a pixel, but the height only 80 / 500 = 0.16. The second frame does
                // not start at 0/0, so its offset must not enter its size.
                const std::vector<TRect> frames = {RectOfSize(0, 0, 400, 300),
                                                   RectOfSize(5, 5, 250, 500)};
                const double mm = SheetMillimetresPerPixel(g, frames);
                for (const TRect& fr : frames) {
                    const TMmRect at = PlaceFigure(g.Cells.back(), fr, mm);
                    EXPECT_GE(at.Left, g.Cells.back().Figure.Left - 1e-9);
                    EXPECT_GE(at.Top, g.Cells.back().Figure.Top - 1e-9);
                    EXPECT_LE(at.Width, g.Cells.back().Figure.Width + 1e-9);
                    EXPECT_LE(at.Height, g.Cells.back().Figure.Height + 1e-9);
                }
            }
}

TEST(SheetTexts, captionsNameTheViewOrProjectionTheFaceAndTheStepOrTask) {
    // One view is changed step by step through the test and settings carry over, so the order of
    // the checks matters.
    TFigureView v;
    v.Angles = Angles(60, 22.5);
    v.Options.Kind = TFaceFigure{TFace::Top};
    v.Options.Construction.Step = 5;
    // A solution's step by its number and title.
    EXPECT_EQ(SheetCaption(v, "", 1), "azimuth 60\u00B0, elevation 22.5\u00B0; face Z = 100 (top); "
                                   "Step 5: U and V: the circle meets the line P\u2032Q");
    // Step is still 5, but a task's caption leaves it out and uses the number passed in, which the
    // solution's caption above did not show.
    v.Options.Construction.Exercise = true;
    v.Options.Kind = TFaceFigure{TFace::X0};
    EXPECT_EQ(SheetCaption(v, "", 2), "Task 2: azimuth 60\u00B0, elevation 22.5\u00B0, face X = 0");
    // A solid's task as a face's, numbered, the solid on its face named.
    v.Options.Kind = TSolidFigure{TFace::Top, TSolidKind::Cone};
    EXPECT_EQ(SheetCaption(v, "", 4),
              "Task 4: azimuth 60\u00B0, elevation 22.5\u00B0, cone on face Z = 100 (top)");
    v.Options.Construction.Exercise = false;
    v.Options.Construction.Step = 11;
    EXPECT_EQ(SheetCaption(v, "", 4).rfind("azimuth 60\u00B0, elevation 22.5\u00B0; cone on face Z "
                                           "= 100 (top); Step 11: ",
                                           0),
              0u)
        << SheetCaption(v, "", 4);
    // A cube figure has no face, so the caption names neither face nor step, although Step is
    // still 11. Once Axes is set, the projection replaces the angles.
    v.Options.Kind = TCubeFigure{};
    v.Options.Axes = FindNamedProjection("cabinet")->Cross;
    EXPECT_EQ(SheetCaption(v, "", 1), "cabinet projection");
    // A cross that matches no named projection is spelled out axis by axis as angle:ratio. Here
    // 210 degrees takes the place of the cabinet projection's own x angle.
    v.Options.Axes = TAxisCross{{210, 0.5}, {0, 1}, {90, 1}};
    EXPECT_EQ(SheetCaption(v, "", 1), "axes 210:0.5,0:1,90:1");
    // A view name that is passed in takes precedence over the angles.
    EXPECT_EQ(ViewText(FindNamedView("isometric")->Angles, std::nullopt, "isometric"),
              "isometric view");
    TExerciseTask t;
    t.Angles = Angles(30, 40);
    t.Face = TFace::Y100;
    EXPECT_EQ(TaskCaption(3, t), "Task 3: azimuth 30\u00B0, elevation 40\u00B0, face Y = 100");
    EXPECT_EQ(SolutionCaption(3, t), "Solution 3: azimuth 30\u00B0, elevation 40\u00B0, face Y = 100");
    // A set's oblique task names its x axis, the standard one too.
    const struct {
        TAxisCross cross;
        const char* name;
        const char* caption;
    } oblique[] = {
        {TAxisCross{{210, 0.5}, {0, 1}, {90, 1}}, "cabinet",
         "Task 1: cabinet projection, x axis 210\u00B0, face Y = 100"},
        {TAxisCross{{225, 0.5}, {0, 1}, {90, 1}}, "cabinet",
         "Task 1: cabinet projection, x axis 225\u00B0, face Y = 100"},
        {TAxisCross{{225, 1}, {0, 1}, {90, 1}}, "cavalier",
         "Task 1: cavalier projection, x axis 225\u00B0, face Y = 100"},
    };
    // The task carries its projection's name, so a cross with x at 210 still reads as cabinet
    // here, while SheetCaption above spelled it out. The angles set earlier no longer appear once
    // Axes is set.
    for (const auto& c : oblique) {
        t.Axes = c.cross;
        t.ProjectionName = c.name;
        EXPECT_EQ(TaskCaption(1, t), c.caption);
    }
}

} // namespace
