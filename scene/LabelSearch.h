// The label placer's inside, shared by its two files: the exact integer
// geometry, the scores, the candidate places, the lines about a place found
// by strips, and the search over the arrangement. Inside the scene library
// only; the rest of the program sees LabelPlacement.h.
#pragma once

#include "LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace labels {

// --- Exact integer geometry -------------------------------------------------

inline std::int64_t Cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    return ax * by - ay * bx;
}

// Whether the closed segments pq and rs share a point.
inline bool SegmentsMeet(TPixel p, TPixel q, TPixel r, TPixel s) {
    // Which side of the line ab the point c is on, times the length of ab.
    const auto side = [](TPixel a, TPixel b, TPixel c) {
        return Cross(std::int64_t(b.X) - a.X, std::int64_t(b.Y) - a.Y, std::int64_t(c.X) - a.X,
                     std::int64_t(c.Y) - a.Y);
    };
    const auto oneSide = [](std::int64_t u, std::int64_t v) {
        return (u > 0 && v > 0) || (u < 0 && v < 0);
    };
    const auto within = [](TPixel a, TPixel b, TPixel c) {
        return std::min(a.X, b.X) <= c.X && c.X <= std::max(a.X, b.X) &&
               std::min(a.Y, b.Y) <= c.Y && c.Y <= std::max(a.Y, b.Y);
    };
    // Both ends of one strictly on one side of the other's line (which is
    // then a line, not a point): no point of the one is on the other.
    const std::int64_t d1 = side(r, s, p), d2 = side(r, s, q);
    if (oneSide(d1, d2))
        return false;
    const std::int64_t d3 = side(p, q, r), d4 = side(p, q, s);
    if (oneSide(d3, d4))
        return false;
    // Otherwise each has its ends on both sides of the other's line, or an
    // end on it.
    if (d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0)
        return true;
    return (d1 == 0 && within(r, s, p)) || (d2 == 0 && within(r, s, q)) ||
           (d3 == 0 && within(p, q, r)) || (d4 == 0 && within(p, q, s));
}

// Whether the segment meets the closed rectangle of the pixels' centres,
// given that its box does: unless the segment's line passes it by, with all
// four corners strictly on one side (the only axis left that could separate
// the two). The side is linear in the corner: from the top-left corner's
// value, a step across adds -dy times the width and a step down dx times
// the height, so the least and the greatest of the four are those of the
// top-left corner with the negative steps and with the positive ones.
// Exact in whole numbers.
inline bool CrossesBoxMet(const TLabelLine& line, const TRect& rect) {
    const std::int64_t dx = std::int64_t(line.X2) - line.X1, dy = std::int64_t(line.Y2) - line.Y1;
    const std::int64_t corner =
        Cross(dx, dy, std::int64_t(rect.Left) - line.X1, std::int64_t(rect.Top) - line.Y1);
    const std::int64_t across = -dy * (std::int64_t(rect.Right) - 1 - rect.Left),
                       down = dx * (std::int64_t(rect.Bottom) - 1 - rect.Top);
    const std::int64_t least = corner + std::min<std::int64_t>(across, 0) +
                               std::min<std::int64_t>(down, 0),
                       greatest = corner + std::max<std::int64_t>(across, 0) +
                                  std::max<std::int64_t>(down, 0);
    return least <= 0 && greatest >= 0;
}

// How far a label may stand off its point (the gap between the point and
// its box), nearest first; from kLeaderRing on, a leader line joins them.
constexpr int kGaps[] = {3, 6, 10, 15, 22, 32, 46};
constexpr int kRings = int(sizeof kGaps / sizeof kGaps[0]);
constexpr int kLeaderRing = 4;
constexpr int kPositions = 8;

