// What a teacher checks before handing a construction figure out, measured
// on the drawing calls over grids of views, faces, exercise tasks and free
// pairs: a label without a leader stands within a letter's height of its own
// point and nearer it than any other point, a leader runs whole from its
// point to its label's ink, names are joined by "=" only where the points
// are one, the task's given lines are drawn whole, and the face's own
// ellipse does not show before the step that constructs it.
#include "Construction.h"
#include "ConstructionLanguage.h"
#include "Exercises.h"
#include "Figure.h"
#include "FigureArguments.h"
#include "FigureRequest.h"
#include "LabelPlacement.h"
#include "NamedViews.h"
#include "Notation.h"
#include "RecordingCanvas.h"
#include "Scene.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <variant>
#include <string>
#include <vector>

namespace {

// The label font's ascent, and the point's rounding to its pixel.
constexpr double kLetterHeight = 16 + 0.75;
// Points this close (a mark's half width, and the rounding) are one place of
// the drawing.
constexpr double kSamePlace = 4;

struct TP {
    double x = 0, y = 0;
};
double Distance(TP a, TP b) { return std::hypot(a.x - b.x, a.y - b.y); }

// From a pixel to the nearest pixel of the rectangle (Right, Bottom exclusive).
double ToRect(TP p, const TRect& r) {
    const double dx = std::max({r.Left - p.x, 0.0, p.x - (r.Right - 1)});
    const double dy = std::max({r.Top - p.y, 0.0, p.y - (r.Bottom - 1)});
    return std::hypot(dx, dy);
}

struct TLeader {
    TP from, to;
};

// A label as drawn: the pieces on one line side by side joined, with the
// placer's ink of the glyphs.
struct TDrawnLabel {
    std::string text;
    TRect ink;
    int right = 0;
    int y = 0;
};

struct TDrawing {
    std::vector<TDrawnLabel> labels;
    std::vector<TLeader> leaders;
    std::vector<TP> marks;
    std::vector<std::string> captions; // texts with a colon
};

// The construction's calls: labels and leaders are what a group draws after
// its first text (the leaders thin lines from a point to a label).
TDrawing Read(const std::vector<TCanvasCall>& calls) {
    TDrawing d;
    bool inGroup = false, texts = false;
    int size = 0;
    TP at;
    std::vector<std::pair<TPixel, std::string>> pieces;
    for (const TCanvasCall& c : calls) {
        switch (c.kind) {
        case TCanvasCall::Group:
            inGroup = true;
            texts = false;
            break;
        case TCanvasCall::EndGroup:
            inGroup = false;
            break;
        case TCanvasCall::TextSize:
            size = c.x;
            break;
        case TCanvasCall::Text:
            if (!inGroup)
                break;
            texts = true;
            if (c.text.find(':') != std::string::npos || size != kLabelFontSize)
                d.captions.push_back(c.text);
            else
                pieces.push_back({TPixel{c.x, c.y}, c.text});
            break;
        case TCanvasCall::Dot:
            d.marks.push_back(TP{double(c.x), double(c.y)});
            break;
        case TCanvasCall::Line:
            if (inGroup && texts)
                d.leaders.push_back(TLeader{at, TP{double(c.x), double(c.y)}});
            break;
        default:
            break;
        }
        if (c.kind == TCanvasCall::Move || c.kind == TCanvasCall::Line)
            at = TP{double(c.x), double(c.y)};
    }
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
        return a.first.Y != b.first.Y ? a.first.Y < b.first.Y : a.first.X < b.first.X;
    });
    for (const auto& [p, text] : pieces) {
        TRect ink = LabelTextInk(text);
        ink = TRect{ink.Left + p.X, ink.Top + p.Y, ink.Right + p.X, ink.Bottom + p.Y};
        const int right = p.X + LabelTextWidth(text) - 2;
        if (!d.labels.empty() && d.labels.back().y == p.Y &&
            std::abs(d.labels.back().right - p.X) <= 1) {
            TDrawnLabel& l = d.labels.back();
            l.text += text;
            l.ink = InkUnion(l.ink, ink);
            l.right = right;
        } else {
            d.labels.push_back(TDrawnLabel{text, ink, right, p.Y});
        }
    }
    return d;
}

std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(" = ", from);
        names.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return names;
        from = at + 3;
    }
}

