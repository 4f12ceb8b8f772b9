// Label placement: the search for the arrangement of all the labels, each
// label's candidates costed alone, then together in groups that can meet,
// by a bounded branch-and-bound search, then each label moved while that
// helps.
#include "LabelPlacement.h"

#include "LabelSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace labels {

namespace {

// Whether a segment's name reads as that segment's: the middle of its ink
// stands across from the segment, or beyond its second end by at most a
// letter's height and a half, never beyond its first (where, for the names
// given here, the other length or the other semi-axis begins: Q lies
// between U and V, M between the vertices). A segment shorter than a
// letter leaves the name room to reach over both ends.
bool ReadsAsItsSegment(const TLabelLine& along, const TRect& ink) {
    const double dx = along.X2 - along.X1, dy = along.Y2 - along.Y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 1)
        return true;
    const double cx = 0.5 * (ink.Left + ink.Right) - along.X1,
                 cy = 0.5 * (ink.Top + ink.Bottom) - along.Y1;
    const double t = (cx * dx + cy * dy) / length;
    const double before = 2 + std::max(0.0, (kNearestInk - length) / 2);
    return t >= -before && t <= length + 3 * kNearestInk / 2;
}

} // namespace

TSearch::TSearch(const TLabelField& field, const std::vector<TLabelItem>& items)
    : field_(field), items_(items), lines2_(EachLine(field.Lines, Doubled)),
      lineBoxes_(EachLine(field.Lines, LineBox)), heavy2_(EachLine(field.Heavy, Doubled)),
      heavyBoxes_(EachLine(heavy2_, LineBox)) {
    for (const TPixel& m : field.Marks) {
        markBoxes_.push_back(MarkBox(m, kMarkHalf));
        nearBoxes_.push_back(MarkBox(m, kNearReach));
    }
    // A place that may be kept lies in the field's room, but its ink may
    // stand out of its box a little, and a leader may come from a point
    // beyond the room: the strips cover the room and a margin. A box beyond
    // them is taken at their edge, as is every line's box beyond them, so
    // no line whose box meets it is missed wherever it lies; the margin
    // only decides how finely the strips divide the area looked at most.
    constexpr int kMargin = 64;
    const TRect room =
        Grown(TRect{field.Room.Left, field.Room.Top, field.Room.Right - 1, field.Room.Bottom - 1},
              kMargin);
    // In strips four pixels wide, the heavy lines' too (eight half pixels).
    about_.Collect(lineBoxes_, room, 2);
    marksAbout_.Collect(markBoxes_, room, 2);
    nearAbout_.Collect(nearBoxes_, room, 2);
    if (!field.Heavy.empty())
        heavyAbout_.Collect(heavyBoxes_, DoubledInk(room), 3);
}

