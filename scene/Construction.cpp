// Rytz's construction as a figure. The whole figure, all seven steps, is
// planned first in unrounded pixels; the labels are then placed against all
// of it, so that a label stays where it is while the steps come and go; then
// the steps asked for are drawn.
#include "Construction.h"

#include "Scene.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, kConstructionSteps> kStepTitles = {
    "Conjugate semi-diameters MP and MQ",
    "MP turned a quarter turn about M to MP\u2032",
    "The line P\u2032Q and its midpoint D",
    "The circle about D through M",
    "U and V: the circle meets the line P\u2032Q",
    "The axes MU and MV, semi-axes a = |QV| and b = |QU|",
    "The ellipse",
};

std::atomic<TConstructionTranslator> translator{nullptr};

std::string Translated(const char* english) {
    const TConstructionTranslator t = translator.load();
    return t != nullptr ? t(english) : std::string(english);
}

// How each step looks: strong colours that stay apart on a projector, each
// with a line style of its own where the step draws lines.
struct TStepLook {
    TColor Color;
    TPenStyle Style;
};
constexpr std::array<TStepLook, kConstructionSteps> kLooks = {{
    {0x0050E6, TPenStyle::Solid},   // blue: the conjugate semi-diameters
    {0xD6007A, TPenStyle::Dash},    // magenta: the quarter turn
    {0x008A2E, TPenStyle::Solid},   // green: the line P'Q and D
    {0xF07800, TPenStyle::Dot},     // orange: Rytz's circle
    {0x7A1FD6, TPenStyle::Solid},   // violet: U and V
    {0xE00000, TPenStyle::DashDot}, // red: the axes
    {0x000000, TPenStyle::Solid},   // black: the ellipse
}};

constexpr int kLineWidth = 2;
constexpr int kSemiAxisWidth = 3;
constexpr int kEllipseWidth = 3;
constexpr int kMarkWidth = 6;       // a point: a short stroke this wide
constexpr double kSame = 3;         // pixels: points closer are one point of the figure
constexpr double kOverhang = 20;    // pixels a line runs on beyond its last point
constexpr double kRightAngle = 12;  // side of the right-angle mark
constexpr int kCircleSegments = 72; // of the polyline of Rytz's circle
constexpr double kLabelGap = 7;     // between a point and its label's box
constexpr int kLabelRings = 3;      // a label may stand 1, 2 or 3 gaps off
// Labels and captions larger than the picture's 13-pixel text: they are read
// from the back of a classroom.
constexpr int kLabelSize = 17;
constexpr double kLabelScale = kLabelSize / 13.0;
constexpr int kLineHeight = 20; // of the label font

// A point of the picture in pixels, not yet rounded: x right, y down.
struct TPt {
    double x = 0;
    double y = 0;
};
TPt operator+(TPt a, TPt b) { return {a.x + b.x, a.y + b.y}; }
TPt operator-(TPt a, TPt b) { return {a.x - b.x, a.y - b.y}; }
TPt operator*(double k, TPt a) { return {k * a.x, k * a.y}; }
double Dot(TPt a, TPt b) { return a.x * b.x + a.y * b.y; }
double Length(TPt a) { return std::hypot(a.x, a.y); }
TPt Unit(TPt a) {
    const double l = Length(a);
    return l > 0 ? (1 / l) * a : TPt{1, 0};
}

// The distance of p from the segment ab.
double DistanceToSegment(TPt p, TPt a, TPt b) {
    const TPt ab = b - a;
    const double l2 = Dot(ab, ab);
    const double t = l2 > 0 ? std::clamp(Dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
    return Length(p - (a + t * ab));
}

struct TBox {
    double left, top, right, bottom;
    bool Contains(TPt p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    bool Overlaps(const TBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Whether the segment ab passes through the box (Liang-Barsky clipping).
bool Crosses(TPt a, TPt b, const TBox& box) {
    double t0 = 0, t1 = 1;
    const TPt d = b - a;
    const double p[4] = {-d.x, d.x, -d.y, d.y};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
        } else {
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1)
                return false;
        }
    }
    return true;
}

// The width of a text in the label font, near enough to keep labels apart:
// DejaVu Sans at 13 pixels, scaled to the label size.
double TextWidth(const std::string& text) {
    double width = 2;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80)
            continue; // a UTF-8 continuation byte
        width += c == ' ' ? 4 : c == '=' ? 11 : c == '|' ? 5 : (c >= 'a' && c <= 'z') ? 8 : 9;
    }
    return width * kLabelScale;
}

