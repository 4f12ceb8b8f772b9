// Picking, drawing and naming the tasks of an exercise set.
#include "Exercises.h"

#include "EllipseCurve.h"
#include "Faces.h"
#include "NamedViews.h"
#include "Scene.h"
#include "Visibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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

namespace {

struct TPx {
    double x, y;
};

TPx Pixel(TVec3 p) {
    // The picture's mapping without the rounding.
    return {kScale * p.X + kOriginX, kPictureHeight - (kScale * p.Y + kOriginY)};
}

double Distance(TPx a, TPx b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

bool ExerciseSuitable(TViewAngles angles, TFace face) {
    if (!FaceVisible(face, angles))
        return false;
    const TRytzConstruction c = FaceConstruction(face, angles);
    if (c.Branch != TRytzBranch::General || !(c.A1 > 0))
        return false;
    const double ratio = c.A2 / c.A1;
    if (ratio < 0.2 || ratio > 0.85)
        return false;
    const TPx M = Pixel(c.M), Pr = Pixel(c.Pr), Q = Pixel(c.Q), U = Pixel(c.U), V = Pixel(c.V),
              D = Pixel(c.D);
    // Points apart enough to be drawn and named.
    constexpr double kApart = 18;
    if (Distance(Pr, Q) < 2 * kApart || Distance(U, M) < kApart || Distance(V, M) < kApart ||
        Distance(D, M) < kApart)
        return false;
    // The whole construction inside the picture, clear of its caption line.
    std::vector<TPx> points = {M, Pixel(c.P), Q, Pr, D, U, V};
    for (const TVec3& v : c.Vertices())
        points.push_back(Pixel(v));
    const double radius = Distance(M, D);
    points.push_back({D.x - radius, D.y - radius});
    points.push_back({D.x + radius, D.y + radius});
    for (const TPx& p : points)
        if (p.x < 20 || p.y < 40 || p.x > kPictureWidth - 20 || p.y > kPictureHeight - 20)
            return false;
    return true;
}

std::vector<TExerciseTask> PickExercises(int count, std::uint64_t seed) {
    TSplitMix64 random(seed);
    std::vector<TExerciseTask> tasks;
    const std::vector<TNamedView>& named = NamedViews();
    for (int tries = 0; int(tasks.size()) < count && tries < 1000000; ++tries) {
        TExerciseTask t;
        // About one task in three from a standard view.
        if (random.Below(3) == 0) {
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
                   o.Angles.Elevation == t.Angles.Elevation;
        });
        if (!repeated && ExerciseSuitable(t.Angles, t.Face))
            tasks.push_back(t);
    }
    return tasks;
}

void RecordExerciseTask(const TExerciseTask& task, const TSceneOptions& scene,
                        std::vector<TCanvasCall>& picture,
                        std::vector<TCanvasCall>& construction) {
    // Drawn with every ellipse's hint, which finds the face's trace: the
    // hint and the path after it are left out.
    TSceneOptions hinted = scene;
    hinted.SmoothEllipses = true;
    hinted.FaintCircles = true; // the other faces' ellipses in the background
    TRecordingCanvas recording;
    DrawScene(recording, kPictureWidth, kPictureHeight, task.Angles, hinted);
    TPictureView view;
    view.Origin = Vec3(kOriginX, kOriginY, 0);
    view.Scale = kScale;
    view.Height = kPictureHeight;
    const TRytzConstruction c = FaceConstruction(task.Face, task.Angles);
    const TEllipseShape face =
        EllipseShapeInPicture(view, c.M, c.Direction, Vec3(c.A1, c.A2, 0));
    picture.clear();
    bool skipping = false;
    for (const TCanvasCall& call : recording.Calls()) {
        if (call.kind == TCanvasCall::Ellipse) {
            skipping = call.ellipse == face;
            if (!skipping && scene.SmoothEllipses)
                picture.push_back(call);
            continue;
        }
        if (call.kind != TCanvasCall::Move && call.kind != TCanvasCall::Line)
            skipping = false;
        if (!skipping)
            picture.push_back(call);
    }
    recording.Clear();
    // Given: the face's parallelogram, drawn over the cube's edges, then
    // M, P and Q with the conjugate semi-diameters.
    const TFaceRow& row = FaceRow(task.Face);
    const int axis = FaceAxis(task.Face);
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    const auto corner = [&](double du, double dw) {
        double p[3] = {row.Center.X, row.Center.Y, row.Center.Z};
        p[u] += du;
        p[w] += dw;
        return PictureToPixel(ProjectPoint(Vec3(p[0], p[1], p[2]), task.Angles), view);
    };
    recording.BeginGroup("given", "The face's parallelogram");
    recording.SetPenColor(0x0050E6);
    recording.SetPenWidth(2);
    const TPixel start = corner(-50, -50);
    recording.MoveTo(start.X, start.Y);
    for (const auto& [du, dw] : {std::pair{50.0, -50.0}, {50.0, 50.0}, {-50.0, 50.0}, {-50.0, -50.0}}) {
        const TPixel p = corner(du, dw);
        recording.LineTo(p.X, p.Y);
    }
    recording.SetPenColor(clBlack);
    recording.SetPenWidth(1);
    recording.EndGroup();
    DrawConstruction(recording, kPictureWidth, kPictureHeight, task.Angles, task.Face, 1);
    construction = recording.Calls();
}

void RecordExerciseSolution(const TExerciseTask& task, const TSceneOptions& scene, int steps,
                            std::vector<TCanvasCall>& picture,
                            std::vector<TCanvasCall>& construction) {
    TRecordingCanvas recording;
    DrawScene(recording, kPictureWidth, kPictureHeight, task.Angles, scene);
    picture = recording.Calls();
    recording.Clear();
    DrawConstruction(recording, kPictureWidth, kPictureHeight, task.Angles, task.Face, steps);
    construction = recording.Calls();
}

// --- Texts -------------------------------------------------------------------

namespace {

bool German(TSheetLanguage l) { return l == TSheetLanguage::German; }

// Degrees to two decimals at most, with the language's decimal sign; in
// whole hundredths, so no locale changes the digits.
std::string Degrees(double value, TSheetLanguage language) {
    long long hundredths = std::llround(value * 100);
    std::string s;
    if (hundredths < 0) {
        s += '-';
        hundredths = -hundredths;
    }
    s += std::to_string(hundredths / 100);
    const int fraction = int(hundredths % 100);
    if (fraction != 0) {
        s += German(language) ? ',' : '.';
        s += char('0' + fraction / 10);
        if (fraction % 10 != 0)
            s += char('0' + fraction % 10);
    }
    return s + "\u00B0";
}

struct TViewWords {
    const char* name;
    const char* english;
    const char* german;
};
constexpr std::array<TViewWords, 5> kViewWords = {{
    {"isometric", "isometric view", "Isometrie"},
    {"dimetric", "dimetric view", "Dimetrie"},
    {"front", "front view", "Vorderansicht"},
    {"side", "side view", "Seitenansicht"},
    {"top", "top view", "Draufsicht"},
}};

} // namespace

std::string ViewText(TViewAngles angles, const std::string& viewName, TSheetLanguage language) {
    for (const TViewWords& w : kViewWords)
        if (viewName == w.name)
            return German(language) ? w.german : w.english;
    return (German(language) ? "Azimut " : "azimuth ") + Degrees(angles.Azimuth, language) +
           (German(language) ? ", H\u00F6henwinkel " : ", elevation ") +
           Degrees(angles.Elevation, language);
}

std::string FaceText(TFace face, TSheetLanguage language) {
    static const std::array<const char*, kFaceCount> planes = {"Z = 100", "X = 100", "Y = 100",
                                                               "Z = 0",   "X = 0",   "Y = 0"};
    std::string s = std::string(German(language) ? "Fl\u00E4che " : "face ") +
                    planes[static_cast<std::size_t>(face)];
    if (face == TFace::Top)
        s += German(language) ? " (oben)" : " (top)";
    else if (face == TFace::Bottom)
        s += German(language) ? " (unten)" : " (bottom)";
    return s;
}

std::string StepText(int step, TSheetLanguage language) {
    return (German(language) ? "Schritt " : "step ") + std::to_string(step);
}

std::string SheetCaption(TViewAngles angles, const std::string& viewName, bool construction,
                         TFace face, int step, TSheetLanguage language) {
    std::string s = ViewText(angles, viewName, language);
    if (construction)
        s += "; " + FaceText(face, language) + ", " + StepText(step, language);
    return s;
}

TExerciseTexts ExerciseTexts(TSheetLanguage language, std::uint64_t sheet, TAddress address) {
    // The sheet's number on every page, so that tasks and solutions of many
    // sheets can be matched.
    const std::string number = std::to_string(sheet);
    if (German(language))
        return {"Rytzsche Achsenkonstruktion \u2013 Aufgaben, Blatt " + number,
                address == TAddress::Formal
                    ? "Konstruieren Sie aus M, P und Q die Achsen und Scheitel der Ellipse und "
                      "zeichnen Sie die Ellipse."
                    : "Konstruiere aus M, P und Q die Achsen und Scheitel der Ellipse und "
                      "zeichne die Ellipse.",
                "Rytzsche Achsenkonstruktion \u2013 L\u00F6sungen, Blatt " + number};
    return {"Rytz's construction \u2013 tasks, sheet " + number,
            "From M, P and Q construct the axes and vertices of the ellipse, then draw the "
            "ellipse.",
            "Rytz's construction \u2013 solutions, sheet " + number};
}

std::string TaskCaption(int number, const TExerciseTask& task, TSheetLanguage language) {
    return (German(language) ? "Aufgabe " : "Task ") + std::to_string(number) + ": " +
           ViewText(task.Angles, task.ViewName, language) + ", " + FaceText(task.Face, language);
}

std::string SolutionCaption(int number, const TExerciseTask& task, TSheetLanguage language) {
    return (German(language) ? "L\u00F6sung " : "Solution ") + std::to_string(number) + ": " +
           ViewText(task.Angles, task.ViewName, language) + ", " + FaceText(task.Face, language);
}
