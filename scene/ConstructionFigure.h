// The construction figure's plan, shared by the files that make it: the
// figure (its strokes, marks, labels and captions, step by step), the
// record each step is built from, and the steps' builders. Inside the
// scene library only; the rest of the program sees Construction.h.
#pragma once

#include "Construction.h"
#include "LabelPlacement.h"
#include "Solids.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace construction {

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

// The construction under a finished solid.
constexpr TColor kFaintColor = 0xA0A0A0;
// A leader's colour: its label's halfway to white.
TColor LeaderColor(TColor color);

// Where a figure writes its step's number and title: the line under the
// picture's title (at 10, 10), in its font.
constexpr int kStepLineX = 10;
constexpr int kStepLineY = 10 + 17;
constexpr int kStepLineHeight = 17; // and the notes' lines under it
constexpr int kLineWidth = 2;
constexpr int kThinWidth = 1; // leader lines, the rectangle of the semi-axes
constexpr int kEllipseWidth = 3;
constexpr int kMarkWidth = 6;        // a point: a dot this wide
constexpr double kSame = 3;          // pixels: a special case's points this close are one
constexpr double kIdentical = 1e-6;  // pixels: other points are one only where they coincide
constexpr double kOverhang = 20;     // pixels a line runs on beyond its last point
constexpr double kRightAngle = 12;   // side of the right-angle mark
constexpr double kMargin = 30;       // lines are cut off this far outside the picture
constexpr double kCaptionInset = 10; // of a caption from the picture's edges
constexpr double kCentreOffM = 8;    // a centre of curvature nearer M: none drawn
constexpr double kReach = 240;       // how far beyond the picture a fitted figure reaches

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

// The figure's points are in picture pixels, not yet rounded (TPointF: x
// right, y down).
inline double Dot(TPointF a, TPointF b) { return a.X * b.X + a.Y * b.Y; }
inline double Length(TPointF a) { return std::sqrt(a.X * a.X + a.Y * a.Y); }
inline TPointF Unit(TPointF a) {
    const double l = Length(a);
    return l > 0 ? (1 / l) * a : TPointF{1, 0};
}
// A quarter turn counter-clockwise on the screen (y down).
inline TPointF Perpendicular(TPointF a) { return {a.Y, -a.X}; }
// Turned by the angle whose cosine and sine are given, toward +y.
inline TPointF Turned(TPointF a, double c, double s) {
    return {c * a.X - s * a.Y, s * a.X + c * a.Y};
}

inline TPixel Pixel(TPointF p) { return TPixel{RoundHalfEven(p.X), RoundHalfEven(p.Y)}; }

