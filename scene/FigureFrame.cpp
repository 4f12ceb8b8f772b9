// Bounding boxes and frames of recorded figures.
#include "FigureFrame.h"

#include "LabelPlacement.h"
#include "Scene.h"

#include <algorithm>
#include <cmath>

// Measures text without a font: code points are counted, not bytes, so a prime mark is one
// character although it takes three bytes. A size of 0 or less counts as 13 pixels. Two characters
// at that size give 0.7 * 13 * 2 + 2 = 20.2 wide and 17 high.
TTextExtent EstimateTextExtent(const std::string& text, int pixelSize) {
    const double size = pixelSize > 0 ? pixelSize : 13;
    std::size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) // not a UTF-8 continuation byte
            ++characters;
    // DejaVu Sans averages about 0.6 em a character, capitals and W up to
    // 0.95 em; a line is 1.16 em high.
    return {0.7 * size * double(characters) + 2, std::ceil(1.3 * size)};
}

// Recognises the caption by its place at (10, 10) and by its text or the full-picture fill just
// before it. Both marks are in picture coordinates, so the search has to run before the calls are
// moved into a frame. A recording without such a text gives -1.
int FindPictureCaption(const std::vector<TCanvasCall>& calls) {
    // The program's name, or a construction figure's caption in its
    // language, written right after the picture's ground.
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == TCanvasCall::Text && calls[i].x == 10 && calls[i].y == 10 &&
            (calls[i].text == kSignature ||
             (i > 0 && calls[i - 1].kind == TCanvasCall::Fill && calls[i - 1].x == 0 &&
              calls[i - 1].y == 0 && calls[i - 1].x2 == kPictureWidth &&
              calls[i - 1].y2 == kPictureHeight)))
            return int(i);
    return -1;
}

// For Own this is the program's name even when the drawn caption is in another language, which is
// why PlaceInFrame does not write it over an own caption. None and an empty Text both give "", and
// the caption is then removed.
std::string CaptionText(const TCaption& caption) {
    switch (caption.Mode) {
    case TCaptionMode::Own:
        return kSignature;
    case TCaptionMode::Text:
        return caption.Text;
    case TCaptionMode::None:
        break;
    }
    return {};
}

namespace {

// "U+001B": a code point as Unicode writes it.
std::string CodePointName(unsigned long code) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string digits;
    // Digits come out lowest first and are put in front; the size test pads to four. 0x1B gives B,
    // 1, 0, 0 and so "001B", while 0x1FFFF runs on to five digits.
    for (; code != 0 || digits.size() < 4; code >>= 4)
        digits.insert(digits.begin(), kHex[code & 15]);
    return "U+" + digits;
}

// The code point of the UTF-8 sequence at text[i] and its length, or a
// length of 0 where none begins (a stray or missing continuation byte, an
// overlong form, an encoded surrogate, beyond U+10FFFF).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, unsigned long& code) {
    // Needs i < text.size(). code means something only when the length returned is not 0, since a
    // failed sequence may leave a partial value in it. Example: E2 80 B2 starts with 2, becomes
    // 0x80 after the second byte and 0x2032 after the third.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned long lowest = 0;
    // The lead byte fixes the length, its own payload bits and the smallest value that needs this
    // length. C0 and C1 could begin only overlong forms, and F5 and above only values beyond
    // U+10FFFF, so they fall through to 0.
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // The lead byte alone does not exclude these: E0 80 80 decodes to 0, below 0x800, and F4 90 80
    // 80 to 0x110000.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

