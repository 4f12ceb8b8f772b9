// Picking, drawing and naming the tasks of an exercise set.
#include "Exercises.h"

#include "ConstructionDrawing.h"

#include "Faces.h"
#include "NamedViews.h"
#include "Scene.h"
#include "Solids.h"
#include "Visibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

// Turns a seed into a list of suitable construction tasks, and each task into figure options and
// captions. PickExercises draws candidates from one TSplitMix64 and keeps those that are new and
// pass ExerciseSuitable, which builds the construction and measures it in picture pixels. The
// order of the draws is part of the result: adding, dropping or moving one changes the tasks of a
// given seed. An accepted TExerciseTask then goes to the view functions, which fill in a
// TFigureView, and to the caption functions, whose wording is translated by ConstructionText,
// mostly through Fill.
std::uint64_t TSplitMix64::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t TSplitMix64::Below(std::uint64_t n) {
    // Rejects the top partial block of the 64-bit range.
    const std::uint64_t limit = std::uint64_t(0) - (std::uint64_t(0) - n) % n;
    for (;;) {
        const std::uint64_t v = Next();
        if (limit == 0 || v < limit)
            return v % n;
    }
}


// The markers name each text's context for lupdate; here they are the text.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
namespace {

// Every point inside the picture, clear of its edges and its caption line.
bool InsidePicture(const std::vector<TPointF>& points) {
    for (const TPointF& p : points)
        if (p.X < 20 || p.Y < 40 || p.X > kPictureWidth - 20 || p.Y > kPictureHeight - 20)
            return false;
    return true;
}

// The picture's mapping without the rounding, the world origin at the
// pixel (ox, oy) counted from the bottom.
struct TMapping {
    double ox = kOriginX, oy = kOriginY;
    TPointF operator()(TVec3 p) const {
        return {kScale * p.X + ox, kPictureHeight - (kScale * p.Y + oy)};
    }
};

double Distance(TPointF a, TPointF b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// A fair task's construction: the general case, the axes in a ratio from
// 0.2 to 0.85, its points apart, the whole of it inside the picture and
// clear of its caption line.
bool ConstructionSuitable(const TRytzConstruction& c, const TMapping& Pixel) {
    if (c.Branch != TRytzBranch::General || !(c.A1 > 0))
        return false;
    const double ratio = c.A2 / c.A1;
    if (ratio < 0.2 || ratio > 0.85)
        return false;
    // Wide enough to draw on paper: at the smallest cube a sheet prints
    // (an edge of 40 mm, 0.4 mm a unit) the minor semi-axis 5 mm or more
    // and the parallelogram of 2 MP and 2 MQ 12 mm wide or more across
    // its narrower way (its area over its longer side).
    constexpr double kMmPerUnit = 0.4, kMinorMm = 5, kWidthMm = 12;
    const double px = c.P.X - c.M.X, py = c.P.Y - c.M.Y, qx = c.Q.X - c.M.X, qy = c.Q.Y - c.M.Y;
    const double across = 2 * std::abs(px * qy - py * qx) /
                          std::max(std::hypot(px, py), std::hypot(qx, qy));
    if (c.A2 / 2 * kMmPerUnit < kMinorMm || across * kMmPerUnit < kWidthMm)
        return false;
    const TPointF M = Pixel(c.M), Pr = Pixel(c.Pr), Q = Pixel(c.Q), U = Pixel(c.U), V = Pixel(c.V),
                  D = Pixel(c.D);
    // Points apart enough to be drawn and named.
    constexpr double kApart = 18;
    if (Distance(Pr, Q) < 2 * kApart || Distance(U, M) < kApart || Distance(V, M) < kApart ||
        Distance(D, M) < kApart)
        return false;
    // The whole construction inside the picture, clear of its caption line.
    std::vector<TPointF> points = {M, Pixel(c.P), Q, Pr, D, U, V};
    for (const TVec3& v : c.Vertices())
        points.push_back(Pixel(v));
    const double radius = Distance(M, D);
    points.push_back({D.X - radius, D.Y - radius});
    points.push_back({D.X + radius, D.Y + radius});
    return InsidePicture(points);
}

} // namespace

// The case is checked first, so that a construction is built just for a pair in the general case.
bool ExerciseSuitable(const TConjugatePair& pair, TTurnChoice turn) {
    if (FreeConstructionCase(pair) != TConstructionCase::General)
        return false;
    const TPictureView view = FreePictureView();
    return ConstructionSuitable(FreeConstruction(pair, turn),
                                TMapping{view.Origin.X, view.Origin.Y});
}

bool ExerciseSuitable(const TProjection& projection, TFace face, TTurnChoice turn) {
    if (!FaceVisible(face, projection))
        return false;
    const TRytzConstruction c = FaceConstruction(face, projection, turn);
    const TMapping Pixel;
    if (!ConstructionSuitable(c, Pixel))
        return false;
    // The cube below the title line too: its edges are the picture's own
    // and cannot stop short of the title as the construction's lines do.
    for (int corner = 0; corner < 8; ++corner) {
        const TVec3 v = Vec3(corner & 1 ? 100 : 0, corner & 2 ? 100 : 0, corner & 4 ? 100 : 0);
        if (Pixel(ProjectWith(v, projection)).Y < 40)
            return false;
    }
    return true;
}

bool SolidExerciseSuitable(const TProjection& projection, TFace face, TTurnChoice turn,
                           TSolidKind kind) {
    if (!ExerciseSuitable(projection, face, turn))
        return false;
    const TSolidConstruction s = SolidConstruction(face, projection, turn, kind);
    if (s.Case != TSolidCase::General || s.ContactCount != 2)
        return false;
    // The solid's construction inside the picture too, as the base's: the
    // other base or the apex, the points of contact, and for the cone the
    // apex's image in the major-axis circle and Thales' circle.
    const TMapping Pixel;
    std::vector<TPointF> points = {Pixel(s.Apex), Pixel(s.T1), Pixel(s.T2)};
    if (kind == TSolidKind::Cylinder) {
        points.push_back(Pixel(s.T1Other));
        points.push_back(Pixel(s.T2Other));
    } else {
        const TConeContact& c = s.ConeContact;
        for (const TVec3& v : {c.SBar, c.T1Bar, c.T2Bar, c.B1Bar})
            points.push_back(Pixel(v));
        const TPointF centre = Pixel(c.ThalesCentre);
        const double r = c.ThalesRadius * kScale;
        points.push_back({centre.X - r, centre.Y - r});
        points.push_back({centre.X + r, centre.Y + r});
    }
    return InsidePicture(points);
}

bool ExerciseSuitable(TViewAngles angles, TFace face) {
    return ExerciseSuitable(TProjection::Orthogonal(angles), face, TTurnChoice::Larger);
}

namespace {

// The cross of a projection's task: the receding x axis at the angle, in
// the military projection the y axis a quarter turn after it.
TAxisCross TaskCross(const TAxisCross& base, const std::string& projectionName, double xAngle) {
    // Works on a copy, so everything but the angles set here, the ratios included, stays as in the
    // base cross. For the military projection an x angle of 200 puts y at 290.
    TAxisCross cross = base;
    cross.X.Angle = xAngle;
    if (projectionName == "military")
        cross.Y.Angle = xAngle + 90;
    return cross;
}

} // namespace

std::vector<TExerciseTask> PickExercises(int count, std::uint64_t seed,
                                         const TFigureRequest& request) {
    TSplitMix64 random(seed);
    std::vector<TExerciseTask> tasks;
    const std::vector<TNamedView>& named = NamedViews();
    const bool projection = !request.Crosses.empty();
    const TSolidFigure* solid = KindSolid(request.Kind);
    if (request.RandomPairs) {
        for (int tries = 0; int(tasks.size()) < count && tries < 1000000; ++tries) {
            TConjugatePair pair;
            pair.PX = double(random.Below(241)) - 120;
            pair.PY = double(random.Below(241)) - 120;
            pair.QX = double(random.Below(241)) - 120;
            pair.QY = double(random.Below(241)) - 120;
            const bool repeated = std::any_of(
                tasks.begin(), tasks.end(), [&](const TExerciseTask& o) { return o.Pair == pair; });
            if (!repeated && CheckConjugatePair(pair).empty() &&
                ExerciseSuitable(pair, request.Construction.Turn)) {
                TExerciseTask t;
                t.Pair = pair;
                tasks.push_back(t);
            }
        }
        return tasks;
    }
    for (int tries = 0; int(tasks.size()) < count && tries < 1000000; ++tries) {
        TExerciseTask t;
        if (projection) {
            const TAxisCross& base = request.Crosses.front();
            const double angle = base.X.Angle - 45 + double(random.Below(91));
            t.Axes = TaskCross(base, request.ProjectionName, angle);
            t.ProjectionName = request.ProjectionName;
            if (!CheckAxisCross(*t.Axes).empty())
                continue;
        } else if (random.Below(3) == 0) {
            // About one task in three from a standard view.
            const TNamedView& v = named[random.Below(named.size())];
            t.Angles = v.Angles;
            t.ViewName = v.Name;
        } else {
            t.Angles.Azimuth = double(random.Below(360));
            t.Angles.Elevation = double(random.Below(91));
        }
        t.Face = static_cast<TFace>(random.Below(kFaceCount));
        const bool repeated = std::any_of(tasks.begin(), tasks.end(), [&](const TExerciseTask& o) {
            return o.Face == t.Face && o.Angles.Azimuth == t.Angles.Azimuth &&
                   o.Angles.Elevation == t.Angles.Elevation && o.Axes == t.Axes;
        });
        const TProjection p =
            t.Axes ? TProjection::Axonometric(*t.Axes) : TProjection::Orthogonal(t.Angles);
        if (solid != nullptr) {
            t.Solid = solid->Solid;
            if (!TSolidFigure{t.Face, solid->Solid}.ExerciseRefusal(p).empty())
                continue;
        }
        const bool fair = solid != nullptr
                              ? SolidExerciseSuitable(p, t.Face, request.Construction.Turn,
                                                      solid->Solid)
                              : ExerciseSuitable(p, t.Face, request.Construction.Turn);
        if (!repeated && fair)
            tasks.push_back(t);
    }
    return tasks;
}

TFigureView ExerciseTaskView(const TExerciseTask& task, const TFigureRequest& request) {
    TFigureView v = ExerciseSolutionView(task, request, kEllipseStep);
    v.Options.Construction.Exercise = true;
    return v;
}

TFigureView ExerciseSolutionView(const TExerciseTask& task, const TFigureRequest& request,
                                 int step) {
    TFigureView v;
    v.Angles = task.Angles;
    v.Options = request.FigureOptions();
    if (task.Pair)
        v.Options.Kind = TFreeFigure{*task.Pair};
    else if (task.Solid)
        v.Options.Kind = TSolidFigure{task.Face, *task.Solid};
    else
        v.Options.Kind = TFaceFigure{task.Face};
    v.Options.Construction.Step = task.Solid ? SolidLastStep(*task.Solid) : step;
    v.Options.Construction.Exercise = false;
    v.Options.Axes = task.Axes;
    return v;
}

// --- Texts -------------------------------------------------------------------

namespace {

// The text in the catalogue's language.
std::string Tr(const TTextCatalogue* texts, const char* english) {
    return CatalogueText(texts, kConstructionContext, english);
}

// The pattern with %1, %2, ... replaced by the values, in one pass.
std::string Fill(const TTextCatalogue* texts, const char* english,
                 std::initializer_list<std::string> values) {
    const std::string pattern = Tr(texts, english);
    const std::vector<std::string> v(values);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9' && std::size_t(next - '1') < v.size()) {
            out += v[std::size_t(next - '1')];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Degrees to two decimals at most, with the language's decimal sign (as
// the translation writes "%1.%2"); in whole hundredths, so no locale
// changes the digits.
std::string Degrees(const TTextCatalogue* texts, double value) {
    long long hundredths = std::llround(value * 100);
    std::string sign;
    if (hundredths < 0) {
        sign = "-";
        hundredths = -hundredths;
    }
    std::string s = std::to_string(hundredths / 100);
    const int fraction = int(hundredths % 100);
    if (fraction != 0) {
        std::string digits(1, char('0' + fraction / 10));
        if (fraction % 10 != 0)
            digits += char('0' + fraction % 10);
        s = Fill(texts, "%1.%2", {s, digits});
    }
    return sign + s + "\u00B0";
}

struct TNameWords {
    const char* name;
    const char* english;
};
constexpr std::array<TNameWords, 5> kViewWords = {{
    {"isometric", QT_TRANSLATE_NOOP("Construction", "isometric view")},
    {"dimetric", QT_TRANSLATE_NOOP("Construction", "dimetric view")},
    {"front", QT_TRANSLATE_NOOP("Construction", "front view")},
    {"side", QT_TRANSLATE_NOOP("Construction", "side view")},
    {"top", QT_TRANSLATE_NOOP("Construction", "top view")},
}};
constexpr std::array<TNameWords, 3> kProjectionWords = {{
    {"cavalier", QT_TRANSLATE_NOOP("Construction", "cavalier projection")},
    {"cabinet", QT_TRANSLATE_NOOP("Construction", "cabinet projection")},
    {"military", QT_TRANSLATE_NOOP("Construction", "military projection")},
}};

// The faces' planes, in drawing order (a translation writes its own
// coordinates: German lower-case, "z = 100").
constexpr std::array<const char*, kFaceCount> kPlanes = {
    QT_TRANSLATE_NOOP("Construction", "Z = 100"), QT_TRANSLATE_NOOP("Construction", "X = 100"),
    QT_TRANSLATE_NOOP("Construction", "Y = 100"), QT_TRANSLATE_NOOP("Construction", "Z = 0"),
    QT_TRANSLATE_NOOP("Construction", "X = 0"),   QT_TRANSLATE_NOOP("Construction", "Y = 0")};
// The instruction of an exercise set of solids, in both forms of address.
constexpr const char* kSolidInstruction[2][2] = {
    {QT_TRANSLATE_NOOP("Construction", "From M, P and Q construct the base ellipse, then the "
                                       "cylinder's outline with its visible and hidden parts."),
     QT_TRANSLATE_NOOP("Construction",
                       "(formal address) From M, P and Q construct the base ellipse, then the "
                       "cylinder's outline with its visible and hidden parts.")},
    {QT_TRANSLATE_NOOP("Construction", "From M, P and Q construct the base ellipse, then the "
                                       "cone's outline with its visible and hidden parts."),
     QT_TRANSLATE_NOOP("Construction",
                       "(formal address) From M, P and Q construct the base ellipse, then the "
                       "cone's outline with its visible and hidden parts.")},
};
// The patterns Fill fills.
constexpr const char* kPatterns[] = {
    QT_TRANSLATE_NOOP("Construction", "%1.%2"),
    QT_TRANSLATE_NOOP("Construction", "%1, x axis %2"),
    QT_TRANSLATE_NOOP("Construction", "axes %1"),
    QT_TRANSLATE_NOOP("Construction", "azimuth %1, elevation %2"),
    QT_TRANSLATE_NOOP("Construction", "MP = (%1, %2), MQ = (%3, %4)"),
    QT_TRANSLATE_NOOP("Construction", "M = (%1, %2)"),
    QT_TRANSLATE_NOOP("Construction", "face %1 (top)"),
    QT_TRANSLATE_NOOP("Construction", "face %1 (bottom)"),
    QT_TRANSLATE_NOOP("Construction", "face %1"),
    QT_TRANSLATE_NOOP("Construction", "step %1"),
    QT_TRANSLATE_NOOP("Construction", "Rytz's construction \u2013 tasks, sheet %1"),
    QT_TRANSLATE_NOOP("Construction", "Rytz's construction \u2013 solutions, sheet %1"),
    QT_TRANSLATE_NOOP("Construction", "Task %1: %2"),
    QT_TRANSLATE_NOOP("Construction", "Solution %1: %2"),
    QT_TRANSLATE_NOOP("Construction", "Rytz's construction \u2013 tasks"),
    QT_TRANSLATE_NOOP("Construction", "%1 \u2013 tasks, sheet %2"),
    QT_TRANSLATE_NOOP("Construction", "%1 \u2013 solutions, sheet %2"),
    QT_TRANSLATE_NOOP("Construction", "%1 \u2013 tasks"),
    QT_TRANSLATE_NOOP("Construction", "Rytz's construction"),
    QT_TRANSLATE_NOOP("Construction", "Cube edge %1 mm"),
    QT_TRANSLATE_NOOP("Construction", "1 unit = %1 mm"),
    QT_TRANSLATE_NOOP("Construction", "Rytz's construction \u2013 solutions"),
    QT_TRANSLATE_NOOP("Construction", "Page %1 of %2"),
    QT_TRANSLATE_NOOP("Construction", "cylinder on %1"),
    QT_TRANSLATE_NOOP("Construction", "cone on %1"),
};
// The fields of a task page's heading.
constexpr const char* kFieldNames[] = {
    QT_TRANSLATE_NOOP("Construction", "Name"),
    QT_TRANSLATE_NOOP("Construction", "Class"),
    QT_TRANSLATE_NOOP("Construction", "Date"),
};

template <std::size_t N>
const char* Words(const std::string& name, const std::array<TNameWords, N>& table) {
    for (const TNameWords& w : table)
        if (name == w.name)
            return w.english;
    return nullptr;
}

std::string TaskViewText(const TExerciseTask& task, const TTextCatalogue* texts) {
    if (task.Pair)
        return PairText(*task.Pair, texts);
    // A set's oblique tasks turn the x axis about the standard one: each
    // names its x axis, the standard 225 degrees too.
    if (task.Axes && !task.ProjectionName.empty()) {
        const char* words = Words(task.ProjectionName, kProjectionWords);
        if (FindNamedProjection(task.ProjectionName) != nullptr && words != nullptr)
            return Fill(texts, "%1, x axis %2", {Tr(texts, words), Degrees(texts, task.Axes->X.Angle)});
    }
    return ViewText(task.Angles, task.Axes, task.ViewName, texts);
}

} // namespace

std::string ViewText(TViewAngles angles, const std::optional<TAxisCross>& axes,
                     const std::string& viewName, const TTextCatalogue* texts) {
    if (axes) {
        const char* name = NamedProjectionName(*axes);
        const char* words = name != nullptr ? Words(name, kProjectionWords) : nullptr;
        if (words != nullptr)
            return Tr(texts, words);
        return Fill(texts, "axes %1", {FormatAxisCross(*axes)});
    }
    if (const char* words = Words(viewName, kViewWords))
        return Tr(texts, words);
    return Fill(texts, "azimuth %1, elevation %2", {Degrees(texts, angles.Azimuth), Degrees(texts, angles.Elevation)});
}

std::string PairText(const TConjugatePair& pair, const TTextCatalogue* texts) {
    // Units to two decimals at most, as the angles are written.
    const auto units = [texts](double v) {
        std::string s = Degrees(texts, v);
        return s.substr(0, s.size() - std::string("\u00B0").size());
    };
    std::string s = Fill(texts, "MP = (%1, %2), MQ = (%3, %4)",
                         {units(pair.PX), units(pair.PY), units(pair.QX), units(pair.QY)});
    if (pair.MX != 0 || pair.MY != 0)
        s = Fill(texts, "M = (%1, %2)", {units(pair.MX), units(pair.MY)}) + ", " + s;
    return s;
}

std::string FaceText(TFace face, const TTextCatalogue* texts) {
    const std::string plane = Tr(texts, kPlanes[static_cast<std::size_t>(face)]);
    if (face == TFace::Top)
        return Fill(texts, "face %1 (top)", {plane});
    if (face == TFace::Bottom)
        return Fill(texts, "face %1 (bottom)", {plane});
    return Fill(texts, "face %1", {plane});
}

std::string StepText(int step, const TTextCatalogue* texts) {
    return Fill(texts, "step %1", {std::to_string(step)});
}

std::string SheetCaption(const TFigureView& view, const std::string& viewName, int number,
                         const TTextCatalogue* texts, bool solution) {
    const TFigureOptions& o = view.Options;
    // A step by its number and title; a task by its number, as an
    // exercise set writes it, with the step drawn over it if there is one.
    // A step the case leaves with nothing to find says it falls away, as
    // the figure's own step line does.
    TConstructionOptions construction = FigureConstructionOptions(o);
    construction.Step = std::clamp(o.Construction.Step, 1, kConstructionSteps);
    const TProjection projection = FigureProjection(view.Angles, o);
    const bool fallsAway =
        o.Constructed() && !o.Construction.Exercise &&
        PlannedStep(construction, projection, kPictureWidth, kPictureHeight).FallsAway;
    const std::string step =
        StepLineText(construction.Step, texts, OptionsConstructionCase(projection, construction),
                     fallsAway);
    const TConjugatePair* pair = KindPair(o.Kind);
    const TFace* face = KindFace(o.Kind);
    const bool task = o.Construction.Exercise && (pair != nullptr || face != nullptr);
    std::string s = pair != nullptr ? PairText(*pair, texts)
                                    : ViewText(view.Angles, o.Axes, viewName, texts);
    if (const TSolidFigure* solid = KindSolid(o.Kind)) {
        // The solid on its face, and its step: the base's or its own.
        const TSolidStep* own = SolidStep(solid->Solid, o.Construction.Step);
        const std::string line =
            own == nullptr ? step
                           : Fill(texts, StepLinePattern(),
                                  {std::to_string(own->Number),
                                   Tr(texts, ConstructionStepTitle(
                                                 FigureConstructionOptions(o), own->Number,
                                                 TConstructionCase::General, projection))});
        const std::string on =
            Fill(texts, solid->Solid == TSolidKind::Cone ? "cone on %1" : "cylinder on %1",
                 {FaceText(solid->Face, texts)});
        // A solid's task by its number, as a face's.
        if (o.Construction.Exercise)
            return Fill(texts, "Task %1: %2",
                        {std::to_string(number),
                         s + ", " + on + (o.Construction.TaskSteps ? "; " + line : "")});
        return s + "; " + on + "; " + line;
    }
    if (task) {
        if (face != nullptr)
            s += ", " + FaceText(*face, texts);
        if (o.Construction.TaskSteps)
            s += "; " + step;
        return Fill(texts, "Task %1: %2", {std::to_string(number), s});
    }
    if (solution && (pair != nullptr || face != nullptr)) {
        // The solution of the task under the same number, in its words.
        if (face != nullptr)
            s += ", " + FaceText(*face, texts);
        return Fill(texts, "Solution %1: %2", {std::to_string(number), s});
    }
    if (pair != nullptr)
        return s + "; " + step;
    if (face != nullptr)
        s += "; " + FaceText(*face, texts) + "; " + step;
    return s;
}

std::string TaskSheetTitle(const TTextCatalogue* texts, std::optional<TSolidKind> solid) {
    // A solid's tasks are headed by the solid, as its figures are.
    if (solid)
        return Fill(texts, "%1 \u2013 tasks", {Tr(texts, SolidHeading(*solid))});
    return Tr(texts, "Rytz's construction \u2013 tasks");
}

std::string ConstructionSheetTitle(const TTextCatalogue* texts) {
    return Tr(texts, "Rytz's construction");
}

std::string SolutionSheetTitle(const TTextCatalogue* texts) {
    return Tr(texts, "Rytz's construction \u2013 solutions");
}

std::vector<std::string> SheetFieldNames(const TTextCatalogue* texts) {
    std::vector<std::string> names;
    for (const char* name : kFieldNames)
        names.push_back(Tr(texts, name));
    return names;
}

std::string CubeEdgeText(double millimetres, const TTextCatalogue* texts) {
    // To a tenth of a millimetre, with the language's decimal sign.
    const long long tenths = std::llround(millimetres * 10);
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        s = Fill(texts, "%1.%2", {s, std::string(1, char('0' + tenths % 10))});
    return Fill(texts, "Cube edge %1 mm", {s});
}

std::string UnitLengthText(double millimetres, const TTextCatalogue* texts) {
    // To a hundredth of a millimetre, the last zero left out.
    const long long hundredths = std::llround(millimetres * 100);
    std::string s = std::to_string(hundredths / 100);
    const int fraction = int(hundredths % 100);
    if (fraction != 0) {
        std::string digits(1, char('0' + fraction / 10));
        if (fraction % 10 != 0)
            digits += char('0' + fraction % 10);
        s = Fill(texts, "%1.%2", {s, digits});
    }
    return Fill(texts, "1 unit = %1 mm", {s});
}

std::string PageNumberText(int page, int pages, const TTextCatalogue* texts) {
    return Fill(texts, "Page %1 of %2", {std::to_string(page), std::to_string(pages)});
}

TExerciseTexts ExerciseTexts(std::uint64_t sheet, TAddress address, const TTextCatalogue* texts,
                             std::optional<TSolidKind> solid) {
    // The sheet's number on every page, so that tasks and solutions of many
    // sheets can be matched.
    const std::string number = std::to_string(sheet);
    const std::size_t kind = solid == TSolidKind::Cone ? 1 : 0;
    // The face's task says what a task figure says.
    const char* informal = solid ? kSolidInstruction[kind][0] : ExerciseTask();
    const char* formal = solid ? kSolidInstruction[kind][1] : ExerciseTaskFormalKey();
    // English has one form: a language without a formal one keeps the
    // informal text.
    std::string instruction = Tr(texts, informal);
    if (address == TAddress::Formal) {
        const std::string translated = Tr(texts, formal);
        if (translated != formal)
            instruction = translated;
    }
    if (solid) {
        const std::string heading = Tr(texts, SolidHeading(*solid));
        return {Fill(texts, "%1 \u2013 tasks, sheet %2", {heading, number}), instruction,
                Fill(texts, "%1 \u2013 solutions, sheet %2", {heading, number})};
    }
    return {Fill(texts, "Rytz's construction \u2013 tasks, sheet %1", {number}), instruction,
            Fill(texts, "Rytz's construction \u2013 solutions, sheet %1", {number})};
}

namespace {

// The face, or the solid on it.
std::string TaskSubjectText(const TExerciseTask& task, const TTextCatalogue* texts) {
    if (!task.Solid)
        return FaceText(task.Face, texts);
    return Fill(texts, *task.Solid == TSolidKind::Cone ? "cone on %1" : "cylinder on %1",
                {FaceText(task.Face, texts)});
}

} // namespace

std::string TaskCaption(int number, const TExerciseTask& task, const TTextCatalogue* texts) {
    if (task.Pair)
        return Fill(texts, "Task %1: %2", {std::to_string(number), TaskViewText(task, texts)});
    return Fill(texts, "Task %1: %2",
                {std::to_string(number),
                 TaskViewText(task, texts) + ", " + TaskSubjectText(task, texts)});
}

std::string SolutionCaption(int number, const TExerciseTask& task,
                            const TTextCatalogue* texts) {
    if (task.Pair)
        return Fill(texts, "Solution %1: %2", {std::to_string(number), TaskViewText(task, texts)});
    return Fill(texts, "Solution %1: %2",
                {std::to_string(number),
                 TaskViewText(task, texts) + ", " + TaskSubjectText(task, texts)});
}

std::vector<TTextKey> ExerciseTextKeys() {
    std::vector<TTextKey> keys;
    for (const char* pattern : kPatterns)
        keys.push_back({kConstructionContext, pattern});
    for (const char* plane : kPlanes)
        keys.push_back({kConstructionContext, plane});
    for (const char* name : kFieldNames)
        keys.push_back({kConstructionContext, name});
    for (const TNameWords& w : kViewWords)
        keys.push_back({kConstructionContext, w.english});
    for (const TNameWords& w : kProjectionWords)
        keys.push_back({kConstructionContext, w.english});
    // The face's instruction is the task's sentence, a key of the
    // construction's own texts (ConstructionTextKeys).
    for (const auto& forms : kSolidInstruction)
        for (const char* text : forms)
            keys.push_back({kConstructionContext, text});
    return keys;
}