struct TStroke {
    std::vector<TPointF> points;
    TPenStyle style;
    int width;
    // A curve's exact shape, which a smooth figure names before its trace.
    bool curve = false;
    TEllipseShape shape{};
    // A line of a solid's outline, wide as the ellipse found is.
    bool outline = false;
    // A given line, MP or MQ: printed wide, as a pupil's data stands out.
    bool given = false;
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
    TPointF at;                      // the point it names
    TPointF to;                      // a segment's name: the segment from `at`
    bool segment = false;
    TLabelPlacement place;
    bool shown = true; // not for a point outside the picture
    bool given = false; // a solid's task gives it beside step 1's (the apex S)
    std::string Text() const {
        std::string text;
        for (const TLabelPiece& p : pieces)
            text += p.text;
        return text;
    }
    // The pixels its glyphs touch from the box's corner, the pieces
    // written side by side.
    TRect Ink() const {
        TRect ink;
        int x = 0;
        for (const TLabelPiece& p : pieces) {
            TRect r = LabelTextInk(p.text);
            r = TRect{r.Left + x, r.Top, r.Right + x, r.Bottom};
            ink = InkUnion(ink, r);
            x += p.advance;
        }
        return ink;
    }
    // The ink of the pieces written up to the step, where they stand in
    // the whole label, from the box's corner; empty before its first.
    TRect InkUpTo(int step) const {
        TRect ink;
        int x = 0;
        for (const TLabelPiece& p : pieces) {
            if (p.step <= step) {
                TRect r = LabelTextInk(p.text);
                ink = InkUnion(ink, TRect{r.Left + x, r.Top, r.Right + x, r.Bottom});
            }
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
    std::vector<TPointF> marks;
};

// Every step's plan: the base's and a solid's.
using TStepPlans = std::array<TStepPlan, kConstructionSteps + kMaxSolidSteps>;

struct TCaption {
    std::string text;
    TLabelPlacement place;
};

// What the steps are built from, worked out once before any step: the
// options and the projection, the figure's construction (with the turn
// chosen) and the picture's own (the clockwise turn, whose ellipse step 7
// traces exactly as the picture does), the situation they meet, and M, P,
// Q, the vertices and the semi-axes in the figure's unrounded pixels.
struct TConstructionRecord {
    const TConstructionOptions& Options;
    const TProjection& Projection;
    TRytzConstruction Picture;
    TRytzConstruction C;
    TConstructionCase Situation = TConstructionCase::General;
    TPointF M, P, Q;
    // A1, A2 (the first axis, the major one), B1, B2: where the axes are
    // known from MP and MQ themselves, P, Q and their mirror images;
    // otherwise Rytz's.
    std::array<TPointF, 4> Vertex;
    double A = 0, B = 0; // the semi-axes |MA1| and |MB1|
    // No second axis to draw: edge-on, or b under a pixel.
    bool Flat = false;
    // Where the drawing cannot find the axes (a general case all but round):
    // steps 3 to 6 and 8 find nothing and a caption says why.
    TUndetermined Undetermined = TUndetermined::None;
};

class TConstructionFigure {
public:
    // A figure of no step yet on a picture of width x height pixels. Begin
    // works out its record (and a free pair's field); each step is then
    // built from it, in order; Finish adds the texts and places the labels.
    TConstructionFigure(const TConstructionOptions& options, const TProjection& projection,
                        int width, int height);
    TConstructionRecord Begin(const TConstructionOptions& options, const TProjection& projection);
    void Finish(const TConstructionOptions& options, const TProjection& projection,
                const TConstructionRecord& record);
    // The solution up to the step; with `task`, the task's picture and
    // text under it, its given lines whole.
    void Draw(TCanvas& canvas, int step, bool task = false) const;
    void DrawExercise(TCanvas& canvas) const;
    // About as many calls as Draw makes up to the step, rather more than
    // fewer (the task makes fewer than step 1): room for them made at once.
    std::size_t CallsUpTo(int step) const;

    // What the steps' builders draw with, each into its step.
    TPointF Px(TVec3 p) const;
    void Stroke(int step, TStroke stroke) { steps_[step - 1].strokes.push_back(std::move(stroke)); }
    void Line(int step, TPointF from, TPointF to, TPenStyle style, int width);
    void Line(int step, TPointF from, TPointF to) {
        Line(step, from, to, kLooks[step - 1].Style, kLineWidth);
    }
    // A line through the points, from the first to the last of them along
    // the direction, run on a little beyond both and cut off near the
    // picture's edges.
    void LineThrough(int step, TPointF origin, TPointF direction,
                     std::initializer_list<TPointF> points, TPenStyle style, int width);
    void LineThrough(int step, TPointF origin, TPointF direction,
                     std::initializer_list<TPointF> points) {
        LineThrough(step, origin, direction, points, kLooks[step - 1].Style, kLineWidth);
    }
    // An arc about the centre through `from`, turned `turns` steps of the
    // given angle (its cosine c, sine s; 2.5 degrees unless given) either
    // way.
    void Arc(int step, TPointF centre, TPointF from, int turns, double c, double s,
             double angle = kStep2_5);
    // Marks and labels a named point, or names it in the label of an
    // earlier point that it is: the same point of the construction (within
    // `same` pixels, where the special case makes two points one; else
    // exactly).
    void Point(int step, const std::string& name, TPointF at, double same = kIdentical);
    void Name(int step, const std::string& name, TPointF at); // a label without a mark
    // The name of a segment, beside it.
    void NameSegment(int step, const std::string& name, TPointF from, TPointF to);
    // Whether the point lies in the picture's field, or within kReach of
    // it; a point drawn beyond the field, which the field then reaches to;
    // and the name of a point left off the picture.
    bool Inside(TPointF p) const;
    // The box the figure's lines are cut to: the picture with a margin,
    // and around the points drawn beyond it.
    TRectF LineBox() const;
    // The segment cut to that box (nothing where it misses the box).
    void CutLine(int step, TPointF from, TPointF to, TPenStyle style, int width);
    bool Within(TPointF p) const;
    void Reach(TPointF p) { reach_.push_back(p); }
    void LeftOff(const std::string& name) { outside_.push_back(name); }
    bool Free() const { return free_; }
    // The note of the points left off the picture, in the catalogue's
    // language: "" when none is.
    std::string OffPictureNote(const TTextCatalogue* texts) const;
    // Whether the step, as built, draws nothing: no stroke, no point, no
    // name (a solid's step that its special case leaves without anything
    // to find).
    bool StepEmpty(int step) const;
    // The solid's steps after the base's: set before they are built.
    void SetSolid(TSolidKind kind) { solid_ = kind; }
    // What a solid's task gives beside the base's conjugate semi-diameters:
    // the axis, and the point named `name` at its far end (S, M2).
    void GiveAxis(TPointF from, TPointF to, const std::string& name);
    // The caption of the solid's special case, said instead of the base's.
    void SetSolidCaption(const char* key) { solidCaption_ = key; }
    // The last step of the figure: the solid's, or kConstructionSteps.
    int LastStep() const { return solid_ ? SolidLastStep(*solid_) : kConstructionSteps; }
    bool Unbounded() const { return unbounded_; }
    const TPictureView& View() const { return view_; }

private:
    // The record of the options' construction, and the field of a free
    // pair's picture around it.
    TConstructionRecord MakeRecord(const TConstructionOptions& options,
                                   const TProjection& projection) const;
    void FitFreeField(const TConstructionRecord& record);
    // The texts the steps write in the language of the options' catalogue:
    // the groups' titles, the special case's caption (or why the drawing
    // cannot find the axes), the task and the note of points off the
    // picture.
    void Texts(const TConstructionOptions& options, const TConstructionRecord& record);
    // Lines of the figure interrupted where they would cross the texts'
    // boxes, one box after another: the strokes of the steps from `first`
    // to `last`. The ellipse, the construction's result, stays whole where
    // a box asks.
    struct TClearBox {
        TRect box;
        bool sparingEllipse;
    };
    void KeepClear(TStepPlans& steps, int first, int last,
                   const std::vector<TClearBox>& boxes) const;
    // The boxes the lines give way to when the figure is drawn up to the
    // step: the picture's title, the caption and the note where they are
    // written, and the ink of each label written by then.
    std::vector<TClearBox> ClearBoxes(int step, bool task) const;
    // The labels placed against the whole figure and the picture; then the
    // lines kept clear of them.
    void PlaceLabels(const TProjection& projection);
    // The picture's lines and texts and the figure's, as the placer sees
    // them; the picture's texts' boxes into titles, the number of the
    // picture's own lines into cubeLines.
    TLabelField LabelField(const TProjection& projection, std::vector<TRect>& titles,
                           std::size_t& cubeLines) const;
    // The caption's places and the note's, as items of the placer.
    void CaptionItems(const TLabelField& field, std::size_t cubeLines,
                      std::vector<TLabelItem>& items) const;
    // The labels the step adds, their leaders in the lighter of the
    // colour; of the task's, step 1's, or with `given` those a solid's task
    // gives beside them.
    void DrawLabels(TCanvas& canvas, int step, bool exercise, TColor color,
                    bool given = false) const;
    void DrawCaption(TCanvas& canvas, const TCaption& caption) const;
    // Faint: every stroke one pixel wide, as the construction under the
    // finished solid.
    void DrawStrokes(TCanvas& canvas, const TStepPlan& plan, bool faint = false) const;
    void DrawMarks(TCanvas& canvas, const TStepPlan& plan) const;

    // The picture's field (a face's picture from 0; a free pair's around
    // its construction).
    TRect field_;
    bool free_ = false;
    bool smooth_;
    double mmPerPixel_ = 0; // printed at a scale: the standard's widths
    // Printed at a scale, the labels are lettered at the standard's height:
    // letterSize_ pixels instead of kLabelFontSize, letter_ times as large.
    // They are placed as at kLabelFontSize in a field shrunk by letter_
    // (LabelSpace), so the placer's rules keep their proportions.
    int letterSize_ = kLabelFontSize;
    double letter_ = 1;
    int Lettered(int v) const { return letter_ == 1 ? v : int(std::lround(v * letter_)); }
    bool stepLine_ = false; // each step's number and title under the title
    // With the step line in the picture, the notes (the case's caption and
    // the points off the picture) on lines of their own under it, in its
    // font; a fitted figure's frame writes them so (FigureExtraLine).
    bool NotesUnderStepLine() const { return stepLine_ && !captionApart_; }
    // The lines under the step line the notes take when the figure is drawn
    // up to the step: the caption from noteFrom_ on, the note at step 8.
    std::vector<std::string> NoteLines(int step) const;
    int noteFrom_ = 1; // the first step the caption speaks of
    // The note of points off the picture written in the picture, where the
    // placer finds it a place: neither under the step line nor by the frame.
    bool NoteInPicture() const {
        return !note_.text.empty() && !captionApart_ && !NotesUnderStepLine();
    }
    std::array<std::string, kConstructionSteps + kMaxSolidSteps> stepLines_;
    bool captionApart_;
    bool unbounded_;
    std::vector<TPointF> reach_;       // points drawn beyond the picture
    std::vector<std::string> outside_; // the names of points left off it
    std::vector<TRect> pictureTexts_; // the boxes of the picture's texts
    TPictureView view_;
    TStepPlans steps_;
    std::optional<TSolidKind> solid_; // the solid's steps follow the base's
    TStepPlan given_; // a solid's task: its axis and its far end, beside step 1
    const char* solidCaption_ = nullptr;
    std::vector<TLabel> labels_;
    struct TNamed {
        TPointF at;
        std::size_t label;
    };
    std::vector<TNamed> named_; // the marked points so far, and their labels
    TCaption caption_;          // of the special case, in step 1
    TCaption note_;             // of the points off the picture, in step 8
    TCaption task_;             // of the exercise
    // The steps' titles and the task's, in the language of the options' texts.
    std::array<std::string, kConstructionSteps + kMaxSolidSteps> titles_;
    std::string taskTitle_;
};

// The part [Lo, Hi] of the segment pq (as fractions of it) inside the box
// of the given edges (left, right, top, bottom), by Liang and Barsky's
// clipping; Inside false if none. A cut ends on an edge, a half pixel:
// At() sets that coordinate exactly, so that its rounding is the same
// whatever the last bits of the division.
struct TBoxCut {
    TPointF P, Q;
    const double* Edges;
    bool Inside = true;
    double Lo = 0, Hi = 1;
    int LoEdge = -1, HiEdge = -1;

    TBoxCut(TPointF p, TPointF q, const double edges[4]) : P(p), Q(q), Edges(edges) {
        const double d[4] = {-(q.X - p.X), q.X - p.X, -(q.Y - p.Y), q.Y - p.Y};
        const double e[4] = {p.X - edges[0], edges[1] - p.X, p.Y - edges[2], edges[3] - p.Y};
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
    TPointF At(double at, int edge) const {
        TPointF c = P + at * (Q - P);
        if (edge == 0 || edge == 1)
            c.X = Edges[edge];
        else if (edge >= 2)
            c.Y = Edges[edge];
        return c;
    }
};

// The builders of steps 1 to 8, as the step table names them.
void BuildSemiDiameters(TConstructionFigure& figure, const TConstructionRecord& record);
void BuildQuarterTurn(TConstructionFigure& figure, const TConstructionRecord& record);
void BuildLineThroughPrimeAndQ(TConstructionFigure& figure, const TConstructionRecord& record);
void BuildRytzCircle(TConstructionFigure& figure, const TConstructionRecord& record);
void BuildUAndV(TConstructionFigure& figure, const TConstructionRecord& record);
void BuildAxes(TConstructionFigure& figure, const TConstructionRecord& record);
void BuildEllipse(TConstructionFigure& figure, const TConstructionRecord& record);
void BuildCurvature(TConstructionFigure& figure, const TConstructionRecord& record);
// The solid's steps after the base's (SolidSteps.cpp).
void BuildSolid(TConstructionFigure& figure, const TConstructionRecord& record, TSolidKind kind);
// A solid step's colour.
TColor SolidStepColor(TSolidKind kind, int step);

} // namespace construction