// Returns "" for a usable caption, otherwise a message on the first problem met. Positions in
// messages count from 1, in bytes for broken encoding and in characters after that. Empty text
// passes.
std::string CheckCaption(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned long code = 0;
        const std::size_t length = DecodeUtf8(text, i, code);
        if (length == 0)
            return "byte " + std::to_string(i + 1) + " is not UTF-8 text";
        ++characters;
        const std::string where = "character " + std::to_string(characters);
        // Tested before the control characters, whose range includes both, so that a line break
        // gets its own message.
        if (code == '\r' || code == '\n')
            return "the caption is one line of text";
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            return where + " is the control character " + CodePointName(code);
        // The mask finds the last two code points of each plane: 0x1FFFF & 0xFFFE is 0xFFFE, as is
        // 0xFFFE itself.
        if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
            return where + " is the noncharacter " + CodePointName(code);
        i += length;
    }
    // The limit counts code points, not bytes, and is checked last, so an encoding or character
    // problem anywhere in the text is reported first.
    if (characters > kMaxCaptionCharacters)
        return "the caption has " + std::to_string(characters) + " characters (at most " +
               std::to_string(kMaxCaptionCharacters) + ")";
    return {};
}

// Plays the calls through, keeping the current point, line width and text size as a canvas would,
// and unites the boxes of what they draw. The result stays kNoBox when nothing counts, which
// FitFrame and CommonFrames test for.
TRectF DrawingBounds(const std::vector<TCanvasCall>& calls) {
    const int caption = FindPictureCaption(calls);
    TRectF b = kNoBox;
    const auto add = [&b](double left, double top, double right, double bottom) {
        b = Union(b, TRectF{left, top, right, bottom});
    };
    int width = 1;
    int textSize = 0;
    int x = 0, y = 0;
    // A stroke's pixels lie about its centre line, which runs through pixel
    // centres; square caps and mitred joins reach at most a width beyond.
    const auto point = [&](int px, int py) {
        // With width 2, a point at (10, 10) covers 8.5 to 12.5 on both axes.
        const double pad = std::max(width, 1);
        add(px + 0.5 - pad, py + 0.5 - pad, px + 0.5 + pad, py + 0.5 + pad);
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const TCanvasCall& c = calls[i];
        switch (c.kind) {
        // A move only sets the start of the next line; counting it would enlarge the box for a
        // point where nothing may be drawn.
        case TCanvasCall::Move:
            x = c.x;
            y = c.y;
            break;
        case TCanvasCall::Line:
            point(x, y);
            point(c.x, c.y);
            x = c.x;
            y = c.y;
            break;
        case TCanvasCall::Width:
            width = c.x;
            break;
        case TCanvasCall::TextSize:
            textSize = c.x;
            break;
        case TCanvasCall::Text:
            // The picture's caption is left out because the frame reserves its own room for it
            // above the drawing.
            if (int(i) != caption) {
                const TTextExtent e = EstimateTextExtent(c.text, textSize);
                add(c.x, c.y, c.x + e.Width, c.y + e.Height);
            }
            break;
        case TCanvasCall::Dot: {
            const double r = std::max(c.x2, 1) / 2.0;
            add(c.x + 0.5 - r, c.y + 0.5 - r, c.x + 0.5 + r, c.y + 0.5 + r);
            break;
        }
        case TCanvasCall::Ellipse: {
            // An arc's path, which follows it within a pixel, bounds it.
            if (c.ellipse.Span > 0)
                break;
            const TEllipseShape& e = c.ellipse;
            // For a centre plus A cos t + B sin t, the greatest reach along x is the root of Ax² +
            // Bx², and likewise for y, whatever the angle between A and B. Ax = 3 and Bx = 4 reach
            // 5 to each side.
            const double hx = std::hypot(e.Ax, e.Bx), hy = std::hypot(e.Ay, e.By);
            const double pad = std::max(width, 1);
            add(e.Cx + 0.5 - hx - pad, e.Cy + 0.5 - hy - pad, e.Cx + 0.5 + hx + pad,
                e.Cy + 0.5 + hy + pad);
            break;
        }
        // Fills are passed over on purpose: the ground covers the whole picture, and counting it
        // would keep a fitted frame from being smaller than that.
        case TCanvasCall::Pen:
        case TCanvasCall::Fill:
        case TCanvasCall::Style:
        case TCanvasCall::TextColor:
        case TCanvasCall::Group:
        case TCanvasCall::EndGroup:
            break;
        }
    }
    return b;
}

