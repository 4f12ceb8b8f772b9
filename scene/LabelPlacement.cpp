// Label placement: candidate boxes in a fixed order, scored in whole
// numbers, and a bounded branch-and-bound search over the arrangement.
#include "LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// Advances of DejaVu Sans in 1/64 pixel (the font engine's 26.6 fixed
// point), measured with the toolkit's font metrics at the two sizes the
// canvases write: the code point and its advance.
struct TAdvance {
    char32_t Code;
    int Advance;
};

constexpr TAdvance kAdvances17[] = {
    {0x0020, 345}, {0x0021, 436},  {0x0022, 500},  {0x0023, 911}, {0x0024, 692}, {0x0025, 1033},
    {0x0026, 848}, {0x0027, 299},  {0x0028, 424},  {0x0029, 424}, {0x002A, 544}, {0x002B, 911},
    {0x002C, 345}, {0x002D, 392},  {0x002E, 345},  {0x002F, 366}, {0x0030, 692}, {0x0031, 692},
    {0x0032, 692}, {0x0033, 692},  {0x0034, 692},  {0x0035, 692}, {0x0036, 692}, {0x0037, 692},
    {0x0038, 692}, {0x0039, 692},  {0x003A, 366},  {0x003B, 366}, {0x003C, 911}, {0x003D, 911},
    {0x003E, 911}, {0x003F, 577},  {0x0040, 1088}, {0x0041, 744}, {0x0042, 746}, {0x0043, 759},
    {0x0044, 837}, {0x0045, 687},  {0x0046, 625},  {0x0047, 843}, {0x0048, 818}, {0x0049, 320},
    {0x004A, 320}, {0x004B, 713},  {0x004C, 606},  {0x004D, 938}, {0x004E, 813}, {0x004F, 856},
    {0x0050, 656}, {0x0051, 856},  {0x0052, 755},  {0x0053, 690}, {0x0054, 664}, {0x0055, 796},
    {0x0056, 744}, {0x0057, 1075}, {0x0058, 745},  {0x0059, 664}, {0x005A, 745}, {0x005B, 424},
    {0x005C, 366}, {0x005D, 424},  {0x005E, 911},  {0x005F, 544}, {0x0060, 544}, {0x0061, 666},
    {0x0062, 690}, {0x0063, 598},  {0x0064, 690},  {0x0065, 669}, {0x0066, 383}, {0x0067, 690},
    {0x0068, 689}, {0x0069, 302},  {0x006A, 302},  {0x006B, 630}, {0x006C, 302}, {0x006D, 1059},
    {0x006E, 689}, {0x006F, 665},  {0x0070, 690},  {0x0071, 690}, {0x0072, 447}, {0x0073, 566},
    {0x0074, 426}, {0x0075, 689},  {0x0076, 643},  {0x0077, 889}, {0x0078, 643}, {0x0079, 643},
    {0x007A, 571}, {0x007B, 692},  {0x007C, 366},  {0x007D, 692}, {0x007E, 911}, {0x00B0, 544},
    {0x00B7, 345}, {0x00C4, 744},  {0x00D6, 856},  {0x00DC, 796}, {0x00DF, 685}, {0x00E4, 666},
    {0x00F6, 665}, {0x00FC, 689},  {0x2013, 544},  {0x2032, 247}, {0x2081, 436}, {0x2082, 436},
    {0x2083, 436}, {0x2084, 436},  {0x2248, 911},  {0x27C2, 857},
};

