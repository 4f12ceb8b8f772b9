// Rytz's construction of free conjugate pairs against the exact axes: for
// each pair M, P, Q the ellipse M + MP cos t + MQ sin t is the image of the
// unit circle under the matrix [MP MQ], so its semi-axes are the matrix's
// singular values and their directions its left singular vectors, found
// here in closed form from [MP MQ][MP MQ]^T, apart from the construction.
#include "Construction.h"
#include "Figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr long double kPiL = 3.14159265358979323846264338327950288L;

struct TExactAxes {
    long double Major = 0, Minor = 0; // semi-axes
    long double Ux = 1, Uy = 0;       // direction of the major axis
};

TExactAxes ExactAxes(const TConjugatePair& p) {
    // S = A A^T for A = [MP MQ]: symmetric, eigenvalues the squared
    // singular values.
    const long double a = (long double)p.PX * p.PX + (long double)p.QX * p.QX;
    const long double b = (long double)p.PX * p.PY + (long double)p.QX * p.QY;
    const long double c = (long double)p.PY * p.PY + (long double)p.QY * p.QY;
    const long double mean = (a + c) / 2, half = std::hypot((a - c) / 2, b);
    TExactAxes e;
    e.Major = std::sqrt(mean + half);
    e.Minor = std::sqrt(std::max(0.0L, mean - half));
    const long double theta = std::atan2(2 * b, a - c) / 2;
    e.Ux = std::cos(theta);
    e.Uy = std::sin(theta);
    return e;
}

// A pair's uniform number in [0, 1) from the generator's 53 top bits: the
// same on every C++ library.
double Uniform(std::mt19937_64& g) { return double(g() >> 11) * 0x1.0p-53; }
double Between(std::mt19937_64& g, double lo, double hi) { return lo + (hi - lo) * Uniform(g); }

// Conjugate semi-diameters of the ellipse with these semi-axes, its major
// axis at angle theta, at the parameter t: MP and MQ are the ends of the
// diameters at t and at t + 90 degrees.
TConjugatePair FromAxes(double mx, double my, double a, double b, double theta, double t) {
    const double c = std::cos(theta), s = std::sin(theta);
    const double px = a * std::cos(t), py = b * std::sin(t);
    const double qx = -a * std::sin(t), qy = b * std::cos(t);
    TConjugatePair pair;
    pair.MX = mx;
    pair.MY = my;
    pair.PX = c * px - s * py;
    pair.PY = s * px + c * py;
    pair.QX = c * qx - s * qy;
    pair.QY = s * qx + c * qy;
    return pair;
}

struct TCase {
    std::string kind;
    TConjugatePair pair;
};

