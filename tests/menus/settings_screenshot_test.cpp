// An offscreen picture of the settings panel: a slider turned all the way down still shows its track.

#include <gtest/gtest.h>

#include "platform/render/render_process.h"

namespace cl::test {
namespace {

TEST(SettingsScreenshot, ASliderAtZeroStillShowsItsEmptyTrack) {
    std::string out;
    const Picture p = offscreen_shot(
        "pref PrivacyPolicy 1\nload MainMenu\nshow SettingsManager\nrun 0.2\n"
        "set SettingsManager.volumeSlider 0.0\nrun 0.2\n",
        out);
    ASSERT_EQ(p.w, 540) << out;
    // the music slider: reference rect (170, 860, 740, 70) on the card, its track through the middle
    auto brightness = [&](int x0, int y0, int x1, int y1) {
        long sum = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* c = p.at(x, y);
                sum += c[0] + c[1] + c[2];
                ++n;
            }
        return static_cast<double>(sum) / (3.0 * static_cast<double>(n));
    };
    const double track = brightness(260, 446, 440, 449);
    const double card = brightness(260, 416, 440, 424);
    EXPECT_GT(std::abs(track - card), 30.0) << "track " << track << ", card " << card;
}

}  // namespace
}  // namespace cl::test