long TSearch::Unary(const TLabelItem& item, const TLabelPlacement& place, long limit,
                    bool& allowed) const {
    const TRect& box = place.Box;
    allowed = box.Left >= field_.Room.Left && box.Top >= field_.Room.Top &&
              box.Right <= field_.Room.Right && box.Bottom <= field_.Room.Bottom;
    for (const TRect& taken : field_.Taken)
        allowed = allowed && !RectsOverlap(Grown(box, kLabelSpacing), taken);
    if (place.HasLeader) {
        const std::int64_t dx = place.Leader.X2 - place.Leader.X1,
                           dy = place.Leader.Y2 - place.Leader.Y1;
        allowed = allowed && dx * dx + dy * dy <= std::int64_t(kLongestLeader) * kLongestLeader;
        // A leader runs whole: never through the picture's title.
        for (const TRect& taken : field_.Taken)
            allowed = allowed && !LineCrossesRect(place.Leader, Grown(taken, 2));
    }
    if (!allowed)
        return 0;
    // The cheap terms first, as they may reach the limit before the lines
    // are counted.
    long cost = 0;
    const TRect& ink = place.Ink;
    // The marks whose boxes may meet the ink; the count does not depend on
    // their order.
    marksAbout_.ForNear(ink, ink, false, [&](std::size_t i) {
        if (RectsOverlap(ink, markBoxes_[i]))
            cost += kCrossed;
        return true;
    });
    // A segment's name keeps clear of the points that lie on the segment
    // between its ends (D and P' on QV), whose own names stand by them.
    if (item.Segment) {
        const TRect near = Grown(ink, kNearestInk / 2);
        const TPixel from{item.Along.X1, item.Along.Y1}, to{item.Along.X2, item.Along.Y2};
        marksAbout_.ForNear(near, near, false, [&](std::size_t i) {
            const TPixel& m = field_.Marks[i];
            const auto apart = [&](TPixel e) {
                const std::int64_t dx = m.X - e.X, dy = m.Y - e.Y;
                return dx * dx + dy * dy > 9;
            };
            if (RectsOverlap(near, markBoxes_[i]) && apart(from) && apart(to) &&
                PointToSegment2(m, item.Along) <= 4)
                cost += kByAPoint;
            return true;
        });
    }
    if (cost >= limit)
        return cost;

    // In half pixels, where the ink's edges are whole numbers.
    const TRect twice = DoubledInk(ink);
    const TRect leaderBox = LineBox(place.Leader);
    const bool inkHasCentres = twice.Left < twice.Right && twice.Top < twice.Bottom;
    // What line i adds, where its box meets the ink's or the leader's (else
    // neither test can hold); whether to count on. Where the line's pixels'
    // box meets the ink, its box in half pixels meets that of the ink's
    // pixels' centres, and where it meets the leader's, the two segments'
    // boxes meet: only the rest of LineCrossesInk and LinesMeet is left.
    const auto addLine = [&](std::size_t i, bool nearInk, bool nearLeader) {
        if (nearInk && inkHasCentres && CrossesBoxMet(lines2_[i], twice)) {
            // A segment's name may stand on its own segment, which stops
            // short of it.
            if (!(item.Segment && AlongLine(item.Along, field_.Lines[i])))
                cost += kCrossed;
        } else if (nearLeader && BoxesMetLinesMeet(place.Leader, field_.Lines[i])) {
            // The leader first: it is short, and its ends mostly lie on one
            // side of a line that passes near, which settles it at once.
            cost += kLeaderCrossing;
        }
        return cost < limit;
    };
    // The sum does not depend on the order of the lines, and a place whose
    // count reaches the limit is not kept, whatever it comes to.
    about_.ForNear(ink, leaderBox, place.HasLeader, [&](std::size_t i) {
        const TRect& lineBox = lineBoxes_[i];
        return addLine(i, RectsOverlap(lineBox, ink),
                       place.HasLeader && RectsOverlap(lineBox, leaderBox));
    });
    if (cost >= limit)
        return cost;
    if (!item.Segment && item.Fixed.empty())
        return cost + ByItsLines(item, place);
    if (!item.Segment)
        return cost;

    // Nearer its own segment than any heavy line that does not run along
    // it, by a margin, measured to the ink; the more a line is nearer, the
    // more it costs.
    const double own = std::sqrt(SegmentToRect2(Doubled(item.Along), twice)) + 2 * kSegmentMargin;
    const int far = int(own) + 1;
    const TRect within = Grown(twice, far);
    double nearest = own;
    // The lines in ascending order, as the nearest so far decides which
    // are looked at further.
    const auto heavy = [&](std::size_t i) {
        const TRect& lineBox = heavyBoxes_[i];
        if (!RectsOverlap(lineBox, within))
            return true;
        // The segment lies in its box, so it is no nearer the ink than the
        // box is: a line whose box is as far as the nearest so far cannot
        // come nearer. Less a relative 2^-40 for the rounding of the few
        // operations in SegmentToRect2, so that no line it would find
        // nearer is passed over. Only for an ink with pixels' centres: the
        // distance to one turned inside out is no distance to a box.
        const std::int64_t gx = std::max({0, twice.Left - (lineBox.Right - 1),
                                          lineBox.Left - (twice.Right - 1)}),
                           gy = std::max({0, twice.Top - (lineBox.Bottom - 1),
                                          lineBox.Top - (twice.Bottom - 1)});
        if (inkHasCentres && double(gx * gx + gy * gy) * (1 - 0x1p-40) >= nearest * nearest)
            return true;
        const double d2 = SegmentToRect2(heavy2_[i], twice);
        if (d2 < nearest * nearest && !AlongLine(item.Along, field_.Heavy[i]))
            nearest = std::sqrt(d2);
        return true;
    };
    heavyAbout_.ForNear(within, within, false, heavy);
    if (nearest < own)
        cost += kAstray + long(kAstrayPerPixel * (own - nearest) / 2);
    return cost;
}