// At least 10,000 pairs of every kind the figure meets: any pair, thin
// ellipses down to 1:20 and beyond, and the special cases exactly and
// nearly (perpendicular, equal and perpendicular, on one line).
std::vector<TCase> Pairs() {
    std::mt19937_64 g(20261216);
    std::vector<TCase> cases;
    const auto add = [&](const std::string& kind, const TConjugatePair& pair) {
        if (CheckConjugatePair(pair).empty())
            cases.push_back({kind, pair});
    };
    const auto centre = [&](double& x, double& y) {
        x = Uniform(g) < 0.5 ? 0 : Between(g, -300, 300);
        y = Uniform(g) < 0.5 ? 0 : Between(g, -300, 300);
    };
    for (int i = 0; i < 4000; ++i) {
        TConjugatePair p;
        centre(p.MX, p.MY);
        const double lp = Between(g, 1, 400), lq = Between(g, 1, 400);
        const double ap = Between(g, 0, 2 * double(kPiL)), aq = Between(g, 0, 2 * double(kPiL));
        p.PX = lp * std::cos(ap);
        p.PY = lp * std::sin(ap);
        p.QX = lq * std::cos(aq);
        p.QY = lq * std::sin(aq);
        add("any", p);
    }
    for (int i = 0; i < 3000; ++i) {
        double mx = 0, my = 0;
        centre(mx, my);
        const double a = Between(g, 20, 450);
        // Ratios from 1:5 down to 1:100, the most near 1:20.
        const double ratio = i % 3 == 0 ? Between(g, 0.01, 0.2) : Between(g, 0.04, 0.06);
        add("thin", FromAxes(mx, my, a, a * ratio, Between(g, 0, 2 * double(kPiL)),
                             Between(g, 0, 2 * double(kPiL))));
    }
    for (int i = 0; i < 3600; ++i) {
        double mx = 0, my = 0;
        centre(mx, my);
        const double l = Between(g, 5, 400), angle = Between(g, 0, 2 * double(kPiL));
        const double c = std::cos(angle), s = std::sin(angle);
        TConjugatePair p;
        p.MX = mx;
        p.MY = my;
        p.PX = l * c;
        p.PY = l * s;
        // Offsets of Q around each special case: none, within the figure's
        // pixel, and just beyond it.
        const double tiny = i % 3 == 0 ? 0 : Between(g, -1.5, 1.5);
        switch (i % 4) {
        case 0: { // perpendicular and as long: a circle
            const double d = i % 8 == 0 ? 0 : Between(g, -1, 1);
            p.QX = -(l + d) * s + tiny * c;
            p.QY = (l + d) * c + tiny * s;
            add("circle", p);
            break;
        }
        case 1: { // perpendicular: P and Q vertices
            const double lq = Between(g, 1, 400);
            p.QX = -lq * s + tiny * c;
            p.QY = lq * c + tiny * s;
            add("perpendicular", p);
            break;
        }
        case 2: { // nearly perpendicular and nearly as long
            const double lq = l * Between(g, 0.97, 1.03);
            p.QX = -lq * s + tiny * c;
            p.QY = lq * c + tiny * s;
            add("nearly round", p);
            break;
        }
        default: { // on one line, or nearly
            const double lq = Between(g, -400, 400);
            p.QX = lq * c - tiny * s;
            p.QY = lq * s + tiny * c;
            add("one line", p);
            break;
        }
        }
    }
    return cases;
}

double Distance(TVec3 v, long double x, long double y) {
    return double(std::hypot((long double)v.X - x, (long double)v.Y - y));
}

// The constructed vertex pair (A1, A2 or B1, B2) against the exact ends
// M +- semi u of that axis, in either order.
double AxisError(TVec3 v1, TVec3 v2, const TConjugatePair& p, long double semi, long double ux,
                 long double uy) {
    const long double x1 = p.MX + semi * ux, y1 = p.MY + semi * uy;
    const long double x2 = p.MX - semi * ux, y2 = p.MY - semi * uy;
    const double same = std::max(Distance(v1, x1, y1), Distance(v2, x2, y2));
    const double swapped = std::max(Distance(v1, x2, y2), Distance(v2, x1, y1));
    return std::min(same, swapped);
}

