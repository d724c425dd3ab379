// An offscreen picture of the marbles yard with the bar sweeping, checked for what a player needs to see.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/render_process.h"

namespace cl::test {
namespace {

TEST(MarblesScreenshot, ShowsTheBarWithItsGreenBandTheMarbleAndTheHole) {
    std::string out;
    const Picture p = offscreen_shot("load Marbles\npress UiManager.btnstartlvl5\nrun 0.45\n", out);
    ASSERT_EQ(p.w, 540) << out;
    ASSERT_EQ(p.h, 960);

    // the bar: red on both sides of a green band in the middle third
    const auto red = [](int r, int g, int b) { return r > 180 && g < 120 && b < 110; };
    const auto green = [](int r, int g, int b) { return g > 170 && r < 110 && b < 150; };
    EXPECT_GT(p.count(310, 752, 430, 780, red), 2500);
    EXPECT_GT(p.count(245, 752, 295, 780, green), 900);
    // the marble waiting at the spot, and the dark hole out in the yard
    const auto blue = [](int r, int g, int b) { return b > 170 && b > r + 80 && g > 100; };
    EXPECT_GT(p.count(230, 540, 310, 620, blue), 300);
    const auto dark = [](int r, int g, int b) { return std::max({r, g, b}) < 60; };
    EXPECT_GT(p.count(220, 360, 320, 410, dark), 150);
    // the throw button: white text on blue, low on the screen
    const auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    EXPECT_GT(p.count(180, 845, 360, 900, white), 800);
}

}  // namespace
}  // namespace cl::test
