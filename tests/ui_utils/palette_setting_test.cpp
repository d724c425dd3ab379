#include <string>

#include <gtest/gtest.h>

#include "audio/settings_manager.h"
#include "levels/support/level_fixture.h"
#include "platform/scene/engine.h"
#include "platform/ui/label.h"
#include "ui_utils/palette_setting.h"

namespace cl::test {
namespace {

using PaletteSettingTest = LevelScene;

// The settings panel's switch: it shows the stored state, flips it, and the choice outlives the run.
TEST_F(PaletteSettingTest, TheSwitchFlipsTheStoredSettingAndShowsIt) {
    auto open_settings = [&] {
        load("MainMenu");
        the<SettingsManager>().game_object().set_active(true);  // the settings button's switch
        frames(1);
        return the<PaletteSetting>().label->text;
    };
    EXPECT_EQ(open_settings(), "Colour-blind safe palette: OFF");
    ASSERT_TRUE(press("PaletteSetting.Toggle"));
    EXPECT_EQ(the<PaletteSetting>().label->text, "Colour-blind safe palette: ON");
    EXPECT_EQ(prefs().get_int("ColourBlindPalette", 0), 1);

    restart();  // the next start of the game
    EXPECT_EQ(open_settings(), "Colour-blind safe palette: ON");
    ASSERT_TRUE(press("PaletteSetting.Toggle"));
    EXPECT_EQ(the<PaletteSetting>().label->text, "Colour-blind safe palette: OFF");
    EXPECT_EQ(prefs().get_int("ColourBlindPalette", -1), 0);
}

}  // namespace
}  // namespace cl::test
