// The label font's metrics: the glyphs' advances and inks, measured once
// from the font, and the widths and inks of texts from them. The search
// for the labels' places is in LabelSearch.cpp.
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
// down, the outlines' bounds rounded outwards. The names' glyphs only, in
// every language's notation (Notation.h).
struct TGlyphInk {
    char32_t Code;
    int Left, Right, Top, Bottom;
};

constexpr TGlyphInk kInk17[] = {
    {0x002A, 32, 512, 216, 713},   {0x0043, 61, 701, 216, 1039},  {0x0048, 107, 711, 231, 1024},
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

} // namespace

int LetteringPixels(double capitalMm, double mmPerPixel) {
    const long pixels = std::lround(capitalMm / (kCapitalsPerEm * mmPerPixel));
    return int(std::clamp<long>(pixels, kLeastLettering, kMostLettering));
}

int LabelTextWidth(std::string_view text) { return TextWidth(text, kAdvances17, 938); }

int PictureTextWidth(std::string_view text) { return TextWidth(text, kAdvances13, 717); }

TRect InkRect(const TRect& box) {
    return TRect{box.Left + 1, box.Top + 3, box.Right - 1, box.Bottom - 1};
}

TRect LabelTextInk(std::string_view text) {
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
    return TRect{int(left / 64), int(top / 64), int((right + 63) / 64), int((bottom + 63) / 64)};
}

TRect InkUnion(const TRect& a, const TRect& b) {
    if (a.Right <= a.Left || a.Bottom <= a.Top)
        return b;
    if (b.Right <= b.Left || b.Bottom <= b.Top)
        return a;
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}
