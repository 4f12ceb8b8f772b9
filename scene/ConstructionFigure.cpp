// The construction figure: its primitives (lines, arcs, points and their
// names, each into its step), the plan of all eight steps built from the
// step table, the lines kept clear of the texts, and the drawing of the
// steps or the task.
//
// The figure computes in doubles and takes no library function but the
// square root into any decision or point: the same calls come out on every
// C library.
#include "ConstructionFigure.h"

#include "EllipseCurve.h"
#include "RecordingCanvas.h"
#include "Scene.h"

#include <algorithm>
#include <limits>

namespace construction {

TPointF TConstructionFigure::Px(TVec3 p) const {
    // The picture mapping, without the rounding: rounded, it gives the
    // pixel that the picture puts p on.
    const TVec3 t = VecAdd(view_.Origin, VecScale(view_.Scale, p));
    return {t.X, double((long double)view_.Height - t.Y)};
}

namespace {

// Narrows [lo, hi] of the line origin + t d to the part inside the box
// (Liang-Barsky); false where nothing of it is left.
bool ClipToBox(const TRectF& box, TPointF origin, TPointF d, double& lo, double& hi) {
    const double p[4] = {-d.X, d.X, -d.Y, d.Y};
    const double q[4] = {origin.X - box.Left, box.Right - origin.X, origin.Y - box.Top,
                         box.Bottom - origin.Y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
        } else if (p[i] < 0) {
            lo = std::max(lo, q[i] / p[i]);
        } else {
            hi = std::min(hi, q[i] / p[i]);
        }
    }
    return lo < hi;
}

} // namespace

void TConstructionFigure::Line(int step, TPointF from, TPointF to, TPenStyle style, int width) {
    if (Length(to - from) < 1)
        return; // nothing to see: the ends coincide
    steps_[step - 1].strokes.push_back(TStroke{{from, to}, style, width});
}

void TConstructionFigure::LineThrough(int step, TPointF origin, TPointF direction,
                                      std::initializer_list<TPointF> points, TPenStyle style,
                                      int width) {
    const TPointF u = Unit(direction);
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (const TPointF& p : points) {
        lo = std::min(lo, Dot(p - origin, u));
        hi = std::max(hi, Dot(p - origin, u));
    }
    lo -= kOverhang;
    hi += kOverhang;
    // Cut to the picture and a margin around it.
    if (ClipToBox(LineBox(), origin, u, lo, hi))
        Line(step, origin + lo * u, origin + hi * u, style, width);
}

TRectF TConstructionFigure::LineBox() const {
    TRectF box{field_.Left - kMargin, field_.Top - kMargin, field_.Right + kMargin,
               field_.Bottom + kMargin};
    for (const TPointF& r : reach_)
        box = Union(box, TRectF{r.X - kMargin, r.Y - kMargin, r.X + kMargin, r.Y + kMargin});
    return box;
}

void TConstructionFigure::CutLine(int step, TPointF from, TPointF to, TPenStyle style, int width) {
    const TPointF d = to - from;
    double lo = 0, hi = 1;
    if (ClipToBox(LineBox(), from, d, lo, hi))
        Line(step, from + lo * d, from + hi * d, style, width);
}

void TConstructionFigure::Arc(int step, TPointF centre, TPointF from, int turns, double c,
                              double s, double angle) {
    TStroke arc{{}, TPenStyle::Solid, kLineWidth};
    TPointF r = from - centre;
    for (int i = 0; i < turns; ++i)
        r = Turned(r, c, -s);
    // The circle's arc from where the trace begins, turning as it turns by
    // the step's angle.
    arc.curve = true;
    arc.shape = TEllipseShape{centre.X, centre.Y, r.X, r.Y, -r.Y, r.X, 2 * turns * angle};
    for (int i = 0; i <= 2 * turns; ++i) {
        arc.points.push_back(centre + r);
        r = Turned(r, c, s);
    }
    steps_[step - 1].strokes.push_back(arc);
}