TEST(FreePair, VerticesLieOnTheExactAxes) {
    const std::vector<TCase> cases = Pairs();
    ASSERT_GE(cases.size(), 10000u);
    constexpr double kTolerance = 0.5; // model units
    int special = 0;
    for (const TCase& c : cases) {
        const TExactAxes e = ExactAxes(c.pair);
        const TConstructionCase situation = FreeConstructionCase(c.pair);
        for (const TTurnChoice turn :
             {TTurnChoice::Larger, TTurnChoice::Left, TTurnChoice::Right}) {
            const std::array<TVec3, 4> v = FreeVertices(c.pair, turn);
            const std::string where = c.kind + " pair M (" + std::to_string(c.pair.MX) + ", " +
                                      std::to_string(c.pair.MY) + ") MP (" +
                                      std::to_string(c.pair.PX) + ", " + std::to_string(c.pair.PY) +
                                      ") MQ (" + std::to_string(c.pair.QX) + ", " +
                                      std::to_string(c.pair.QY) + "), turn " + TurnChoiceName(turn);
            if (situation == TConstructionCase::Circle) {
                // Round to within a pixel: any two perpendicular diameters
                // are its axes, each vertex at its radius.
                ASSERT_LT(double(e.Major - e.Minor), 2 * kTolerance) << where;
                for (const TVec3& w : v) {
                    const double r = Distance(w, c.pair.MX, c.pair.MY);
                    ASSERT_GE(r, double(e.Minor) - kTolerance) << where;
                    ASSERT_LE(r, double(e.Major) + kTolerance) << where;
                }
                ++special;
                continue;
            }
            if (situation != TConstructionCase::General)
                ++special;
            ASSERT_LE(AxisError(v[0], v[1], c.pair, e.Major, e.Ux, e.Uy), kTolerance) << where;
            // On one line the second axis has length 0: B1 = B2 = M.
            ASSERT_LE(AxisError(v[2], v[3], c.pair, e.Minor, -e.Uy, e.Ux), kTolerance) << where;
        }
    }
    // The special cases are met, not only their neighbours.
    EXPECT_GT(special, 1000);
}

// The situations by the faces' rule: exact special cases, and the free
// pair's refinement for a nearly round ellipse.
TEST(FreePair, SpecialCases) {
    const struct {
        TConjugatePair pair;
        TConstructionCase expected;
    } table[] = {
        {{0, 0, 60, 0, 0, 60}, TConstructionCase::Circle},
        {{10, -20, 0, 45, -45, 0}, TConstructionCase::Circle},
        {{0, 0, 90, 0, 0, 30}, TConstructionCase::Vertices},
        {{0, 0, 60, 0, -30, 0}, TConstructionCase::EdgeOn},
        {{0, 0, 60, 40, 30, 20}, TConstructionCase::EdgeOn},
        {{0, 0, 80, 10, -20, 50}, TConstructionCase::General},
        // Within a pixel of perpendicular, but nearly round: the axes lie
        // far from P and Q, so the construction is drawn in full.
        {{0, 0, 100, 0, 0.4, 99}, TConstructionCase::General},
        // Within a pixel of perpendicular and of a circle: a circle.
        {{0, 0, 100, 0, 0.2, 99.9}, TConstructionCase::Circle},
    };
    for (const auto& row : table)
        EXPECT_EQ(int(FreeConstructionCase(row.pair)), int(row.expected))
            << row.pair.PX << "," << row.pair.PY << ":" << row.pair.QX << "," << row.pair.QY;
    // A free pair is no image of a face: its captions speak of the ellipse.
    const struct {
        TConjugatePair pair;
        const char* caption;
    } captions[] = {
        {{0, 0, 60, 0, 0, 60}, "MP \u27C2 MQ and |MP| = |MQ|: the ellipse is a circle"},
        {{0, 0, 60, 40, 30, 20}, "M, P and Q lie on one line: the ellipse degenerates to a segment"},
        {{0, 0, 90, 0, 0, 30}, "MP \u27C2 MQ: P and Q are already vertices"},
    };
    for (const auto& row : captions) {
        TFigureOptions o;
        o.Kind = TFreeFigure{row.pair};
        EXPECT_EQ(FigureExtraLine(TViewAngles{}, o), row.caption);
        bool drawn = false;
        for (const TCanvasCall& c : RecordFigure(TViewAngles{}, o))
            drawn |= c.kind == TCanvasCall::Text && c.text == row.caption;
        EXPECT_TRUE(drawn) << row.caption;
    }
}