// Scores: a crossing line or a covered point weighs more than any amount of
// distance; a leader line crossing a line of the figure a little.
constexpr long kCrossed = 1000;
constexpr long kLeaderCrossing = 30;
constexpr long kOverlap = 1000000; // two labels over each other: the last resort
constexpr long kLeaderOverLabel = 1000;
constexpr long kLeaderOverLeader = 200;
constexpr long kAstray = 500;        // a segment's name nearer another heavy line
constexpr long kAstrayPerPixel = 10; // and for each pixel it is nearer
constexpr long kMisread = 100000;    // a segment's name across from another segment
constexpr long kByAPoint = 300;      // a segment's name by a point on the segment
constexpr long kAcross = 300;        // a point's name across a heavy line from its point
constexpr long kAlongALine = 300;    // a leader along a line through its point
constexpr long kByOwnLine = 100;     // a point's name touching a line through its point
constexpr long kOpposite = 700;      // two leaders to one spot from opposite sides
constexpr int kOppositeReach = 8;    // how near their points are, either way
constexpr double kSegmentMargin = 1; // how much nearer its segment a segment's name stands
constexpr int kNearMargin = 3;       // how much nearer its own point a label stands
constexpr int kMarkHalf = 3;         // a point's mark reaches this far from it
constexpr int kLabelSpacing = 2;     // between two labels' boxes
constexpr int kNearReach = 32;       // how far off a mark the margin of kNearMargin is looked for
// A label's places kept for the search: a point's more, as its leaders
// keep off more directions.
constexpr std::size_t kCandidatesKept = 32;
constexpr std::size_t kOtherCandidatesKept = 24;
constexpr long kSearchLimit = 6000; // nodes of one group's search
constexpr long kOverlapSearchLimit = 60000; // again, where that left labels over each other

struct TCandidate {
    TLabelPlacement Place;
    long Cost = 0;    // of this label alone
    TRect Reach;      // PairReach of the place
};

// The box of position 0..7 at a gap: upper right, upper left, lower right,
// lower left, right, left, above, below.
inline TRect CandidateBox(TPixel a, int w, int h, int gap, int position) {
    int left = 0, top = 0;
    switch (position) {
    case 0:
        left = a.X + gap, top = a.Y - gap - h;
        break;
    case 1:
        left = a.X - gap - w, top = a.Y - gap - h;
        break;
    case 2:
        left = a.X + gap, top = a.Y + gap;
        break;
    case 3:
        left = a.X - gap - w, top = a.Y + gap;
        break;
    case 4:
        left = a.X + gap + 2, top = a.Y - h / 2;
        break;
    case 5:
        left = a.X - gap - 2 - w, top = a.Y - h / 2;
        break;
    case 6:
        left = a.X - w / 2, top = a.Y - gap - h;
        break;
    default:
        left = a.X - w / 2, top = a.Y + gap;
        break;
    }
    return TRect{left, top, left + w, top + h};
}

// The directions between those of the eight places, at 22.5 degrees to the
// axes: the box beyond the gap that way.
constexpr int kBetween = 8;
inline TRect BetweenBox(TPixel a, int w, int h, int gap, int k) {
    constexpr double kC = 0.92387953251128675613, kS = 0.38268343236508977173;
    constexpr double kDirections[kBetween][2] = {{kC, -kS}, {kS, -kC}, {-kS, -kC}, {-kC, -kS},
                                                 {-kC, kS}, {-kS, kC}, {kS, kC},   {kC, kS}};
    const double dx = kDirections[k][0], dy = kDirections[k][1];
    const double reach = gap + 0.5 * w * std::fabs(dx) + 0.5 * h * std::fabs(dy);
    const double cx = a.X + reach * dx, cy = a.Y + reach * dy;
    const int left = int(std::floor(cx - 0.5 * w + 0.5)), top = int(std::floor(cy - 0.5 * h + 0.5));
    return TRect{left, top, left + w, top + h};
}