void TConstructionFigure::GiveAxis(TPointF from, TPointF to, const std::string& name) {
    if (Length(to - from) >= 1)
        given_.strokes.push_back(TStroke{{from, to}, TPenStyle::DashDot, kLineWidth});
    for (TLabel& label : labels_)
        for (const TLabelPiece& piece : label.pieces)
            if (piece.text == name || piece.text == name + " = ") {
                label.given = true;
                given_.marks.push_back(label.at);
                return;
            }
}

void TConstructionFigure::Point(int step, const std::string& name, TPointF at, double same) {
    for (const TNamed& earlier : named_) {
        if (Length(at - earlier.at) >= same)
            continue;
        TLabel& label = labels_[earlier.label];
        label.pieces.insert(label.pieces.begin(), TLabelPiece{step, name + " = "});
        return;
    }
    steps_[step - 1].marks.push_back(at);
    named_.push_back(TNamed{at, labels_.size()});
    Name(step, name, at);
}

void TConstructionFigure::Name(int step, const std::string& name, TPointF at) {
    TLabel label;
    label.pieces = {TLabelPiece{step, name}};
    label.at = at;
    labels_.push_back(label);
}

void TConstructionFigure::NameSegment(int step, const std::string& name, TPointF from, TPointF to) {
    Name(step, name, from);
    labels_.back().to = to;
    labels_.back().segment = true;
}

