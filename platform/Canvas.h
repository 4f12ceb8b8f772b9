// The drawing surface the figures paint on: a pen with a current position,
// a brush for filling and a font for text. Pixel coordinates count from the
// top-left corner, x to the right and y downward. Plain C++, no toolkit.
#pragma once

#include <cstdint>
#include <string>

// An RGB colour, 0xRRGGBB.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// A pixel rectangle; Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Makes (x, y) the current position without painting.
    virtual void MoveTo(int x, int y) = 0;
    // Paints a straight line with the current pen from the current position
    // to (x, y), which becomes the current position.
    virtual void LineTo(int x, int y) = 0;

    virtual TColor PenColor() const = 0;
    virtual void SetPenColor(TColor color) = 0;

    // Fills the rectangle with the current brush (solid white unless changed).
    virtual void FillRect(const TRect& rect) = 0;
    // Writes UTF-8 text with its top-left corner at (x, y) in the current font.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
};