// The leader from a little off the point (beyond its mark) to a little
// short of the ink's nearest pixel. Only a square root, which rounds
// exactly everywhere.
inline TLabelLine LeaderLine(TPixel a, const TRect& box) {
    const int nx = std::clamp(a.X, box.Left, box.Right - 1);
    const int ny = std::clamp(a.Y, box.Top, box.Bottom - 1);
    const double dx = nx - a.X, dy = ny - a.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 1)
        return TLabelLine{a.X, a.Y, nx, ny};
    const double ux = dx / length, uy = dy / length;
    const auto round = [](double v) { return int(std::floor(v + 0.5)); };
    return TLabelLine{round(a.X + 5 * ux), round(a.Y + 5 * uy), round(nx - 2 * ux),
                      round(ny - 2 * uy)};
}

// A line's pixels' centres and an ink rectangle's edges (the pixels'
// edges) in half pixels, where both are whole numbers: how far a line's
// centre stays off the ink, exactly.
inline TLabelLine Doubled(const TLabelLine& l) {
    return TLabelLine{2 * l.X1 + 1, 2 * l.Y1 + 1, 2 * l.X2 + 1, 2 * l.Y2 + 1};
}
inline TRect DoubledInk(const TRect& ink) {
    return TRect{2 * ink.Left, 2 * ink.Top, 2 * ink.Right + 1, 2 * ink.Bottom + 1};
}

