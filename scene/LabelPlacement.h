// Where the names of a figure's points go, as a careful draughtsman puts
// them: a few places around each point in a fixed order of preference
// (upper right first), nearer before farther, farther off with a thin
// leader line to the point; and of all the labels together the arrangement
// that covers no other label, stays in the picture and is crossed by the
// fewest lines. Everything is decided in whole pixels and whole-number
// scores, so the same figure comes out on every C library.
#pragma once

#include "Plane.h"

#include <string_view>
#include <vector>

// The label font: DejaVu Sans at 17 pixels, as the canvases write it, and
// the height of its text box (ascent 16 and descent 4).
constexpr int kLabelFontSize = 17;
constexpr int kLabelTextHeight = 20;
// DejaVu Sans's capitals are 1493 of its 2048 units to the em high.
constexpr double kCapitalsPerEm = 1493.0 / 2048;

// The label font's size in pixels at which its capitals are capitalMm high
// on paper at mmPerPixel millimetres a pixel, kept from 6 pixels (smaller
// is no longer legible on screen) to twice the picture's (a larger name
// would outgrow the figure it names): 3.5 mm capitals from a cube's edge of
// 28 mm to one of 160 mm.
constexpr int kLeastLettering = 6;
constexpr int kMostLettering = 2 * kLabelFontSize;
int LetteringPixels(double capitalMm, double mmPerPixel);

// The width in pixels of a UTF-8 text in the label font: the advances of
// its glyphs, measured once from the font, summed and rounded up. A glyph
// not in the table counts as wide as "M".
int LabelTextWidth(std::string_view text);

// The same for the picture's own 13-pixel text (the signature).
int PictureTextWidth(std::string_view text);

// Points are pixels (TPixel) and boxes whole-pixel rectangles (TRect,
// Right and Bottom exclusive); a line runs from the pixel (X1, Y1) to the
// pixel (X2, Y2).
struct TLabelLine {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
};

// Whether the segment touches one of the rectangle's pixels; exact, in
// integers.
bool LineCrossesRect(const TLabelLine& line, const TRect& rect);
// Whether two rectangles share a pixel.
bool RectsOverlap(const TRect& a, const TRect& b);

// The part of a label's text box that its glyphs cover: the box less a
// pixel at the sides and at the bottom, and the room above the capitals at
// the top. A line through the rest of the box touches no letter.
TRect InkRect(const TRect& box);

// The pixels a text's glyphs touch when it is written with its box's
// top-left corner at (0, 0): from the glyphs' own outlines, measured once
// from the font, so that a line may pass close under a name without a
// descender and a lower-case "a" is as short as it looks. A glyph not in
// the table counts as filling its advance from the capitals' top to the
// box's bottom.
TRect LabelTextInk(std::string_view text);
// The ink of several such texts written side by side, each at its offset.
TRect InkUnion(const TRect& a, const TRect& b);
// Whether a line's centre, from the centre of one pixel to another's,
// passes through the ink: its pixels taken as squares, exactly.
bool LineCrossesInk(const TLabelLine& line, const TRect& ink);

// What the labels must keep clear of: the room they have (a figure that
// reaches beyond the picture gives its labels room beyond it too), every
// line drawn in it, the marked points, the texts already written, and the
// heavy lines (the figure's own, two pixels wide and more) that a segment's
// name must not stand nearer than its segment.
struct TLabelField {
    TRect Room;
    std::vector<TLabelLine> Lines;
    std::vector<TPixel> Marks;
    std::vector<TRect> Taken;
    std::vector<TLabelLine> Heavy;
};

// One label: the point it names and the size of its box; or, for a text
// that names no point (a caption), the boxes it may take, in order of
// preference; or, for the name of a segment (Segment set), the segment,
// beside whose middle it stands.
struct TLabelItem {
    TPixel Anchor;
    int Width = 0;
    int Height = kLabelTextHeight;
    std::vector<TRect> Fixed;
    bool Segment = false;
    TLabelLine Along;
    // The text's ink from the box's top-left corner (LabelTextInk); empty
    // for the box's InkRect.
    TRect Ink;
    // Of a point's label written in pieces over several steps, the ink of
    // the piece written first, from the box's corner: that piece stands by
    // the point and its leader runs to it. Empty: the whole ink.
    TRect Lead;
};

// The longest leader line, in pixels: it runs to the glyphs' ink, which
// stands up to four pixels inside the label's box.
constexpr int kLongestLeader = 44;
// How far a point's label without a leader may stand from its point: a
// letter's height (the font's ascent), from the point to the nearest pixel
// of the first piece's ink.
constexpr int kNearestInk = 16;

struct TLabelPlacement {
    TRect Box;
    bool HasLeader = false;
    TLabelLine Leader; // from near the point to near the box
    TRect Ink;         // where the text's glyphs put ink, in the picture
};

// The arrangement of all the labels, in the order given. A point's label
// without a leader stands within kNearestInk of its own point and nearer
// it than any other marked point (by a margin, measured to its ink), or it
// takes a leader, which runs whole from near the point to near the first
// piece's ink and never through the picture's texts; a segment's name
// stands nearer its segment than any other heavy line where it can.
std::vector<TLabelPlacement> PlaceLabels(const TLabelField& field,
                                         const std::vector<TLabelItem>& items);