void TSearch::LinesThrough(TPixel point, std::vector<TLabelLine>& through) const {
    through.clear();
    if (field_.Heavy.empty())
        return;
    // The figure's own lines: the cube's edges and thin lines do not read
    // as a leader's continuation.
    const TRect near = MarkBox(TPixel{2 * point.X + 1, 2 * point.Y + 1}, 4);
    heavyAbout_.ForNear(near, near, false, [&](std::size_t i) {
        const TLabelLine& l = field_.Heavy[i];
        const std::int64_t dx = l.X2 - l.X1, dy = l.Y2 - l.Y1;
        if (RectsOverlap(heavyBoxes_[i], near) && dx * dx + dy * dy >= 9 &&
            PointToSegment2(point, l) <= 4)
            through.push_back(l);
        return true;
    });
}

long TSearch::ByItsLines(const TLabelItem& item, const TLabelPlacement& place) const {
    long cost = 0;
    // The way from the point to the middle of its name's ink: a heavy line
    // across it that does not pass through the point parts the name from its
    // point (a vertex named on the far side of the other axis), once for
    // all such lines. The ink
    // itself keeps off the lines, so that the way to its middle crosses the
    // lines that the way to its nearest pixel would, and those that pass
    // between the ink's edge and the point just short of it too.
    const TPixel a = item.Anchor;
    const TRect& ink = place.Ink;
    const TLabelLine join{a.X, a.Y, (ink.Left + ink.Right - 1) / 2, (ink.Top + ink.Bottom - 1) / 2};
    if (!field_.Heavy.empty()) {
        const TLabelLine join2 = Doubled(join);
        const TRect box = LineBox(join2);
        heavyAbout_.ForNear(box, box, false, [&](std::size_t i) {
            if (RectsOverlap(heavyBoxes_[i], box) && BoxesMetLinesMeet(join2, heavy2_[i]) &&
                PointToSegment2(a, field_.Heavy[i]) > 4) {
                cost += kAcross;
                return false;
            }
            return true;
        });
    }
    // A leader along a line through the point reads as that line drawn
    // on, or as a line of the figure beside it: only where nothing else is
    // left.
    if (place.HasLeader && LeaderAlongALine(place.Leader, through_))
        cost += kAlongALine;
    // A name that touches a line through its own point reads as that
    // line's, and the line gives way to it beside the point.
    const TRect touch = Grown(place.Ink, 2);
    for (const TLabelLine& l : through_)
        if (LineCrossesRect(l, touch)) {
            cost += kByOwnLine;
            break;
        }
    return cost;
}

bool TSearch::StandsByItsPoint(const TLabelItem& item, const TRect& ink,
                               const TRect& lead) const {
    // Within a letter's height of its point, measured to the ink of the
    // piece written first.
    if (PointToRect2(item.Anchor, lead) > std::int64_t(kNearestInk) * kNearestInk)
        return false;
    // Nearer its own point than any other by a margin, measured to the
    // whole ink: otherwise it reads as the other point's name. A point
    // within a mark's reach of its own is the same place of the drawing. A
    // mark whose square of kNearReach misses the ink is farther off than
    // that.
    const double own = std::sqrt(double(PointToRect2(item.Anchor, ink))) + kNearMargin;
    bool near = true;
    const auto nearer = [&](std::size_t i) {
        const TPixel& m = field_.Marks[i];
        const std::int64_t dx = m.X - item.Anchor.X, dy = m.Y - item.Anchor.Y;
        if (dx * dx + dy * dy > 9 && double(PointToRect2(m, ink)) < own * own) {
            near = false;
            return false;
        }
        return true;
    };
    if (own <= kNearReach)
        nearAbout_.ForNear(ink, ink, false, nearer);
    else
        for (std::size_t i = 0; i < field_.Marks.size() && near; ++i)
            nearer(i);
    return near;
}