inline TRect Grown(const TRect& r, int by) {
    return TRect{r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}

inline TRect Union(const TRect& a, const TRect& b) {
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

// Whether two segments whose boxes meet share a point.
inline bool BoxesMetLinesMeet(const TLabelLine& a, const TLabelLine& b) {
    return SegmentsMeet({a.X1, a.Y1}, {a.X2, a.Y2}, {b.X1, b.Y1}, {b.X2, b.Y2});
}

// The point a leader comes from: its start (LeaderLine) taken back by the
// five pixels it stands off the point.
inline TPixel LeaderPoint(const TLabelLine& l) {
    const double dx = l.X2 - l.X1, dy = l.Y2 - l.Y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 1)
        return TPixel{l.X1, l.Y1};
    return TPixel{int(std::floor(l.X1 - 5 * dx / length + 0.5)),
                  int(std::floor(l.Y1 - 5 * dy / length + 0.5))};
}

// Whether two leaders come from points at most kOppositeReach apart either
// way and from nearly opposite sides, within 45 degrees: together they read
// as one line through the spot.
inline bool LeadersOpposite(const TLabelLine& a, const TLabelLine& b) {
    // Their starts are five pixels off their points.
    if (std::abs(a.X1 - b.X1) > kOppositeReach + 10 || std::abs(a.Y1 - b.Y1) > kOppositeReach + 10)
        return false;
    const std::int64_t ax = a.X2 - a.X1, ay = a.Y2 - a.Y1, bx = b.X2 - b.X1, by = b.Y2 - b.Y1;
    if (ax * bx + ay * by >= 0)
        return false;
    const std::int64_t c = ax * by - ay * bx;
    if (2 * c * c >= (ax * ax + ay * ay) * (bx * bx + by * by))
        return false;
    const TPixel p = LeaderPoint(a), q = LeaderPoint(b);
    return std::abs(p.X - q.X) <= kOppositeReach && std::abs(p.Y - q.Y) <= kOppositeReach;
}

// Whether a leader runs within asin(1/5), about 11.5 degrees, of one of the
// lines drawn through its point, either way: it would read as that line
// drawn on, or as a line of its own beside it.
inline bool LeaderAlongALine(const TLabelLine& leader, const std::vector<TLabelLine>& through) {
    const std::int64_t lx = leader.X2 - leader.X1, ly = leader.Y2 - leader.Y1;
    const std::int64_t l2 = lx * lx + ly * ly;
    for (const TLabelLine& t : through) {
        const std::int64_t dx = t.X2 - t.X1, dy = t.Y2 - t.Y1;
        const std::int64_t c = lx * dy - ly * dx;
        if (25 * c * c < l2 * (dx * dx + dy * dy))
            return true;
    }
    return false;
}

inline bool LinesMeet(const TLabelLine& a, const TLabelLine& b) {
    if (std::max(a.X1, a.X2) < std::min(b.X1, b.X2) ||
        std::max(b.X1, b.X2) < std::min(a.X1, a.X2) ||
        std::max(a.Y1, a.Y2) < std::min(b.Y1, b.Y2) || std::max(b.Y1, b.Y2) < std::min(a.Y1, a.Y2))
        return false;
    return BoxesMetLinesMeet(a, b);
}

// The squared distance from a pixel to the nearest pixel of a rectangle.
inline std::int64_t PointToRect2(TPixel p, const TRect& r) {
    const std::int64_t dx = std::max({r.Left - p.X, 0, p.X - (r.Right - 1)});
    const std::int64_t dy = std::max({r.Top - p.Y, 0, p.Y - (r.Bottom - 1)});
    return dx * dx + dy * dy;
}

// The squared distance from a pixel to a segment.
inline double PointToSegment2(TPixel p, const TLabelLine& l) {
    const double dx = l.X2 - l.X1, dy = l.Y2 - l.Y1, px = p.X - l.X1, py = p.Y - l.Y1;
    const double length2 = dx * dx + dy * dy, along = px * dx + py * dy;
    if (length2 <= 0 || along <= 0)
        return px * px + py * py;
    if (along >= length2) {
        const double qx = p.X - l.X2, qy = p.Y - l.Y2;
        return qx * qx + qy * qy;
    }
    const double cross = px * dy - py * dx;
    return cross * cross / length2;
}

// The squared distance from a segment to a rectangle's pixels.
inline double SegmentToRect2(const TLabelLine& l, const TRect& r) {
    if (LineCrossesRect(l, r))
        return 0;
    double d = double(std::min(PointToRect2({l.X1, l.Y1}, r), PointToRect2({l.X2, l.Y2}, r)));
    for (const TPixel c : {TPixel{r.Left, r.Top}, TPixel{r.Right - 1, r.Top},
                           TPixel{r.Right - 1, r.Bottom - 1}, TPixel{r.Left, r.Bottom - 1}})
        d = std::min(d, PointToSegment2(c, l));
    return d;
}

// Whether both ends of the line lie within two pixels of the segment's line.
inline bool AlongLine(const TLabelLine& segment, const TLabelLine& line) {
    const std::int64_t dx = segment.X2 - segment.X1, dy = segment.Y2 - segment.Y1;
    const std::int64_t length2 = dx * dx + dy * dy;
    const auto off = [&](int x, int y) {
        const std::int64_t c = (x - segment.X1) * dy - (y - segment.Y1) * dx;
        return c * c >= 4 * length2;
    };
    return length2 > 0 && !off(line.X1, line.Y1) && !off(line.X2, line.Y2);
}

// The box of a segment's name beside the segment: the middle of its ink
// (given from the box's corner) at a fraction (in sixteenths) along it, on
// one side, the ink the gap off it; a negative gap puts the ink's middle on
// the segment itself, where the segment stops short of it.
inline TRect SegmentBox(const TLabelLine& l, const TRect& ink, int w, int h, int sixteenths,
                        int side, int gap) {
    const double dx = l.X2 - l.X1, dy = l.Y2 - l.Y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    double nx = 0, ny = -1;
    if (length >= 1)
        nx = dy / length, ny = -dx / length;
    if (side != 0)
        nx = -nx, ny = -ny;
    const double sx = l.X1 + dx * sixteenths / 16, sy = l.Y1 + dy * sixteenths / 16;
    const double inkWidth = ink.Right - ink.Left, inkHeight = ink.Bottom - ink.Top;
    const double reach =
        gap < 0 ? 0 : gap + 0.5 * inkWidth * std::fabs(nx) + 0.5 * inkHeight * std::fabs(ny);
    const double cx = sx + reach * nx - 0.5 * (ink.Left + ink.Right),
                 cy = sy + reach * ny - 0.5 * (ink.Top + ink.Bottom);
    const int left = int(std::floor(cx + 0.5)), top = int(std::floor(cy + 0.5));
    return TRect{left, top, left + w, top + h};
}

// The pixels of a line's bounding box.
inline TRect LineBox(const TLabelLine& l) {
    return TRect{std::min(l.X1, l.X2), std::min(l.Y1, l.Y2), std::max(l.X1, l.X2) + 1,
                 std::max(l.Y1, l.Y2) + 1};
}

// The lines (or marks) about the labels' places, found once for all of
// them: for each strip of a few columns (or rows) of an area, which lines
// begin at or before its end and which end at or after its start, as bit
// sets. A box then finds, in a few word operations and without a branch for
// each line, every line whose box meets it, and a few more that pass near.
// Boxes beyond the area, the lines' and the one looked for alike, are
// taken as far as the area's edge, which keeps every line whose box meets
// the one looked for among those found.
class TBoxesAbout {
public:
    // Collects the boxes (LineBox of each line) about the area, in strips
    // of 2^shift columns and rows, or of as many more as keep a large area
    // to kMostStrips of them.
    void Collect(const std::vector<TRect>& boxes, const TRect& area, int shift);
    // Calls visit(i) for each line i whose bounding box may meet the box or
    // the other one (if `both`), in ascending order, until visit returns
    // false.
    template <class TVisit>
    void ForNear(const TRect& box, const TRect& other, bool both, TVisit visit) const;

private:
    static constexpr std::int64_t kMostStrips = 1024;
    // The strip of a column or row, as far as the area reaches.
    std::size_t Column(int x) const {
        return std::size_t(
            (unsigned(std::clamp(x, area_.Left, area_.Right)) - unsigned(area_.Left)) >> shift_);
    }
    std::size_t Row(int y) const {
        return std::size_t(
            (unsigned(std::clamp(y, area_.Top, area_.Bottom)) - unsigned(area_.Top)) >> shift_);
    }
    // Where the words of a box's strips begin in the tables: of the lines
    // that begin at or before its last column and row, and of those that
    // end at or after its first (even for a box with no area, which a
    // line's box may still meet).
    struct TStrips {
        std::size_t StartX, EndX, StartY, EndY;
    };
    TStrips StripsOf(const TRect& box) const {
        return TStrips{Column(box.Right - 1) * words_, Column(box.Left) * words_,
                       Row(box.Bottom - 1) * words_, Row(box.Top) * words_};
    }
    // Word w of the lines whose boxes may meet the box.
    std::uint64_t Meeting(const TStrips& s, std::size_t w) const {
        return startX_[s.StartX + w] & endX_[s.EndX + w] & startY_[s.StartY + w] &
               endY_[s.EndY + w];
    }

    TRect area_;      // closed: Right and Bottom are the last column and row
    int shift_ = 2;   // a strip is 2^shift_ columns or rows
    std::size_t words_ = 0;
    // By strip and word: the lines whose boxes begin at or before the
    // strip's last column, and those whose boxes end at or after its first.
    std::vector<std::uint64_t> startX_, endX_, startY_, endY_;
};

inline void TBoxesAbout::Collect(const std::vector<TRect>& boxes, const TRect& area, int shift) {
    area_ = TRect{area.Left, area.Top, std::max(area.Left, area.Right),
                  std::max(area.Top, area.Bottom)};
    const std::int64_t extent =
        std::max(std::int64_t(area_.Right) - area_.Left, std::int64_t(area_.Bottom) - area_.Top);
    for (shift_ = shift; (extent >> shift_) >= kMostStrips;)
        ++shift_;
    words_ = (boxes.size() + 63) / 64;
    const std::size_t columns = Column(area_.Right) + 1, rows = Row(area_.Bottom) + 1;
    startX_.assign(columns * words_, 0);
    endX_.assign(columns * words_, 0);
    startY_.assign(rows * words_, 0);
    endY_.assign(rows * words_, 0);
    // Each line's bit in the strip where its box begins and where it ends,
    // then spread forward and back.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const TRect& b = boxes[i];
        const std::size_t w = i / 64;
        const std::uint64_t bit = std::uint64_t(1) << (i % 64);
        startX_[Column(b.Left) * words_ + w] |= bit;
        endX_[Column(b.Right - 1) * words_ + w] |= bit;
        startY_[Row(b.Top) * words_ + w] |= bit;
        endY_[Row(b.Bottom - 1) * words_ + w] |= bit;
    }
    const auto spread = [&](std::vector<std::uint64_t>& starts, std::vector<std::uint64_t>& ends) {
        for (std::size_t k = words_; k < starts.size(); ++k)
            starts[k] |= starts[k - words_];
        for (std::size_t k = ends.size() - words_; k-- > 0;)
            ends[k] |= ends[k + words_];
    };
    if (words_ > 0) {
        spread(startX_, endX_);
        spread(startY_, endY_);
    }
}

