// Rytz's construction as a figure. The whole figure, all eight steps, is
// planned first in unrounded pixels; the labels are then placed against all
// of it and against the picture, so that a label stays where it is while
// the steps come and go; then the steps asked for are drawn.
//
// The figure computes in doubles and takes no library function but the
// square root into any decision or point: the same calls come out on every
// C library.
#include "Construction.h"

#include "EllipseCurve.h"
#include "LabelPlacement.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "Visibility.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::array<const char*, kConstructionSteps> kStepTitles = {
    "Conjugate semi-diameters MP and MQ",
    "Turn MP through 90\u00B0 about M to MP\u2032",
    "The segment P\u2032Q and its midpoint D",
    "The circle about D through M",
    "U and V: the circle meets the line P\u2032Q",
    "The axes MU and MV, semi-axes a = |QV| and b = |QU|",
    "The ellipse",
    "The circles of curvature at the vertices",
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
    {0x00838F, TPenStyle::Solid},   // teal: the circles of curvature
}};

constexpr int kLineWidth = 2;
constexpr int kThinWidth = 1; // leader lines, the rectangle of the semi-axes
constexpr int kSemiAxisWidth = 3;
constexpr int kEllipseWidth = 3;
constexpr int kMarkWidth = 6;        // a point: a dot this wide
constexpr double kSame = 3;          // pixels: points closer are one point of the figure
constexpr double kOverhang = 20;     // pixels a line runs on beyond its last point
constexpr double kRightAngle = 12;   // side of the right-angle mark
constexpr double kMargin = 30;       // lines are cut off this far outside the picture
constexpr double kCaptionInset = 10; // of a caption from the picture's edges
constexpr double kCentreOffM = 8;    // a centre of curvature nearer M: none drawn
constexpr double kReach = 240;       // how far beyond the picture a fitted figure reaches
constexpr double kRadiusOffset = 8;  // of the compass radii QU and QV from the line P'Q

// Half of a face's side over the circle's radius: the face's parallelogram
// is M ± (50/48)(MP) ± (50/48)(MQ), the radii running along the face's
// edges.
constexpr double kFaceOverRadius = 50.0 / kCircleRadius;

// Turning by fixed steps with fixed sines and cosines instead of calling
// cos and sin: the points of an arc come out the same on every C library.
constexpr double kCos5 = 0.99619469809174553230;
constexpr double kSin5 = 0.08715574274765817356;
constexpr double kCos2_5 = 0.99904822158185776244;
constexpr double kSin2_5 = 0.04361938736533600;
// 2.5 degrees in radians: the span of one step of an arc.
constexpr double kStep2_5 = 0.043633231299858239423;
// The sine of 60 degrees: no arc of curvature runs farther.
constexpr double kSin60 = 0.86602540378443864676;

// A point of the picture in pixels, not yet rounded: x right, y down.
struct TPt {
    double x = 0;
    double y = 0;
};
TPt operator+(TPt a, TPt b) { return {a.x + b.x, a.y + b.y}; }
TPt operator-(TPt a, TPt b) { return {a.x - b.x, a.y - b.y}; }
TPt operator*(double k, TPt a) { return {k * a.x, k * a.y}; }
double Dot(TPt a, TPt b) { return a.x * b.x + a.y * b.y; }
double Length(TPt a) { return std::sqrt(a.x * a.x + a.y * a.y); }
TPt Unit(TPt a) {
    const double l = Length(a);
    return l > 0 ? (1 / l) * a : TPt{1, 0};
}
// A quarter turn counter-clockwise on the screen (y down).
TPt Perpendicular(TPt a) { return {a.y, -a.x}; }
// Turned by the angle whose cosine and sine are given, toward +y.
TPt Turned(TPt a, double c, double s) { return {c * a.x - s * a.y, s * a.x + c * a.y}; }

TLabelPoint Pixel(TPt p) { return TLabelPoint{RoundHalfEven(p.x), RoundHalfEven(p.y)}; }

struct TStroke {
    std::vector<TPt> points;
    TPenStyle style;
    int width;
    // A curve's exact shape, which a smooth figure names before its trace.
    bool curve = false;
    TEllipseShape shape{};
};

// A label's text comes in pieces, each with the step that writes it: a
// point that coincides with one named earlier puts its name in front of
// that label ("D = " before "M"), so a point is named once, in one place.
struct TLabelPiece {
    TLabelPiece(int writtenIn, std::string written)
        : step(writtenIn), text(std::move(written)), advance(LabelTextWidth(text) - 2) {}
    int step;
    std::string text;
    int advance; // where the next piece begins: its width without the margins
};
struct TLabel {
    std::vector<TLabelPiece> pieces; // left to right
    TPt at;                          // the point it names
    TPt to;                          // a segment's name: the segment from `at`
    bool segment = false;
    TLabelPlacement place;
    std::vector<TLabelLine> leader; // its pieces, interrupted at the texts
    bool shown = true;              // not for a point outside the picture
    std::string Text() const {
        std::string text;
        for (const TLabelPiece& p : pieces)
            text += p.text;
        return text;
    }
    // The pixels its glyphs touch from the box's corner, the pieces
    // written side by side.
    TLabelRect Ink() const {
        TLabelRect ink;
        int x = 0;
        for (const TLabelPiece& p : pieces) {
            TLabelRect r = LabelTextInk(p.text);
            r = TLabelRect{r.Left + x, r.Top, r.Right + x, r.Bottom};
            ink = InkUnion(ink, r);
            x += p.advance;
        }
        return ink;
    }
    // The box's width: the pieces' advances side by side, and the margin.
    int Width() const {
        int width = 2;
        for (const TLabelPiece& p : pieces)
            width += p.advance;
        return width;
    }
};

// What one step draws, in this order: strokes, point marks, then the labels
// and the caption written in it.
struct TStepPlan {
    std::vector<TStroke> strokes;
    std::vector<TPt> marks;
};

struct TCaption {
    std::string text;
    TLabelPlacement place;
};

class TConstructionFigure {
public:
    TConstructionFigure(const TConstructionOptions& options, const TProjection& projection,
                        int width, int height);
    void Draw(TCanvas& canvas, int step) const;
    void DrawExercise(TCanvas& canvas) const;
    // About as many calls as Draw makes up to the step, rather more than
    // fewer (the task makes fewer than step 1): room for them made at once.
    std::size_t CallsUpTo(int step) const;

private:
    TPt Px(TVec3 p) const;
    void Line(int step, TPt from, TPt to, TPenStyle style, int width);
    void Line(int step, TPt from, TPt to) {
        Line(step, from, to, kLooks[step - 1].Style, kLineWidth);
    }
    // A line through the points, from the first to the last of them along
    // the direction, run on a little beyond both and cut off near the
    // picture's edges.
    void LineThrough(int step, TPt origin, TPt direction, std::initializer_list<TPt> points,
                     TPenStyle style, int width);
    void LineThrough(int step, TPt origin, TPt direction, std::initializer_list<TPt> points) {
        LineThrough(step, origin, direction, points, kLooks[step - 1].Style, kLineWidth);
    }
    // An arc about the centre through `from`, turned `turns` steps of the
    // given angle either way.
    void Arc(int step, TPt centre, TPt from, int turns, double c, double s);
    // Marks and labels a named point, or names it in the label of an
    // earlier point that it coincides with.
    void Point(int step, const std::string& name, TPt at);
    void Name(int step, const std::string& name, TPt at); // a label without a mark
    // The name of a segment, beside it.
    void NameSegment(int step, const std::string& name, TPt from, TPt to);
    // Lines of the figure interrupted where they would cross the texts'
    // boxes, one box after another. The ellipse, the construction's
    // result, stays whole where a box asks.
    struct TClearBox {
        TLabelRect box;
        bool sparingEllipse;
    };
    void KeepClear(const std::vector<TClearBox>& boxes);
    void PlaceLabels(const TProjection& projection);
    void DrawLabels(TCanvas& canvas, int step, bool exercise) const;
    void DrawCaption(TCanvas& canvas, const TCaption& caption) const;
    void DrawStrokes(TCanvas& canvas, const TStepPlan& plan) const;
    void DrawMarks(TCanvas& canvas, const TStepPlan& plan) const;