struct TStroke {
    std::vector<TPt> points;
    TPenStyle style;
    int width;
};

struct TLabel {
    std::string text;
    TPt at;      // the point it names
    TPt topLeft; // of its box, once placed
};

// What one step draws, in this order: strokes, point marks, labels, caption.
struct TStepPlan {
    std::vector<TStroke> strokes;
    std::vector<TPt> marks;
    std::vector<TLabel> labels;
    std::string caption;
};

class TConstructionFigure {
public:
    TConstructionFigure(const TRytzConstruction& c, int width, int height);
    void Draw(TCanvas& canvas, int step) const;

private:
    TPt Px(TVec3 p) const;
    void Line(int step, TPt from, TPt to, TPenStyle style, int width);
    void Line(int step, TPt from, TPt to) {
        Line(step, from, to, kLooks[step - 1].Style, kLineWidth);
    }
    // A line through the points, from the first to the last of them along
    // the direction, run on a little beyond both.
    void LineThrough(int step, TPt origin, TPt direction, std::initializer_list<TPt> points);
    // Marks and labels a named point, or names it beside an earlier point
    // that it coincides with ("U = M").
    void Point(int step, const char* name, TPt at);
    void PlaceLabels();
    TBox LabelBox(const TLabel& label, TPt topLeft) const;
    TBox CaptionBox(const std::string& caption) const;

    int width_;
    int height_;
    TPictureView view_;
    std::array<TStepPlan, kConstructionSteps> steps_;
    struct TNamed {
        std::string name;
        TPt at;
    };
    std::vector<TNamed> named_; // the marked points so far
};

TPt TConstructionFigure::Px(TVec3 p) const {
    // The picture mapping, without the rounding: rounded, it gives the
    // pixel that the picture puts p on.
    const TVec3 t = VecAdd(view_.Origin, VecScale(view_.Scale, p));
    return {t.X, double((long double)view_.Height - t.Y)};
}

void TConstructionFigure::Line(int step, TPt from, TPt to, TPenStyle style, int width) {
    if (Length(to - from) < 1)
        return; // nothing to see: the ends coincide
    steps_[step - 1].strokes.push_back(TStroke{{from, to}, style, width});
}

void TConstructionFigure::LineThrough(int step, TPt origin, TPt direction, std::initializer_list<TPt> points) {
    const TPt u = Unit(direction);
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (const TPt& p : points) {
        lo = std::min(lo, Dot(p - origin, u));
        hi = std::max(hi, Dot(p - origin, u));
    }
    Line(step, origin + (lo - kOverhang) * u, origin + (hi + kOverhang) * u);
}

void TConstructionFigure::Point(int step, const char* name, TPt at) {
    TStepPlan& plan = steps_[step - 1];
    for (const TNamed& earlier : named_) {
        if (Length(at - earlier.at) >= kSame)
            continue;
        // One label per point and step: "M = P" where both come in the same
        // step, "U = V = M" where both meet an earlier M.
        const std::string suffix = " = " + earlier.name;
        for (TLabel& label : plan.labels) {
            if (label.at.x != earlier.at.x || label.at.y != earlier.at.y)
                continue;
            const std::size_t n = label.text.size(), k = suffix.size();
            if (label.text != earlier.name && n > k && label.text.compare(n - k, k, suffix) == 0)
                label.text.insert(n - k, std::string(" = ") + name);
            else
                label.text += std::string(" = ") + name;
            return;
        }
        plan.labels.push_back(TLabel{name + suffix, earlier.at, {}});
        return;
    }
    named_.push_back(TNamed{name, at});
    plan.marks.push_back(at);
    plan.labels.push_back(TLabel{name, at, {}});
}