template <class TVisit>
void TBoxesAbout::ForNear(const TRect& box, const TRect& other, bool both, TVisit visit) const {
    const TStrips ofBox = StripsOf(box), ofOther = StripsOf(both ? other : box);
    for (std::size_t w = 0; w < words_; ++w) {
        const std::uint64_t nearBox = Meeting(ofBox, w), nearOther = both ? Meeting(ofOther, w) : 0;
        for (std::uint64_t bits = nearBox | nearOther; bits != 0; bits &= bits - 1) {
            const int j = __builtin_ctzll(bits);
            if (!visit(64 * w + std::size_t(j)))
                return;
        }
    }
}

// A candidate as PairCost looks at it, made once for all the pairs it is
// in: its reach (PairReach), the box and the box with its spacing, the ink
// in half pixels, and the leader, in pixels and in half pixels, with the
// pixels' boxes of both.
struct TPairShape {
    TRect Reach, Box, Spaced, Ink2;
    bool HasLeader = false;
    TLabelLine Leader;
    TRect LeaderBox;
    TLabelLine Leader2;
    TRect Leader2Box;
};

class TSearch {
public:
    TSearch(const TLabelField& field, const std::vector<TLabelItem>& items);

    std::vector<TLabelPlacement> Run();

private:
    // The places of one label: its cheapest candidates, kept in order of
    // cost, the earlier of equals first, with their reaches. The list and
    // the cheapest are the room the caller keeps from one label to the next.
    void FindCandidates(std::size_t i, std::vector<TCandidate>& list,
                        std::vector<std::pair<long, std::size_t>>& cheapest);
    // What each label's candidates reach, alone (reach_) and with another
    // label (pairReach_).
    void FindReaches();
    // The labels in groups that cannot meet, each searched apart.
    void SearchGroups();
    // Each label in turn moved to its best place with the others where
    // they stand, as long as that helps.
    void ImproveByMoves();
    // What a label costs in this place alone, and whether it may stand
    // there at all; once the cost reaches limit it stops counting and
    // returns what it has, as such a place is not kept anyway.
    long Unary(const TLabelItem& item, const TLabelPlacement& place, long limit,
               bool& allowed) const;
    // Whether a point's label with this ink (and this ink of its first
    // piece) may stand without a leader: within kNearestInk of its point
    // and nearer it than any other marked point.
    bool StandsByItsPoint(const TLabelItem& item, const TRect& ink,
                          const TRect& lead) const;
    // The heavy lines drawn through a point or ending at it, within two
    // pixels, that are long enough to have a direction.
    void LinesThrough(TPixel point, std::vector<TLabelLine>& through) const;
    // What a point's label costs for where it stands from its point: across
    // a heavy line that does not pass through the point (a vertex named on
    // the far side of the other axis), or touching a line through its point.
    long ByItsLines(const TLabelItem& item, const TLabelPlacement& place) const;
    void Descend(std::size_t depth, long cost);
    // Searches the labels of one group, which no label outside it can
    // touch, and keeps the best arrangement found in chosen_.
    void SearchGroup(const std::vector<std::size_t>& members);