namespace {

constexpr double kCaptionGap = 6; // between the caption's line and the drawing

// The height to reserve above the drawing: one line for the caption, one for each extra line, and
// the gap once. With no text at all there is no gap either.
double CaptionLine(const TFitRequest& r) {
    const int lines = int(!r.CaptionText.empty()) + int(CaptionLines(r.ExtraLine).size());
    return lines == 0 ? 0 : lines * kCaptionLineHeight + kCaptionGap;
}

// Widens the frame evenly on both sides for a caption wider than it.
void FitCaptionWidth(TRect& f, const TFitRequest& r) {
    const int text = std::max(r.CaptionText.empty() ? 0 : CaptionTextWidth(r.CaptionText),
                              r.ExtraLine.empty() ? 0 : CaptionTextWidth(r.ExtraLine));
    if (text == 0)
        return;
    const int needed = int(std::ceil(text + 2 * r.Margin));
    if (needed > f.Width()) {
        // A frame 100 wide that needs 107 grows by 7: Left moves out by 3 and Right by 4.
        const int grow = needed - f.Width();
        f.Left -= grow / 2; // an odd pixel goes to the right
        f.Right = f.Left + needed;
    }
}

} // namespace

// The width of the widest line. Text without a line break is measured whole, which also covers
// empty text, for which CaptionLines gives no lines.
int CaptionTextWidth(const std::string& text) {
    int width = 0;
    for (const std::string& line : CaptionLines(text))
        width = std::max(width, PictureTextWidth(line));
    return text.find('\n') == std::string::npos ? PictureTextWidth(text) : width;
}

// Splits at line breaks. Empty lines inside the text are kept, but a break at the very end adds
// none: "a\n\nb" gives three lines, "a\n" one, and "" none.
std::vector<std::string> CaptionLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        // Without a further break, find gives npos and min cuts it to the text's end; from then
        // passes the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// Takes the wider of the two texts' lines at each position, a's when they are equally wide, and as
// many lines as the longer text has. The result is for measuring: folded over several steps, it
// reserves room that fits each of them, though it may mix their lines.
std::string RoomierLines(const std::string& a, const std::string& b) {
    const std::vector<std::string> la = CaptionLines(a), lb = CaptionLines(b);
    std::string out;
    for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const std::string& x = i < la.size() ? la[i] : std::string();
        const std::string& y = i < lb.size() ? lb[i] : std::string();
        out += (i == 0 ? "" : "\n") + (PictureTextWidth(y) > PictureTextWidth(x) ? y : x);
    }
    return out;
}

// Steps down by the same line height that CaptionLine reserves, so the two must stay in agreement.
// Text size and colour are the caller's to set beforehand.
void WriteCaptionLines(TCanvas& canvas, int x, int y, const std::string& text) {
    for (const std::string& line : CaptionLines(text)) {
        canvas.TextOut(x, y, line);
        y += kCaptionLineHeight;
    }
}

TRect FitFrame(const TRectF& drawing, const TFitRequest& r) {
    // Nothing drawn: the frame about the picture's top-left corner.
    const TRectF d = IsNoBox(drawing) ? TRectF{} : drawing;
    TRect f;
    // Left and top round down, right and bottom up, so rounding never eats into the margin: 8.5 -
    // 16 = -7.5 becomes -8. The frame is in picture coordinates and may start below zero;
    // PlaceInFrame subtracts its corner.
    f.Left = int(std::floor(d.Left - r.Margin));
    f.Top = int(std::floor(d.Top - r.Margin - CaptionLine(r)));
    f.Right = int(std::ceil(d.Right + r.Margin));
    f.Bottom = int(std::ceil(d.Bottom + r.Margin));
    FitCaptionWidth(f, r);
    return f;
}

