#include "platform/core/letterbox.h"

#include <gtest/gtest.h>

namespace {

struct MappingCase {
    const char* name;
    int windowWidth, windowHeight;
    Vec2 screen;
    Vec2 window;    // a window point (origin top-left, y down)
    Vec2 expected;  // the virtual screen point (origin bottom-left, y up)
    bool onScreen;
};

class WindowToScreen : public ::testing::TestWithParam<MappingCase> {};

TEST_P(WindowToScreen, MapsThroughTheBars) {
    const auto& c = GetParam();
    const Letterbox view = FitScreen(c.windowWidth, c.windowHeight, c.screen);
    const Vec2 mapped = view.WindowToScreen(c.window);
    EXPECT_NEAR(mapped.x, c.expected.x, 0.01);
    EXPECT_NEAR(mapped.y, c.expected.y, 0.01);
    EXPECT_EQ(view.OnScreen(mapped), c.onScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowToScreen,
    ::testing::Values(
        // The default window: exactly the screen's shape at 450/1080 of its size, no bars.
        MappingCase{"TopLeftCorner", 450, 800, {1080, 1920}, {0, 0}, {0, 1920}, true},
        MappingCase{"BottomRight", 450, 800, {1080, 1920}, {450, 800}, {1080, 0}, true},
        MappingCase{"Centre", 450, 800, {1080, 1920}, {225, 400}, {540, 960}, true},
        // A wide window: bars left and right, 200 pixels each at scale 0.5.
        MappingCase{"WideLeftEdgeOfScreen", 940, 960, {1080, 1920}, {200, 960}, {0, 0}, true},
        MappingCase{"WideOnLeftBar", 940, 960, {1080, 1920}, {100, 480}, {-200, 960}, false},
        MappingCase{"WideOnRightBar", 940, 960, {1080, 1920}, {900, 480}, {1400, 960}, false},
        MappingCase{"WideInside", 940, 960, {1080, 1920}, {470, 240}, {540, 1440}, true},
        // A tall window: bars top and bottom, 100 pixels each at scale 0.5.
        MappingCase{"TallOnTopBar", 540, 1160, {1080, 1920}, {270, 50}, {540, 2020}, false},
        MappingCase{"TallTopOfScreen", 540, 1160, {1080, 1920}, {270, 100}, {540, 1920}, true},
        MappingCase{"TallBottomBar", 540, 1160, {1080, 1920}, {0, 1100}, {0, -80}, false},
        // A longer phone screen in the default window: bars left and right.
        MappingCase{"LongScreenCentre", 450, 800, {1080, 2400}, {225, 400}, {540, 1200}, true},
        MappingCase{"LongScreenLeftBar", 450, 800, {1080, 2400}, {10, 400}, {-105, 1200}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, WorldAreasLandInTheViewAndMeetWithoutGaps) {
    const Letterbox view = FitScreen(940, 960, {1080, 1920});
    EXPECT_EQ(view.View(), (PixelRect{200, 0, 540, 960}));
    // The top-left quarter of the screen, in world units (origin at the centre, y up).
    EXPECT_EQ(view.WorldToWindow({-540, 0, 540, 960}), (PixelRect{200, 0, 270, 480}));
    // Two thirds-of-a-pixel areas side by side: the second starts where the first ends.
    const PixelRect a = view.WorldToWindow({0, 0, 1.3f, 10});
    const PixelRect b = view.WorldToWindow({1.3f, 0, 1.3f, 10});
    EXPECT_EQ(a.x + a.w, b.x);
}

}  // namespace