// The construction's named points from the geometry, in the picture's
// pixels (unfitted figures only), by their names in the notation of the
// catalogue's language.
std::map<std::string, TP> Points(TFace face, const TProjection& projection, TTurnChoice turn,
                                 const TTextCatalogue* texts = nullptr) {
    using N = TPointName;
    const auto name = [texts](TPointName n) { return PointName(n, texts); };
    const TRytzConstruction c = FaceConstruction(face, projection, turn);
    const TConstructionCase situation = ClassifyConstruction(c.M, c.P, c.Q, kScale);
    const auto px = [](TVec3 p) {
        return TP{kOriginX + kScale * p.X, kPictureHeight - (kOriginY + kScale * p.Y)};
    };
    std::map<std::string, TP> g;
    const TP M = px(c.M), P = px(c.P), Q = px(c.Q);
    g[name(N::M)] = M;
    g[name(N::P)] = P;
    g[name(N::Q)] = Q;
    g[name(N::TurnedP)] = px(c.Pr);
    g[name(N::Midpoint)] = px(c.D);
    g[name(N::U)] = px(c.U);
    g[name(N::V)] = px(c.V);
    std::array<TP, 4> v;
    if (situation == TConstructionCase::General || situation == TConstructionCase::EdgeOn) {
        const std::array<TVec3, 4> w = c.Vertices();
        v = {px(w[0]), px(w[1]), px(w[2]), px(w[3])};
    } else {
        const bool pMajor = situation == TConstructionCase::Circle ||
                            Distance(P, M) >= Distance(Q, M);
        const TP A = pMajor ? P : Q, B = pMajor ? Q : P;
        v = {A, TP{2 * M.x - A.x, 2 * M.y - A.y}, B, TP{2 * M.x - B.x, 2 * M.y - B.y}};
    }
    const TPointName names[4] = {N::MajorVertex1, N::MajorVertex2, N::MinorVertex1,
                                 N::MinorVertex2};
    for (int i = 0; i < 4; ++i)
        g[name(names[i])] = v[std::size_t(i)];
    const double a = Distance(v[0], M), b = Distance(v[2], M);
    if (a > 0 && b > 0) {
        const TP u{(v[0].x - M.x) / a, (v[0].y - M.y) / a}, w{(v[2].x - M.x) / b, (v[2].y - M.y) / b};
        const TP KA{v[0].x - b * b / a * u.x, v[0].y - b * b / a * u.y};
        const TP KB{v[2].x - a * a / b * w.x, v[2].y - a * a / b * w.y};
        g[name(N::Centre1)] = KA;
        g[name(N::Centre2)] = TP{2 * M.x - KA.x, 2 * M.y - KA.y};
        g[name(N::Centre3)] = KB;
        g[name(N::Centre4)] = TP{2 * M.x - KB.x, 2 * M.y - KB.y};
    }
    return g;
}

struct TTally {
    int figures = 0, labels = 0, free = 0, loose = 0, nearer = 0, leaders = 0;
    int leadersLoose = 0, chains = 0;
    std::string examples;
    void Example(const std::string& s) {
        if (examples.size() < 2000)
            examples += "\n  " + s;
    }
};

// Measures the labels of one figure against its points.
void MeasureLabels(const TDrawing& d, const std::map<std::string, TP>& points, bool identities,
                   const std::string& where, TTally& t, const TTextCatalogue* texts = nullptr) {
    const std::string semiMajor = PointName(TPointName::SemiMajor, texts);
    const std::string semiMinor = PointName(TPointName::SemiMinor, texts);
    ++t.figures;
    std::vector<bool> leaderUsed(d.leaders.size(), false);
    for (const TDrawnLabel& label : d.labels) {
        const std::vector<std::string> names = Names(label.text);
        if (names.size() == 1 && (names[0] == semiMajor || names[0] == semiMinor))
            continue; // a segment's name, beside its segment
        std::vector<TP> own;
        for (const std::string& n : names) {
            const auto it = points.find(n);
            if (it != points.end())
                own.push_back(it->second);
        }
        if (own.size() != names.size()) {
            ADD_FAILURE() << where << ": \"" << label.text << "\" names no point of the figure";
            continue;
        }
        ++t.labels;
        // Names joined where the points are one: where they coincide, or
        // where a special case makes them one within a mark's half width.
        double spread = 0;
        for (const TP& o : own)
            spread = std::max(spread, Distance(o, own.front()));
        if (names.size() > 1 && spread > (identities ? 3 : 0.01)) {
            ++t.chains;
            t.Example(where + ": \"" + label.text + "\" joins points that are not one");
        }
        // Its leader: one line from near one of its points to its ink (of
        // two that would do, one that no other label has taken).
        int leader = -1;
        for (std::size_t i = 0; i < d.leaders.size(); ++i) {
            const TLeader& l = d.leaders[i];
            for (const TP& o : own)
                if (Distance(l.from, o) <= 7 && ToRect(l.to, label.ink) <= 4 &&
                    (leader < 0 || leaderUsed[std::size_t(leader)]))
                    leader = int(i);
        }
        double mine = 1e300;
        for (const TP& o : own)
            mine = std::min(mine, ToRect(o, label.ink));
        if (leader >= 0) {
            ++t.leaders;
            leaderUsed[std::size_t(leader)] = true;
            continue;
        }
        ++t.free;
        if (mine > kLetterHeight) {
            ++t.loose;
            t.Example(where + ": \"" + label.text + "\" stands " + std::to_string(int(mine)) +
                      " px from its point without a leader");
        }
        for (const TP& m : d.marks) {
            bool isOwn = false;
            for (const TP& o : own)
                isOwn = isOwn || Distance(m, o) <= kSamePlace;
            if (!isOwn && ToRect(m, label.ink) < mine) {
                ++t.nearer;
                t.Example(where + ": \"" + label.text + "\" nearer another point");
                break;
            }
        }
    }
    for (std::size_t i = 0; i < d.leaders.size(); ++i)
        if (!leaderUsed[i]) {
            ++t.leadersLoose;
            t.Example(where + ": a leader from (" + std::to_string(int(d.leaders[i].from.x)) + ", " +
                      std::to_string(int(d.leaders[i].from.y)) + ") joins no label's point to its ink");
        }
}