    // The picture's field: left and top edges, and width_ and height_ its
    // right and bottom edges (a face's picture from 0; a free pair's
    // around its construction).
    int left_ = 0;
    int top_ = 0;
    int width_;
    int height_;
    bool free_ = false;
    bool smooth_;
    bool captionApart_;
    bool unbounded_;
    std::vector<TPt> reach_;           // points drawn beyond the picture
    std::vector<std::string> outside_; // the names of points left off it
    TPictureView view_;
    std::array<TStepPlan, kConstructionSteps> steps_;
    std::vector<TLabel> labels_;
    struct TNamed {
        TPt at;
        std::size_t label;
    };
    std::vector<TNamed> named_; // the marked points so far, and their labels
    TCaption caption_;          // of the special case, in step 1
    TCaption note_;             // of the points off the picture, in step 8
    TCaption task_;             // of the exercise
};

// The part [Lo, Hi] of the segment pq (as fractions of it) inside the box
// of the given edges (left, right, top, bottom), by Liang and Barsky's
// clipping; Inside false if none. A cut ends on an edge, a half pixel:
// At() sets that coordinate exactly, so that its rounding is the same
// whatever the last bits of the division.
struct TBoxCut {
    TPt P, Q;
    const double* Edges;
    bool Inside = true;
    double Lo = 0, Hi = 1;
    int LoEdge = -1, HiEdge = -1;

    TBoxCut(TPt p, TPt q, const double edges[4]) : P(p), Q(q), Edges(edges) {
        const double d[4] = {-(q.x - p.x), q.x - p.x, -(q.y - p.y), q.y - p.y};
        const double e[4] = {p.x - edges[0], edges[1] - p.x, p.y - edges[2], edges[3] - p.y};
        for (int k = 0; k < 4 && Inside; ++k) {
            if (d[k] == 0) {
                Inside = e[k] >= 0;
            } else if (d[k] < 0) {
                if (e[k] / d[k] > Lo) {
                    Lo = e[k] / d[k];
                    LoEdge = k;
                }
            } else if (e[k] / d[k] < Hi) {
                Hi = e[k] / d[k];
                HiEdge = k;
            }
        }
        Inside = Inside && Lo <= Hi;
    }
    TPt At(double at, int edge) const {
        TPt c = P + at * (Q - P);
        if (edge == 0 || edge == 1)
            c.x = Edges[edge];
        else if (edge >= 2)
            c.y = Edges[edge];
        return c;
    }
};

// The pieces of a leader line outside the texts' boxes and two pixels
// around each, as the figure's lines stop short of a text: each cut ends
// on the edge of that margin, its coordinate there set exactly.
std::vector<TLabelLine> LeaderPieces(const TLabelLine& leader,
                                     const std::vector<TLabelRect>& boxes) {
    std::vector<std::pair<TPt, TPt>> pieces = {
        {TPt{double(leader.X1), double(leader.Y1)}, TPt{double(leader.X2), double(leader.Y2)}}};
    for (const TLabelRect& box : boxes) {
        const double edges[4] = {box.Left - 2.5, box.Right + 1.5, box.Top - 2.5, box.Bottom + 1.5};
        std::vector<std::pair<TPt, TPt>> kept;
        for (const auto& [p, q] : pieces) {
            const TBoxCut cut(p, q, edges);
            if (!cut.Inside) {
                kept.emplace_back(p, q);
                continue;
            }
            if (cut.Lo > 0)
                kept.emplace_back(p, cut.At(cut.Lo, cut.LoEdge));
            if (cut.Hi < 1)
                kept.emplace_back(cut.At(cut.Hi, cut.HiEdge), q);
        }
        pieces = kept;
    }
    std::vector<TLabelLine> lines;
    for (const auto& [p, q] : pieces) {
        const TLabelPoint a = Pixel(p), b = Pixel(q);
        if (a.X != b.X || a.Y != b.Y)
            lines.push_back(TLabelLine{a.X, a.Y, b.X, b.Y});
    }
    return lines;
}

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

void TConstructionFigure::LineThrough(int step, TPt origin, TPt direction,
                                      std::initializer_list<TPt> points, TPenStyle style,
                                      int width) {
    const TPt u = Unit(direction);
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (const TPt& p : points) {
        lo = std::min(lo, Dot(p - origin, u));
        hi = std::max(hi, Dot(p - origin, u));
    }
    lo -= kOverhang;
    hi += kOverhang;
    // Cut to the picture and a margin around it (Liang-Barsky).
    double box[4] = {left_ - kMargin, top_ - kMargin, width_ + kMargin, height_ + kMargin};
    for (const TPt& r : reach_) {
        box[0] = std::min(box[0], r.x - kMargin);
        box[1] = std::min(box[1], r.y - kMargin);
        box[2] = std::max(box[2], r.x + kMargin);
        box[3] = std::max(box[3], r.y + kMargin);
    }
    const double p[4] = {-u.x, u.x, -u.y, u.y};
    const double q[4] = {origin.x - box[0], box[2] - origin.x, origin.y - box[1],
                         box[3] - origin.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return;
        } else if (p[i] < 0) {
            lo = std::max(lo, q[i] / p[i]);
        } else {
            hi = std::min(hi, q[i] / p[i]);
        }
    }
    if (lo < hi)
        Line(step, origin + lo * u, origin + hi * u, style, width);
}

void TConstructionFigure::Arc(int step, TPt centre, TPt from, int turns, double c, double s) {
    TStroke arc{{}, TPenStyle::Solid, kLineWidth};
    TPt r = from - centre;
    for (int i = 0; i < turns; ++i)
        r = Turned(r, c, -s);
    // The circle's arc from where the trace begins, turning as it turns:
    // the arcs all step by 2.5 degrees.
    arc.curve = true;
    arc.shape = TEllipseShape{centre.x, centre.y, r.x, r.y, -r.y, r.x, 2 * turns * kStep2_5};
    for (int i = 0; i <= 2 * turns; ++i) {
        arc.points.push_back(centre + r);
        r = Turned(r, c, s);
    }
    steps_[step - 1].strokes.push_back(arc);
}

void TConstructionFigure::Point(int step, const std::string& name, TPt at) {
    for (const TNamed& earlier : named_) {
        if (Length(at - earlier.at) >= kSame)
            continue;
        TLabel& label = labels_[earlier.label];
        label.pieces.insert(label.pieces.begin(), TLabelPiece{step, name + " = "});
        return;
    }
    steps_[step - 1].marks.push_back(at);
    named_.push_back(TNamed{at, labels_.size()});
    Name(step, name, at);
}

void TConstructionFigure::Name(int step, const std::string& name, TPt at) {
    TLabel label;
    label.pieces = {TLabelPiece{step, name}};
    label.at = at;
    labels_.push_back(label);
}

