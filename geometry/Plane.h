// Points and rectangles of the picture plane, x to the right and y downward:
// in whole pixels (a pixel of the picture or of a canvas) or unrounded. One
// template each, so that both kinds read alike; the arithmetic is the
// coordinate type's own, with no conversion on the way. Plain C++.
#pragma once

#include <algorithm>
#include <cstdint>

template <typename T> struct TPointOf {
    T X = 0;
    T Y = 0;

    friend bool operator==(const TPointOf& a, const TPointOf& b) {
        return a.X == b.X && a.Y == b.Y;
    }
    friend bool operator!=(const TPointOf& a, const TPointOf& b) { return !(a == b); }
    friend TPointOf operator+(TPointOf a, TPointOf b) { return {a.X + b.X, a.Y + b.Y}; }
    friend TPointOf operator-(TPointOf a, TPointOf b) { return {a.X - b.X, a.Y - b.Y}; }
    friend TPointOf operator*(T k, TPointOf a) { return {k * a.X, k * a.Y}; }
};

// A pixel: the picture's pixels are numbered from its top-left corner.
using TPixel = TPointOf<std::int32_t>;
// A point in picture pixels before rounding.
using TPointF = TPointOf<double>;

template <typename T> struct TRectOf {
    T Left = 0;
    T Top = 0;
    T Right = 0;
    T Bottom = 0;

    constexpr T Width() const { return Right - Left; }
    constexpr T Height() const { return Bottom - Top; }

    friend bool operator==(const TRectOf& a, const TRectOf& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    friend bool operator!=(const TRectOf& a, const TRectOf& b) { return !(a == b); }
};

// A block of whole pixels, Right and Bottom exclusive: Width() x Height()
// pixels from (Left, Top).
using TRect = TRectOf<int>;
// A box in unrounded pixels, its edges included.
using TRectF = TRectOf<double>;

// The whole-pixel rectangle of a size at a place.
constexpr TRect RectOfSize(int left, int top, int width, int height) {
    return TRect{left, top, left + width, top + height};
}

// The box of nothing, which Union grows from: its left edge beyond its
// right.
constexpr TRectF kNoBox{1e300, 1e300, -1e300, -1e300};
inline bool IsNoBox(const TRectF& box) { return box.Left > box.Right || box.Top > box.Bottom; }
// The smallest box that holds a and b; a box of nothing adds nothing.
inline TRectF Union(TRectF a, const TRectF& b) {
    if (!IsNoBox(b)) {
        a.Left = std::min(a.Left, b.Left);
        a.Top = std::min(a.Top, b.Top);
        a.Right = std::max(a.Right, b.Right);
        a.Bottom = std::max(a.Bottom, b.Bottom);
    }
    return a;
}