TFigureOptions FaceOptions(TFace face, int step) {
    TFigureOptions o;
    o.Kind = TFaceFigure{face};
    o.Construction.Step = step;
    return o;
}

// The German texts, as the exporter has them.
const TTextCatalogue& German() {
    static const TTextCatalogue german = [] {
        TTextCatalogue texts;
        EXPECT_TRUE(LoadCoreTexts(QLocale(QLocale::German, QLocale::Germany), texts));
        return texts;
    }();
    return german;
}

void MeasureFace(TFace face, TViewAngles angles, int step, const std::string& view, TTally& t,
                 const TTextCatalogue* texts = nullptr) {
    TFigureOptions o = FaceOptions(face, step);
    o.Texts = texts;
    const TProjection projection = FigureProjection(angles, o);
    std::vector<TCanvasCall> picture, construction;
    RecordFigureParts(angles, o, picture, construction);
    const TConstructionCase situation = FaceConstructionCase(face, projection);
    MeasureLabels(Read(construction), Points(face, projection, TTurnChoice::Larger, texts),
                  situation == TConstructionCase::Circle ||
                      situation == TConstructionCase::Vertices,
                  std::string(FaceName(face)) + " at " + view + " step " + std::to_string(step) +
                      (texts != nullptr ? " (German)" : ""),
                  t, texts);
}

void Check(const TTally& t) {
    EXPECT_EQ(t.loose, 0) << t.examples;
    EXPECT_EQ(t.nearer, 0) << t.examples;
    EXPECT_EQ(t.leadersLoose, 0) << t.examples;
    EXPECT_EQ(t.chains, 0) << t.examples;
}

std::vector<TViewAngles> Grid() {
    std::vector<TViewAngles> grid;
    for (int azimuth = 0; azimuth < 360; azimuth += 15)
        for (int elevation : {0, 5, 10, 20, 35, 50, 65, 80, 88, 90})
            grid.push_back(TViewAngles{double(azimuth), double(elevation)});
    return grid;
}

} // namespace

// Every label over a grid of views and faces at the step of the axes and at
// the last: the reported views among them.
TEST(FigureRules, LabelsStandByTheirPoints) {
    struct TCase {
        const char* what;
        double azimuth, elevation;
        TFace face;
        int step;
    };
    const TCase reported[] = {
        {"120/35", 120, 35, TFace::Y100, 6},
        {"138/48", 138, 48, TFace::X0, 7},
        {"start", 60, 20, TFace::X100, 6},
        {"10/10", 10, 10, TFace::X100, 6},
    };
    // In English and in German: each language's names, from its notation,
    // by the points they name.
    const TTextCatalogue* const languages[] = {nullptr, &German()};
    for (const TCase& c : reported)
        for (const TTextCatalogue* texts : languages) {
            TTally t;
            MeasureFace(c.face, TViewAngles{c.azimuth, c.elevation}, c.step, c.what, t, texts);
            SCOPED_TRACE(c.what);
            Check(t);
        }
    TTally all;
    for (const TTextCatalogue* texts : languages) {
        for (const TViewAngles& angles : Grid())
            for (int f = 0; f < kFaceCount; ++f)
                for (int step : {6, 8})
                    MeasureFace(static_cast<TFace>(f), angles, step,
                                std::to_string(int(angles.Azimuth)) + "/" +
                                    std::to_string(int(angles.Elevation)),
                                all, texts);
        for (const TNamedView& v : NamedViews())
            for (int f = 0; f < kFaceCount; ++f)
                for (int step : {6, 8})
                    MeasureFace(static_cast<TFace>(f), v.Angles, step, v.Name, all, texts);
    }
    std::printf("%d figures, %d labels, %d without a leader (%d loose, %d nearer another point), "
                "%d with a leader, %d leaders joining nothing, %d chains\n",
                all.figures, all.labels, all.free, all.loose, all.nearer, all.leaders,
                all.leadersLoose, all.chains);
    Check(all);
}