    const TLabelField& field_;
    const std::vector<TLabelItem>& items_;
    std::vector<std::vector<TCandidate>> candidates_;
    // What each label's candidates reach (boxes with their spacing, and
    // leaders): two labels whose reaches do not meet are searched apart.
    std::vector<TRect> reach_;
    // The union of each label's candidates' PairReach.
    std::vector<TRect> pairReach_;
    std::vector<std::size_t> chosen_; // by label
    // The group being searched: its labels in order, the least unary cost
    // of members depth..end, the choice being tried and the best so far.
    std::vector<std::size_t> members_;
    std::vector<long> restBound_;
    std::vector<std::size_t> trying_;
    std::vector<std::size_t> best_;
    long bestCost_ = 0;
    long nodes_ = 0;
    long nodeLimit_ = kSearchLimit;
    // The group's candidates one after another, depth by depth: those of
    // depth d from slot slots_[d] on.
    std::vector<std::size_t> slots_;
    // Each candidate's own cost, depth by depth, each depth's followed by
    // the most a cost can be: those of depth d from slots_[d] + d on.
    std::vector<long> costs_;
    // What two candidates of the group's labels cost together, where that
    // is not zero (a few pairs in a hundred): the candidates of later depths
    // that cost something with the one in slot s are pairEntries_[q] for q
    // from pairRows_[s] to pairRows_[s + 1], by their slots.
    struct TPairEntry {
        std::uint32_t Slot;
        std::int32_t Cost;
    };
    std::vector<std::uint32_t> pairRows_;
    std::vector<TPairEntry> pairEntries_;
    // The candidates of a depth that can meet another's, with their reaches.
    struct TNear {
        TRect Reach;
        std::size_t Candidate;
    };
    std::vector<TNear> near_;
    // The group's candidates as PairCost looks at them, by slot, and the
    // pairs found before they are put in order.
    std::vector<TPairShape> shapes_;
    std::vector<std::pair<std::size_t, TPairEntry>> found_;
    // What each candidate, by slot, costs with the candidates being tried at
    // the depths before its own.
    std::vector<long> extra_;

