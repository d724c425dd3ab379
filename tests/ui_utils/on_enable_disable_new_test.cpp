/*
 * Checks that showing a panel stops both the player and the level clock, and that hiding it puts
 * back what was there before. The first tests switch the pause panel of one level; the later ones
 * repeat the restoring rules over three levels and with two panels at once. Flags are read
 * straight after set_active with no frame in between, so the halt has to happen within that call.
 */
#include <gtest/gtest.h>

#include "levels/red_light/red_light_fixture.h"
#include "levels/support/level_fixture.h"
#include "ui_utils/on_enable_disable_new.h"

namespace cl::test {
namespace {

using PanelHalt = RedLightScene;

TEST_F(PanelHalt, APanelHaltsPlayAndTheClockWhileShown) {
    load("RedLight");
    ASSERT_TRUE(start_play());
    GameObject* pause = ui().pausePanel.get();
    pause->set_active(true);
    EXPECT_FALSE(player().GmRun);
    EXPECT_FALSE(ui().startcount);
    pause->set_active(false);
    EXPECT_TRUE(player().GmRun);
    EXPECT_TRUE(ui().startcount);
}

TEST_F(PanelHalt, WithNothingSetItDoesNothing) {
    load("RedLight");
    ASSERT_TRUE(start_play());
    GameObject* pause = ui().pausePanel.get();
    auto* halt = pause->get_component<OnEnableDisableNew>();
    // Cleared while the panel is still hidden, so that showing it finds neither target and both
    // flags keep their running state.
    halt->controller = nullptr;
    halt->uiManager = nullptr;
    pause->set_active(true);
    EXPECT_TRUE(player().GmRun);
    EXPECT_TRUE(ui().startcount);
    pause->set_active(false);
    EXPECT_TRUE(player().GmRun);
}

}  // namespace
}  // namespace cl::test

namespace cl::test {
namespace {

// The halting panels of every level that has one: what they found is what they leave.
class PanelRestore : public LevelScene, public ::testing::WithParamInterface<std::string> {
protected:
    // The base SetUp comes first because load needs its engine. A fatal failure here makes
    // GoogleTest skip the test body, so player() never dereferences a null level_player().
    void SetUp() override {
        LevelScene::SetUp();
        load(GetParam());
        ASSERT_TRUE(start_level());
        ASSERT_NE(level_player(), nullptr);
    }
    LevelPlayer& player() { return *level_player(); }
    GameObject& pause() { return *ui().pausePanel; }
    GameObject& reward() { return *ui().reward_panel; }
};

TEST_P(PanelRestore, APauseBetweenAResultAndItsPanelLeavesPlayStopped) {
    // Both flags are off before the panel appears; a panel that simply switched them on when
    // hidden would restart a finished level.
    player().set_running(false);  // as a level does at its result
    ui().startcount = false;
    pause().set_active(true);
    pause().set_active(false);
    EXPECT_FALSE(player().running());
    EXPECT_FALSE(ui().startcount);
}

TEST_P(PanelRestore, AClockTheLevelNeverRanStaysStopped) {
    // Taken before any panel is shown, because whether the clock runs depends on the level.
    const bool clock = ui().startcount;
    pause().set_active(true);
    EXPECT_FALSE(player().running());
    EXPECT_FALSE(ui().startcount);
    pause().set_active(false);
    EXPECT_TRUE(player().running());
    EXPECT_EQ(ui().startcount, clock) << "restored to what it was, not set";
}

TEST_P(PanelRestore, PlayResumesOnlyWhenTheLastOfTwoPanelsGoes) {
    const bool clock = ui().startcount;
    // Reward finds play running and pause finds it already stopped. If each panel put back only
    // its own finding, hiding reward first would resume play under the pause panel, and hiding
    // pause would then stop it for good.
    reward().set_active(true);
    pause().set_active(true);
    reward().set_active(false);
    EXPECT_FALSE(player().running()) << "the pause panel is still shown";
    EXPECT_FALSE(ui().startcount);
    pause().set_active(false);
    EXPECT_TRUE(player().running());
    EXPECT_EQ(ui().startcount, clock);
}

// The scene name doubles as the test's name, which GoogleTest limits to letters, digits and
// underscores, so a scene with a space in its name needs another naming function.
INSTANTIATE_TEST_SUITE_P(Levels, PanelRestore, ::testing::Values("RedLight", "Arena", "FinalFight"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace cl::test