// Points of the drawing that are not one point get names of their own, and
// where the construction cannot find the axes in the drawing (P' on Q, or
// Rytz's circle shrunk to M: the image nearly a circle) a caption says so.
TEST(FigureRules, NearlyRoundImagesSaySoInsteadOfChainingNames) {
    struct TCase {
        const char* what;
        std::vector<std::string> words;
    };
    const TCase cases[] = {
        {"circle shrunk to M",
         {"--azimuth", "10", "--elevation", "10", "--construction", "x100", "--step", "6",
          "--turn", "left"}},
        {"P' on Q, free", {"--conjugate", "60,0:1,60", "--step", "6"}},
        {"P' on Q, fitted", {"--azimuth", "10", "--elevation", "10", "--construction", "x100",
                             "--step", "4", "--fit"}},
        // A circle: "the image is a circle", M named, no axes, no vertices.
        {"a circle", {"--elevation", "85", "--construction", "top", "--step", "6", "--fit"}},
        {"a circle, step 8", {"--elevation", "85", "--construction", "top", "--step", "8"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TFigureRequest request;
        ASSERT_EQ(ParseFigureArguments(c.words, request), "");
        const TFigureView view = TFigureSeries(request).View(0);
        const TDrawing d = Read(RecordFigure(view.Angles, view.Options));
        for (const TDrawnLabel& l : d.labels)
            EXPECT_EQ(l.text.find(" = "), std::string::npos) << l.text;
        EXPECT_NE(FigureExtraLine(view.Angles, view.Options), "");
        for (const TDrawnLabel& l : d.labels)
            EXPECT_EQ(l.text.find("A\u2081"), std::string::npos) << "no axes are drawn";
        for (const TDrawnLabel& l : d.labels)
            EXPECT_EQ(l.text.find("B\u2081"), std::string::npos) << "no vertices are named";
    }
}

// Where the case leaves a step nothing to find, its step line says the step
// falls away, and the case's note stands on a line of its own, not before
// the step that it speaks of: P' falls on Q from step 2, where P' is turned.
TEST(FigureRules, StepsThatFallAwaySaySoAndTheNoteHasALineOfItsOwn) {
    struct TCase {
        std::vector<std::string> words;
        int step;
        bool omitted;
        bool note;
    };
    const std::vector<std::string> nearly = {"--azimuth", "10", "--elevation", "10",
                                             "--construction", "x100", "--fit"};
    const std::vector<std::string> circle = {"--elevation", "85", "--construction", "top",
                                             "--fit"};
    const std::vector<std::string> general = {"--azimuth", "120", "--elevation", "35",
                                              "--construction", "y100", "--fit"};
    const TCase cases[] = {
        {nearly, 1, false, false}, {nearly, 2, false, true}, {nearly, 3, true, true},
        {nearly, 6, true, true},   {nearly, 7, false, true}, {nearly, 8, true, true},
        {circle, 1, false, true},  {circle, 2, true, true},  {circle, 6, true, true},
        {circle, 7, false, true},  {circle, 8, true, true},    {general, 3, false, false},
        {general, 6, false, false}, {general, 8, false, false},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> words = c.words;
        words.insert(words.end(), {"--step", std::to_string(c.step)});
        std::string what;
        for (const std::string& w : words)
            what += w + " ";
        SCOPED_TRACE(what);
        TFigureRequest request;
        ASSERT_EQ(ParseFigureArguments(words, request), "");
        TFigureView view = TFigureSeries(request).View(0);
        // As a fitted print writes them: the step's line and the notes.
        view.Options.Print.StepLine = true;
        view.Options.Print.Fitted = true;
        const std::vector<std::string> lines =
            CaptionLines(FigureExtraLine(view.Angles, view.Options));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().find("Step " + std::to_string(c.step) + ": "), 0u);
        EXPECT_EQ(lines.front().find("(omitted)") != std::string::npos, c.omitted)
            << lines.front();
        EXPECT_EQ(lines.front().find(';'), std::string::npos) << lines.front();
        EXPECT_EQ(lines.size(), c.note ? 2u : 1u);
    }
}

// Points only near one another keep names of their own, however near: P
// and Q 2.2 pixels apart are labelled P and Q, not "Q = P", at every step.
TEST(FigureRules, PointsNearOneAnotherKeepTheirOwnNames) {
    const struct {
        const char* pair;
        double apart; // pixels between the marks of P and Q, at most
    } cases[] = {
        {"80,10:81,10.5", 2.3}, {"80,10:80.5,11", 2.3}, {"80,10:81.5,11.5", 4.3},
        {"80,10:81,11", 2.9},
    };
    for (const auto& c : cases)
        for (int step = 1; step <= kConstructionSteps; ++step) {
            SCOPED_TRACE(std::string(c.pair) + " step " + std::to_string(step));
            TFigureRequest request;
            ASSERT_EQ(ParseFigureArguments({"--conjugate", c.pair, "--step", std::to_string(step)},
                                           request),
                      "");
            const TFigureView view = TFigureSeries(request).View(0);
            const TDrawing d = Read(RecordFigure(view.Angles, view.Options));
            ASSERT_GE(d.marks.size(), 3u);
            EXPECT_LE(Distance(d.marks[1], d.marks[2]), c.apart);
            int p = 0, q = 0;
            for (const TDrawnLabel& l : d.labels) {
                EXPECT_EQ(l.text.find(" = "), std::string::npos) << l.text;
                p += l.text == "P";
                q += l.text == "Q";
            }
            EXPECT_EQ(p, 1);
            EXPECT_EQ(q, 1);
        }
}

namespace {

// The task's given lines in the task's group: the strokes before its first
// mark, each a polyline from a Move.
std::vector<std::vector<TP>> TaskStrokes(const std::vector<TCanvasCall>& calls, std::vector<TP>& marks) {
    std::vector<std::vector<TP>> strokes;
    bool task = false, done = false;
    for (const TCanvasCall& c : calls) {
        if (c.kind == TCanvasCall::Group)
            task = c.text == "task" || c.text == "step-1";
        if (c.kind == TCanvasCall::EndGroup)
            task = false;
        if (!task)
            continue;
        if (c.kind == TCanvasCall::Dot) {
            done = true;
            marks.push_back(TP{double(c.x), double(c.y)});
        }
        if (done)
            continue;
        if (c.kind == TCanvasCall::Move)
            strokes.push_back({TP{double(c.x), double(c.y)}});
        if (c.kind == TCanvasCall::Line && !strokes.empty())
            strokes.back().push_back(TP{double(c.x), double(c.y)});
    }
    return strokes;
}

// Whole: MP and MQ each one line from M's mark to P's or Q's, the
// parallelogram one closed polyline of four sides (a free pair's also the
// halves beyond M, each one line from M).
void ExpectGivenLinesWhole(const std::vector<TCanvasCall>& calls, bool freePair,
                           const std::string& where, int& broken) {
    std::vector<TP> marks;
    const std::vector<std::vector<TP>> strokes = TaskStrokes(calls, marks);
    bool whole = marks.size() == 3 && strokes.size() == (freePair ? 5u : 3u);
    if (whole) {
        const TP M = marks[0], P = marks[1], Q = marks[2];
        const auto joins = [&](const std::vector<TP>& s, TP a, TP b) {
            return s.size() == 2 && Distance(s[0], a) <= 1 && Distance(s[1], b) <= 1;
        };
        const std::size_t k = freePair ? 2 : 0;
        whole = strokes[k].size() == 5 && Distance(strokes[k][0], strokes[k][4]) == 0 &&
                joins(strokes[k + 1], M, P) && joins(strokes[k + 2], M, Q);
        if (freePair)
            whole = whole && strokes[0].size() == 2 && strokes[1].size() == 2 &&
                    Distance(strokes[0][0], M) <= 1 && Distance(strokes[1][0], M) <= 1;
    }
    if (!whole) {
        ++broken;
        if (broken <= 10)
            ADD_FAILURE() << where << ": the given lines are not drawn whole (" << strokes.size()
                          << " strokes)";
    }
}

} // namespace

// The task's data drawn whole, where the solution's labels would stand too:
// over a grid of views and faces, the exercise sets' tasks (free pairs
// among them) and the reported ones.
TEST(FigureRules, GivenLinesAreWholeInTasks) {
    int tasks = 0, broken = 0;
    const auto task = [&](const std::vector<std::string>& words, const std::string& where) {
        TFigureRequest request;
        ASSERT_EQ(ParseFigureArguments(words, request), "") << where;
        const TFigureView view = TFigureSeries(request).View(0);
        ++tasks;
        ExpectGivenLinesWhole(RecordFigure(view.Angles, view.Options), KindPair(request.Kind) != nullptr, where,
                              broken);
    };
    task({"--view", "isometric", "--construction", "top", "--exercise", "--fit"}, "isometric top");
    for (const TViewAngles& angles : Grid())
        for (int f = 0; f < kFaceCount; ++f) {
            const TFace face = static_cast<TFace>(f);
            if (!ExerciseRefusal(face, TProjection::Orthogonal(angles)).empty())
                continue;
            TFigureOptions o = FaceOptions(face, kEllipseStep);
            o.Construction.Exercise = true;
            ++tasks;
            ExpectGivenLinesWhole(RecordFigure(angles, o), false,
                                  std::string(FaceName(face)) + " at " +
                                      std::to_string(int(angles.Azimuth)) + "/" +
                                      std::to_string(int(angles.Elevation)),
                                  broken);
        }
    for (const char* projection : {"", "cabinet"}) {
        TFigureRequest request;
        if (*projection != 0) {
            ASSERT_EQ(ParseFigureArguments({"--projection", projection, "--construction", "top"},
                                           request),
                      "");
        }
        for (const TExerciseTask& t : PickExercises(60, 7, request)) {
            const TFigureView view = ExerciseTaskView(t, request);
            ++tasks;
            ExpectGivenLinesWhole(RecordFigure(view.Angles, view.Options), false,
                                  std::string("task of seed 7 ") + projection, broken);
        }
    }
    TFigureRequest pairs;
    pairs.RandomPairs = true;
    for (std::uint64_t seed : {1, 3, 7})
        for (const TExerciseTask& t : PickExercises(30, seed, pairs)) {
            const TFigureView view = ExerciseTaskView(t, pairs);
            ++tasks;
            ExpectGivenLinesWhole(RecordFigure(view.Angles, view.Options), true,
                                  "pair " + PairText(*t.Pair), broken);
        }
    std::printf("%d tasks, %d with given lines broken\n", tasks, broken);
    EXPECT_EQ(broken, 0);
}

namespace {

// Whether the face's ellipse, as the picture traces it, is among the calls:
// its trace's run of lines, found whole.
bool TracesTheFaceEllipse(const std::vector<TCanvasCall>& calls, TFace face,
                          const TProjection& projection) {
    TRecordingCanvas alone;
    TPictureView view;
    view.Origin = Vec3(kOriginX, kOriginY, 0);
    view.Scale = kScale;
    view.Canvas = &alone;
    view.Height = kPictureHeight;
    tcircle circle;
    circle.SetNormal(FaceRow(face).Normal);
    circle.SetCenter(FaceRow(face).Center);
    circle.Radius = kCircleRadius;
    DrawCircle(circle, view, projection);
    std::vector<TPixel> trace;
    for (const TCanvasCall& c : alone.Calls())
        if (c.kind == TCanvasCall::Line)
            trace.push_back(TPixel{c.x, c.y});
    if (trace.size() < 8)
        return false;
    for (std::size_t i = 0; i + trace.size() <= calls.size(); ++i) {
        std::size_t k = 0;
        while (k < trace.size() && calls[i + k].kind == TCanvasCall::Line &&
               calls[i + k].x == trace[k].X && calls[i + k].y == trace[k].Y)
            ++k;
        if (k == trace.size())
            return true;
    }
    return false;
}

} // namespace

// The answer not shown before its step: the face's ellipse appears in the
// construction's step 7 and not before, in the solution and in a task's
// step series; the other faces' ellipses stay in the picture.
TEST(FigureRules, TheAnswersEllipseAppearsAtItsStep) {
    int figures = 0, early = 0, missing = 0;
    for (const TViewAngles& angles : {TViewAngles{60, 20}, TViewAngles{30, 45}, TViewAngles{120, 35},
                                      TViewAngles{210, 65}})
        for (int f = 0; f < kFaceCount; ++f) {
            const TFace face = static_cast<TFace>(f);
            const TProjection projection = TProjection::Orthogonal(angles);
            if (FaceConstructionCase(face, projection) == TConstructionCase::EdgeOn)
                continue;
            for (bool exercise : {false, true}) {
                if (exercise && !ExerciseRefusal(face, projection).empty())
                    continue;
                for (int step = 1; step <= kConstructionSteps; ++step) {
                    TFigureRequest request;
                    const std::string words = exercise ? "--exercise" : "";
                    std::vector<std::string> args = {
                        "--azimuth", std::to_string(int(angles.Azimuth)), "--elevation",
                        std::to_string(int(angles.Elevation)), "--construction", FaceName(face),
                        "--step", std::to_string(step)};
                    if (exercise)
                        args.push_back("--exercise");
                    ASSERT_EQ(ParseFigureArguments(args, request), "");
                    const TFigureView view = TFigureSeries(request).View(0);
                    std::vector<TCanvasCall> picture, construction;
                    RecordFigureParts(view.Angles, view.Options, picture, construction);
                    ++figures;
                    const bool shown = TracesTheFaceEllipse(picture, face, projection);
                    if (shown && step < kEllipseStep) {
                        ++early;
                        if (early <= 5)
                            ADD_FAILURE() << FaceName(face) << " step " << step
                                          << (exercise ? " of the task" : "")
                                          << ": the answer's ellipse is drawn";
                    }
                    // From its step on the construction draws it (its own group).
                    bool step7 = false;
                    for (const TCanvasCall& c : construction)
                        step7 = step7 || (c.kind == TCanvasCall::Group && c.text == "step-7");
                    if (step >= kEllipseStep && !step7)
                        ++missing;
                    // The other faces' ellipses are in the picture at every step.
                    for (int g = 0; g < kFaceCount; ++g)
                        if (g != f && FaceConstructionCase(static_cast<TFace>(g), projection) !=
                                          TConstructionCase::EdgeOn &&
                            !exercise) {
                            EXPECT_TRUE(TracesTheFaceEllipse(picture, static_cast<TFace>(g),
                                                             projection))
                                << FaceName(face) << " step " << step;
                        }
                }
            }
        }
    std::printf("%d figures, %d with the answer's ellipse before its step\n", figures, early);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(missing, 0);
}

namespace {

// The construction's own lines, two pixels wide and more (the given and
// constructed lines, which a leader must not seem to continue; not the
// cube's edges nor the thin lines): in its groups those drawn before the
// group's first text (the leaders come after).
void Segments(const std::vector<TCanvasCall>& calls, std::vector<TLeader>& segments) {
    bool texts = false;
    int width = 1;
    TP at;
    for (const TCanvasCall& c : calls) {
        if (c.kind == TCanvasCall::Group)
            texts = false;
        if (c.kind == TCanvasCall::Text)
            texts = true;
        if (c.kind == TCanvasCall::Width)
            width = c.x;
        if (c.kind == TCanvasCall::Line && !texts && width >= 2)
            segments.push_back(TLeader{at, TP{double(c.x), double(c.y)}});
        if (c.kind == TCanvasCall::Move || c.kind == TCanvasCall::Line)
            at = TP{double(c.x), double(c.y)};
    }
}

double PointToSegment(TP p, const TLeader& s) {
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double l2 = dx * dx + dy * dy;
    const double t =
        l2 > 0 ? std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / l2, 0.0, 1.0) : 0;
    return Distance(p, TP{s.from.x + t * dx, s.from.y + t * dy});
}

// The angle between two undirected lines, in degrees (0 to 90).
double LinesAngle(TP u, TP v) {
    const double a = std::fabs(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y));
    return std::min(a, M_PI - a) * 180 / M_PI;
}

