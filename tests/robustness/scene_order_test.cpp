// A picture depends on its viewing angles alone, never on the pictures drawn
// before it: the geometry keeps the sines of the last angles and of the
// ellipse's sample angles, and no order of views may show through.
#include "RecordingCanvas.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<TCanvasCall> Picture(TViewAngles angles) {
    TRecordingCanvas canvas;
    DrawScene(canvas, kPictureWidth, kPictureHeight, angles);
    return canvas.Calls();
}

TEST(SceneOrder, picturesAreTheSameInAnyOrderOfViews) {
    std::vector<TViewAngles> views;
    for (int a = 0; a <= 360; a += 23)
        for (int e = 0; e <= 90; e += 15)
            views.push_back(AnglesFromSliders(a, e));
    // Views that differ only in one angle, or only in the sign of a zero.
    views.push_back(TViewAngles{60, 20});
    views.push_back(TViewAngles{61, 20});
    views.push_back(TViewAngles{61, 21});
    views.push_back(TViewAngles{0.0, 45});
    views.push_back(TViewAngles{-0.0, 45});
    views.push_back(TViewAngles{30, 0.0});
    views.push_back(TViewAngles{30, -0.0});

    std::vector<std::vector<TCanvasCall>> first;
    for (const TViewAngles& v : views)
        first.push_back(Picture(v));

    // Backwards, each view drawn right after the start-up view and again
    // right after itself.
    for (std::size_t i = views.size(); i-- > 0;) {
        Picture(TViewAngles{60, 20});
        EXPECT_EQ(Picture(views[i]), first[i])
            << "azimuth " << views[i].Azimuth << ", elevation " << views[i].Elevation;
        EXPECT_EQ(Picture(views[i]), first[i])
            << "again: azimuth " << views[i].Azimuth << ", elevation " << views[i].Elevation;
    }
}

} // namespace