void TConstructionFigure::KeepClear(TStepPlans& steps, int first,
                                    int last, const std::vector<TClearBox>& boxes) const {
    // Each stroke's extent, found once and kept with the strokes as the
    // boxes cut them, so that the strokes far from a box cost little.
    const auto extentOf = [](const TStroke& stroke) {
        TRectF e;
        if (!stroke.points.empty())
            e = TRectF{stroke.points[0].X, stroke.points[0].Y, stroke.points[0].X,
                       stroke.points[0].Y};
        for (const TPointF& p : stroke.points) {
            e.Left = std::min(e.Left, p.X);
            e.Right = std::max(e.Right, p.X);
            e.Top = std::min(e.Top, p.Y);
            e.Bottom = std::max(e.Bottom, p.Y);
        }
        return e;
    };
    std::vector<std::vector<TRectF>> extents(steps.size());
    for (std::size_t s = 0; s < steps.size(); ++s)
        for (const TStroke& stroke : steps[s].strokes)
            extents[s].push_back(extentOf(stroke));
    std::vector<TStroke> kept;
    std::vector<TRectF> keptExtents;
    for (const TClearBox& clear : boxes) {
        const TRect& box = clear.box;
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
        const auto apart = [&](const TStroke& stroke, const TRectF& e) {
            if (smooth_ && stroke.curve)
                return true;
            if (stroke.points.size() < 2)
                return false;
            return e.Right < l - 1 || e.Left > r + 1 || e.Bottom < t - 1 || e.Top > b + 1;
        };
        // Whether the cut finds a part of one of the stroke's segments inside;
        // a segment apart from the box, as a stroke is, has none.
        const auto cutAnywhere = [&](const TStroke& stroke) {
            for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i) {
                const TPointF p = stroke.points[i], q = stroke.points[i + 1];
                if (std::max(p.X, q.X) < l - 1 || std::min(p.X, q.X) > r + 1 ||
                    std::max(p.Y, q.Y) < t - 1 || std::min(p.Y, q.Y) > b + 1)
                    continue;
                if (TBoxCut(p, q, edges).Inside)
                    return true;
            }
            return false;
        };
        for (std::size_t s = std::size_t(first - 1); s < std::size_t(last); ++s) {
            TStepPlan& plan = steps[s];
            // The solid's outline (its last two steps: the generators, the
            // finished solid) stays whole wherever a text stands.
            const bool outline = solid_ && int(s) + 2 >= LastStep();
            if ((clear.sparingEllipse && s + 1 == kEllipseStep) || outline)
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
                piece.given = stroke.given;
                const auto flush = [&]() {
                    if (piece.points.size() >= 2) {
                        keptExtents.push_back(extentOf(piece));
                        kept.push_back(std::move(piece));
                    }
                    piece = TStroke{{}, stroke.style, stroke.width};
                    piece.given = stroke.given;
                };
                for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i) {
                    const TPointF p = stroke.points[i], q = stroke.points[i + 1];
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

bool TConstructionFigure::Inside(TPointF k) const {
    return k.X >= field_.Left && k.Y >= field_.Top && k.X <= field_.Right && k.Y <= field_.Bottom;
}

bool TConstructionFigure::Within(TPointF k) const {
    return k.X >= field_.Left - kReach && k.Y >= field_.Top - kReach &&
           k.X <= field_.Right + kReach && k.Y <= field_.Bottom + kReach;
}

TConstructionRecord TConstructionFigure::MakeRecord(const TConstructionOptions& options,
                                                    const TProjection& projection) const {
    const TFace face = options.Face;
    const TTurnChoice turn = options.Turn;
    // The picture's own construction draws step 7 exactly as the picture
    // traces the ellipse; the figure's, with the turn chosen, everything
    // else.
    const TRytzConstruction picture = free_ ? FreeConstruction(*options.Free, TTurnChoice::Right)
                                            : FaceConstruction(face, projection);
    const TRytzConstruction c =
        free_ ? FreeConstruction(*options.Free, turn) : FaceConstruction(face, projection, turn);
    const TConstructionCase situation = free_ ? FreeConstructionCase(*options.Free)
                                              : ClassifyConstruction(c.M, c.P, c.Q, view_.Scale);

    const TPointF M = Px(c.M), P = Px(c.P), Q = Px(c.Q);

    // The vertices: where the axes are known from MP and MQ themselves, they
    // are P, Q and their mirror images; otherwise Rytz's construction finds
    // them (A on the first axis, the major one, B on the second).
    std::array<TPointF, 4> vertex; // A1, A2, B1, B2
    if (situation == TConstructionCase::Circle || situation == TConstructionCase::Vertices) {
        const bool pMajor =
            situation == TConstructionCase::Circle || Length(P - M) >= Length(Q - M);
        const TPointF A = pMajor ? P : Q, B = pMajor ? Q : P;
        vertex = {A, M + (M - A), B, M + (M - B)};
    } else {
        const std::array<TVec3, 4> v = c.Vertices();
        vertex = {Px(v[0]), Px(v[1]), Px(v[2]), Px(v[3])};
    }
    const double a = Length(vertex[0] - M), b = Length(vertex[2] - M);
    const bool flat = situation == TConstructionCase::EdgeOn || b < 1;
    return TConstructionRecord{options, projection, picture, c, situation, M, P, Q, vertex, a, b,
                               flat,    UndeterminedAxes(c, view_.Scale)};
}

// A free pair's field: the picture around its whole construction (the
// diameters' parallelogram, P', Rytz's circle, U, V and the vertices),
// with room for the labels; the window's picture for a face.
void TConstructionFigure::FitFreeField(const TConstructionRecord& record) {
    const TRytzConstruction& c = record.C;
    const TPointF M = record.M, P = record.P, Q = record.Q;
    TRectF box{M.X, M.Y, M.X, M.Y};
    const auto add = [&box](TPointF p) { box = Union(box, TRectF{p.X, p.Y, p.X, p.Y}); };
    const TPointF p = P - M, q = Q - M;
    for (const TPointF& corner : {M + p + q, M - p + q, M - p - q, M + p - q})
        add(corner);
    if (c.Branch == TRytzBranch::General) {
        const TPointF D = Px(c.D);
        const double m = Length(M - D);
        add(Px(c.Pr));
        add(Px(c.U));
        add(Px(c.V));
        add(D - TPointF{m, m});
        add(D + TPointF{m, m});
    }
    for (const TVec3& v : c.Vertices())
        add(Px(v));
    const double room = 3 * kLabelTextHeight * letter_;
    field_.Left = int(std::floor(box.Left - room));
    field_.Top = int(std::floor(box.Top - room));
    field_.Right = int(std::ceil(box.Right + room));
    field_.Bottom = int(std::ceil(box.Bottom + room));
}

TConstructionFigure::TConstructionFigure(const TConstructionOptions& options,
                                         const TProjection& /*projection*/, int width, int height)
    : field_{0, 0, width, height}, free_(options.Free.has_value()), smooth_(options.Smooth),
      mmPerPixel_(options.LineMillimetresPerPixel), stepLine_(options.StepLine), captionApart_(options.CaptionApart), unbounded_(options.Unbounded) {
    view_ = free_ ? FreePictureView() : TPictureView{};
    if (!free_) {
        view_.Origin = Vec3(kOriginX, kOriginY, 0);
        view_.Scale = kScale;
    }
    view_.Height = height;
    if (mmPerPixel_ > 0) {
        letterSize_ = LetteringPixels(kLetteringMm, mmPerPixel_);
        letter_ = double(letterSize_) / kLabelFontSize;
    }
}

TConstructionRecord TConstructionFigure::Begin(const TConstructionOptions& options,
                                               const TProjection& projection) {
    TConstructionRecord record = MakeRecord(options, projection);
    if (free_)
        FitFreeField(record);
    return record;
}

void TConstructionFigure::Finish(const TConstructionOptions& options, const TProjection& projection,
                                 const TConstructionRecord& record) {
    Texts(options, record);
    PlaceLabels(projection);
}

void TConstructionFigure::Texts(const TConstructionOptions& options,
                                const TConstructionRecord& record) {
    // The special case, said from the first step, where M, P and Q decide
    // it; or why the drawing cannot find the axes of one all but round.
    const TTextCatalogue* texts = options.Texts;
    caption_.text = CatalogueText(texts, kConstructionContext,
                                  solidCaption_ != nullptr ? solidCaption_
                                  : record.Undetermined != TUndetermined::None
                                      ? UndeterminedCaption(record.Undetermined)
                                      : ConstructionCaption(record.Situation, free_));
    noteFrom_ = solidCaption_ != nullptr ? 1 : NoteFromStep(record.Situation, record.Undetermined);
    task_.text = solid_ ? SolidTaskText(*solid_, texts, options.Address)
                        : ExerciseTaskText(texts, options.Address);
    for (int k = 1; k <= LastStep(); ++k) {
        const char* title = ConstructionStepTitle(options, k, record.Situation, record.Projection);
        titles_[std::size_t(k - 1)] = CatalogueText(texts, kConstructionContext, title);
        // Step 8 falls away where it is empty (a circle, one all but round,
        // one too flat or too round for circles of curvature), a solid's
        // step where its special case leaves it empty.
        if (stepLine_)
            stepLines_[std::size_t(k - 1)] = StepLineText(
                k, title, texts,
                k > kConstructionSteps    ? solidCaption_ != nullptr && StepEmpty(k)
                : k == kConstructionSteps ? StepEmpty(k)
                                          : StepFallsAway(record.Situation, record.Undetermined, k));
    }
    taskTitle_ = CatalogueText(texts, kConstructionContext, ExerciseTitle());
    note_.text = OffPictureNote(texts);
}

bool TConstructionFigure::StepEmpty(int step) const {
    const TStepPlan& plan = steps_[std::size_t(step - 1)];
    if (!plan.strokes.empty() || !plan.marks.empty())
        return false;
    for (const TLabel& label : labels_)
        for (const TLabelPiece& piece : label.pieces)
            if (piece.step == step)
                return false;
    return true;
}

std::string TConstructionFigure::OffPictureNote(const TTextCatalogue* texts) const {
    if (outside_.empty())
        return {};
    std::string note = CatalogueText(texts, kConstructionContext, OutsideNote());
    for (std::size_t i = 0; i < outside_.size(); ++i)
        note += (i == 0 ? " " : ", ") + outside_[i];
    return note;
}

TColor LeaderColor(TColor color) {
    const auto half = [color](int shift) {
        const TColor c = (color >> shift) & 0xFF;
        return (c + (0xFF - c + 1) / 2) << shift;
    };
    return half(16) | half(8) | half(0);
}

// Writes the pieces of the labels that the step adds, each where it stands
// in the whole label, with the leader line of a label that stands off (drawn
// whole, with the label's first piece). The task writes only the given
// points' names, where the solution writes them.
void TConstructionFigure::DrawLabels(TCanvas& canvas, int step, bool exercise,
                                     TColor color, bool given) const {
    for (const TLabel& label : labels_) {
        if (!label.shown || (exercise && label.given != given))
            continue;
        const TLabelPlacement& place = label.place;
        const int first = label.pieces.back().step;
        if (exercise && first != 1 && !given)
            continue;
        int advance = 0;
        for (const TLabelPiece& piece : label.pieces) {
            if (piece.step == step || (given && piece.step == first))
                canvas.TextOut(place.Box.Left + Lettered(advance), place.Box.Top, piece.text);
            advance += piece.advance;
        }
        if (place.HasLeader && (first == step || given)) {
            // Lighter than any line of the figure (and on screen thinner
            // than its own lines), so that it never reads as one: the
            // label's colour halfway to white.
            canvas.SetPenColor(LeaderColor(color));
            canvas.SetPenStyle(TPenStyle::Solid);
            if (mmPerPixel_ > 0)
                canvas.SetPenWidthExact(kNarrowLineMm / mmPerPixel_);
            else
                canvas.SetPenWidth(kThinWidth);
            const TLabelLine& l = place.Leader;
            canvas.MoveTo(l.X1, l.Y1);
            canvas.LineTo(l.X2, l.Y2);
            canvas.SetPenColor(color);
        }
    }
}

std::vector<TConstructionFigure::TClearBox> TConstructionFigure::ClearBoxes(int step,
                                                                            bool task) const {
    std::vector<TClearBox> clear;
    for (const TLabel& label : labels_) {
        if (!label.shown)
            continue;
        const TRect ink = label.InkUpTo(step);
        if (ink.Right <= ink.Left)
            continue;
        const TRect& box = label.place.Box;
        clear.push_back(TClearBox{TRect{box.Left + Lettered(ink.Left), box.Top + Lettered(ink.Top),
                                        box.Left + Lettered(ink.Right),
                                        box.Top + Lettered(ink.Bottom)},
                                  true});
    }
    for (const TRect& title : pictureTexts_)
        clear.push_back(TClearBox{title, false});
    const TCaption& caption = task ? task_ : caption_;
    if (!caption.text.empty() && !captionApart_ && (task || step >= noteFrom_) &&
        (task || !NotesUnderStepLine()))
        clear.push_back(TClearBox{InkRect(caption.place.Box), false});
    if (step >= 8 && !note_.text.empty() && !captionApart_ && !NotesUnderStepLine())
        clear.push_back(TClearBox{InkRect(note_.place.Box), false});
    if (NotesUnderStepLine() && !task) {
        int y = kStepLineY;
        for (const std::string& line : NoteLines(step)) {
            y += kStepLineHeight;
            clear.push_back(TClearBox{TRect{kStepLineX, y, kStepLineX + PictureTextWidth(line),
                                            y + 15},
                                      false});
        }
    }
    return clear;
}

std::vector<std::string> TConstructionFigure::NoteLines(int step) const {
    std::vector<std::string> lines;
    if (!caption_.text.empty() && step >= noteFrom_)
        lines.push_back(caption_.text);
    if (!note_.text.empty() && step >= 8)
        lines.push_back(note_.text);
    return lines;
}

void TConstructionFigure::DrawCaption(TCanvas& canvas, const TCaption& caption) const {
    if (!caption.text.empty() && !captionApart_)
        canvas.TextOut(caption.place.Box.Left, caption.place.Box.Top, caption.text);
}

void TConstructionFigure::DrawStrokes(TCanvas& canvas, const TStepPlan& plan, bool faint) const {
    for (const TStroke& s : plan.strokes) {
        canvas.SetPenStyle(s.style);
        if (mmPerPixel_ > 0) {
            // Printed: the ellipse found, a solid's outline and the given
            // MP and MQ are wide lines; the rest (and the construction under
            // a finished solid) narrow.
            const bool wide =
                !faint && ((s.curve && s.width == kEllipseWidth) || s.outline || s.given);
            canvas.SetPenWidthExact((wide ? kWideLineMm : kNarrowLineMm) / mmPerPixel_);
        } else {
            canvas.SetPenWidth(faint ? kThinWidth : s.width);
        }
        if (smooth_ && s.curve)
            canvas.EllipseHint(s.shape);
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            const int x = RoundHalfEven(s.points[i].X), y = RoundHalfEven(s.points[i].Y);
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
    for (const TPointF& m : plan.marks)
        canvas.Dot(RoundHalfEven(m.X), RoundHalfEven(m.Y), kMarkWidth);
}

void TConstructionFigure::Draw(TCanvas& canvas, int step, bool task) const {
    // The lines give way to the texts written up to this step, and only to
    // them; the task's given lines stay whole.
    TStepPlans plans = steps_;
    KeepClear(plans, task ? 2 : 1, step, ClearBoxes(step, task));
    canvas.SetTextSize(letterSize_);
    // The finished solid, its last step, over its construction drawn thin
    // and grey.
    const bool finished = solid_ && step == LastStep();
    for (int k = 1; k <= step; ++k) {
        const TStepPlan& plan = plans[k - 1];
        const bool faint = finished && k < step;
        const TColor color = faint                   ? kFaintColor
                             : k > kConstructionSteps ? SolidStepColor(*solid_, k)
                                                      : kLooks[k - 1].Color;
        canvas.BeginGroup("step-" + std::to_string(k), titles_[std::size_t(k - 1)]);
        canvas.SetPenColor(color);
        canvas.SetTextColor(color);
        DrawStrokes(canvas, plan, faint);
        DrawMarks(canvas, plan);
        DrawLabels(canvas, k, false, color);
        const bool notesApart = captionApart_ || NotesUnderStepLine();
        // The notes in one style: the caption's colour and lettering.
        if (k == noteFrom_ && !task && !notesApart) {
            canvas.SetTextColor(kLooks[0].Color);
            DrawCaption(canvas, caption_);
        }
        if (k == 1 && task) {
            canvas.SetTextColor(clBlack);
            DrawCaption(canvas, task_);
        }
        if (k == 8 && !note_.text.empty() && !notesApart) {
            canvas.SetTextColor(kLooks[0].Color);
            canvas.TextOut(note_.place.Box.Left, note_.place.Box.Top, note_.text);
        }
        canvas.EndGroup();
    }
    canvas.SetPenColor(clBlack);
    canvas.SetPenStyle(TPenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.SetTextColor(clBlack);
    canvas.SetTextSize(0);
    // The step drawn, under the picture's title, in the title's font.
    if (stepLine_ && step >= 1 && step <= LastStep())
        canvas.TextOut(kStepLineX, kStepLineY, stepLines_[std::size_t(step - 1)]);
    // The notes on lines of their own under it.
    if (NotesUnderStepLine() && !task) {
        int y = kStepLineY;
        for (const std::string& line : NoteLines(step))
            canvas.TextOut(kStepLineX, y += kStepLineHeight, line);
    }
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
        calls += label.pieces.size() + 6;
    return calls;
}

// The task: what step 1 gives, in its colour, and what is asked.
void TConstructionFigure::DrawExercise(TCanvas& canvas) const {
    canvas.SetTextSize(letterSize_);
    canvas.BeginGroup("task", taskTitle_);
    // The given lines whole: pupils measure from M, P and Q.
    const TStepPlan& plan = steps_[0];
    canvas.SetPenColor(kLooks[0].Color);
    canvas.SetTextColor(kLooks[0].Color);
    DrawStrokes(canvas, plan);
    DrawMarks(canvas, plan);
    DrawLabels(canvas, 1, true, kLooks[0].Color);
    // A solid's axis and its far end, in the axis's colour.
    if (solid_ && !given_.strokes.empty()) {
        const TColor axis = SolidStepColor(*solid_, kConstructionSteps + 1);
        canvas.SetPenColor(axis);
        canvas.SetTextColor(axis);
        DrawStrokes(canvas, given_);
        DrawMarks(canvas, given_);
        DrawLabels(canvas, 1, true, axis, true);
    }
    canvas.SetTextColor(clBlack);
    DrawCaption(canvas, task_);
    canvas.EndGroup();
    canvas.SetPenColor(clBlack);
    canvas.SetPenStyle(TPenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.SetTextColor(clBlack);
    canvas.SetTextSize(0);
}

} // namespace construction