// Which side of the line through a and b the point is, in pixels.
double Side(TP a, TP b, TP p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return (dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

struct TLeaderTally {
    int leaders = 0, along = 0, opposite = 0, vertices = 0, across = 0;
    std::string examples;
    void Example(const std::string& s) {
        if (examples.size() < 2000)
            examples += "\n  " + s;
    }
};

// No leader runs within this of a line drawn through its point.
constexpr double kLeastLeaderAngle = 10;

// The leaders of one figure against the lines through their points and
// against each other, and the vertices' names against the other axis.
void MeasureLeaders(TViewAngles angles, const TFigureOptions& o, const std::string& where,
                    TLeaderTally& t) {
    const TFace face = std::get<TFaceFigure>(o.Kind).Face;
    const TProjection projection = FigureProjection(angles, o);
    std::vector<TCanvasCall> picture, construction;
    RecordFigureParts(angles, o, picture, construction);
    const TDrawing d = Read(construction);
    std::vector<TLeader> lines;
    Segments(construction, lines);
    const std::map<std::string, TP> g = Points(face, projection, TTurnChoice::Larger, o.Texts);
    std::vector<TP> starts; // each leader's point, in its pixel
    for (const TLeader& l : d.leaders) {
        ++t.leaders;
        // The point of the label it leads to nearest its start.
        std::optional<TP> point;
        for (const TDrawnLabel& label : d.labels) {
            if (ToRect(l.to, label.ink) > 4)
                continue;
            for (const std::string& n : Names(label.text)) {
                const auto it = g.find(n);
                if (it == g.end())
                    continue;
                const TP p{std::round(it->second.x), std::round(it->second.y)};
                if (Distance(p, l.from) <= 7 &&
                    (!point || Distance(p, l.from) < Distance(*point, l.from)))
                    point = p;
            }
        }
        starts.push_back(point ? *point : l.from);
        if (!point)
            continue;
        const TP dir{l.to.x - l.from.x, l.to.y - l.from.y};
        for (const TLeader& s : lines) {
            const TP sd{s.to.x - s.from.x, s.to.y - s.from.y};
            if (std::hypot(sd.x, sd.y) < 3 || PointToSegment(*point, s) > 1.5)
                continue;
            if (LinesAngle(dir, sd) < kLeastLeaderAngle) {
                ++t.along;
                t.Example(where + ": the leader from (" + std::to_string(int(point->x)) + ", " +
                          std::to_string(int(point->y)) + ") runs " +
                          std::to_string(LinesAngle(dir, sd)) + " degrees off a line through it");
                break;
            }
        }
    }
    // Two leaders to one spot from opposite sides read as a line through it;
    // only where the face's image is not so thin that its points crowd
    // together (less than a letter's height across), as leaders then fan
    // out all ways.
    const bool crowded = Distance(g.at(PointName(TPointName::MinorVertex1, o.Texts)),
                                  g.at(PointName(TPointName::M, o.Texts))) <
                         kLetterHeight / 2;
    for (std::size_t i = 0; i < d.leaders.size() && !crowded; ++i)
        for (std::size_t j = i + 1; j < d.leaders.size(); ++j) {
            const TLeader &a = d.leaders[i], &b = d.leaders[j];
            const TP u{a.to.x - a.from.x, a.to.y - a.from.y}, v{b.to.x - b.from.x, b.to.y - b.from.y};
            if (Distance(starts[i], starts[j]) <= 6 && u.x * v.x + u.y * v.y < 0 &&
                LinesAngle(u, v) < 30) {
                ++t.opposite;
                t.Example(where + ": two leaders to (" + std::to_string(int(starts[i].x)) + ", " +
                          std::to_string(int(starts[i].y)) + ") from opposite sides");
            }
        }
    // A vertex's name on its own side of the other axis: the nearest pixel
    // of its ink, or its leader's end, not across the axis from the vertex;
    // of a vertex at least half a letter's height off that axis (nearer, in
    // an image nearly a line, its name may well reach over it).
    const TConstructionCase situation = FaceConstructionCase(face, projection);
    if (situation != TConstructionCase::General)
        return;
    const std::string vertices[4] = {
        PointName(TPointName::MajorVertex1, o.Texts), PointName(TPointName::MajorVertex2, o.Texts),
        PointName(TPointName::MinorVertex1, o.Texts), PointName(TPointName::MinorVertex2, o.Texts)};
    for (int v = 0; v < 4; ++v) {
        const TP point = g.at(vertices[v]);
        const TP a = g.at(vertices[v < 2 ? 2 : 0]), b = g.at(vertices[v < 2 ? 3 : 1]);
        for (const TDrawnLabel& label : d.labels) {
            const std::vector<std::string> names = Names(label.text);
            if (std::find(names.begin(), names.end(), vertices[v]) == names.end())
                continue;
            ++t.vertices;
            const TRect& r = label.ink;
            TP near{std::clamp(point.x, double(r.Left), double(r.Right - 1)),
                    std::clamp(point.y, double(r.Top), double(r.Bottom - 1))};
            for (const TLeader& l : d.leaders)
                if (Distance(l.from, point) <= 7 && ToRect(l.to, r) <= 4)
                    near = l.to;
            const double s = Side(a, b, point), n = Side(a, b, near);
            if (std::fabs(s) > kLetterHeight / 2 && (s > 0) != (n > 0) && std::fabs(n) > 1) {
                ++t.across;
                t.Example(where + ": \"" + label.text + "\" stands across the other axis");
            }
        }
    }
}

} // namespace

// Leaders read as leaders, not as lines of the construction, and names
// stand on their points' side of the axes: over the grid of views and faces
// at the step of the axes and at the last, and the reported figures.
TEST(FigureRules, LeadersAndNamesKeepOffTheLines) {
    struct TCase {
        const char* what;
        std::vector<std::string> words;
        bool german;
    };
    const TCase reported[] = {
        {"120/35",
         {"--azimuth", "120", "--elevation", "35", "--construction", "y100", "--step", "8"},
         false},
        {"120/35 German",
         {"--azimuth", "120", "--elevation", "35", "--construction", "y100", "--step", "8"},
         true},
        {"start", {"--construction", "x100", "--step", "6"}, false},
        {"start German", {"--construction", "x100", "--step", "6"}, true},
        {"isometric", {"--view", "isometric", "--construction", "top", "--step", "6"}, false},
        {"345/10",
         {"--azimuth", "345", "--elevation", "10", "--construction", "y100", "--step", "6"},
         false},
    };
    for (const TCase& c : reported) {
        TFigureRequest request;
        ASSERT_EQ(ParseFigureArguments(c.words, request), "");
        const TFigureView view = TFigureSeries(request).View(0);
        TFigureOptions o = view.Options;
        if (c.german)
            o.Texts = &German();
        TLeaderTally t;
        MeasureLeaders(view.Angles, o, c.what, t);
        SCOPED_TRACE(c.what);
        EXPECT_GT(t.leaders, 0);
        EXPECT_EQ(t.along, 0) << t.examples;
        EXPECT_EQ(t.opposite, 0) << t.examples;
        EXPECT_EQ(t.across, 0) << t.examples;
    }
    TLeaderTally all;
    for (const TViewAngles& angles : Grid())
        for (int f = 0; f < kFaceCount; ++f)
            for (int step : {6, 8})
                MeasureLeaders(angles, FaceOptions(static_cast<TFace>(f), step),
                               std::string(FaceName(static_cast<TFace>(f))) + " at " +
                                   std::to_string(int(angles.Azimuth)) + "/" +
                                   std::to_string(int(angles.Elevation)) + " step " +
                                   std::to_string(step),
                               all);
    std::printf("%d leaders: %d along a line through their point, %d pairs from opposite sides; "
                "%d vertex names, %d across the other axis\n",
                all.leaders, all.along, all.opposite, all.vertices, all.across);
    // Where the points crowd together, a leader may have nowhere else to
    // go: a point with six lines through it leaves it little room (one
    // leader in twenty along a line at most; before, one in six), two
    // leaders from opposite sides hardly one in two hundred (before, one in
    // a hundred and fifty), a name across the axis one in a hundred and
    // fifty (before, one in a hundred and thirty-five: the rest stand in
    // flat images, where below the axis a name would cross the cube's edge).
    EXPECT_LT(20 * all.along, all.leaders) << all.examples;
    EXPECT_LT(200 * all.opposite, all.leaders) << all.examples;
    EXPECT_LT(150 * all.across, all.vertices) << all.examples;
}
