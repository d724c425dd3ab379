// Ad breaks against the level flow: a break that outlives its scene, and the timed break that waits
// for a calm moment of play.
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"

namespace cl::test {
namespace {

using AdBreak = AdScene;

TEST_F(AdBreak, AResumeBreakDuringNextsWaitLeavesTheNextLevelRunning) {
    services_with_ads_loaded();
    level(0);
    ASSERT_TRUE(start_level());
    finish_try(true);
    frames(1);
    ASSERT_TRUE(watch_to_the_end());  // the win panel's own interstitial
    ASSERT_TRUE(press("UiManager.nextlvl"));
    run(0.5);
    ads().set_app_state(false);
    ads().set_app_state(true);
    frames(1);
    ASSERT_TRUE(overlay_up()) << "the resume break begins under the loading panel";
    ASSERT_TRUE(run_until([&] { return scene() == level_scene_names()[1]; }, 5.0));
    ASSERT_TRUE(run_until([&] { return !overlay_up(); }, 5.0));
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_EQ(engine().time().scale, 1.0f) << "the win panel's pause stays with the win panel's scene";
}

}  // namespace
}  // namespace cl::test