constexpr TAdvance kAdvances13[] = {
    {0x0020, 264}, {0x0021, 333}, {0x0022, 382}, {0x0023, 697}, {0x0024, 529}, {0x0025, 790},
    {0x0026, 648}, {0x0027, 228}, {0x0028, 324}, {0x0029, 324}, {0x002A, 416}, {0x002B, 697},
    {0x002C, 264}, {0x002D, 300}, {0x002E, 264}, {0x002F, 280}, {0x0030, 529}, {0x0031, 529},
    {0x0032, 529}, {0x0033, 529}, {0x0034, 529}, {0x0035, 529}, {0x0036, 529}, {0x0037, 529},
    {0x0038, 529}, {0x0039, 529}, {0x003A, 280}, {0x003B, 280}, {0x003C, 697}, {0x003D, 697},
    {0x003E, 697}, {0x003F, 441}, {0x0040, 832}, {0x0041, 569}, {0x0042, 570}, {0x0043, 580},
    {0x0044, 640}, {0x0045, 525}, {0x0046, 478}, {0x0047, 644}, {0x0048, 625}, {0x0049, 245},
    {0x004A, 245}, {0x004B, 545}, {0x004C, 463}, {0x004D, 717}, {0x004E, 622}, {0x004F, 654},
    {0x0050, 501}, {0x0051, 654}, {0x0052, 578}, {0x0053, 528}, {0x0054, 508}, {0x0055, 608},
    {0x0056, 569}, {0x0057, 822}, {0x0058, 569}, {0x0059, 508}, {0x005A, 569}, {0x005B, 324},
    {0x005C, 280}, {0x005D, 324}, {0x005E, 697}, {0x005F, 416}, {0x0060, 416}, {0x0061, 509},
    {0x0062, 528}, {0x0063, 457}, {0x0064, 528}, {0x0065, 511}, {0x0066, 292}, {0x0067, 528},
    {0x0068, 527}, {0x0069, 231}, {0x006A, 231}, {0x006B, 481}, {0x006C, 231}, {0x006D, 810},
    {0x006E, 527}, {0x006F, 509}, {0x0070, 528}, {0x0071, 528}, {0x0072, 342}, {0x0073, 433},
    {0x0074, 326}, {0x0075, 527}, {0x0076, 492}, {0x0077, 680}, {0x0078, 492}, {0x0079, 492},
    {0x007A, 436}, {0x007B, 529}, {0x007C, 280}, {0x007D, 529}, {0x007E, 697}, {0x00B0, 416},
    {0x00B7, 264}, {0x00C4, 569}, {0x00D6, 654}, {0x00DC, 608}, {0x00DF, 524}, {0x00E4, 509},
    {0x00F6, 509}, {0x00FC, 527}, {0x2013, 416}, {0x2032, 188}, {0x2081, 333}, {0x2082, 333},
    {0x2083, 333}, {0x2084, 333}, {0x2248, 697}, {0x27C2, 655},
};

// Where the label font's glyphs put ink, in 1/64 pixel: from the pen's
// position across, from the box's top (the baseline 16 pixels below it)
// down, the outlines' bounds rounded outwards. The names' glyphs only.
struct TGlyphInk {
    char32_t Code;
    int Left, Right, Top, Bottom;
};

constexpr TGlyphInk kInk17[] = {
    {0x0041, 9, 735, 231, 1024},   {0x0042, 107, 669, 231, 1024}, {0x0044, 107, 774, 231, 1024},
    {0x004B, 107, 736, 231, 1024}, {0x004D, 107, 832, 231, 1024}, {0x0050, 107, 619, 231, 1024},
    {0x0051, 61, 795, 216, 1164},  {0x0055, 95, 702, 231, 1039},  {0x0056, 9, 735, 231, 1024},
    {0x0061, 65, 568, 415, 1039},  {0x0062, 99, 631, 197, 1039},  {0x003D, 115, 796, 530, 837},
    {0x2032, 21, 221, 231, 429},   {0x2081, 73, 377, 580, 1024},  {0x2082, 50, 368, 571, 1024},
    {0x2083, 52, 381, 571, 1032},  {0x2084, 33, 402, 580, 1024},
};

// Decodes the UTF-8 sequence at text[i] and moves i past it; a stray byte
// counts as a glyph of its own.
char32_t NextCode(std::string_view text, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t code = c;
    std::size_t length = 1;
    if (c >= 0xF0) {
        code = c & 0x07;
        length = 4;
    } else if (c >= 0xE0) {
        code = c & 0x0F;
        length = 3;
    } else if (c >= 0xC0) {
        code = c & 0x1F;
        length = 2;
    }
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return code;
}

// The tables begin with the printable ASCII characters, one after another,
// which a text's glyph mostly is: found at once there.
constexpr char32_t kFirstAscii = 0x20, kLastAscii = 0x7E;
template <std::size_t N>
constexpr bool AsciiInOrder(const TAdvance (&table)[N]) {
    for (char32_t c = kFirstAscii; c <= kLastAscii; ++c)
        if (table[c - kFirstAscii].Code != c)
            return false;
    return true;
}
static_assert(AsciiInOrder(kAdvances17) && AsciiInOrder(kAdvances13));

template <std::size_t N>
int Advance(char32_t code, const TAdvance (&table)[N], int fallback) {
    if (code >= kFirstAscii && code <= kLastAscii)
        return table[code - kFirstAscii].Advance;
    for (const TAdvance& a : table)
        if (a.Code == code)
            return a.Advance;
    return fallback;
}

template <std::size_t N>
int TextWidth(std::string_view text, const TAdvance (&table)[N], int fallback) {
    long sum = 0;
    for (std::size_t i = 0; i < text.size();)
        sum += Advance(NextCode(text, i), table, fallback);
    // Rounded up, and a pixel either side for the glyphs' overhang and the
    // kerning the sum leaves out.
    return int((sum + 63) / 64) + 2;
}

// --- Exact integer geometry -------------------------------------------------

std::int64_t Cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    return ax * by - ay * bx;
}