TEST(FreePair, RefusedPairs) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        TConjugatePair pair;
        const char* starts;
    } table[] = {
        {{0, 0, 0, 0, 10, 10}, "MP is shorter"},
        {{0, 0, 10, 10, 0.3, 0.3}, "MQ is shorter"},
        {{0, 0, 1001, 0, 0, 10}, "MP is out of range"},
        {{2000, 0, 10, 0, 0, 10}, "M is out of range"},
        {{0, 0, inf, 0, 0, 10}, "MP is not finite"},
    };
    for (const auto& row : table)
        EXPECT_EQ(CheckConjugatePair(row.pair).rfind(row.starts, 0), 0u)
            << CheckConjugatePair(row.pair);
    EXPECT_EQ(CheckConjugatePair({0, 0, 80, 10, -20, 50}), "");
}

// The figure without the cube: one frame for every step and the task (with
// its line of text); the steps in their groups.
TEST(FreePair, FigureSharesOneFrame) {
    TFigureOptions o;
    o.Kind = TFreeFigure{TConjugatePair{0, 0, 80, 10, -20, 50}};
    TRect first;
    for (int step = 1; step <= kConstructionSteps + 1; ++step) {
        TFigureOptions v = o;
        v.Construction.Step = std::min(step, kConstructionSteps);
        v.Construction.Exercise = step > kConstructionSteps;
        const TFigureOptions fitted = FittedFreeFigure(v);
        ASSERT_TRUE(fitted.Print.Framed);
        if (step == 1)
            first = fitted.Print.Frame;
        EXPECT_EQ(fitted.Print.Frame.Left, first.Left);
        EXPECT_EQ(fitted.Print.Frame.Width(), first.Width());
        // The task has its text on a line of its own above the drawing.
        const int line = v.Construction.Exercise ? kCaptionLineHeight : 0;
        EXPECT_EQ(fitted.Print.Frame.Top, first.Top - line);
        EXPECT_EQ(fitted.Print.Frame.Height(), first.Height() + line);
        const std::vector<TCanvasCall> calls = RecordFigure(TViewAngles{}, v);
        int groups = 0;
        for (const TCanvasCall& c : calls)
            groups += c.kind == TCanvasCall::Group;
        EXPECT_EQ(groups, v.Construction.Exercise ? 1 : v.Construction.Step) << step;
    }
}

