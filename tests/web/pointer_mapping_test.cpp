// The page's pointer mapping, in integers, against the window's, in x87
// extended precision: equal for every column and row of the picture (and
// beyond its edges, where a drag goes on), and for every pointer of every
// picture size up to 1200 pixels.
#include "PointerMapping.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The desktop function rounds through the 80-bit format; this test is the
// proof only where long double is that format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the window's mapping is computed in the x87 80-bit format");

int Mismatches(int extent, int span, int from, int to) {
    int bad = 0;
    for (int p = from; p <= to; ++p)
        if (SliderPositionFromPointerExact(p, extent, span) !=
            SliderPositionFromPointer(p, extent, span)) {
            if (++bad <= 5)
                ADD_FAILURE() << p << " / " << extent << " * " << span << ": "
                              << SliderPositionFromPointerExact(p, extent, span) << ", window "
                              << SliderPositionFromPointer(p, extent, span);
        }
    return bad;
}

} // namespace

TEST(PointerMapping, EveryColumnAndRowOfThePicture) {
    // Drags go on beyond the picture: three widths and heights around it.
    EXPECT_EQ(Mismatches(kPictureWidth, 360, -kPictureWidth, 2 * kPictureWidth), 0);
    EXPECT_EQ(Mismatches(kPictureHeight, 90, -kPictureHeight, 2 * kPictureHeight), 0);
}

TEST(PointerMapping, ExactHalvesSettledAsTheWindowSettlesThem) {
    // 19 / 144 * 360 is 47.5 in reals: the window gives 47, plain rounding of
    // the exact value (and 113-bit long double) 48; 32 / 512 * 360 = 22.5
    // gives 22 and 96 / 512 * 360 = 67.5 gives 68.
    EXPECT_EQ(SliderPositionFromPointerExact(19, 144, 360), 47);
    EXPECT_EQ(SliderPositionFromPointerExact(-19, 144, 360), -47);
    EXPECT_EQ(SliderPositionFromPointerExact(32, 512, 360), 22);
    EXPECT_EQ(SliderPositionFromPointerExact(96, 512, 360), 68);
}

TEST(PointerMapping, EveryPointerOfEveryPictureSize) {
    // Pictures of other sizes (a scaled window): all pointers across and a
    // picture's width beyond each edge, both spans.
    int bad = 0;
    for (int extent = 1; extent <= 1200 && bad == 0; ++extent)
        for (int span : {360, 90})
            bad += Mismatches(extent, span, -extent, 2 * extent);
    EXPECT_EQ(bad, 0);
}

TEST(PointerMapping, FarPointers) {
    for (int extent : {1, 7, 144, 561, 673, 4096, 100000})
        for (int p : {std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1,
                      -1000000007, 999999937, std::numeric_limits<int>::max() / 360,
                      std::numeric_limits<int>::max() / 90})
            for (int span : {360, 90}) {
                // Only where the position fits an int.
                const long double position = static_cast<long double>(p) / extent * span;
                if (position < 2e9L && position > -2e9L) {
                    EXPECT_EQ(SliderPositionFromPointerExact(p, extent, span),
                              SliderPositionFromPointer(p, extent, span))
                        << p << " / " << extent << " * " << span;
                }
            }
}
