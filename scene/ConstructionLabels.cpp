// The construction figure's labels: placed once against the whole figure
// and the picture, so that they stay where they are while the steps come
// and go; the caption and the note in corners of the picture; the leaders
// and the figure's lines stopping short of the texts.
#include "ConstructionFigure.h"

#include "RecordingCanvas.h"
#include "Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace construction {

namespace {

// The segment from `from` to `to` cut to the room (Liang-Barsky), a pixel
// inside its edges; false where none of it lies there.
bool ClipToRoom(const TRect& room, TPointF& from, TPointF& to) {
    const TPointF d = to - from;
    double lo = 0, hi = 1;
    const double p[4] = {-d.X, d.X, -d.Y, d.Y};
    const double q[4] = {from.X - (room.Left + 1), (room.Right - 2) - from.X,
                         from.Y - (room.Top + 1), (room.Bottom - 2) - from.Y};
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
    if (lo > hi)
        return false;
    const TPointF a = from + lo * d, b = from + hi * d;
    from = a;
    to = b;
    return true;
}

// The field and the items as the placer sees labels lettered f times as
// large as its font: every place in the picture shrunk by f, every text
// box as the font has it.
TPixel Shrunk(TPixel p, double f) {
    return TPixel{int(std::lround(p.X / f)), int(std::lround(p.Y / f))};
}
TLabelLine Shrunk(const TLabelLine& l, double f) {
    const TPixel a = Shrunk(TPixel{l.X1, l.Y1}, f), b = Shrunk(TPixel{l.X2, l.Y2}, f);
    return TLabelLine{a.X, a.Y, b.X, b.Y};
}
TRect Shrunk(const TRect& r, double f) {
    const TPixel a = Shrunk(TPixel{r.Left, r.Top}, f), b = Shrunk(TPixel{r.Right, r.Bottom}, f);
    return TRect{a.X, a.Y, b.X, b.Y};
}
void ToLabelSpace(TLabelField& field, std::vector<TLabelItem>& items, double f) {
    field.Room = Shrunk(field.Room, f);
    for (TLabelLine& l : field.Lines)
        l = Shrunk(l, f);
    for (TLabelLine& l : field.Heavy)
        l = Shrunk(l, f);
    for (TPixel& m : field.Marks)
        m = Shrunk(m, f);
    for (TRect& r : field.Taken)
        r = Shrunk(r, f);
    for (TLabelItem& item : items) {
        item.Anchor = Shrunk(item.Anchor, f);
        item.Along = Shrunk(item.Along, f);
        // A fixed place keeps its corner; its box is the font's.
        for (TRect& r : item.Fixed) {
            const TPixel corner = Shrunk(TPixel{r.Left, r.Top}, f);
            r = RectOfSize(corner.X, corner.Y, item.Width, item.Height);
        }
    }
}
// A placement back in the picture, its box as large as the lettering.
TLabelPlacement FromLabelSpace(const TLabelPlacement& p, double f) {
    const auto up = [f](int v) { return int(std::lround(v * f)); };
    TLabelPlacement q = p;
    q.Box = RectOfSize(up(p.Box.Left), up(p.Box.Top), up(p.Box.Width()), up(p.Box.Height()));
    q.Leader = TLabelLine{up(p.Leader.X1), up(p.Leader.Y1), up(p.Leader.X2), up(p.Leader.Y2)};
    q.Ink = TRect{up(p.Ink.Left), up(p.Ink.Top), up(p.Ink.Right), up(p.Ink.Bottom)};
    return q;
}

} // namespace

