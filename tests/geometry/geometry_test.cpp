#include "Scene.h"
#include "UnitDD1.h"
#include "RecordingCanvas.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { EXPECT_EQ(VecLength(Vec3(3, 4, 12)), 13); }
