// The window's slider positions (its own function, x87 extended precision)
// for every column and row of the picture and a picture's size beyond each
// edge, and for the sizes around the exact half 19 / 144: the table the
// browser test compares the page's WebAssembly with. Lines "extent span
// pointer position".
#include "Scene.h"

#include <cstdio>

int main() {
    const struct {
        int extent, span;
    } ranges[] = {{kPictureWidth, 360}, {kPictureHeight, 90}, {144, 360}, {512, 360}, {288, 90}};
    for (const auto& r : ranges)
        for (int p = -r.extent; p <= 2 * r.extent; ++p)
            std::printf("%d %d %d %d\n", r.extent, r.span, p,
                        SliderPositionFromPointer(p, r.extent, r.span));
    return 0;
}