// Whether the closed segments pq and rs share a point.
inline bool SegmentsMeet(TLabelPoint p, TLabelPoint q, TLabelPoint r, TLabelPoint s) {
    // Which side of the line ab the point c is on, times the length of ab.
    const auto side = [](TLabelPoint a, TLabelPoint b, TLabelPoint c) {
        return Cross(std::int64_t(b.X) - a.X, std::int64_t(b.Y) - a.Y, std::int64_t(c.X) - a.X,
                     std::int64_t(c.Y) - a.Y);
    };
    const auto oneSide = [](std::int64_t u, std::int64_t v) {
        return (u > 0 && v > 0) || (u < 0 && v < 0);
    };
    const auto within = [](TLabelPoint a, TLabelPoint b, TLabelPoint c) {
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
inline bool CrossesBoxMet(const TLabelLine& line, const TLabelRect& rect) {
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

} // namespace

int LabelTextWidth(std::string_view text) { return TextWidth(text, kAdvances17, 938); }

int PictureTextWidth(std::string_view text) { return TextWidth(text, kAdvances13, 717); }

TLabelRect InkRect(const TLabelRect& box) {
    return TLabelRect{box.Left + 1, box.Top + 3, box.Right - 1, box.Bottom - 1};
}

TLabelRect LabelTextInk(std::string_view text) {
    long pen = 0, left = 0, right = 0, top = 0, bottom = 0;
    bool any = false;
    const auto add = [&](long l, long r, long t, long b) {
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        top = any ? std::min(top, t) : t;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = NextCode(text, i);
        const int advance = Advance(code, kAdvances17, 938);
        const TGlyphInk* ink = nullptr;
        for (const TGlyphInk& g : kInk17)
            if (g.Code == code)
                ink = &g;
        if (ink != nullptr)
            add(pen + ink->Left, pen + ink->Right, ink->Top, ink->Bottom);
        else if (code != U' ')
            add(pen, pen + advance, 3 * 64, kLabelTextHeight * 64);
        pen += advance;
    }
    if (!any)
        return {};
    // The pixels the outlines touch: (left / 64) to (right / 64) rounded
    // up, all of it at or right of the pen's start.
    return TLabelRect{int(left / 64), int(top / 64), int((right + 63) / 64),
                      int((bottom + 63) / 64)};
}

bool LineCrossesInk(const TLabelLine& line, const TLabelRect& ink) {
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
        TLabelRect{2 * ink.Left, 2 * ink.Top, 2 * ink.Right + 1, 2 * ink.Bottom + 1});
}

TLabelRect InkUnion(const TLabelRect& a, const TLabelRect& b) {
    if (a.Right <= a.Left || a.Bottom <= a.Top)
        return b;
    if (b.Right <= b.Left || b.Bottom <= b.Top)
        return a;
    return TLabelRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                      std::max(a.Bottom, b.Bottom)};
}

bool RectsOverlap(const TLabelRect& a, const TLabelRect& b) {
    // All four at once, without a branch to guess: it mostly sorts out
    // rectangles far apart in one way or another.
    return (a.Left < b.Right) & (b.Left < a.Right) & (a.Top < b.Bottom) & (b.Top < a.Bottom);
}

bool LineCrossesRect(const TLabelLine& line, const TLabelRect& rect) {
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return false;
    if (std::max(line.X1, line.X2) < rect.Left || std::min(line.X1, line.X2) >= rect.Right ||
        std::max(line.Y1, line.Y2) < rect.Top || std::min(line.Y1, line.Y2) >= rect.Bottom)
        return false;
    return CrossesBoxMet(line, rect);
}

