/*
 * Shows and hides halting panels and checks that the player and the level clock stop while a panel
 * is up and return to their earlier state afterwards. The first group works on the RedLight scene
 * and reads its flags directly; the second runs the same kind of check over several levels through
 * the shared LevelPlayer interface. Every test starts play before touching a panel, because what
 * matters is the change from a running level.
 */
#include <gtest/gtest.h>

#include "app/app_frame.h"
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
    // With both targets cleared before the first show, neither the halt nor the later restore has
    // anything to act on.
    halt->controller = nullptr;
    halt->uiManager = nullptr;
    pause->set_active(true);
    EXPECT_TRUE(player().GmRun);
    EXPECT_TRUE(ui().startcount);
    pause->set_active(false);
    EXPECT_TRUE(player().GmRun);
}

// Two engines alive in one process (the menu behind the attract demo): a panel shown in one halts
// nothing in the other, and hiding the other's panel resumes its own play.
TEST_F(PanelHalt, APanelShownInAnotherEngineKeepsNoPlayHalted) {
    load("RedLight");
    ASSERT_TRUE(start_play());
    {
        // The other engine's panel stays open while this engine's panel opens and closes. A count
        // of open panels shared across engines would still stand at one after the hide, and play
        // here would never resume.
        Engine other(config());
        install_engine_systems(other, true);
        ASSERT_TRUE(other.scenes().load_now(other.scenes().index_of("RedLight")));
        app_frame(other, kFrame);
        auto* other_ui = other.find_object_of_type<UiManager>();
        ASSERT_NE(other_ui, nullptr);
        other_ui->pausePanel->set_active(true);

        GameObject* pause = ui().pausePanel.get();
        pause->set_active(true);
        EXPECT_FALSE(player().GmRun);
        pause->set_active(false);
        EXPECT_TRUE(player().GmRun) << "the other engine's open panel is none of this level's";
        EXPECT_TRUE(ui().startcount);
    }
}

}  // namespace
}  // namespace cl::test

namespace cl::test {
namespace {

// The halting panels of every level that has one: what they found is what they leave.
class PanelRestore : public LevelScene, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        load(GetParam());
        ASSERT_TRUE(start_level());
        // player() dereferences this pointer, and a fatal failure in SetUp keeps the test body
        // from running.
        ASSERT_NE(level_player(), nullptr);
    }
    LevelPlayer& player() { return *level_player(); }
    GameObject& pause() { return *ui().pausePanel; }
    GameObject& reward() { return *ui().reward_panel; }
};

TEST_P(PanelRestore, APauseBetweenAResultAndItsPanelLeavesPlayStopped) {
    // Play is already stopped when the panel opens, so a hide that simply set both flags to true
    // would fail here.
    player().set_running(false);  // as a level does at its result
    ui().startcount = false;
    pause().set_active(true);
    pause().set_active(false);
    EXPECT_FALSE(player().running());
    EXPECT_FALSE(ui().startcount);
}

TEST_P(PanelRestore, AClockTheLevelNeverRanStaysStopped) {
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
    reward().set_active(true);
    pause().set_active(true);
    // The first panel opened is also the first to go. With a separate snapshot per panel, this
    // hide would restart play under the pause panel, and the pause panel would then restore the
    // stopped state it had found.
    reward().set_active(false);
    EXPECT_FALSE(player().running()) << "the pause panel is still shown";
    EXPECT_FALSE(ui().startcount);
    pause().set_active(false);
    EXPECT_TRUE(player().running());
    EXPECT_EQ(ui().startcount, clock);
}

// Each value is both the scene to load and the test's name suffix, so it must be made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Levels, PanelRestore, ::testing::Values("RedLight", "Arena", "FinalFight"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace cl::test