void TConstructionFigure::NameSegment(int step, const std::string& name, TPt from, TPt to) {
    Name(step, name, from);
    labels_.back().to = to;
    labels_.back().segment = true;
}

void TConstructionFigure::KeepClear(const std::vector<TClearBox>& boxes) {
    // Each stroke's extent, found once and kept with the strokes as the
    // boxes cut them, so that the strokes far from a box cost little.
    struct TExtent {
        double x0, x1, y0, y1;
    };
    const auto extentOf = [](const TStroke& stroke) {
        TExtent e{0, 0, 0, 0};
        if (!stroke.points.empty())
            e = TExtent{stroke.points[0].x, stroke.points[0].x, stroke.points[0].y,
                        stroke.points[0].y};
        for (const TPt& p : stroke.points) {
            e.x0 = std::min(e.x0, p.x);
            e.x1 = std::max(e.x1, p.x);
            e.y0 = std::min(e.y0, p.y);
            e.y1 = std::max(e.y1, p.y);
        }
        return e;
    };
    std::vector<std::vector<TExtent>> extents(steps_.size());
    for (std::size_t s = 0; s < steps_.size(); ++s)
        for (const TStroke& stroke : steps_[s].strokes)
            extents[s].push_back(extentOf(stroke));
    std::vector<TStroke> kept;
    std::vector<TExtent> keptExtents;
    for (const TClearBox& clear : boxes) {
        const TLabelRect& box = clear.box;
        // The box and two pixels around it (a glyph may reach a pixel beyond
        // the box the placer assumes for its ink), in the coordinates of the
        // pixels' centres, where a line's rounded end may fall half a pixel
        // in.
        const double l = box.Left - 2.5, t = box.Top - 2.5, r = box.Right + 1.5,
                     b = box.Bottom + 1.5;
        const double edges[4] = {l, r, t, b};
        // A stroke all of whose points lie more than a pixel beyond one side
        // of the box stays whole: the cut below finds no part of it inside,
        // the pixel being far more than the rounding of its quotients. (A
        // stroke of fewer than two points is dropped below, so it is never
        // apart.)
        const auto apart = [&](const TStroke& stroke, const TExtent& e) {
            if (smooth_ && stroke.curve)
                return true;
            if (stroke.points.size() < 2)
                return false;
            return e.x1 < l - 1 || e.x0 > r + 1 || e.y1 < t - 1 || e.y0 > b + 1;
        };
        // Whether the cut finds a part of one of the stroke's segments inside;
        // a segment apart from the box, as a stroke is, has none.
        const auto cutAnywhere = [&](const TStroke& stroke) {
            for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i) {
                const TPt p = stroke.points[i], q = stroke.points[i + 1];
                if (std::max(p.x, q.x) < l - 1 || std::min(p.x, q.x) > r + 1 ||
                    std::max(p.y, q.y) < t - 1 || std::min(p.y, q.y) > b + 1)
                    continue;
                if (TBoxCut(p, q, edges).Inside)
                    return true;
            }
            return false;
        };
        for (std::size_t s = 0; s < steps_.size(); ++s) {
            TStepPlan& plan = steps_[s];
            if (clear.sparingEllipse && s + 1 == kEllipseStep)
                continue;
            // A smooth figure draws its curves whole, as exact curves; a
            // stroke apart from the box, or that the box leaves alone, stays
            // whole too, with its exact shape. (A traced one of fewer than
            // two points is dropped: it has no piece to draw.) A step none of whose
            // strokes the box cuts stays as it is.
            const auto whole = [&](std::size_t k) {
                const TStroke& stroke = plan.strokes[k];
                return apart(stroke, extents[s][k]) ||
                       (stroke.points.size() >= 2 && !cutAnywhere(stroke));
            };
            std::size_t firstCut = 0;
            while (firstCut < plan.strokes.size() && whole(firstCut))
                ++firstCut;
            if (firstCut == plan.strokes.size())
                continue;
            kept.clear();
            keptExtents.clear();
            for (std::size_t k = 0; k < plan.strokes.size(); ++k) {
                TStroke& stroke = plan.strokes[k];
                if (k < firstCut || (k > firstCut && whole(k))) {
                    kept.push_back(std::move(stroke));
                    keptExtents.push_back(extents[s][k]);
                    continue;
                }
                // A cut one is drawn as its traced pieces.
                TStroke piece{{}, stroke.style, stroke.width};
                const auto flush = [&]() {
                    if (piece.points.size() >= 2) {
                        keptExtents.push_back(extentOf(piece));
                        kept.push_back(std::move(piece));
                    }
                    piece = TStroke{{}, stroke.style, stroke.width};
                };
                for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i) {
                    const TPt p = stroke.points[i], q = stroke.points[i + 1];
                    const TBoxCut boxCut(p, q, edges);
                    if (piece.points.empty())
                        piece.points.push_back(p);
                    if (!boxCut.Inside) {
                        piece.points.push_back(q);
                        continue;
                    }
                    if (boxCut.Lo > 0)
                        piece.points.push_back(boxCut.At(boxCut.Lo, boxCut.LoEdge));
                    flush();
                    if (boxCut.Hi < 1) {
                        piece.points.push_back(boxCut.At(boxCut.Hi, boxCut.HiEdge));
                        piece.points.push_back(q);
                    }
                }
                flush();
            }
            std::swap(plan.strokes, kept);
            std::swap(extents[s], keptExtents);
        }
    }
}

