// Offscreen pictures of the showcase, checked for what a player would see.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/render/render_process.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class ShowcaseScreenshot : public ::testing::Test {
protected:
    // plays the script offscreen and loads the picture it ends on
    Picture shoot(const std::string& script, std::string& out,
                  const std::vector<std::string>& extra_env = {}) {
        const auto script_file = dir_.path() / "script.txt";
        std::ofstream(script_file) << script;
        const auto png = dir_.path() / "shot.png";
        std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                     "ALSOFT_DRIVERS=null"};
        env.insert(env.end(), extra_env.begin(), extra_env.end());
        code_ = run_game(env,
                         {"--script", script_file.string(), "--screenshot", png.string(), "--data-dir",
                          (dir_.path() / "data").string(), "--seed", "3"},
                         out);
        return load_png(png.string());
    }
    TempDir dir_;
    int code_ = -1;
};

bool yellow(int r, int g, int b) {
    return r > 200 && g > 160 && b < 110;
}
bool green_suit(int r, int g, int b) {
    return g > r + 40 && g > b - 10 && g > 60 && r < 120;
}

TEST_F(ShowcaseScreenshot, ShowsSkyGroundCrowdAndHud) {
    std::string out;
    const Picture p = shoot("load Showcase\nrun 1\n", out);
    ASSERT_EQ(code_, 0) << out;
    ASSERT_EQ(p.w, 540) << out;
    ASSERT_EQ(p.h, 960);

    // not blank: plenty of different colours
    const int dark = p.count(0, 0, p.w, p.h, [](int r, int g, int b) { return r + g + b < 60; });
    EXPECT_LT(dark, p.w * p.h / 4);
    const int bright = p.count(0, 0, p.w, p.h, [](int r, int g, int b) { return r + g + b > 300; });
    EXPECT_GT(bright, p.w * p.h / 4);

    // the sky above the walls at the top corners is blue
    for (int x : {4, 530}) {
        const unsigned char* s = p.at(x, 200);
        EXPECT_GT(s[2], 170) << "x " << x;
        EXPECT_GT(s[2], s[0] + 15) << "x " << x;
    }
    // sand down at the bottom: warm, light
    const int sand =
        p.count(0, 900, 100, 960, [](int r, int g, int b) { return r > 170 && r > b + 40 && g > b; });
    EXPECT_GT(sand, 100 * 60 * 8 / 10);

    // the timer label: yellow text on a purple panel where the HUD puts it (reference 290,70 500x150)
    const int text = p.count(145, 35, 395, 110, yellow);
    EXPECT_GT(text, 800);
    const int panel = p.count(145, 35, 395, 110, [](int r, int g, int b) { return b > g + 30 && r > g; });
    EXPECT_GT(panel, 4000);
    // and no such yellow where there is no label (the middle of the field)
    EXPECT_LT(p.count(150, 400, 250, 430, yellow), 60);

    // the crowd in green tracksuits fills the middle of the picture
    EXPECT_GT(p.count(0, 300, p.w, 560, green_suit), 5000);

    // the live button is green, the disabled one is grey
    const unsigned char* next = p.at(100, 770);
    EXPECT_GT(next[1], next[0] + 60);
    const unsigned char* shop = p.at(200, 860);
    EXPECT_LT(std::abs(int(shop[0]) - int(shop[2])), 60);
    EXPECT_LT(std::abs(int(shop[1]) - int(shop[2])), 60);
}

TEST_F(ShowcaseScreenshot, ButtonPressChangesWhatIsShown) {
    std::string out;
    const Picture before = shoot("load Showcase\nrun 0.5\n", out);
    ASSERT_EQ(code_, 0) << out;
    const Picture after = shoot(
        "load Showcase\npress ShowcaseControls.ToggleOutline\nrun 0.5\nget ShowcaseControls.presses\n", out);
    ASSERT_EQ(code_, 0) << out;
    EXPECT_NE(out.find("\n1\n"), std::string::npos) << out;
    // the highlighted hero (the middle one) loses its yellow rim
    const int rim_before = before.count(230, 420, 310, 590, yellow);
    const int rim_after = after.count(230, 420, 310, 590, yellow);
    EXPECT_GT(rim_before, 150);
    EXPECT_LT(rim_after, rim_before / 2);
}

TEST_F(ShowcaseScreenshot, ScriptErrorStillEndsWithExitCodeTwo) {
    std::string out;
    shoot("load Showcase\npress Nobody.nothing\n", out);
    EXPECT_EQ(code_, 2) << out;
    EXPECT_NE(out.find("error: line 2"), std::string::npos) << out;
}

TEST(Windowed, WithoutDisplaySaysSoAndExitsWithThree) {
    std::string out;
    const int code = run_game({"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"}, {}, out);
    EXPECT_EQ(code, 3);
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
}

}  // namespace
}  // namespace cl::test