void TSearch::Descend(std::size_t depth, long cost) {
    if (depth == members_.size()) {
        if (best_.empty() || cost < bestCost_) {
            bestCost_ = cost;
            best_ = trying_;
        }
        return;
    }
    // What each of this label's candidates adds to the labels placed before
    // it as they are: its own cost, and what it costs with them.
    const std::size_t count = slots_[depth + 1] - slots_[depth];
    const long* extra = &extra_[slots_[depth]];
    // The candidates cheapest first (the earlier candidate of equals
    // first): the first descent is the greedy arrangement, and the search
    // improves on it as long as its budget lasts. Each is picked when its
    // turn comes, as the bound mostly ends the loop after one or two. The
    // candidates come sorted by their own cost and the pairs only add, so
    // none after one whose own cost reaches the least found is cheaper.
    // The pairs of earlier depths stay as they are while this one's
    // candidates are tried, so each one's sum is made once, when a turn
    // first looks at it. Once an arrangement is found, only a candidate
    // that would make a cheaper one is tried: one whose sum is less than
    // what the best leaves for it, which only falls as the search goes on.
    // A sum that reaches it is not kept; the others wait in order, by sum
    // and then index, the cheapest first, unless one not yet summed is
    // cheaper still. The end of the depth's costs counts as the most.
    const long* own = &costs_[slots_[depth] + depth];
    long value[kCandidatesKept];
    std::size_t order[kCandidatesKept]; // waiting: order[next] to order[end]
    std::size_t summed = 0, next = 0, end = 0;
    const long rest = restBound_[depth + 1];
    for (std::size_t turn = 0; turn < count; ++turn) {
        const long below =
            best_.empty() ? std::numeric_limits<long>::max() : bestCost_ - cost - rest;
        std::size_t k = count;
        long least = below;
        if (next < end && value[order[next]] < below) {
            k = order[next];
            least = value[k];
        }
        for (; own[summed] < least; ++summed) {
            const long v = own[summed] + extra[summed];
            if (v >= below)
                continue;
            value[summed] = v;
            // After those of an equal sum, whose indices are lower.
            std::size_t at = end++;
            for (; at > next && value[order[at - 1]] > v; --at)
                order[at] = order[at - 1];
            order[at] = summed;
            if (v < least) {
                least = v;
                k = summed;
            }
        }
        if (++nodes_ > nodeLimit_ && !best_.empty())
            return;
        // None cheaper than the best: in order, no candidate after this one
        // can do better.
        if (k == count)
            return;
        ++next; // k, the cheapest waiting
        trying_[depth] = k;
        // What the later labels' candidates cost with this one, while it is
        // tried.
        const std::size_t slot = slots_[depth] + k;
        for (std::uint32_t q = pairRows_[slot]; q < pairRows_[slot + 1]; ++q)
            extra_[pairEntries_[q].Slot] += pairEntries_[q].Cost;
        Descend(depth + 1, cost + least);
        for (std::uint32_t q = pairRows_[slot]; q < pairRows_[slot + 1]; ++q)
            extra_[pairEntries_[q].Slot] -= pairEntries_[q].Cost;
    }
}