TConstructionFigure::TConstructionFigure(const TConstructionOptions& options,
                                         const TProjection& projection, int width, int height)
    : width_(width), height_(height), free_(options.Free.has_value()), smooth_(options.Smooth),
      captionApart_(options.CaptionApart), unbounded_(options.Unbounded) {
    const TFace face = options.Face;
    const TTurnChoice turn = options.Turn;
    view_ = free_ ? FreePictureView() : TPictureView{};
    if (!free_) {
        view_.Origin = Vec3(kOriginX, kOriginY, 0);
        view_.Scale = kScale;
    }
    view_.Height = height;

    // The picture's own construction draws step 7 exactly as the picture
    // traces the ellipse; the figure's, with the turn chosen, everything
    // else.
    const TRytzConstruction picture = free_ ? FreeConstruction(*options.Free, TTurnChoice::Right)
                                            : FaceConstruction(face, projection);
    const TRytzConstruction c =
        free_ ? FreeConstruction(*options.Free, turn) : FaceConstruction(face, projection, turn);
    const TConstructionCase situation = free_ ? FreeConstructionCase(*options.Free)
                                              : ClassifyConstruction(c.M, c.P, c.Q, view_.Scale);

    const TPt M = Px(c.M), P = Px(c.P), Q = Px(c.Q);

    // A free pair's field: the picture around its whole construction (the
    // diameters' parallelogram, P', Rytz's circle, U, V and the vertices),
    // with room for the labels; the window's picture for a face.
    if (free_) {
        double lo[2] = {M.x, M.y}, hi[2] = {M.x, M.y};
        const auto add = [&](TPt p) {
            lo[0] = std::min(lo[0], p.x);
            lo[1] = std::min(lo[1], p.y);
            hi[0] = std::max(hi[0], p.x);
            hi[1] = std::max(hi[1], p.y);
        };
        const TPt p = P - M, q = Q - M;
        for (const TPt& corner : {M + p + q, M - p + q, M - p - q, M + p - q})
            add(corner);
        if (c.Branch == TRytzBranch::General) {
            const TPt D = Px(c.D);
            const double m = Length(M - D);
            add(Px(c.Pr));
            add(Px(c.U));
            add(Px(c.V));
            add(D - TPt{m, m});
            add(D + TPt{m, m});
        }
        for (const TVec3& v : c.Vertices())
            add(Px(v));
        const double room = 3 * kLabelTextHeight;
        left_ = int(std::floor(lo[0] - room));
        top_ = int(std::floor(lo[1] - room));
        width_ = int(std::ceil(hi[0] + room));
        height_ = int(std::ceil(hi[1] + room));
    }

    // 1. The images of two perpendicular radii: conjugate semi-diameters,
    // in the face's parallelogram; a free pair's conjugate diameters, in
    // the parallelogram they span, the halves beyond M thin.
    if (free_) {
        Line(1, M, M - (P - M), TPenStyle::Solid, kThinWidth);
        Line(1, M, M - (Q - M), TPenStyle::Solid, kThinWidth);
    }
    {
        const double k = free_ ? 1.0 : kFaceOverRadius;
        const TPt p = k * (P - M), q = k * (Q - M);
        const TPt corners[4] = {M + p + q, M - p + q, M - p - q, M + p - q};
        if (Length(p) >= 1 && Length(q) >= 1)
            steps_[0].strokes.push_back(
                TStroke{{corners[0], corners[1], corners[2], corners[3], corners[0]},
                        TPenStyle::Solid,
                        kThinWidth});
    }
    Line(1, M, P);
    Line(1, M, Q);
    Point(1, "M", M);
    Point(1, "P", P);
    Point(1, "Q", Q);

    // The vertices: where the axes are known from MP and MQ themselves, they
    // are P, Q and their mirror images; otherwise Rytz's construction finds
    // them (A on the first axis, the major one, B on the second).
    std::array<TPt, 4> vertex; // A1, A2, B1, B2
    if (situation == TConstructionCase::Circle || situation == TConstructionCase::Vertices) {
        const bool pMajor =
            situation == TConstructionCase::Circle || Length(P - M) >= Length(Q - M);
        const TPt A = pMajor ? P : Q, B = pMajor ? Q : P;
        vertex = {A, M + (M - A), B, M + (M - B)};
    } else {
        const std::array<TVec3, 4> v = c.Vertices();
        vertex = {Px(v[0]), Px(v[1]), Px(v[2]), Px(v[3])};
    }

    if (situation == TConstructionCase::General) {
        const TPt Pr = Px(c.Pr), D = Px(c.D), U = Px(c.U), V = Px(c.V);
        // 2. MP turned a quarter turn about M, with the right angle marked.
        Line(2, M, Pr);
        if (Length(P - M) > 2 * kRightAngle) {
            const TPt u1 = kRightAngle * Unit(P - M), u2 = kRightAngle * Unit(Pr - M);
            steps_[1].strokes.push_back(
                TStroke{{M + u1, M + u1 + u2, M + u2}, TPenStyle::Solid, kLineWidth});
        }
        Point(2, "P\u2032", Pr);

        // 3. The line through P' and Q, far enough to carry U and V too.
        LineThrough(3, Pr, Q - Pr, {Pr, Q, U, V});
        Point(3, "D", D);

        // 4. Rytz's circle about D through M, begun at M, in steps of 5
        // degrees.
        if (Length(M - D) >= 1) {
            TStroke circle{{}, kLooks[3].Style, kLineWidth};
            TPt r = M - D;
            circle.curve = true;
            circle.shape = TEllipseShape{D.x, D.y, r.x, r.y, -r.y, r.x, 0};
            for (int i = 0; i <= 72; ++i) {
                circle.points.push_back(D + r);
                r = Turned(r, kCos5, kSin5);
            }
            circle.points.back() = M; // closed exactly
            steps_[3].strokes.push_back(circle);
        }

        // 5. Where it meets the line.
        Point(5, "U", U);
        Point(5, "V", V);

        // 6. The axes through U and V.
        LineThrough(6, M, vertex[0] - M, {vertex[0], vertex[1], U});
        LineThrough(6, M, Perpendicular(vertex[0] - M), {vertex[2], vertex[3], V});

        // The compass radii: a = |QV| and b = |QU|, measured off beside the
        // line P'Q, QV on the side away from M and QU on M's, each between
        // short lines from its ends.
        if (Length(V - U) >= 1) {
            const TPt n = Unit(Perpendicular(V - U));
            const double away = Dot(M - Q, n) > 0 ? -1 : 1;
            for (const auto& [end, side] : {std::pair<TPt, double>{V, away}, {U, -away}}) {
                if (Length(end - Q) < 1)
                    continue;
                const TPt o = (side * kRadiusOffset) * n, tick = (side * 3) * n;
                Line(6, Q + o, end + o, TPenStyle::Solid, kLineWidth);
                Line(6, Q, Q + o + tick, TPenStyle::Solid, kThinWidth);
                Line(6, end, end + o + tick, TPenStyle::Solid, kThinWidth);
            }
        }
    } else if (situation != TConstructionCase::EdgeOn) {
        // A circle, or P and Q vertices already: MP and MQ are the axes, and
        // steps 2 to 5 have nothing to find. The quarter turn is still drawn
        // in step 2 for a circle: it shows P' on Q (or opposite it).
        if (situation == TConstructionCase::Circle) {
            const TPt Pr = Px(c.Pr);
            Line(2, M, Pr);
            Point(2, "P\u2032", Pr);
        }
        LineThrough(6, M, vertex[0] - M, {vertex[0], vertex[1]});
        LineThrough(6, M, vertex[2] - M, {vertex[2], vertex[3]});
    } else {
        // Edge-on: the image is the segment of the first axis.
        LineThrough(6, M, vertex[0] - M, {vertex[0], vertex[1]});
    }

    // 6. The semi-axes a and b laid off from M by compass arcs through the
    // four vertices, and the vertices named.
    const double a = Length(vertex[0] - M), b = Length(vertex[2] - M);
    Line(6, M, vertex[0], TPenStyle::Solid, kSemiAxisWidth);
    if (a >= 1)
        NameSegment(6, "a", M, vertex[0]);
    const bool flat = situation == TConstructionCase::EdgeOn || b < 1;
    if (!flat) {
        Line(6, M, vertex[2], TPenStyle::Solid, kSemiAxisWidth);
        NameSegment(6, "b", M, vertex[2]);
        for (const TPt& v : vertex)
            Arc(6, M, v, 4, kCos2_5, kSin2_5);
    }
    const char* const vertexNames[4] = {"A\u2081", "A\u2082", "B\u2081", "B\u2082"};
    for (int i = 0; i < (flat ? 2 : 4); ++i)
        Point(6, vertexNames[i], vertex[std::size_t(i)]);

    // 7. The ellipse, traced exactly as the picture traces it; a hidden
    // face's dashed where the picture does not draw hidden lines solid.
    const bool hidden =
        !free_ && options.Hidden != THiddenEdges::Shown && !FaceVisible(face, projection);
    TStroke ellipse{{}, hidden ? TPenStyle::Dash : TPenStyle::Solid, kEllipseWidth};
    ellipse.curve = true;
    ellipse.shape =
        EllipseShapeInPicture(view_, picture.M, picture.Direction, Vec3(picture.A1, picture.A2, 0));
    for (const TPicturePoint& s :
         EllipseSamples(view_, picture.M, picture.Direction, Vec3(picture.A1, picture.A2, 0)))
        ellipse.points.push_back(TPt{s.X, s.Y});
    steps_[6].strokes.push_back(ellipse);

    // 8. The circles of curvature at the vertices: in the rectangle of the
    // semi-axes, the perpendicular from its corner C to the diagonal A1B1
    // meets the first axis in the centre for A1 (radius b²/a) and the second
    // in the centre for B1 (radius a²/b); the centres for A2 and B2 lie
    // opposite through M. Not for a circle, which is its own circle of
    // curvature, nor for an image so round that the centres crowd M (the
    // circles are the ellipse itself then), nor for one too flat to show one.
    const double ra = b * b / a, rb = a * a / b;
    if (situation != TConstructionCase::Circle && !flat && b >= 4 && a - ra >= kCentreOffM) {
        const TPt u = (1 / a) * (vertex[0] - M), v = (1 / b) * (vertex[2] - M);
        const TPt A1 = vertex[0], B1 = vertex[2];
        const TPt C = A1 + (B1 - M);
        const TPt KA = A1 - ra * u, KB = B1 - rb * v;
        const TPenStyle style = kLooks[7].Style;
        // The centres named K1 to K4 after their vertices A1, A2, B1, B2.
        // One off the picture is brought in where the figure may reach
        // beyond it (a fitted print), otherwise named in a note.
        const std::array<TPt, 4> centres = {KA, M + (M - KA), KB, M + (M - KB)};
        const char* const centreNames[4] = {"K\u2081", "K\u2082", "K\u2083", "K\u2084"};
        for (std::size_t i = 0; i < 4; ++i) {
            const TPt k = centres[i];
            const bool inside = k.x >= left_ && k.y >= top_ && k.x <= width_ && k.y <= height_;
            const bool within = k.x >= left_ - kReach && k.y >= top_ - kReach &&
                                k.x <= width_ + kReach && k.y <= height_ + kReach;
            if (inside || (unbounded_ && within)) {
                Point(8, centreNames[i], k);
                if (!inside)
                    reach_.push_back(k);
            } else {
                outside_.push_back(centreNames[i]);
            }
        }
        Line(8, A1, C, TPenStyle::Dash, kThinWidth);
        Line(8, B1, C, TPenStyle::Dash, kThinWidth);
        LineThrough(8, A1, B1 - A1, {A1, B1}, style, kThinWidth);
        LineThrough(8, C, KB - C, {C, KA, KB}, style, kThinWidth);
        // Each arc runs on from its vertex while it stays within half the
        // other semi-axis of the axis, at most 60 degrees either way.
        const auto turns = [](double radius, double half) {
            double sine = 0, cosine = 1;
            int n = 0;
            while (n < 24) {
                const double nextSine = kSin2_5 * cosine + kCos2_5 * sine;
                if (radius * nextSine > half || nextSine > kSin60)
                    break;
                cosine = kCos2_5 * cosine - kSin2_5 * sine;
                sine = nextSine;
                ++n;
            }
            return std::max(n, 2);
        };
        const int na = turns(ra, b / 2), nb = turns(rb, a / 2);
        Arc(8, KA, A1, na, kCos2_5, kSin2_5);
        Arc(8, M + (M - KA), vertex[1], na, kCos2_5, kSin2_5);
        Arc(8, KB, B1, nb, kCos2_5, kSin2_5);
        Arc(8, M + (M - KB), vertex[3], nb, kCos2_5, kSin2_5);
    }

    // The special case, said from the first step, where M, P and Q decide it.
    caption_.text = Translated(ConstructionCaption(situation, free_));
    task_.text = Translated(ExerciseTask());
    if (options.Address == TAddress::Formal) {
        const std::string formal = Translated(ExerciseTaskFormalKey());
        if (formal != ExerciseTaskFormalKey())
            task_.text = formal;
    }
    if (!outside_.empty()) {
        note_.text = Translated(OutsideNote());
        for (std::size_t i = 0; i < outside_.size(); ++i)
            note_.text += (i == 0 ? " " : ", ") + outside_[i];
    }

    PlaceLabels(projection);
}