TConstructionFigure::TConstructionFigure(const TRytzConstruction& c, int width, int height)
    : width_(width), height_(height) {
    view_.Origin = Vec3(kOriginX, kOriginY, 0);
    view_.Scale = kScale;
    view_.Height = height;

    const TPt M = Px(c.M), P = Px(c.P), Q = Px(c.Q), Pr = Px(c.Pr), D = Px(c.D);
    const bool circle = c.Branch == TRytzBranch::PrEqualsQ; // no line P'Q, no U and V
    const TPt U = Px(c.U), V = Px(c.V);

    // 1. The images of two perpendicular radii: conjugate semi-diameters.
    Line(1, M, P);
    Line(1, M, Q);
    Point(1, "M", M);
    Point(1, "P", P);
    Point(1, "Q", Q);

    // 2. MP turned a quarter turn about M, with the right angle marked.
    Line(2, M, Pr);
    if (Length(P - M) > 2 * kRightAngle) {
        const TPt u1 = kRightAngle * Unit(P - M), u2 = kRightAngle * Unit(Pr - M);
        steps_[1].strokes.push_back(
            TStroke{{M + u1, M + u1 + u2, M + u2}, TPenStyle::Solid, kLineWidth});
    }
    Point(2, "P\u2032", Pr);

    if (!circle) {
        // 3. The line through P' and Q, far enough to carry U and V too.
        LineThrough(3, Pr, Q - Pr, {Pr, Q, U, V});
        Point(3, "D", D);

        // 4. Rytz's circle about D through M, begun at M.
        const double radius = Length(M - D);
        if (radius >= 1) {
            TStroke arc{{}, kLooks[3].Style, kLineWidth};
            const double start = std::atan2(M.y - D.y, M.x - D.x);
            for (int i = 0; i <= kCircleSegments; ++i) {
                const double t = start + 2 * static_cast<double>(kPi) * i / kCircleSegments;
                arc.points.push_back(D + radius * TPt{std::cos(t), std::sin(t)});
            }
            steps_[3].strokes.push_back(arc);
        }

        // 5. Where it meets the line.
        Point(5, "U", U);
        Point(5, "V", V);
    }

    // 6. The axes through the vertices (and through U and V), the semi-axes
    // a on the first and b on the second, and the four vertices.
    const std::array<TVec3, 4> vertex = c.Vertices();
    const TPt V0 = Px(vertex[0]), V1 = Px(vertex[1]), V2 = Px(vertex[2]), V3 = Px(vertex[3]);
    const TPt along = V0 - V1;                 // the first axis
    const TPt across = TPt{along.y, -along.x}; // the second, on the screen
    if (circle) {
        LineThrough(6, M, along, {V0, V1});
        LineThrough(6, M, across, {V2, V3});
    } else {
        LineThrough(6, M, along, {V0, V1, U});
        LineThrough(6, M, across, {V2, V3, V});
    }
    Line(6, M, V0, TPenStyle::Solid, kSemiAxisWidth);
    Line(6, M, V2, TPenStyle::Solid, kSemiAxisWidth);
    // An edge-on ellipse's second axis has both its ends at M: no marks.
    std::vector<TPt> marked{M};
    for (const TPt& v : {V0, V1, V2, V3}) {
        if (std::none_of(marked.begin(), marked.end(),
                         [&](TPt p) { return Length(v - p) < kSame; }))
            steps_[5].marks.push_back(v);
        marked.push_back(v);
    }
    if (Length(V0 - M) >= 1)
        steps_[5].labels.push_back(TLabel{"a", 0.5 * (M + V0), {}});
    if (Length(V2 - M) >= 1)
        steps_[5].labels.push_back(TLabel{"b", 0.5 * (M + V2), {}});

    // 7. The ellipse, traced exactly as the picture traces it.
    TStroke ellipse{{}, TPenStyle::Solid, kEllipseWidth};
    for (const TPicturePoint& s : EllipseSamples(view_, c.M, c.Direction, Vec3(c.A1, c.A2, 0)))
        ellipse.points.push_back(TPt{s.X, s.Y});
    steps_[6].strokes.push_back(ellipse);

    // The special branches, said once where they show.
    const int captionStep = c.Branch == TRytzBranch::EdgeOn      ? 1
                            : c.Branch == TRytzBranch::PrEqualsQ ? 2
                            : c.Branch == TRytzBranch::UEqualsM  ? 5
                                                                 : 0;
    if (captionStep > 0)
        steps_[captionStep - 1].caption = Translated(ConstructionCaption(c.Branch));

    PlaceLabels();
}