void TSearch::SearchGroup(const std::vector<std::size_t>& members) {
    members_ = members;
    const std::size_t n = members.size();
    restBound_.assign(n + 1, 0);
    for (std::size_t d = n; d-- > 0;)
        restBound_[d] = restBound_[d + 1] + candidates_[members[d]].front().Cost;
    slots_.assign(n + 1, 0);
    for (std::size_t d = 0; d < n; ++d)
        slots_[d + 1] = slots_[d] + candidates_[members[d]].size();
    costs_.clear();
    for (std::size_t d = 0; d < n; ++d) {
        for (const TCandidate& c : candidates_[members[d]])
            costs_.push_back(c.Cost);
        costs_.push_back(std::numeric_limits<long>::max());
    }
    shapes_.clear();
    for (std::size_t d = 0; d < n; ++d)
        for (const TCandidate& c : candidates_[members[d]])
            shapes_.push_back(PairShape(c));
    // The pairs that cost something, found label pair by label pair, then
    // put in the order of the earlier candidate's slot.
    found_.clear();
    for (std::size_t e = 0; e < n; ++e) {
        const TPairShape* after = &shapes_[slots_[e]];
        const std::size_t afterCount = slots_[e + 1] - slots_[e];
        for (std::size_t d = 0; d < e; ++d) {
            if (!RectsOverlap(reach_[members[d]], reach_[members[e]]) ||
                !RectsOverlap(pairReach_[members[d]], pairReach_[members[e]]))
                continue;
            near_.clear();
            for (std::size_t ke = 0; ke < afterCount; ++ke)
                if (RectsOverlap(after[ke].Reach, pairReach_[members[d]]))
                    near_.push_back(TNear{after[ke].Reach, ke});
            for (std::size_t sd = slots_[d]; sd < slots_[d + 1]; ++sd) {
                const TPairShape& before = shapes_[sd];
                if (!RectsOverlap(before.Reach, pairReach_[members[e]]))
                    continue;
                for (const TNear& near : near_) {
                    if (!RectsOverlap(near.Reach, before.Reach))
                        continue;
                    const std::size_t ke = near.Candidate;
                    if (const long cost = ShapesPairCost(after[ke], before); cost != 0)
                        found_.emplace_back(
                            sd, TPairEntry{std::uint32_t(slots_[e] + ke), std::int32_t(cost)});
                }
            }
        }
    }
    pairRows_.assign(slots_[n] + 1, 0);
    for (const auto& [slot, entry] : found_)
        ++pairRows_[slot + 1];
    for (std::size_t s = 1; s < pairRows_.size(); ++s)
        pairRows_[s] += pairRows_[s - 1];
    pairEntries_.resize(found_.size());
    std::vector<std::uint32_t> fill(pairRows_.begin(), pairRows_.end() - 1);
    for (const auto& [slot, entry] : found_)
        pairEntries_[fill[slot]++] = entry;
    extra_.assign(slots_[n], 0);
    trying_.assign(n, 0);
    best_.clear();
    nodes_ = 0;
    nodeLimit_ = kSearchLimit;
    Descend(0, 0);
    // Cut short with two labels over each other (a crowd of points in a
    // face seen nearly edge-on): searched again, farther.
    if (nodes_ > nodeLimit_ && bestCost_ >= kOverlap) {
        best_.clear();
        nodes_ = 0;
        nodeLimit_ = kOverlapSearchLimit;
        Descend(0, 0);
    }
    for (std::size_t d = 0; d < n; ++d)
        chosen_[members[d]] = best_[d];
}