void TConstructionFigure::PlaceLabels(const TProjection& projection) {
    TLabelField field;
    field.Left = left_;
    field.Top = top_;
    field.Width = width_;
    field.Height = height_;
    // Room beyond the picture around the points drawn there.
    for (const TPt& r : reach_) {
        const TLabelPoint p = Pixel(r);
        const int room = 2 * kLabelTextHeight;
        field.Left = std::min(field.Left, p.X - room);
        field.Top = std::min(field.Top, p.Y - room);
        field.Width = std::max(field.Width, p.X + room);
        field.Height = std::max(field.Height, p.Y + room);
    }
    // The picture's own lines, as the window draws them, and its signature
    // (a free pair's picture has the signature alone).
    TRecordingCanvas picture;
    if (free_)
        picture.TextOut(10, 10, kSignature);
    else
        DrawScene(picture, width_, height_, projection);
    TLabelPoint at;
    std::vector<TLabelRect> titles;
    for (const TCanvasCall& call : picture.Calls()) {
        if (call.kind == TCanvasCall::Line && (call.x != at.X || call.y != at.Y))
            field.Lines.push_back(TLabelLine{at.X, at.Y, call.x, call.y});
        if (call.kind == TCanvasCall::Move || call.kind == TCanvasCall::Line)
            at = TLabelPoint{call.x, call.y};
        if (call.kind == TCanvasCall::Text) {
            field.Taken.push_back(
                TLabelRect{call.x, call.y, call.x + PictureTextWidth(call.text), call.y + 15});
            titles.push_back(field.Taken.back());
        }
    }
    const std::size_t cubeLines = field.Lines.size();
    // The figure's lines and points, rounded as they are drawn.
    for (const TStepPlan& plan : steps_) {
        for (const TStroke& s : plan.strokes)
            for (std::size_t i = 1; i < s.points.size(); ++i) {
                const TLabelPoint a = Pixel(s.points[i - 1]), b = Pixel(s.points[i]);
                field.Lines.push_back(TLabelLine{a.X, a.Y, b.X, b.Y});
                if (s.width >= kLineWidth)
                    field.Heavy.push_back(field.Lines.back());
            }
        for (const TPt& m : plan.marks)
            field.Marks.push_back(Pixel(m));
    }

    // The caption first: it takes a corner, the bottom left first. The
    // solution's caption and the exercise's task share its place, so both
    // forms have their labels in the same places.
    std::vector<TLabelItem> items;
    {
        const int inset = int(kCaptionInset);
        TLabelItem item;
        item.Width = std::max(LabelTextWidth(caption_.text), LabelTextWidth(task_.text));
        const int w = item.Width, h = item.Height;
        const int l = left_, t = top_;
        item.Fixed = {
            TLabelRect{l + inset, height_ - inset - h, l + inset + w, height_ - inset},
            TLabelRect{width_ - inset - w, height_ - inset - h, width_ - inset, height_ - inset},
            TLabelRect{width_ - inset - w, t + inset, width_ - inset, t + inset + h},
            TLabelRect{l + inset, height_ - inset - 2 * h - 4, l + inset + w,
                       height_ - inset - h - 4},
            TLabelRect{l + inset, t + 2 * inset + h, l + inset + w, t + 2 * inset + 2 * h},
            TLabelRect{width_ - inset - w, t + 2 * inset + h, width_ - inset,
                       t + 2 * inset + 2 * h},
            TLabelRect{(l + width_ - w) / 2, height_ - inset - h, (l + width_ + w) / 2,
                       height_ - inset},
        };
        items.push_back(item);
        // The note of points off the picture takes another of the same
        // places. A fitted figure is cut to its drawing: there the note
        // takes them around the cube and the points, in rows above and
        // below them, not in the corners of a picture that is not printed.
        item.Width = LabelTextWidth(note_.text);
        const int nw = item.Width;
        int nl = l, nt = t, nr = width_, nb = height_;
        if (captionApart_ && !free_ && !note_.text.empty()) {
            nl = nt = std::numeric_limits<int>::max();
            nr = nb = std::numeric_limits<int>::min();
            const auto add = [&](int x, int y) {
                nl = std::min(nl, x - inset);
                nt = std::min(nt, y - inset);
                nr = std::max(nr, x + inset);
                nb = std::max(nb, y + inset);
            };
            for (std::size_t i = 0; i < cubeLines; ++i) {
                add(field.Lines[i].X1, field.Lines[i].Y1);
                add(field.Lines[i].X2, field.Lines[i].Y2);
            }
            for (const TLabelPoint& m : field.Marks)
                add(m.X, m.Y);
            // Its rows above and below the drawing, clear of its lines.
            nt -= 2 * h + 2 * inset;
            nb += 2 * h + 2 * inset;
        }
        for (TLabelRect& r : item.Fixed) {
            const bool right = r.Left > l + inset;
            const bool middle = right && r.Right < width_ - inset;
            const int dy = r.Bottom > (t + height_) / 2 ? nb - height_ : nt - t;
            r.Top += dy;
            r.Bottom += dy;
            if (middle) {
                r.Left = (nl + nr - nw) / 2;
                r.Right = (nl + nr + nw) / 2;
            } else if (right) {
                r.Right = nr - inset;
                r.Left = r.Right - nw;
            } else {
                r.Left = nl + inset;
                r.Right = r.Left + nw;
            }
        }
        if (!note_.text.empty())
            items.push_back(item);
        // A free pair's caption written apart takes no place in the field:
        // its places lie far above it. The note stays in the figure: the
        // frame writes only the caption.
        if (free_ && captionApart_)
            for (TLabelRect& r : items.front().Fixed) {
                r.Top -= 10000;
                r.Bottom -= 10000;
            }
    }
    const std::size_t first = note_.text.empty() ? 1 : 2;
    std::vector<TLabel*> placed;
    for (TLabel& label : labels_) {
        TLabelItem item;
        item.Anchor = Pixel(label.at);
        item.Width = label.Width();
        item.Ink = label.Ink();
        if (label.segment) {
            const TLabelPoint to = Pixel(label.to);
            item.Segment = true;
            item.Along = TLabelLine{item.Anchor.X, item.Anchor.Y, to.X, to.Y};
            item.Anchor = Pixel(0.5 * (label.at + label.to));
        }
        label.shown = item.Anchor.X >= field.Left && item.Anchor.Y >= field.Top &&
                      item.Anchor.X < field.Width && item.Anchor.Y < field.Height;
        if (!label.shown)
            continue;
        items.push_back(item);
        placed.push_back(&label);
    }
    const std::vector<TLabelPlacement> places = ::PlaceLabels(field, items);
    caption_.place = places[0];
    task_.place = places[0];
    if (first == 2)
        note_.place = places[1];
    for (std::size_t i = 0; i < placed.size(); ++i)
        placed[i]->place = places[i + first];
    // A leader stops short of the title and the captions, as every line
    // does, where it has no other way to its label.
    std::vector<TLabelRect> texts = titles;
    if (!caption_.text.empty())
        texts.push_back(InkRect(caption_.place.Box));
    if (!note_.text.empty())
        texts.push_back(InkRect(note_.place.Box));
    for (TLabel* label : placed)
        if (label->place.HasLeader)
            label->leader = LeaderPieces(label->place.Leader, texts);

    // No line of the figure runs through the picture's title or the
    // caption: it stops short of them; nor through a label that found no
    // free place.
    std::vector<TClearBox> clear;
    for (const TLabel* label : placed)
        clear.push_back(TClearBox{label->place.Ink, true});
    for (const TLabelRect& title : titles)
        clear.push_back(TClearBox{title, false});
    if (!caption_.text.empty())
        clear.push_back(TClearBox{InkRect(caption_.place.Box), false});
    if (!note_.text.empty())
        clear.push_back(TClearBox{InkRect(note_.place.Box), false});
    KeepClear(clear);
}