// Gives one frame per anchor, all of one size, so that the figures of a series keep their anchors
// at the same spot. An anchor without a drawing, or with an empty one, still gets its frame.
std::vector<TRect> CommonFrames(const std::vector<TRectF>& drawings,
                                const std::vector<TPixel>& anchors, const TFitRequest& r) {
    double hx = 0, up = 0, down = 0;
    for (std::size_t i = 0; i < drawings.size() && i < anchors.size(); ++i) {
        const TRectF& d = drawings[i];
        if (IsNoBox(d))
            continue;
        // The anchor is a pixel, and its centre lies half a pixel in, as in the bounds of the
        // strokes.
        const double ax = anchors[i].X + 0.5, ay = anchors[i].Y + 0.5;
        hx = std::max({hx, ax - d.Left, d.Right - ax});
        up = std::max({up, ay - d.Top, d.Bottom - ay});
    }
    down = up; // centred on the cube's centre both ways
    const int halfW = int(std::ceil(hx + r.Margin));
    const int halfUp = int(std::ceil(up + r.Margin + CaptionLine(r)));
    const int halfDown = int(std::ceil(down + r.Margin));
    std::vector<TRect> frames;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        // The extra 1 is the anchor's own pixel, which leaves equally many pixels left and right
        // of it. With a reach of 40.5 and a margin of 16, halfW is 57 and the width 115.
        TRect f = RectOfSize(anchors[i].X - halfW, anchors[i].Y - halfUp, 2 * halfW + 1,
                             halfUp + halfDown + 1);
        FitCaptionWidth(f, r);
        frames.push_back(f);
    }
    return frames;
}

TPixel CubeCentrePixel(TViewAngles angles) {
    return CubeCentrePixel(TProjection::Orthogonal(angles));
}

TPixel CubeCentrePixel(const TProjection& projection) {
    // Builds the view of the unplaced picture, so the pixel is in the same coordinates as the
    // recorded calls; (50, 50, 50) is the middle of a cube running from 0 to 100.
    TPictureView view;
    view.Origin = Vec3(kOriginX, kOriginY, 0);
    view.Scale = kScale;
    view.Height = kPictureHeight;
    return PictureToPixel(ProjectWith(Vec3(50, 50, 50), projection), view);
}

std::vector<TCanvasCall> PlaceInFrame(std::vector<TCanvasCall> calls, const TRect& frame,
                                      const TCaption& caption, bool fitted, double margin) {
    // Moved in place: a drag places a figure of hundreds of calls at every
    // move.
    const int captionIndex = FindPictureCaption(calls);
    const std::string text = CaptionText(caption);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        TCanvasCall& c = calls[i];
        if (int(i) == captionIndex) {
            if (text.empty())
                continue;
            // The figure's own caption stays in its language.
            if (caption.Mode != TCaptionMode::Own)
                c.text = text;
            if (fitted) {
                // Set in picture coordinates because the switch below subtracts the frame's corner
                // again; the caption ends up exactly one margin in from the left and top.
                c.x = frame.Left + int(std::lround(margin));
                c.y = frame.Top + int(std::lround(margin));
            }
        }
        switch (c.kind) {
        case TCanvasCall::Move:
        case TCanvasCall::Line:
        case TCanvasCall::Text:
        case TCanvasCall::Dot:
            c.x -= frame.Left;
            c.y -= frame.Top;
            break;
        case TCanvasCall::Fill:
            // The picture's ground becomes the frame's.
            if (c.x == 0 && c.y == 0 && c.x2 == kPictureWidth && c.y2 == kPictureHeight) {
                // The ground keeps its corner at (0, 0), already the frame's origin after the
                // move, and only takes the new size. Shifting it like other fills would leave
                // parts of the frame uncovered.
                c.x2 = frame.Width();
                c.y2 = frame.Height();
            } else {
                c.x -= frame.Left;
                c.y -= frame.Top;
                c.x2 -= frame.Left;
                c.y2 -= frame.Top;
            }
            break;
        case TCanvasCall::Ellipse:
            // Only the centre moves; the shape's A and B are offsets from it.
            c.ellipse.Cx -= frame.Left;
            c.ellipse.Cy -= frame.Top;
            break;
        default:
            break;
        }
    }
    if (captionIndex >= 0 && text.empty())
        calls.erase(calls.begin() + captionIndex);
    return calls;
}