void TSearch::FindCandidates(std::size_t i, std::vector<TCandidate>& list,
                             std::vector<std::pair<long, std::size_t>>& cheapest) {
    const TLabelItem& item = items_[i];
    list.clear();
    long preference = 0;
    const auto inkOf = [](const TRect& ink, const TRect& box) {
        if (ink.Right <= ink.Left || ink.Bottom <= ink.Top)
            return InkRect(box);
        return TRect{box.Left + ink.Left, box.Top + ink.Top, box.Left + ink.Right,
                     box.Top + ink.Bottom};
    };
    const auto inkAt = [&](const TRect& box) { return inkOf(item.Ink, box); };
    const bool hasLead = item.Lead.Right > item.Lead.Left && item.Lead.Bottom > item.Lead.Top;
    // A point's label: one that does not stand by its point takes a leader,
    // which runs to the ink of the piece written first.
    const bool pointLabel = !item.Segment && item.Fixed.empty();
    const std::size_t keep = pointLabel ? kCandidatesKept : kOtherCandidatesKept;
    const auto lead = [&](TLabelPlacement& place, bool convert) {
        if (!pointLabel)
            return true;
        const TRect first = hasLead ? inkOf(item.Lead, place.Box) : place.Ink;
        if (!place.HasLeader && !StandsByItsPoint(item, place.Ink, first)) {
            if (!convert)
                return false;
            place.HasLeader = true;
        }
        if (place.HasLeader)
            place.Leader = LeaderLine(item.Anchor, first);
        return true;
    };
    // The lines through the point, which its leader keeps off.
    if (pointLabel)
        LinesThrough(item.Anchor, through_);
    else
        through_.clear();
    // The cheapest places so far, at most as many as are kept, with
    // their indices in the list, ordered by cost and index (which no two
    // share): each new place, later than all, goes after those that cost
    // as much. Once there are as many as are kept, a place that costs as
    // much as the last of them would go after them all and is dropped,
    // so it need not be costed further; its preference alone may tell,
    // before the place is made.
    cheapest.clear();
    const auto consider = [&](auto&& makePlace) {
        const long limit = cheapest.size() < keep ? std::numeric_limits<long>::max()
                                                             : cheapest.back().first - preference;
        if (limit <= 0)
            return;
        TLabelPlacement place = makePlace();
        place.Ink = inkAt(place.Box);
        if (!lead(place, false))
            return;
        // A segment's name that would read as another's: only where every
        // other place covers a label.
        const long misread =
            item.Segment && !ReadsAsItsSegment(item.Along, place.Ink) ? kMisread : 0;
        if (limit - misread <= 0)
            return;
        bool allowed = false;
        const long cost = Unary(item, place, limit - misread, allowed);
        if (!allowed || cost >= limit - misread)
            return;
        const long total = cost + preference + misread;
        list.push_back(TCandidate{place, total, {}});
        const auto after = std::upper_bound(
            cheapest.begin(), cheapest.end(), total,
            [](long c, const std::pair<long, std::size_t>& kept) { return c < kept.first; });
        cheapest.insert(after, {total, list.size() - 1});
        if (cheapest.size() > keep)
            cheapest.pop_back();
    };
    if (!item.Fixed.empty()) {
        for (const TRect& box : item.Fixed) {
            consider([&] { return TLabelPlacement{box, false, {}, {}}; });
            preference += 10;
        }
    } else if (item.Segment) {
        // Beside the segment, its middle first, either side, nearer
        // before farther; then on the segment itself, which stops short
        // of the name, where both sides are crowded.
        const TRect ink = inkAt(TRect{0, 0, item.Width, item.Height});
        constexpr int kSegmentGaps[] = {1, 2, 3, 5, 7, 10, 14};
        constexpr int kSixteenths[] = {8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14};
        for (int g = 0; g < 7; ++g)
            for (int e : kSixteenths)
                for (int side = 0; side < 2; ++side) {
                    preference = 6 * g + 2 * std::abs(e - 8) + side;
                    consider([&] {
                        return TLabelPlacement{SegmentBox(item.Along, ink, item.Width, item.Height,
                                                          e, side, kSegmentGaps[g]),
                                               false,
                                               {},
                                               {}};
                    });
                }
        // Where the segment's side is crowded: around its middle, as a
        // point's name stands, without a leader.
        for (int ring = 0; ring < kLeaderRing; ++ring)
            for (int position = 0; position < kPositions; ++position) {
                preference = 100 + 10 * ring + position;
                consider([&] {
                    return TLabelPlacement{
                        CandidateBox(item.Anchor, item.Width, item.Height, kGaps[ring], position),
                        false,
                        {},
                        {}};
                });
            }
        for (int e : kSixteenths) {
            preference = 200 + 4 * std::abs(e - 8);
            consider([&] {
                return TLabelPlacement{
                    SegmentBox(item.Along, ink, item.Width, item.Height, e, 0, -1), false, {}, {}};
            });
        }
    } else {
        for (int ring = 0; ring < kRings; ++ring)
            for (int position = 0; position < kPositions + kBetween; ++position) {
                preference = 20 * ring + position;
                consider([&] {
                    TLabelPlacement place;
                    place.Box = position < kPositions
                                    ? CandidateBox(item.Anchor, item.Width, item.Height,
                                                   kGaps[ring], position)
                                    : BetweenBox(item.Anchor, item.Width, item.Height, kGaps[ring],
                                                 position - kPositions);
                    place.HasLeader = ring >= kLeaderRing;
                    if (place.HasLeader) {
                        // A point at the picture's edge: a box with a leader
                        // may stand along the edge, moved in as far as it
                        // sticks out.
                        TRect& b = place.Box;
                        const int dx = std::max(0, field_.Room.Left - b.Left) -
                                       std::max(0, b.Right - field_.Room.Right);
                        const int dy = std::max(0, field_.Room.Top - b.Top) -
                                       std::max(0, b.Bottom - field_.Room.Bottom);
                        b = TRect{b.Left + dx, b.Top + dy, b.Right + dx, b.Bottom + dy};
                    }
                    return place;
                });
            }
    }
    if (list.empty()) {
        // Nowhere inside: the first place, pushed into the picture.
        TRect box = item.Fixed.empty()
                        ? CandidateBox(item.Anchor, item.Width, item.Height, kGaps[0], 0)
                        : item.Fixed.front();
        const int dx =
            std::max(0, field_.Room.Left - box.Left) - std::max(0, box.Right - field_.Room.Right);
        const int dy =
            std::max(0, field_.Room.Top - box.Top) - std::max(0, box.Bottom - field_.Room.Bottom);
        box = TRect{box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};
        TLabelPlacement place{box, false, {}, inkAt(box)};
        lead(place, true);
        list.push_back(TCandidate{place, 100 * kCrossed, {}});
        cheapest.emplace_back(list.back().Cost, 0);
    }
    // The cheapest places kept, the earlier of equals first, as a stable
    // sort by cost would order them.
    std::vector<TCandidate>& kept = candidates_[i];
    kept.reserve(cheapest.size());
    for (const auto& [cost, k] : cheapest)
        kept.push_back(list[k]);
    for (TCandidate& c : kept)
        c.Reach = PairReach(c.Place);
}