    // The field's lines in half pixels (Doubled) and their pixels' boxes,
    // in strips about the labels' places (the field's room and a margin
    // about it).
    std::vector<TLabelLine> lines2_;
    std::vector<TRect> lineBoxes_;
    TBoxesAbout about_;
    // The marks' boxes (kMarkHalf about them) and the squares kNearReach
    // about them, in strips likewise.
    std::vector<TRect> markBoxes_, nearBoxes_;
    TBoxesAbout marksAbout_, nearAbout_;
    // The heavy lines in half pixels and their boxes there, in strips about
    // the field's room (doubled), made where a label names a segment.
    std::vector<TLabelLine> heavy2_;
    std::vector<TRect> heavyBoxes_;
    TBoxesAbout heavyAbout_;
    // The lines through the point of the label whose places are being found.
    std::vector<TLabelLine> through_;
};

// Each line made into what `of` makes of it (its doubled coordinates, its
// box), in the lines' order.
template <class TOf> auto EachLine(const std::vector<TLabelLine>& lines, TOf of) {
    std::vector<decltype(of(lines.front()))> made;
    made.reserve(lines.size());
    for (const TLabelLine& l : lines)
        made.push_back(of(l));
    return made;
}

// The pixels within `half` of a point, either way.
inline TRect MarkBox(TPixel m, int half) {
    return TRect{m.X - half, m.Y - half, m.X + half + 1, m.Y + half + 1};
}