// Writes the pieces of the labels that the step adds, each where it stands
// in the whole label, with the leader line of a label that stands off.
void TConstructionFigure::DrawLabels(TCanvas& canvas, int step, bool exercise) const {
    for (const TLabel& label : labels_) {
        if (!label.shown)
            continue;
        const TLabelPlacement& place = label.place;
        const int first = label.pieces.back().step;
        if (exercise) {
            // The task names only the given points. The names that later
            // steps put before one ("A1 = ") are not there to push it
            // away: it stands at the end of its box nearer its point.
            const std::string& text = label.pieces.back().text;
            if (first != 1)
                continue;
            const TLabelPoint at = Pixel(label.at);
            const bool right = 2 * at.X >= place.Box.Left + place.Box.Right;
            canvas.TextOut(right ? place.Box.Right - LabelTextWidth(text) : place.Box.Left,
                           place.Box.Top, text);
        } else {
            int x = place.Box.Left;
            for (const TLabelPiece& piece : label.pieces) {
                if (piece.step == step)
                    canvas.TextOut(x, place.Box.Top, piece.text);
                x += piece.advance;
            }
        }
        if (place.HasLeader && first == step) {
            canvas.SetPenStyle(TPenStyle::Solid);
            canvas.SetPenWidth(kThinWidth);
            for (const TLabelLine& piece : label.leader) {
                canvas.MoveTo(piece.X1, piece.Y1);
                canvas.LineTo(piece.X2, piece.Y2);
            }
        }
    }
}

void TConstructionFigure::DrawCaption(TCanvas& canvas, const TCaption& caption) const {
    if (!caption.text.empty() && !captionApart_)
        canvas.TextOut(caption.place.Box.Left, caption.place.Box.Top, caption.text);
}

void TConstructionFigure::DrawStrokes(TCanvas& canvas, const TStepPlan& plan) const {
    for (const TStroke& s : plan.strokes) {
        canvas.SetPenStyle(s.style);
        canvas.SetPenWidth(s.width);
        if (smooth_ && s.curve)
            canvas.EllipseHint(s.shape);
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            const int x = RoundHalfEven(s.points[i].x), y = RoundHalfEven(s.points[i].y);
            if (i == 0)
                canvas.MoveTo(x, y);
            else
                canvas.LineTo(x, y);
        }
    }
}

// Each point a round dot; the width set for a canvas that draws it as a
// stroke instead.
void TConstructionFigure::DrawMarks(TCanvas& canvas, const TStepPlan& plan) const {
    if (plan.marks.empty())
        return;
    canvas.SetPenStyle(TPenStyle::Solid);
    canvas.SetPenWidth(kMarkWidth);
    for (const TPt& m : plan.marks)
        canvas.Dot(RoundHalfEven(m.x), RoundHalfEven(m.y), kMarkWidth);
}