// At the bottom left of the picture, out of the way of most views.
TBox TConstructionFigure::CaptionBox(const std::string& caption) const {
    const double top = height_ - 10 - kLineHeight;
    return TBox{10, top, 10 + TextWidth(caption), top + kLineHeight};
}

TBox TConstructionFigure::LabelBox(const TLabel& label, TPt topLeft) const {
    return TBox{topLeft.x, topLeft.y, topLeft.x + TextWidth(label.text), topLeft.y + kLineHeight};
}

// Each label goes in one of eight directions from its point: the one whose
// box crosses the fewest lines, covers no other label or point and stays in
// the picture; among equals, the one farthest in angle from the lines that
// meet at the point.
void TConstructionFigure::PlaceLabels() {
    std::vector<std::pair<TPt, TPt>> segments;
    std::vector<TPt> marks;
    for (const TStepPlan& plan : steps_) {
        for (const TStroke& s : plan.strokes)
            for (std::size_t i = 1; i < s.points.size(); ++i)
                segments.emplace_back(s.points[i - 1], s.points[i]);
        marks.insert(marks.end(), plan.marks.begin(), plan.marks.end());
    }

    // Diagonals first: a box set off diagonally clears both a horizontal and
    // a vertical line through the point.
    constexpr double k = 0.70710678118654752;
    const std::array<TPt, 8> directions = {
        {{k, -k}, {-k, -k}, {k, k}, {-k, k}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

    std::vector<TBox> placed;
    for (const TStepPlan& plan : steps_)
        if (!plan.caption.empty())
            placed.push_back(CaptionBox(plan.caption));
    for (TStepPlan& plan : steps_) {
        for (TLabel& label : plan.labels) {
            // The directions of the lines leaving the point.
            std::vector<TPt> rays;
            for (const auto& [a, b] : segments) {
                if (DistanceToSegment(label.at, a, b) >= kSame)
                    continue;
                if (Length(b - label.at) >= kSame)
                    rays.push_back(Unit(b - label.at));
                if (Length(a - label.at) >= kSame)
                    rays.push_back(Unit(a - label.at));
            }
            const double w = TextWidth(label.text), h = kLineHeight;
            double best = std::numeric_limits<double>::max();
            for (int ring = 0; ring < kLabelRings; ++ring)
                for (const TPt& d : directions) {
                    // The box's nearest corner (or side) a gap away along d: a
                    // box set off diagonally stays within its quadrant.
                    const auto sign = [](double v) {
                        return v > 0.1 ? 1.0 : v < -0.1 ? -1.0 : 0.0;
                    };
                    const TPt centre = label.at + kLabelGap * (1 + ring) * d +
                                       TPt{sign(d.x) * w / 2, sign(d.y) * h / 2};
                    const TPt topLeft{centre.x - w / 2, centre.y - h / 2};
                    const TBox box = LabelBox(label, topLeft);
                    double score = 4 * ring;
                    for (const auto& [a, b] : segments)
                        score += Crosses(a, b, box) ? 10 : 0;
                    for (const TBox& other : placed)
                        score += box.Overlaps(other) ? 20 : 0;
                    for (const TPt& m : marks)
                        score += box.Contains(m) ? 20 : 0;
                    if (box.left < 0 || box.top < 0 || box.right > width_ || box.bottom > height_)
                        score += 100;
                    double clearance = static_cast<double>(kPi);
                    for (const TPt& r : rays)
                        clearance =
                            std::min(clearance, std::acos(std::clamp(Dot(d, r), -1.0, 1.0)));
                    score -= clearance;
                    if (score < best) {
                        best = score;
                        label.topLeft = topLeft;
                    }
                }
            placed.push_back(LabelBox(label, label.topLeft));
        }
    }
}

void TConstructionFigure::Draw(TCanvas& canvas, int step) const {
    canvas.SetTextSize(kLabelSize);
    for (int k = 1; k <= step; ++k) {
        const TStepPlan& plan = steps_[k - 1];
        const TColor color = kLooks[k - 1].Color;
        canvas.BeginGroup("step-" + std::to_string(k), Translated(ConstructionStepTitle(k)));
        canvas.SetPenColor(color);
        canvas.SetTextColor(color);
        for (const TStroke& s : plan.strokes) {
            canvas.SetPenStyle(s.style);
            canvas.SetPenWidth(s.width);
            for (std::size_t i = 0; i < s.points.size(); ++i) {
                const int x = RoundHalfEven(s.points[i].x), y = RoundHalfEven(s.points[i].y);
                if (i == 0)
                    canvas.MoveTo(x, y);
                else
                    canvas.LineTo(x, y);
            }
        }
        if (!plan.marks.empty()) {
            canvas.SetPenStyle(TPenStyle::Solid);
            canvas.SetPenWidth(kMarkWidth);
            // A stroke of length 2: a line of length 0 shows nothing on
            // some canvases.
            for (const TPt& m : plan.marks) {
                const int x = RoundHalfEven(m.x), y = RoundHalfEven(m.y);
                canvas.MoveTo(x - 1, y);
                canvas.LineTo(x + 1, y);
            }
        }
        for (const TLabel& label : plan.labels)
            canvas.TextOut(RoundHalfEven(label.topLeft.x), RoundHalfEven(label.topLeft.y),
                           label.text);
        if (!plan.caption.empty()) {
            const TBox box = CaptionBox(plan.caption);
            canvas.TextOut(int(box.left), int(box.top), plan.caption);
        }
        canvas.EndGroup();
    }
    canvas.SetPenColor(clBlack);
    canvas.SetPenStyle(TPenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.SetTextColor(clBlack);
    canvas.SetTextSize(0);
}

} // namespace

TRytzConstruction FaceConstruction(TFace face, TViewAngles angles) {
    const TFaceRow& row = FaceRow(face);
    tcircle circle;
    circle.SetNormal(row.Normal);
    circle.SetCenter(row.Center);
    circle.Radius = kCircleRadius;
    return circle.Construct(angles);
}

const char* ConstructionStepTitle(int step) {
    if (step < 1 || step > kConstructionSteps)
        return "";
    return kStepTitles[static_cast<std::size_t>(step - 1)];
}

const char* ConstructionCaption(TRytzBranch branch) {
    switch (branch) {
    case TRytzBranch::PrEqualsQ:
        return "P\u2032 = Q: the image is a circle";
    case TRytzBranch::UEqualsM:
        return "U = M: P is already a vertex";
    case TRytzBranch::EdgeOn:
        return "edge-on: the ellipse is a segment";
    case TRytzBranch::General:
        break;
    }
    return "";
}

void DrawConstruction(TCanvas& canvas, int width, int height, TViewAngles angles, TFace face,
                      int step) {
    const TRytzConstruction c = FaceConstruction(face, angles);
    TConstructionFigure(c, width, height).Draw(canvas, std::clamp(step, 1, kConstructionSteps));
}

void SetConstructionTranslator(TConstructionTranslator t) { translator = t; }

TRytzConstruction FaceConstruction(TFace face, const TProjection& projection) {
    if (!projection.ByAxes)
        return FaceConstruction(face, projection.Angles);
    const TFaceRow& row = FaceRow(face);
    tcircle circle;
    circle.SetNormal(row.Normal);
    circle.SetCenter(row.Center);
    circle.Radius = kCircleRadius;
    return ConstructCircle(circle, projection);
}

void DrawConstruction(TCanvas& canvas, int width, int height, const TProjection& projection,
                      TFace face, int step) {
    const TRytzConstruction c = FaceConstruction(face, projection);
    TConstructionFigure(c, width, height).Draw(canvas, std::clamp(step, 1, kConstructionSteps));
}
