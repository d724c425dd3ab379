// An offscreen picture of the first level a second and a half into the run, checked for what a player sees.

#include <gtest/gtest.h>

#include "platform/render/render_process.h"

namespace cl::test {
namespace {

TEST(RedLightScreenshot, ShowsTheRunWithHudSkySandAndCrowd) {
    std::string out;
    const Picture p = offscreen_shot(
        "load RedLight\npress UiManager.btnstart\nrun 10\npress UiManager.disable_level1Guide\n"
        "axis 0 1\nrun 1.5\n",
        out);
    ASSERT_EQ(p.w, 540) << out;
    ASSERT_EQ(p.h, 960);

    // sky above the walls in the top corners
    for (int x : {20, 520}) {
        const unsigned char* s = p.at(x, 20);
        EXPECT_GT(s[2], 200) << "x " << x;
        EXPECT_GT(s[2], s[0] + 30) << "x " << x;
    }
    // a sand field in the middle of the picture
    const auto sand = [](int r, int g, int b) { return r > 170 && r > b + 35 && g > b + 20 && r - g < 40; };
    EXPECT_GT(p.count(60, 330, 480, 470, sand), 420 * 140 * 7 / 10);
    // the HUD: white "LEVEL 1" and the big white timer, the song bar red on the left and green on the right
    const auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    EXPECT_GT(p.count(190, 30, 350, 70, white), 400);
    EXPECT_GT(p.count(220, 90, 320, 145, white), 400);
    EXPECT_GT(p.count(100, 170, 190, 186, [](int r, int g, int b) { return r > 200 && g < 90 && b < 90; }),
              500);
    EXPECT_GT(p.count(300, 170, 440, 186, [](int r, int g, int b) { return g > 180 && r < 90 && b < 140; }),
              800);
    // a crowd: plenty of tracksuit colours (neither sand nor grey) in the lower half
    const int suits = p.count(0, 480, 540, 960, [&](int r, int g, int b) {
        const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
        return hi - lo > 80 && !sand(r, g, b);
    });
    EXPECT_GT(suits, 20000);
}

}  // namespace
}  // namespace cl::test