void TConstructionFigure::Draw(TCanvas& canvas, int step) const {
    canvas.SetTextSize(kLabelFontSize);
    for (int k = 1; k <= step; ++k) {
        const TStepPlan& plan = steps_[k - 1];
        const TColor color = kLooks[k - 1].Color;
        canvas.BeginGroup("step-" + std::to_string(k), Translated(ConstructionStepTitle(k)));
        canvas.SetPenColor(color);
        canvas.SetTextColor(color);
        DrawStrokes(canvas, plan);
        DrawMarks(canvas, plan);
        DrawLabels(canvas, k, false);
        if (k == 1)
            DrawCaption(canvas, caption_);
        if (k == 8 && !note_.text.empty())
            canvas.TextOut(note_.place.Box.Left, note_.place.Box.Top, note_.text);
        canvas.EndGroup();
    }
    canvas.SetPenColor(clBlack);
    canvas.SetPenStyle(TPenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.SetTextColor(clBlack);
    canvas.SetTextSize(0);
}

std::size_t TConstructionFigure::CallsUpTo(int step) const {
    std::size_t calls = 8; // the text's and the pen's settings before and after
    for (int k = 1; k <= step; ++k) {
        const TStepPlan& plan = steps_[k - 1];
        calls += 8 + plan.marks.size(); // the group, its colours, the marks' pen, a caption
        for (const TStroke& s : plan.strokes)
            calls += 3 + s.points.size();
    }
    for (const TLabel& label : labels_)
        calls += label.pieces.size() + 2 + 2 * label.leader.size();
    return calls;
}

// The task: what step 1 gives, in its colour, and what is asked.
void TConstructionFigure::DrawExercise(TCanvas& canvas) const {
    canvas.SetTextSize(kLabelFontSize);
    canvas.BeginGroup("task", Translated(ExerciseTitle()));
    const TStepPlan& plan = steps_[0];
    canvas.SetPenColor(kLooks[0].Color);
    canvas.SetTextColor(kLooks[0].Color);
    DrawStrokes(canvas, plan);
    DrawMarks(canvas, plan);
    DrawLabels(canvas, 1, true);
    canvas.SetTextColor(clBlack);
    DrawCaption(canvas, task_);
    canvas.EndGroup();
    canvas.SetPenColor(clBlack);
    canvas.SetPenStyle(TPenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.SetTextColor(clBlack);
    canvas.SetTextSize(0);
}

} // namespace

const char* TurnChoiceName(TTurnChoice turn) {
    switch (turn) {
    case TTurnChoice::Left:
        return "left";
    case TTurnChoice::Right:
        return "right";
    case TTurnChoice::Larger:
        break;
    }
    return "larger";
}

bool ParseTurnChoice(std::string_view name, TTurnChoice& turn) {
    for (TTurnChoice t : {TTurnChoice::Larger, TTurnChoice::Left, TTurnChoice::Right})
        if (name == TurnChoiceName(t)) {
            turn = t;
            return true;
        }
    return false;
}

TConstructionCase ClassifyConstruction(TVec3 M, TVec3 P, TVec3 Q, double pixelsPerUnit) {
    // In pixels, in doubles: products, differences and square roots only.
    const double px = (P.X - M.X) * pixelsPerUnit, py = (P.Y - M.Y) * pixelsPerUnit;
    const double qx = (Q.X - M.X) * pixelsPerUnit, qy = (Q.Y - M.Y) * pixelsPerUnit;
    const double lp = std::sqrt(px * px + py * py), lq = std::sqrt(qx * qx + qy * qy);
    const double longer = std::max(lp, lq);
    // The distance of the shorter's end from the longer's line, and from
    // the perpendicular to it at M.
    const double offLine = std::fabs(px * qy - py * qx);
    const double offPerpendicular = std::fabs(px * qx + py * qy);
    if (longer < 1 || offLine < longer)
        return TConstructionCase::EdgeOn;
    if (offPerpendicular < longer)
        return std::fabs(lp - lq) < 1 ? TConstructionCase::Circle : TConstructionCase::Vertices;
    return TConstructionCase::General;
}

TRytzConstruction FaceConstruction(TFace face, TViewAngles angles) {
    const TFaceRow& row = FaceRow(face);
    tcircle circle;
    circle.SetNormal(row.Normal);
    circle.SetCenter(row.Center);
    circle.Radius = kCircleRadius;
    return circle.Construct(angles);
}

TRytzConstruction FaceConstruction(TFace face, TViewAngles angles, TTurnChoice turn) {
    return FaceConstruction(face, TProjection::Orthogonal(angles), turn);
}

namespace {

// The construction of M, P, Q with the quarter turn chosen: left and right
// as seen on the screen, where the picture's clockwise turn is a right
// turn too, its Y axis being only flipped and shifted.
TRytzConstruction TurnedConstruction(const TRytzConstruction& c, TTurnChoice turn) {
    TQuarterTurn quarter = TQuarterTurn::Clockwise;
    if (turn == TTurnChoice::Left)
        quarter = TQuarterTurn::CounterClockwise;
    else if (turn == TTurnChoice::Larger)
        quarter = LargerRytzTurn(c.M, c.P, c.Q);
    if (quarter == TQuarterTurn::Clockwise)
        return c;
    return RytzConstruction(c.M, c.P, c.Q, quarter);
}

} // namespace

TRytzConstruction FreeConstruction(const TConjugatePair& pair, TTurnChoice turn) {
    const TVec3 M = Vec3(pair.MX, pair.MY, 0);
    const TVec3 P = Vec3(pair.MX + pair.PX, pair.MY + pair.PY, 0);
    const TVec3 Q = Vec3(pair.MX + pair.QX, pair.MY + pair.QY, 0);
    return TurnedConstruction(RytzConstruction(M, P, Q), turn);
}

TConstructionCase FreeConstructionCase(const TConjugatePair& pair) {
    const TRytzConstruction c = FreeConstruction(pair, TTurnChoice::Right);
    const TConstructionCase situation = ClassifyConstruction(c.M, c.P, c.Q, kScale);
    // A face's pair within the tolerance is nearly a circle's true image;
    // a free pair may be any. Where MP and MQ are within a pixel of
    // perpendicular but the ellipse is nearly round, its axes may lie far
    // from P and Q: then P and Q count as vertices only where the
    // construction's vertices lie within a pixel of them, and as a circle
    // only where its semi-axes differ by less than a pixel. Otherwise the
    // construction is drawn in full.
    if (situation != TConstructionCase::Vertices && situation != TConstructionCase::Circle)
        return situation;
    const double halfDifference = (c.A1 - c.A2) / 2 * kScale;
    if (situation == TConstructionCase::Circle)
        return halfDifference < 1 ? situation : TConstructionCase::General;
    const std::array<TVec3, 4> v = c.Vertices();
    const auto nearVertex = [&](TVec3 p) {
        for (const TVec3& w : v) {
            const double dx = (p.X - w.X) * kScale, dy = (p.Y - w.Y) * kScale;
            if (dx * dx + dy * dy < 1)
                return true;
        }
        return false;
    };
    return nearVertex(c.P) && nearVertex(c.Q) ? situation : TConstructionCase::General;
}

std::array<TVec3, 4> FreeVertices(const TConjugatePair& pair, TTurnChoice turn) {
    const TRytzConstruction c = FreeConstruction(pair, turn);
    const TConstructionCase situation = FreeConstructionCase(pair);
    if (situation != TConstructionCase::Circle && situation != TConstructionCase::Vertices)
        return c.Vertices();
    // As the figure takes them: P, Q and their mirror images, the longer
    // (P for a circle) on the first axis.
    const double lp = std::sqrt(pair.PX * pair.PX + pair.PY * pair.PY),
                 lq = std::sqrt(pair.QX * pair.QX + pair.QY * pair.QY);
    const bool pMajor = situation == TConstructionCase::Circle || lp >= lq;
    const TVec3 A = pMajor ? c.P : c.Q, B = pMajor ? c.Q : c.P;
    const auto mirror = [&](TVec3 p) { return Vec3(2 * c.M.X - p.X, 2 * c.M.Y - p.Y, 0); };
    return {A, mirror(A), B, mirror(B)};
}

std::string FreeExerciseRefusal(const TConjugatePair& pair) {
    switch (FreeConstructionCase(pair)) {
    case TConstructionCase::Circle:
        return "the pair's ellipse is a circle (a special case): it has no axes to construct";
    case TConstructionCase::EdgeOn:
        return "M, P and Q lie on one line (a special case): there is no ellipse to construct";
    case TConstructionCase::Vertices:
    case TConstructionCase::General:
        break;
    }
    return {};
}

TPixel FreeOriginPixel() {
    const TPictureView view = FreePictureView();
    return PictureToPixel(Vec3(0, 0, 0), view);
}

TPictureView FreePictureView() {
    TPictureView view;
    view.Origin = Vec3(kPictureWidth / 2, kPictureHeight / 2, 0);
    view.Scale = kScale;
    view.Height = kPictureHeight;
    return view;
}

std::string CheckConjugatePair(const TConjugatePair& pair) {
    const struct {
        const char* name;
        double x, y;
    } parts[] = {{"M", pair.MX, pair.MY}, {"MP", pair.PX, pair.PY}, {"MQ", pair.QX, pair.QY}};
    for (const auto& part : parts) {
        for (double v : {part.x, part.y}) {
            if (!std::isfinite(v))
                return std::string(part.name) + " is not finite";
            if (std::fabs(v) > kMaxFreeCoordinate)
                return std::string(part.name) + " is out of range (coordinates -1000 to 1000)";
        }
    }
    for (const auto& part : {parts[1], parts[2]})
        if (std::sqrt(part.x * part.x + part.y * part.y) < kMinSemiDiameter)
            return std::string(part.name) + " is shorter than 0.5 units: no semi-diameter";
    return {};
}

TRytzConstruction FaceConstruction(TFace face, const TProjection& projection, TTurnChoice turn) {
    return TurnedConstruction(FaceConstruction(face, projection), turn);
}

TConstructionCase FaceConstructionCase(TFace face, TViewAngles angles) {
    const TRytzConstruction c = FaceConstruction(face, angles);
    return ClassifyConstruction(c.M, c.P, c.Q, kScale);
}

const char* ConstructionStepTitle(int step) {
    if (step < 1 || step > kConstructionSteps)
        return "";
    return kStepTitles[static_cast<std::size_t>(step - 1)];
}

const char* ConstructionCaption(TConstructionCase situation, bool freePair) {
    switch (situation) {
    case TConstructionCase::Circle:
        if (freePair)
            return "MP \u27C2 MQ and |MP| = |MQ|: the ellipse is a circle";
        return "MP \u27C2 MQ and |MP| = |MQ|: the image is a circle";
    case TConstructionCase::Vertices:
        return "MP \u27C2 MQ: P and Q are already vertices";
    case TConstructionCase::EdgeOn:
        if (freePair)
            return "M, P and Q lie on one line: the ellipse degenerates to a segment";
        return "The circle's plane is seen edge-on: the image is a segment";
    case TConstructionCase::General:
        break;
    }
    return "";
}

const char* ExerciseTitle() { return "Task"; }

const char* OutsideNote() { return "Off the picture:"; }

const char* ExerciseTask() { return "Task: construct the axes and the vertices of the ellipse"; }

const char* ExerciseTaskFormalKey() {
    return "Task (formal address): construct the axes and the vertices of the ellipse";
}

const char* AddressName(TAddress address) { return address == TAddress::Formal ? "Sie" : "du"; }

bool ParseAddress(std::string_view name, TAddress& address) {
    for (TAddress a : {TAddress::Informal, TAddress::Formal})
        if (name == AddressName(a)) {
            address = a;
            return true;
        }
    return false;
}

TConstructionCase FaceConstructionCase(TFace face, const TProjection& projection) {
    const TRytzConstruction c = FaceConstruction(face, projection);
    return ClassifyConstruction(c.M, c.P, c.Q, kScale);
}

std::string ExerciseRefusal(TFace face, const TProjection& projection) {
    switch (FaceConstructionCase(face, projection)) {
    case TConstructionCase::Circle:
        return std::string("the face ") + FaceName(face) +
               " is seen as a circle here (a special case): it has no axes to construct";
    case TConstructionCase::EdgeOn:
        return std::string("the face ") + FaceName(face) +
               " is seen edge-on here, as a segment (a special case): it has no axes to "
               "construct";
    case TConstructionCase::Vertices:
    case TConstructionCase::General:
        break;
    }
    return {};
}

std::string ConstructionCaptionText(const TProjection& projection,
                                    const TConstructionOptions& options) {
    if (options.Exercise) {
        if (options.Address == TAddress::Formal) {
            const std::string formal = Translated(ExerciseTaskFormalKey());
            if (formal != ExerciseTaskFormalKey())
                return formal;
        }
        return Translated(ExerciseTask());
    }
    const TConstructionCase situation = options.Free
                                            ? FreeConstructionCase(*options.Free)
                                            : FaceConstructionCase(options.Face, projection);
    return situation == TConstructionCase::General ? std::string()
                                                   : Translated(ConstructionCaption(situation, bool(options.Free)));
}

void DrawConstruction(TCanvas& canvas, int width, int height, TViewAngles angles,
                      const TConstructionOptions& options) {
    DrawConstruction(canvas, width, height, TProjection::Orthogonal(angles), options);
}

void DrawConstruction(TCanvas& canvas, int width, int height, const TProjection& projection,
                      const TConstructionOptions& options) {
    TConstructionDrawing(options, projection, width, height)
        .Draw(canvas, options.Step, options.Exercise);
}

struct TConstructionDrawing::TPlan {
    TConstructionFigure figure;
};

TConstructionDrawing::TConstructionDrawing(const TConstructionOptions& options,
                                           const TProjection& projection, int width, int height)
    : plan_(new TPlan{TConstructionFigure(options, projection, width, height)}) {}

TConstructionDrawing::~TConstructionDrawing() = default;

void TConstructionDrawing::Draw(TCanvas& canvas, int step, bool exercise) const {
    if (exercise)
        plan_->figure.DrawExercise(canvas);
    else
        plan_->figure.Draw(canvas, std::clamp(step, 1, kConstructionSteps));
}

std::vector<TCanvasCall> TConstructionDrawing::Record(int step, bool exercise) const {
    TRecordingCanvas canvas;
    canvas.Reserve(plan_->figure.CallsUpTo(exercise ? 1 : std::clamp(step, 1, kConstructionSteps)));
    Draw(canvas, step, exercise);
    return canvas.TakeCalls();
}

void DrawConstruction(TCanvas& canvas, int width, int height, TViewAngles angles, TFace face,
                      int step) {
    TConstructionOptions options;
    options.Face = face;
    options.Step = step;
    DrawConstruction(canvas, width, height, angles, options);
}

void SetConstructionTranslator(TConstructionTranslator t) { translator = t; }

std::string ConstructionText(const char* english) { return Translated(english); }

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
    TConstructionOptions options;
    options.Face = face;
    options.Step = step;
    DrawConstruction(canvas, width, height, projection, options);
}