TLabelField TConstructionFigure::LabelField(const TProjection& projection,
                                            std::vector<TRect>& titles,
                                            std::size_t& cubeLines) const {
    TLabelField field;
    field.Room = field_;
    // Room beyond the picture around the points drawn there.
    for (const TPointF& r : reach_) {
        const TPixel p = Pixel(r);
        const int room = Lettered(2 * kLabelTextHeight);
        field.Room.Left = std::min(field.Room.Left, p.X - room);
        field.Room.Top = std::min(field.Room.Top, p.Y - room);
        field.Room.Right = std::max(field.Room.Right, p.X + room);
        field.Room.Bottom = std::max(field.Room.Bottom, p.Y + room);
    }
    // The picture's own lines, as the window draws them, and its signature
    // (a free pair's picture has the signature alone).
    TRecordingCanvas picture;
    if (free_)
        picture.TextOut(10, 10, kSignature);
    else
        DrawScene(picture, field_.Right, field_.Bottom, projection);
    TPixel at;
    for (const TCanvasCall& call : picture.Calls()) {
        if (call.kind == TCanvasCall::Line && (call.x != at.X || call.y != at.Y))
            field.Lines.push_back(TLabelLine{at.X, at.Y, call.x, call.y});
        if (call.kind == TCanvasCall::Move || call.kind == TCanvasCall::Line)
            at = TPixel{call.x, call.y};
        if (call.kind == TCanvasCall::Text) {
            field.Taken.push_back(
                TRect{call.x, call.y, call.x + PictureTextWidth(call.text), call.y + 15});
            titles.push_back(field.Taken.back());
        }
    }
    // The step's line under the title, as wide as the widest step's, so
    // that every step keeps its labels in their places.
    if (stepLine_) {
        int width = 0;
        for (const std::string& line : stepLines_)
            width = std::max(width, PictureTextWidth(line));
        field.Taken.push_back(TRect{kStepLineX, kStepLineY, kStepLineX + width, kStepLineY + 15});
        titles.push_back(field.Taken.back());
    }
    // The notes' lines under it, as at the last step, which has them all.
    if (NotesUnderStepLine()) {
        int y = kStepLineY;
        for (const std::string& line : NoteLines(LastStep())) {
            y += kStepLineHeight;
            field.Taken.push_back(
                TRect{kStepLineX, y, kStepLineX + PictureTextWidth(line), y + 15});
        }
    }
    cubeLines = field.Lines.size();
    // The figure's lines and points, rounded as they are drawn.
    for (const TStepPlan& plan : steps_) {
        for (const TStroke& s : plan.strokes)
            for (std::size_t i = 1; i < s.points.size(); ++i) {
                const TPixel a = Pixel(s.points[i - 1]), b = Pixel(s.points[i]);
                field.Lines.push_back(TLabelLine{a.X, a.Y, b.X, b.Y});
                if (s.width >= kLineWidth)
                    field.Heavy.push_back(field.Lines.back());
            }
        for (const TPointF& m : plan.marks)
            field.Marks.push_back(Pixel(m));
    }
    return field;
}