namespace {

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
// A leader through the picture's title is interrupted there, as the
// figure's lines are; worse than a label's place among lines.
constexpr long kLeaderOverTitle = 3000;
constexpr long kLeaderOverLeader = 200;
constexpr long kNearer = 20000;  // a label nearer another point than its own
constexpr long kAstray = 500;    // a segment's name nearer another heavy line
constexpr long kAstrayPerPixel = 10; // and for each pixel it is nearer
constexpr double kSegmentMargin = 1; // how much nearer its segment a segment's name stands
constexpr int kNearMargin = 3;   // how much nearer its own point a label stands
constexpr int kMarkHalf = 3;     // a point's mark reaches this far from it
constexpr int kLabelSpacing = 2; // between two labels' boxes
constexpr int kNearReach = 32;   // how far off a mark the margin of kNearMargin is looked for
constexpr std::size_t kCandidatesKept = 24;
constexpr long kSearchLimit = 6000; // nodes of one group's search

struct TCandidate {
    TLabelPlacement Place;
    long Cost = 0;    // of this label alone
    TLabelRect Reach; // PairReach of the place
};

// The box of position 0..7 at a gap: upper right, upper left, lower right,
// lower left, right, left, above, below.
TLabelRect CandidateBox(TLabelPoint a, int w, int h, int gap, int position) {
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
    return TLabelRect{left, top, left + w, top + h};
}

// The directions between those of the eight places, at 22.5 degrees to the
// axes: the box beyond the gap that way.
constexpr int kBetween = 8;
TLabelRect BetweenBox(TLabelPoint a, int w, int h, int gap, int k) {
    constexpr double kC = 0.92387953251128675613, kS = 0.38268343236508977173;
    constexpr double kDirections[kBetween][2] = {{kC, -kS}, {kS, -kC}, {-kS, -kC}, {-kC, -kS},
                                                 {-kC, kS}, {-kS, kC}, {kS, kC},   {kC, kS}};
    const double dx = kDirections[k][0], dy = kDirections[k][1];
    const double reach = gap + 0.5 * w * std::fabs(dx) + 0.5 * h * std::fabs(dy);
    const double cx = a.X + reach * dx, cy = a.Y + reach * dy;
    const int left = int(std::floor(cx - 0.5 * w + 0.5)), top = int(std::floor(cy - 0.5 * h + 0.5));
    return TLabelRect{left, top, left + w, top + h};
}

// The leader from a little off the point to a little short of the box's
// nearest point. Only a square root, which rounds exactly everywhere.
TLabelLine LeaderLine(TLabelPoint a, const TLabelRect& box) {
    const int nx = std::clamp(a.X, box.Left, box.Right - 1);
    const int ny = std::clamp(a.Y, box.Top, box.Bottom - 1);
    const double dx = nx - a.X, dy = ny - a.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 1)
        return TLabelLine{a.X, a.Y, nx, ny};
    const double ux = dx / length, uy = dy / length;
    const auto round = [](double v) { return int(std::floor(v + 0.5)); };
    return TLabelLine{round(a.X + 5 * ux), round(a.Y + 5 * uy), round(nx - 3 * ux),
                      round(ny - 3 * uy)};
}

// A line's pixels' centres and an ink rectangle's edges (the pixels'
// edges) in half pixels, where both are whole numbers: how far a line's
// centre stays off the ink, exactly.
TLabelLine Doubled(const TLabelLine& l) {
    return TLabelLine{2 * l.X1 + 1, 2 * l.Y1 + 1, 2 * l.X2 + 1, 2 * l.Y2 + 1};
}
TLabelRect DoubledInk(const TLabelRect& ink) {
    return TLabelRect{2 * ink.Left, 2 * ink.Top, 2 * ink.Right + 1, 2 * ink.Bottom + 1};
}

TLabelRect Grown(const TLabelRect& r, int by) {
    return TLabelRect{r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}

TLabelRect Union(const TLabelRect& a, const TLabelRect& b) {
    return TLabelRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                      std::max(a.Bottom, b.Bottom)};
}

// Whether two segments whose boxes meet share a point.
bool BoxesMetLinesMeet(const TLabelLine& a, const TLabelLine& b) {
    return SegmentsMeet({a.X1, a.Y1}, {a.X2, a.Y2}, {b.X1, b.Y1}, {b.X2, b.Y2});
}

bool LinesMeet(const TLabelLine& a, const TLabelLine& b) {
    if (std::max(a.X1, a.X2) < std::min(b.X1, b.X2) ||
        std::max(b.X1, b.X2) < std::min(a.X1, a.X2) ||
        std::max(a.Y1, a.Y2) < std::min(b.Y1, b.Y2) || std::max(b.Y1, b.Y2) < std::min(a.Y1, a.Y2))
        return false;
    return BoxesMetLinesMeet(a, b);
}

// The squared distance from a pixel to the nearest pixel of a rectangle.
inline std::int64_t PointToRect2(TLabelPoint p, const TLabelRect& r) {
    const std::int64_t dx = std::max({r.Left - p.X, 0, p.X - (r.Right - 1)});
    const std::int64_t dy = std::max({r.Top - p.Y, 0, p.Y - (r.Bottom - 1)});
    return dx * dx + dy * dy;
}