void TSearch::FindReaches() {
    const std::size_t n = items_.size();
    std::vector<TRect>& reach = reach_;
    reach.assign(n, TRect{});
    for (std::size_t i = 0; i < n; ++i) {
        TRect r = Grown(candidates_[i].front().Place.Box, kLabelSpacing);
        for (const TCandidate& c : candidates_[i]) {
            const TRect& b = Grown(c.Place.Box, kLabelSpacing);
            r = TRect{std::min(r.Left, b.Left), std::min(r.Top, b.Top), std::max(r.Right, b.Right),
                      std::max(r.Bottom, b.Bottom)};
            if (c.Place.HasLeader)
                r = Union(r, LeaderReach(c.Place.Leader));
        }
        reach[i] = r;
    }
    pairReach_.assign(n, TRect{});
    for (std::size_t i = 0; i < n; ++i) {
        pairReach_[i] = candidates_[i].front().Reach;
        for (const TCandidate& c : candidates_[i])
            pairReach_[i] = Union(pairReach_[i], c.Reach);
    }
}

void TSearch::SearchGroups() {
    const std::size_t n = items_.size();
    const std::vector<TRect>& reach = reach_;
    std::vector<std::size_t> group(n);
    for (std::size_t i = 0; i < n; ++i)
        group[i] = i;
    const auto root = [&](std::size_t i) {
        while (group[i] != i)
            i = group[i];
        return i;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (RectsOverlap(reach[i], reach[j])) {
                const std::size_t a = root(i), b = root(j);
                group[std::max(a, b)] = std::min(a, b);
            }
    chosen_.assign(n, 0);
    for (std::size_t first = 0; first < n; ++first) {
        if (root(first) != first)
            continue;
        std::vector<std::size_t> members;
        for (std::size_t i = first; i < n; ++i)
            if (root(i) == first)
                members.push_back(i);
        SearchGroup(members);
    }
}

void TSearch::ImproveByMoves() {
    const std::size_t n = items_.size();
    const std::vector<TRect>& reach = reach_;
    // Then each label in turn moves to its best place with the others where
    // they are, as long as that helps: what the search's budget left over.
    // Only the labels whose reach meets its own cost anything with it.
    std::vector<std::vector<std::size_t>> touching(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (j != i && RectsOverlap(reach[i], reach[j]))
                touching[i].push_back(j);
    // A label's best place changes only when one of those labels moves: one
    // none of which has moved since it was last looked at stays where it
    // is, and is not looked at again.
    std::vector<long> lookedAt(n, -1), movedAt(n, -1);
    long now = 0;
    std::vector<const TCandidate*> others;
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (lookedAt[i] >= 0 &&
                std::none_of(touching[i].begin(), touching[i].end(),
                             [&](std::size_t j) { return movedAt[j] > lookedAt[i]; }))
                continue;
            lookedAt[i] = ++now;
            // Where those stand, of them the places that can cost anything
            // with one of its own.
            others.clear();
            for (const std::size_t j : touching[i])
                if (const TCandidate& other = candidates_[j][chosen_[j]];
                    RectsOverlap(other.Reach, pairReach_[i]))
                    others.push_back(&other);
            const auto costAt = [&](std::size_t k) {
                long cost = candidates_[i][k].Cost;
                for (const TCandidate* other : others)
                    cost += CandidatePairCost(candidates_[i][k], *other);
                return cost;
            };
            long best = costAt(chosen_[i]);
            for (std::size_t k = 0; k < candidates_[i].size(); ++k) {
                const long cost = costAt(k);
                if (cost < best) {
                    best = cost;
                    chosen_[i] = k;
                    moved = true;
                    movedAt[i] = now;
                }
            }
        }
        if (!moved)
            break;
    }
}