// A free pair's frame holds its construction and nothing else, for thin
// pairs too, whose centres of curvature for the minor vertices (a²/b from
// M) lie far off: those go into the note of points off the picture, and the
// arcs of their circles stay by their vertices. The frame reaches at most
// as far beyond the construction's points (the parallelogram, P', Rytz's
// circle, U, V, the vertices) as a fitted figure reaches beyond its
// picture (240 pixels), with the margin, the labels' room and the caption
// lines; and the drawing meets the frame's margin on its left, right and
// bottom, where no caption line stands: no side is left empty.
TEST(FreePair, FrameHoldsTheConstructionAndNothingElse) {
    const struct {
        TConjugatePair pair;
        bool farCentres; // K3 and K4 off the picture
    } table[] = {
        {{0, 0, 1000, 1000, 30, 60}, true},
        {{0, 0, 1000, 1000, -1000, -990}, true},
        {{0, 0, 100, 0, 20, 5}, true},
        {{0, 0, 60, 30, 30, 15.5}, false},
        {{0, 0, 500, 3, -500, 2}, true},
        {{0, 0, 1000, 0, 0, 1}, false},
        {{40, -30, 600, 20, 10, 8}, true},
        {{0, 0, 80, 10, -20, 50}, false},
        {{0, 0, 60, 0, 1, 60}, false},
        {{0, 0, 1000, 1000, -1000, 1000}, false},
    };
    for (const auto& row : table) {
        const TConjugatePair& pair = row.pair;
        const TRytzConstruction c = FreeConstruction(pair, TTurnChoice::Larger);
        double left = c.M.X, right = c.M.X, bottom = c.M.Y, top = c.M.Y;
        const auto add = [&](double x, double y) {
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        };
        for (int i : {-1, 1})
            for (int j : {-1, 1})
                add(pair.MX + i * pair.PX + j * pair.QX, pair.MY + i * pair.PY + j * pair.QY);
        const double r = std::hypot(c.D.X - c.M.X, c.D.Y - c.M.Y);
        for (const TVec3& v : {c.Pr, c.U, c.V})
            add(v.X, v.Y);
        add(c.D.X - r, c.D.Y - r);
        add(c.D.X + r, c.D.Y + r);
        for (const TVec3& v : c.Vertices())
            add(v.X, v.Y);
        const double boxWidth = 2 * (right - left), boxHeight = 2 * (top - bottom);
        constexpr double kBeyond = 2 * (240 + 16 + 3 * 17) + 2 * 17 + 6;
        for (int step : {1, 7, 8}) {
            const std::string what = "pair " + std::to_string(pair.PX) + "," +
                                     std::to_string(pair.PY) + ":" + std::to_string(pair.QX) +
                                     "," + std::to_string(pair.QY) + " step " +
                                     std::to_string(step);
            TFigureOptions o;
            o.Kind = TFreeFigure{pair};
            o.Construction.Step = step;
            TFigureOptions fitted;
            const std::vector<TCanvasCall> calls = RecordFreeFigure(TViewAngles{}, o, fitted);
            const TRect& frame = fitted.Print.Frame;
            EXPECT_LE(frame.Width(), boxWidth + kBeyond) << what;
            EXPECT_LE(frame.Height(), boxHeight + kBeyond) << what;
            if (step != 8) {
                // Every step in the frame of the whole construction.
                TFigureOptions whole = o;
                whole.Construction.Step = 8;
                EXPECT_TRUE(FittedFreeFigure(whole).Print.Frame == frame) << what;
            } else {
                const TRectF drawn = DrawingBounds(calls);
                const double margin = fitted.Print.Margin;
                EXPECT_LE(drawn.Left, margin + 1) << what;
                EXPECT_GE(drawn.Right, frame.Width() - margin - 1) << what;
                EXPECT_GE(drawn.Bottom, frame.Height() - margin - 1) << what;
                bool noted = false;
                for (const TCanvasCall& call : calls)
                    noted = noted || (call.kind == TCanvasCall::Text &&
                                      call.text.find("K\u2083") != std::string::npos &&
                                      call.text.find("K\u2084") != std::string::npos);
                EXPECT_EQ(noted, row.farCentres) << what;
            }
        }
    }
}

// The frame found the way it is defined: the form asked for and the whole
// solution each recorded apart, from a construction of its own.
TRect FrameRecordedApart(const TFigureOptions& options) {
    TFigureOptions drawn = options;
    drawn.Print.Fitted = true;
    drawn.Print.Framed = false;
    drawn.Print.Caption = TCaption();
    TRectF bounds = kNoBox;
    for (const bool whole : {false, true}) {
        TFigureOptions v = drawn;
        if (whole) {
            v.Construction.Step = kConstructionSteps;
            v.Construction.Exercise = false;
        }
        std::vector<TCanvasCall> picture, construction;
        RecordFigureParts(TViewAngles{}, v, picture, construction);
        bounds = Union(bounds, DrawingBounds(picture));
        bounds = Union(bounds, DrawingBounds(construction));
    }
    TFitRequest request;
    request.Margin = options.Print.Margin;
    request.CaptionText = CaptionText(options.Print.Caption);
    request.ExtraLine = FigureExtraLine(TViewAngles{}, drawn);
    // Room for the notes of the whole solution too (the points off the
    // picture), so that every step keeps the one frame.
    if (!drawn.Construction.Exercise) {
        TFigureOptions last = drawn;
        last.Construction.Step = kConstructionSteps;
        request.ExtraLine = RoomierLines(request.ExtraLine, FigureExtraLine(TViewAngles{}, last));
    }
    return FitFrame(bounds, request);
}