// The squared distance from a pixel to a segment.
double PointToSegment2(TLabelPoint p, const TLabelLine& l) {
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
double SegmentToRect2(const TLabelLine& l, const TLabelRect& r) {
    if (LineCrossesRect(l, r))
        return 0;
    double d = double(std::min(PointToRect2({l.X1, l.Y1}, r), PointToRect2({l.X2, l.Y2}, r)));
    for (const TLabelPoint c :
         {TLabelPoint{r.Left, r.Top}, TLabelPoint{r.Right - 1, r.Top},
          TLabelPoint{r.Right - 1, r.Bottom - 1}, TLabelPoint{r.Left, r.Bottom - 1}})
        d = std::min(d, PointToSegment2(c, l));
    return d;
}

// Whether both ends of the line lie within two pixels of the segment's line.
bool AlongLine(const TLabelLine& segment, const TLabelLine& line) {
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
TLabelRect SegmentBox(const TLabelLine& l, const TLabelRect& ink, int w, int h, int sixteenths,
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
    return TLabelRect{left, top, left + w, top + h};
}

// The pixels of a line's bounding box.
TLabelRect LineBox(const TLabelLine& l) {
    return TLabelRect{std::min(l.X1, l.X2), std::min(l.Y1, l.Y2), std::max(l.X1, l.X2) + 1,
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
    void Collect(const std::vector<TLabelRect>& boxes, const TLabelRect& area, int shift);
    // Calls visit(i) for each line i whose bounding box may meet the box or
    // the other one (if `both`), in ascending order, until visit returns
    // false.
    template <class TVisit>
    void ForNear(const TLabelRect& box, const TLabelRect& other, bool both, TVisit visit) const;

private:
    static constexpr std::int64_t kMostStrips = 1024;
    // The strip of a column or row, as far as the area reaches.
    std::size_t Column(int x) const {
        return std::size_t((unsigned(std::clamp(x, area_.Left, area_.Right)) -
                            unsigned(area_.Left)) >>
                           shift_);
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
    TStrips StripsOf(const TLabelRect& box) const {
        return TStrips{Column(box.Right - 1) * words_, Column(box.Left) * words_,
                       Row(box.Bottom - 1) * words_, Row(box.Top) * words_};
    }
    // Word w of the lines whose boxes may meet the box.
    std::uint64_t Meeting(const TStrips& s, std::size_t w) const {
        return startX_[s.StartX + w] & endX_[s.EndX + w] & startY_[s.StartY + w] &
               endY_[s.EndY + w];
    }

    TLabelRect area_; // closed: Right and Bottom are the last column and row
    int shift_ = 2;   // a strip is 2^shift_ columns or rows
    std::size_t words_ = 0;
    // By strip and word: the lines whose boxes begin at or before the
    // strip's last column, and those whose boxes end at or after its first.
    std::vector<std::uint64_t> startX_, endX_, startY_, endY_;
};

void TBoxesAbout::Collect(const std::vector<TLabelRect>& boxes, const TLabelRect& area,
                          int shift) {
    area_ = TLabelRect{area.Left, area.Top, std::max(area.Left, area.Right),
                       std::max(area.Top, area.Bottom)};
    const std::int64_t extent = std::max(std::int64_t(area_.Right) - area_.Left,
                                         std::int64_t(area_.Bottom) - area_.Top);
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
        const TLabelRect& b = boxes[i];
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
void TBoxesAbout::ForNear(const TLabelRect& box, const TLabelRect& other, bool both,
                          TVisit visit) const {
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
    TLabelRect Reach, Box, Spaced, Ink2;
    bool HasLeader = false;
    TLabelLine Leader;
    TLabelRect LeaderBox;
    TLabelLine Leader2;
    TLabelRect Leader2Box;
};

class TSearch {
public:
    TSearch(const TLabelField& field, const std::vector<TLabelItem>& items);

    std::vector<TLabelPlacement> Run();

private:
    // What a label costs in this place alone, and whether it may stand
    // there at all; once the cost reaches limit it stops counting and
    // returns what it has, as such a place is not kept anyway.
    long Unary(const TLabelItem& item, const TLabelPlacement& place, long limit,
               bool& allowed) const;
    void Descend(std::size_t depth, long cost);
    // Searches the labels of one group, which no label outside it can
    // touch, and keeps the best arrangement found in chosen_.
    void SearchGroup(const std::vector<std::size_t>& members);

    const TLabelField& field_;
    const std::vector<TLabelItem>& items_;
    std::vector<std::vector<TCandidate>> candidates_;
    // What each label's candidates reach (boxes with their spacing, and
    // leaders): two labels whose reaches do not meet are searched apart.
    std::vector<TLabelRect> reach_;
    // The union of each label's candidates' PairReach.
    std::vector<TLabelRect> pairReach_;
    std::vector<std::size_t> chosen_; // by label
    // The group being searched: its labels in order, the least unary cost
    // of members depth..end, the choice being tried and the best so far.
    std::vector<std::size_t> members_;
    std::vector<long> restBound_;
    std::vector<std::size_t> trying_;
    std::vector<std::size_t> best_;
    long bestCost_ = 0;
    long nodes_ = 0;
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
        TLabelRect Reach;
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
    std::vector<TLabelRect> lineBoxes_;
    TBoxesAbout about_;
    // The marks' boxes (kMarkHalf about them) and the squares kNearReach
    // about them, in strips likewise.
    std::vector<TLabelRect> markBoxes_, nearBoxes_;
    TBoxesAbout marksAbout_, nearAbout_;
    // The heavy lines in half pixels and their boxes there, in strips about
    // the field's room (doubled), made where a label names a segment.
    std::vector<TLabelLine> heavy2_;
    std::vector<TLabelRect> heavyBoxes_;
    TBoxesAbout heavyAbout_;
};

// Each line made into what `of` makes of it (its doubled coordinates, its
// box), in the lines' order.
template <class TOf>
auto EachLine(const std::vector<TLabelLine>& lines, TOf of) {
    std::vector<decltype(of(lines.front()))> made;
    made.reserve(lines.size());
    for (const TLabelLine& l : lines)
        made.push_back(of(l));
    return made;
}

// The pixels within `half` of a point, either way.
TLabelRect MarkBox(TLabelPoint m, int half) {
    return TLabelRect{m.X - half, m.Y - half, m.X + half + 1, m.Y + half + 1};
}

TSearch::TSearch(const TLabelField& field, const std::vector<TLabelItem>& items)
    : field_(field), items_(items), lines2_(EachLine(field.Lines, Doubled)),
      lineBoxes_(EachLine(field.Lines, LineBox)), heavy2_(EachLine(field.Heavy, Doubled)),
      heavyBoxes_(EachLine(heavy2_, LineBox)) {
    for (const TLabelPoint& m : field.Marks) {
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
    const TLabelRect room =
        Grown(TLabelRect{field.Left, field.Top, field.Width - 1, field.Height - 1}, kMargin);
    // In strips four pixels wide, the heavy lines' too (eight half pixels).
    about_.Collect(lineBoxes_, room, 2);
    marksAbout_.Collect(markBoxes_, room, 2);
    nearAbout_.Collect(nearBoxes_, room, 2);
    if (std::any_of(items.begin(), items.end(), [](const TLabelItem& i) { return i.Segment; }))
        heavyAbout_.Collect(heavyBoxes_, DoubledInk(room), 3);
}

long TSearch::Unary(const TLabelItem& item, const TLabelPlacement& place, long limit,
                    bool& allowed) const {
    const TLabelRect& box = place.Box;
    allowed = box.Left >= field_.Left && box.Top >= field_.Top && box.Right <= field_.Width &&
              box.Bottom <= field_.Height;
    for (const TLabelRect& taken : field_.Taken)
        allowed = allowed && !RectsOverlap(Grown(box, kLabelSpacing), taken);
    if (place.HasLeader) {
        const std::int64_t dx = place.Leader.X2 - place.Leader.X1,
                           dy = place.Leader.Y2 - place.Leader.Y1;
        allowed = allowed && dx * dx + dy * dy <= std::int64_t(kLongestLeader) * kLongestLeader;
    }
    if (!allowed)
        return 0;
    // The cheap terms first, as they may reach the limit before the lines
    // are counted.
    long cost = 0;
    const TLabelRect& ink = place.Ink;
    // A leader through the picture's title stops short of it and goes on
    // beyond it, which reads worse than any other place.
    if (place.HasLeader)
        for (const TLabelRect& taken : field_.Taken)
            if (LineCrossesRect(place.Leader, Grown(taken, 2)))
                cost += kLeaderOverTitle;
    // The marks whose boxes may meet the ink; the count does not depend on
    // their order.
    marksAbout_.ForNear(ink, ink, false, [&](std::size_t i) {
        if (RectsOverlap(ink, markBoxes_[i]))
            cost += kCrossed;
        return true;
    });
    if (!item.Segment && item.Fixed.empty() && !place.HasLeader) {
        // Nearer its own point than any other by a margin, measured to the
        // ink: otherwise it reads as the other point's name. A mark whose
        // square of kNearReach misses the ink is farther off than that.
        const double own = std::sqrt(double(PointToRect2(item.Anchor, ink))) + kNearMargin;
        const auto nearer = [&](std::size_t i) {
            const TLabelPoint& m = field_.Marks[i];
            const std::int64_t dx = m.X - item.Anchor.X, dy = m.Y - item.Anchor.Y;
            if (dx * dx + dy * dy > 9 && double(PointToRect2(m, ink)) < own * own) {
                cost += kNearer;
                return false;
            }
            return true;
        };
        if (own <= kNearReach)
            nearAbout_.ForNear(ink, ink, false, nearer);
        else
            for (std::size_t i = 0; i < field_.Marks.size(); ++i)
                if (!nearer(i))
                    break;
    }
    if (cost >= limit)
        return cost;

    // In half pixels, where the ink's edges are whole numbers.
    const TLabelRect twice = DoubledInk(ink);
    const TLabelRect leaderBox = LineBox(place.Leader);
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
        const TLabelRect& lineBox = lineBoxes_[i];
        return addLine(i, RectsOverlap(lineBox, ink),
                       place.HasLeader && RectsOverlap(lineBox, leaderBox));
    });
    if (cost >= limit || !item.Segment)
        return cost;

    // Nearer its own segment than any heavy line that does not run along
    // it, by a margin, measured to the ink; the more a line is nearer, the
    // more it costs.
    const double own = std::sqrt(SegmentToRect2(Doubled(item.Along), twice)) + 2 * kSegmentMargin;
    const int far = int(own) + 1;
    const TLabelRect within = Grown(twice, far);
    double nearest = own;
    // The lines in ascending order, as the nearest so far decides which
    // are looked at further.
    const auto heavy = [&](std::size_t i) {
        const TLabelRect& lineBox = heavyBoxes_[i];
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

// What two labels in these places cost together.
long PairCost(const TLabelPlacement& a, const TLabelPlacement& b) {
    long cost = 0;
    if (RectsOverlap(Grown(a.Box, kLabelSpacing), b.Box))
        cost += kOverlap;
    if (a.HasLeader && LineCrossesInk(a.Leader, b.Ink))
        cost += kLeaderOverLabel;
    if (b.HasLeader && LineCrossesInk(b.Leader, a.Ink))
        cost += kLeaderOverLabel;
    if (a.HasLeader && b.HasLeader && LinesMeet(a.Leader, b.Leader))
        cost += kLeaderOverLeader;
    return cost;
}
constexpr long kMostPairCost = kOverlap + 2 * kLeaderOverLabel + kLeaderOverLeader;
static_assert(kMostPairCost <= std::numeric_limits<std::int32_t>::max());

// All that PairCost looks at in one place: the box with the spacing, the
// ink's edges (even of an ink with no area, as LineCrossesInk takes it) and
// the leader's pixels. Two places whose reaches do not meet cost nothing
// together.
TLabelRect PairReach(const TLabelPlacement& place) {
    TLabelRect r = Union(Grown(place.Box, kLabelSpacing), place.Ink);
    if (place.HasLeader) {
        const TLabelLine& l = place.Leader;
        r = Union(r, TLabelRect{std::min(l.X1, l.X2), std::min(l.Y1, l.Y2),
                                std::max(l.X1, l.X2) + 1, std::max(l.Y1, l.Y2) + 1});
    }
    return r;
}

long CandidatePairCost(const TCandidate& a, const TCandidate& b) {
    return RectsOverlap(a.Reach, b.Reach) ? PairCost(a.Place, b.Place) : 0;
}

TPairShape PairShape(const TCandidate& c) {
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
bool LeaderCrossesInk(const TPairShape& leader, const TLabelRect& ink2) {
    return ink2.Left < ink2.Right && ink2.Top < ink2.Bottom &&
           RectsOverlap(leader.Leader2Box, ink2) && CrossesBoxMet(leader.Leader2, ink2);
}

// PairCost of two candidates whose reaches meet.
long ShapesPairCost(const TPairShape& a, const TPairShape& b) {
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
    return cost;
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
        if (++nodes_ > kSearchLimit && !best_.empty())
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
    Descend(0, 0);
    for (std::size_t d = 0; d < n; ++d)
        chosen_[members[d]] = best_[d];
}

std::vector<TLabelPlacement> TSearch::Run() {
    candidates_.resize(items_.size());
    std::vector<std::pair<long, std::size_t>> cheapest;
    // The places costed below the limit, label by label, in one list whose
    // room is kept from one label to the next.
    std::vector<TCandidate> list;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const TLabelItem& item = items_[i];
        list.clear();
        long preference = 0;
        const auto inkAt = [&](const TLabelRect& box) {
            const TLabelRect& ink = item.Ink;
            if (ink.Right <= ink.Left || ink.Bottom <= ink.Top)
                return InkRect(box);
            return TLabelRect{box.Left + ink.Left, box.Top + ink.Top, box.Left + ink.Right,
                              box.Top + ink.Bottom};
        };
        // The cheapest places so far, at most as many as are kept, with
        // their indices in the list, ordered by cost and index (which no two
        // share): each new place, later than all, goes after those that cost
        // as much. Once there are as many as are kept, a place that costs as
        // much as the last of them would go after them all and is dropped,
        // so it need not be costed further; its preference alone may tell,
        // before the place is made.
        cheapest.clear();
        const auto consider = [&](auto&& makePlace) {
            const long limit = cheapest.size() < kCandidatesKept
                                   ? std::numeric_limits<long>::max()
                                   : cheapest.back().first - preference;
            if (limit <= 0)
                return;
            TLabelPlacement place = makePlace();
            place.Ink = inkAt(place.Box);
            bool allowed = false;
            const long cost = Unary(item, place, limit, allowed);
            if (!allowed || cost >= limit)
                return;
            const long total = cost + preference;
            list.push_back(TCandidate{place, total, {}});
            const auto after = std::upper_bound(
                cheapest.begin(), cheapest.end(), total,
                [](long c, const std::pair<long, std::size_t>& kept) { return c < kept.first; });
            cheapest.insert(after, {total, list.size() - 1});
            if (cheapest.size() > kCandidatesKept)
                cheapest.pop_back();
        };
        if (!item.Fixed.empty()) {
            for (const TLabelRect& box : item.Fixed) {
                consider([&] { return TLabelPlacement{box, false, {}, {}}; });
                preference += 10;
            }
        } else if (item.Segment) {
            // Beside the segment, its middle first, either side, nearer
            // before farther; then on the segment itself, which stops short
            // of the name, where both sides are crowded.
            const TLabelRect ink = inkAt(TLabelRect{0, 0, item.Width, item.Height});
            constexpr int kSegmentGaps[] = {1, 2, 3, 5, 7, 10, 14};
            constexpr int kSixteenths[] = {8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14};
            for (int g = 0; g < 7; ++g)
                for (int e : kSixteenths)
                    for (int side = 0; side < 2; ++side) {
                        preference = 6 * g + 2 * std::abs(e - 8) + side;
                        consider([&] {
                            return TLabelPlacement{SegmentBox(item.Along, ink, item.Width,
                                                              item.Height, e, side,
                                                              kSegmentGaps[g]),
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
                        return TLabelPlacement{CandidateBox(item.Anchor, item.Width, item.Height,
                                                            kGaps[ring], position),
                                               false,
                                               {},
                                               {}};
                    });
                }
            for (int e : kSixteenths) {
                preference = 200 + 4 * std::abs(e - 8);
                consider([&] {
                    return TLabelPlacement{
                        SegmentBox(item.Along, ink, item.Width, item.Height, e, 0, -1),
                        false,
                        {},
                        {}};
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
                                        : BetweenBox(item.Anchor, item.Width, item.Height,
                                                     kGaps[ring], position - kPositions);
                        place.HasLeader = ring >= kLeaderRing;
                        if (place.HasLeader) {
                            // A point at the picture's edge: a box with a leader
                            // may stand along the edge, moved in as far as it
                            // sticks out.
                            TLabelRect& b = place.Box;
                            const int dx = std::max(0, field_.Left - b.Left) -
                                           std::max(0, b.Right - field_.Width);
                            const int dy = std::max(0, field_.Top - b.Top) -
                                           std::max(0, b.Bottom - field_.Height);
                            b = TLabelRect{b.Left + dx, b.Top + dy, b.Right + dx, b.Bottom + dy};
                            place.Leader = LeaderLine(item.Anchor, place.Box);
                        }
                        return place;
                    });
                }
        }
        if (list.empty()) {
            // Nowhere inside: the first place, pushed into the picture.
            TLabelRect box = item.Fixed.empty()
                                 ? CandidateBox(item.Anchor, item.Width, item.Height, kGaps[0], 0)
                                 : item.Fixed.front();
            const int dx =
                std::max(0, field_.Left - box.Left) - std::max(0, box.Right - field_.Width);
            const int dy =
                std::max(0, field_.Top - box.Top) - std::max(0, box.Bottom - field_.Height);
            box = TLabelRect{box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};
            list.push_back(
                TCandidate{TLabelPlacement{box, false, {}, inkAt(box)}, 100 * kCrossed, {}});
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
    // Labels none of whose places can meet form groups of their own: each
    // group is searched apart, in the order of its first label.
    const std::size_t n = items_.size();
    std::vector<TLabelRect>& reach = reach_;
    reach.assign(n, TLabelRect{});
    for (std::size_t i = 0; i < n; ++i) {
        TLabelRect r = Grown(candidates_[i].front().Place.Box, kLabelSpacing);
        for (const TCandidate& c : candidates_[i]) {
            const TLabelRect& b = Grown(c.Place.Box, kLabelSpacing);
            r = TLabelRect{std::min(r.Left, b.Left), std::min(r.Top, b.Top),
                           std::max(r.Right, b.Right), std::max(r.Bottom, b.Bottom)};
            if (c.Place.HasLeader) {
                const TLabelLine& l = c.Place.Leader;
                r = TLabelRect{std::min({r.Left, l.X1, l.X2}), std::min({r.Top, l.Y1, l.Y2}),
                               std::max({r.Right, l.X1 + 1, l.X2 + 1}),
                               std::max({r.Bottom, l.Y1 + 1, l.Y2 + 1})};
            }
        }
        reach[i] = r;
    }
    pairReach_.assign(n, TLabelRect{});
    for (std::size_t i = 0; i < n; ++i) {
        pairReach_[i] = candidates_[i].front().Reach;
        for (const TCandidate& c : candidates_[i])
            pairReach_[i] = Union(pairReach_[i], c.Reach);
    }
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

    std::vector<TLabelPlacement> result;
    for (std::size_t i = 0; i < n; ++i)
        result.push_back(candidates_[i][chosen_[i]].Place);
    return result;
}

} // namespace

std::vector<TLabelPlacement> PlaceLabels(const TLabelField& field,
                                         const std::vector<TLabelItem>& items) {
    if (items.empty())
        return {};
    return TSearch(field, items).Run();
}