std::vector<TLabelPlacement> TSearch::Run() {
    candidates_.resize(items_.size());
    std::vector<std::pair<long, std::size_t>> cheapest;
    // The places costed below the limit, label by label, in one list whose
    // room is kept from one label to the next.
    std::vector<TCandidate> list;
    for (std::size_t i = 0; i < items_.size(); ++i)
        FindCandidates(i, list, cheapest);
    FindReaches();
    // Labels none of whose places can meet form groups of their own: each
    // group is searched apart, in the order of its first label.
    SearchGroups();
    ImproveByMoves();

    std::vector<TLabelPlacement> result;
    for (std::size_t i = 0; i < items_.size(); ++i)
        result.push_back(candidates_[i][chosen_[i]].Place);
    return result;
}

} // namespace labels

using namespace labels;

bool LineCrossesInk(const TLabelLine& line, const TRect& ink) {
    // In half pixels, where the line's ends (the pixels' centres) and the
    // ink's edges (the pixels' edges) are both whole numbers. There the
    // ink's box has no pixel only where its edges cross, and the line's
    // box misses it just where the line's pixels miss the ink's (2x + 1 is
    // less than 2 Left where x is less than Left, and at least 2 Right + 1
    // where x is at least Right): both found before the doubling.
    if (ink.Right < ink.Left || ink.Bottom < ink.Top)
        return false;
    if (std::max(line.X1, line.X2) < ink.Left || std::min(line.X1, line.X2) >= ink.Right ||
        std::max(line.Y1, line.Y2) < ink.Top || std::min(line.Y1, line.Y2) >= ink.Bottom)
        return false;
    return CrossesBoxMet(
        TLabelLine{2 * line.X1 + 1, 2 * line.Y1 + 1, 2 * line.X2 + 1, 2 * line.Y2 + 1},
        TRect{2 * ink.Left, 2 * ink.Top, 2 * ink.Right + 1, 2 * ink.Bottom + 1});
}

bool RectsOverlap(const TRect& a, const TRect& b) {
    // All four at once, without a branch to guess: it mostly sorts out
    // rectangles far apart in one way or another.
    return (a.Left < b.Right) & (b.Left < a.Right) & (a.Top < b.Bottom) & (b.Top < a.Bottom);
}

bool LineCrossesRect(const TLabelLine& line, const TRect& rect) {
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return false;
    if (std::max(line.X1, line.X2) < rect.Left || std::min(line.X1, line.X2) >= rect.Right ||
        std::max(line.Y1, line.Y2) < rect.Top || std::min(line.Y1, line.Y2) >= rect.Bottom)
        return false;
    return CrossesBoxMet(line, rect);
}

std::vector<TLabelPlacement> PlaceLabels(const TLabelField& field,
                                         const std::vector<TLabelItem>& items) {
    if (items.empty())
        return {};
    return TSearch(field, items).Run();
}
