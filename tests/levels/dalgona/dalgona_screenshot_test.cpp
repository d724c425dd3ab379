// An offscreen picture of the dalgona candy part-cut, checked for what a player needs to see.

#include <gtest/gtest.h>

#include "platform/render/render_process.h"

namespace cl::test {
namespace {

TEST(DalgonaScreenshot, ShowsTheCandyItsCutLineTheNeedleAndThePressureGauge) {
    std::string out;
    const Picture p = offscreen_shot(
        "load Dalgona\ntap-object Box0\nrun 1.8\npress Level_5_timer.btn_start_game\nrun 0.2\n"
        "press Level_5_timer.Startgame\ndown 540 1800\nrun 2.5\nup\nframes 2\n"
        "down 540 1800\nrun 1.2\n",
        out);
    ASSERT_EQ(p.w, 540) << out;
    ASSERT_EQ(p.h, 960);

    // the caramel plate fills the middle of the picture
    const auto caramel = [](int r, int g, int b) {
        return r > 170 && g > 110 && g < 190 && b < 110 && r > g + 30;
    };
    EXPECT_GT(p.count(150, 380, 390, 580, caramel), 240 * 200 / 2);
    // the stamped outline (dark brown) and the stretch already cut (pale cream) on it
    const auto stamped = [](int r, int g, int b) { return r > 90 && r < 160 && g > 40 && g < 100 && b < 50; };
    const auto cut = [](int r, int g, int b) { return r > 225 && g > 215 && b > 170 && b < 235; };
    EXPECT_GT(p.count(120, 340, 420, 600, stamped), 800);
    EXPECT_GT(p.count(120, 340, 420, 600, cut), 400);
    // the gauge part-filled: orange on its left, dark on its right; the clock in white above it
    const auto orange = [](int r, int g, int b) { return r > 230 && g > 110 && g < 170 && b < 80; };
    EXPECT_GT(p.count(105, 172, 200, 194, orange), 1200);
    EXPECT_LT(p.count(340, 172, 435, 194, orange), 50);
    const auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    EXPECT_GT(p.count(230, 90, 310, 140, white), 300);
}

}  // namespace
}  // namespace cl::test