// The caption first: it takes a corner, the bottom left first. The
// solution's caption and the exercise's task share its place, so both
// forms have their labels in the same places.
void TConstructionFigure::CaptionItems(const TLabelField& field, std::size_t cubeLines,
                                       std::vector<TLabelItem>& items) const {
    const int inset = int(kCaptionInset);
    TLabelItem item;
    // (The caption written under the step line takes no place here.)
    item.Width = std::max(NotesUnderStepLine() ? 0 : LabelTextWidth(caption_.text),
                          LabelTextWidth(task_.text));
    // Its places in the picture, for the text as large as it is lettered.
    const int w = Lettered(item.Width), h = Lettered(item.Height);
    const int l = field_.Left, t = field_.Top;
    item.Fixed = {
        TRect{l + inset, field_.Bottom - inset - h, l + inset + w, field_.Bottom - inset},
        TRect{field_.Right - inset - w, field_.Bottom - inset - h, field_.Right - inset,
              field_.Bottom - inset},
        TRect{field_.Right - inset - w, t + inset, field_.Right - inset, t + inset + h},
        TRect{l + inset, field_.Bottom - inset - 2 * h - 4, l + inset + w,
              field_.Bottom - inset - h - 4},
        TRect{l + inset, t + 2 * inset + h, l + inset + w, t + 2 * inset + 2 * h},
        TRect{field_.Right - inset - w, t + 2 * inset + h, field_.Right - inset,
              t + 2 * inset + 2 * h},
        TRect{(l + field_.Right - w) / 2, field_.Bottom - inset - h, (l + field_.Right + w) / 2,
              field_.Bottom - inset},
    };
    items.push_back(item);
    // The note of points off the picture takes another of the same
    // places. A fitted figure is cut to its drawing: there the note
    // takes them around the cube and the points, in rows above and
    // below them, not in the corners of a picture that is not printed.
    item.Width = LabelTextWidth(note_.text);
    const int nw = Lettered(item.Width);
    int nl = l, nt = t, nr = field_.Right, nb = field_.Bottom;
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
        for (const TPixel& m : field.Marks)
            add(m.X, m.Y);
        // Its rows above and below the drawing, clear of its lines.
        nt -= 2 * h + 2 * inset;
        nb += 2 * h + 2 * inset;
    }
    for (TRect& r : item.Fixed) {
        const bool right = r.Left > l + inset;
        const bool middle = right && r.Right < field_.Right - inset;
        const int dy = r.Bottom > (t + field_.Bottom) / 2 ? nb - field_.Bottom : nt - t;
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
    if (NoteInPicture())
        items.push_back(item);
    // A free pair's caption written apart takes no place in the field:
    // its places lie far above it. The note stays in the figure: the
    // frame writes only the caption.
    if (free_ && captionApart_)
        for (TRect& r : items.front().Fixed) {
            r.Top -= 10000;
            r.Bottom -= 10000;
        }
}

void TConstructionFigure::PlaceLabels(const TProjection& projection) {
    std::vector<TRect> titles;
    std::size_t cubeLines = 0;
    TLabelField field = LabelField(projection, titles, cubeLines);
    std::vector<TLabelItem> items;
    CaptionItems(field, cubeLines, items);
    const std::size_t first = NoteInPicture() ? 2 : 1;
    std::vector<TLabel*> placed;
    for (TLabel& label : labels_) {
        TLabelItem item;
        item.Anchor = Pixel(label.at);
        item.Width = label.Width();
        item.Ink = label.Ink();
        // A name written in front of an earlier one ("A1 = " before "P"):
        // the earlier stands by the point, from its first step on.
        if (label.pieces.size() > 1)
            item.Lead = label.InkUpTo(label.pieces.back().step);
        if (label.segment) {
            // Named by the part of it in the picture (V may lie beyond it).
            TPointF from = label.at, to = label.to;
            if (!ClipToRoom(field.Room, from, to)) {
                label.shown = false;
                continue;
            }
            item.Segment = true;
            item.Anchor = Pixel(from);
            const TPixel end = Pixel(to);
            item.Along = TLabelLine{item.Anchor.X, item.Anchor.Y, end.X, end.Y};
            item.Anchor = Pixel(0.5 * (from + to));
        }
        label.shown = item.Anchor.X >= field.Room.Left && item.Anchor.Y >= field.Room.Top &&
                      item.Anchor.X < field.Room.Right && item.Anchor.Y < field.Room.Bottom;
        if (!label.shown)
            continue;
        items.push_back(item);
        placed.push_back(&label);
    }
    std::vector<TLabelPlacement> places;
    if (letter_ == 1) {
        places = ::PlaceLabels(field, items);
    } else {
        ToLabelSpace(field, items, letter_);
        places = ::PlaceLabels(field, items);
        for (TLabelPlacement& p : places)
            p = FromLabelSpace(p, letter_);
    }
    caption_.place = places[0];
    task_.place = places[0];
    if (first == 2)
        note_.place = places[1];
    for (std::size_t i = 0; i < placed.size(); ++i)
        placed[i]->place = places[i + first];
    // The lines give way to the texts when the figure is drawn, to those
    // written by then.
    pictureTexts_ = titles;
}

} // namespace construction