// A free figure is drawn from one plan of its construction, for its frame
// and its calls both: the frame is the one each form recorded apart gives,
// and the calls are those of the figure drawn afresh in that frame, for
// every step and the task of pairs of every case, turn, caption and margin.
TEST(FreePair, OnePlanDrawsAsConstructionsApart) {
    struct TRow {
        TConjugatePair pair;
        TTurnChoice turn;
        TCaptionMode caption;
        double margin;
    };
    std::vector<TRow> table = {
        {{0, 0, 80, 10, 25, 55}, TTurnChoice::Larger, TCaptionMode::Own, 16},
        {{0, 0, 80, 10, -20, 50}, TTurnChoice::Left, TCaptionMode::None, 16},
        {{30, -20, 60, 0, 0, 40}, TTurnChoice::Right, TCaptionMode::Text, 4},   // vertices
        {{0, 0, 50, 0, 0, 50}, TTurnChoice::Larger, TCaptionMode::Own, 16},     // a circle
        {{0, 0, 60, 30, 30, 15.5}, TTurnChoice::Larger, TCaptionMode::Own, 16}, // nearly a segment
        {{-300, 200, 400, -50, 90, 380}, TTurnChoice::Larger, TCaptionMode::Own, 0}, // reaching out
        {{0, 0, 0.5, 0, 0, 0.5}, TTurnChoice::Larger, TCaptionMode::Own, 16},        // the smallest
    };
    // And pairs anywhere, in half units as a drag makes them.
    std::mt19937_64 g(24);
    const auto half = [&](double reach) { return std::round(Between(g, -reach, reach)) / 2; };
    for (int i = 0; i < 24; ++i) {
        const TConjugatePair pair{half(100), half(100), half(400), half(400), half(400), half(400)};
        table.push_back({pair, TTurnChoice(i % 3), TCaptionMode::Own, 16});
    }
    for (const TRow& row : table) {
        if (!CheckConjugatePair(row.pair).empty())
            continue;
        for (int step = 1; step <= kConstructionSteps + 1; ++step) {
            TFigureOptions o;
            o.Kind = TFreeFigure{row.pair};
            o.Construction.Turn = row.turn;
            o.Print.Caption.Mode = row.caption;
            o.Print.Caption.Text = "A pair";
            o.Print.Margin = row.margin;
            o.Construction.Step = std::min(step, kConstructionSteps);
            o.Construction.Exercise = step > kConstructionSteps;
            if (o.Construction.Exercise && !FreeExerciseRefusal(row.pair).empty())
                continue;
            const std::string where = "pair " + std::to_string(row.pair.PX) + "," +
                                      std::to_string(row.pair.PY) + ":" +
                                      std::to_string(row.pair.QX) + "," +
                                      std::to_string(row.pair.QY) + " step " + std::to_string(step);
            TFigureOptions fitted;
            const std::vector<TCanvasCall> calls = RecordFreeFigure(TViewAngles{}, o, fitted);
            const TRect apart = FrameRecordedApart(o);
            EXPECT_EQ(fitted.Print.Frame.Left, apart.Left) << where;
            EXPECT_EQ(fitted.Print.Frame.Top, apart.Top) << where;
            EXPECT_EQ(fitted.Print.Frame.Width(), apart.Width()) << where;
            EXPECT_EQ(fitted.Print.Frame.Height(), apart.Height()) << where;
            const TFigureOptions alone = FittedFreeFigure(o);
            EXPECT_EQ(alone.Print.Frame.Left, fitted.Print.Frame.Left) << where;
            EXPECT_EQ(alone.Print.Frame.Top, fitted.Print.Frame.Top) << where;
            EXPECT_EQ(alone.Print.Frame.Width(), fitted.Print.Frame.Width()) << where;
            EXPECT_EQ(alone.Print.Frame.Height(), fitted.Print.Frame.Height()) << where;
            EXPECT_TRUE(calls == RecordFigure(TViewAngles{}, fitted)) << where;
        }
    }
}

} // namespace
