#include <gtest/gtest.h>

#include "levels/red_light/red_light_fixture.h"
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