// What two labels in these places cost together.
inline long PairCost(const TLabelPlacement& a, const TLabelPlacement& b) {
    long cost = 0;
    if (RectsOverlap(Grown(a.Box, kLabelSpacing), b.Box))
        cost += kOverlap;
    if (a.HasLeader && LineCrossesInk(a.Leader, b.Ink))
        cost += kLeaderOverLabel;
    if (b.HasLeader && LineCrossesInk(b.Leader, a.Ink))
        cost += kLeaderOverLabel;
    if (a.HasLeader && b.HasLeader && LinesMeet(a.Leader, b.Leader))
        cost += kLeaderOverLeader;
    if (a.HasLeader && b.HasLeader && LeadersOpposite(a.Leader, b.Leader))
        cost += kOpposite;
    return cost;
}
constexpr long kMostPairCost = kOverlap + 2 * kLeaderOverLabel + kLeaderOverLeader + kOpposite;
static_assert(kMostPairCost <= std::numeric_limits<std::int32_t>::max());

// All that PairCost looks at in one place: the box with the spacing, the
// ink's edges (even of an ink with no area, as LineCrossesInk takes it),
// the leader's pixels and the square about its start that another leader's
// must reach for the two to come to one spot (LeadersOpposite). Two
// places whose reaches do not meet cost nothing together.
inline TRect LeaderReach(const TLabelLine& l) {
    return Union(TRect{std::min(l.X1, l.X2), std::min(l.Y1, l.Y2), std::max(l.X1, l.X2) + 1,
                       std::max(l.Y1, l.Y2) + 1},
                 MarkBox(TPixel{l.X1, l.Y1}, kOppositeReach / 2 + 5));
}
inline TRect PairReach(const TLabelPlacement& place) {
    TRect r = Union(Grown(place.Box, kLabelSpacing), place.Ink);
    if (place.HasLeader)
        r = Union(r, LeaderReach(place.Leader));
    return r;
}

inline long CandidatePairCost(const TCandidate& a, const TCandidate& b) {
    return RectsOverlap(a.Reach, b.Reach) ? PairCost(a.Place, b.Place) : 0;
}

inline TPairShape PairShape(const TCandidate& c) {
    const TLabelPlacement& p = c.Place;
    TPairShape shape;
    shape.Reach = c.Reach;
    shape.Box = p.Box;
    shape.Spaced = Grown(p.Box, kLabelSpacing);
    shape.Ink2 = DoubledInk(p.Ink);
    shape.HasLeader = p.HasLeader;
    shape.Leader = p.Leader;
    shape.LeaderBox = LineBox(p.Leader);
    shape.Leader2 = Doubled(p.Leader);
    shape.Leader2Box = LineBox(shape.Leader2);
    return shape;
}

// Whether a leader crosses an ink, both in half pixels: LineCrossesInk.
inline bool LeaderCrossesInk(const TPairShape& leader, const TRect& ink2) {
    return ink2.Left < ink2.Right && ink2.Top < ink2.Bottom &&
           RectsOverlap(leader.Leader2Box, ink2) && CrossesBoxMet(leader.Leader2, ink2);
}

// PairCost of two candidates whose reaches meet.
inline long ShapesPairCost(const TPairShape& a, const TPairShape& b) {
    long cost = 0;
    if (RectsOverlap(a.Spaced, b.Box))
        cost += kOverlap;
    if (a.HasLeader && LeaderCrossesInk(a, b.Ink2))
        cost += kLeaderOverLabel;
    if (b.HasLeader && LeaderCrossesInk(b, a.Ink2))
        cost += kLeaderOverLabel;
    // LinesMeet, the leaders' boxes made once.
    if (a.HasLeader && b.HasLeader && RectsOverlap(a.LeaderBox, b.LeaderBox) &&
        BoxesMetLinesMeet(a.Leader, b.Leader))
        cost += kLeaderOverLeader;
    if (a.HasLeader && b.HasLeader && LeadersOpposite(a.Leader, b.Leader))
        cost += kOpposite;
    return cost;
}

} // namespace labels
