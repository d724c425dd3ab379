// The timing bar's in / out of the zone cue for players who cannot tell red from green: the caption says it
// in words, and the colour-blind safe palette turns the bar's red and green into orange and blue.
#include <string>

#include <gtest/gtest.h>

#include "levels/support/level_fixture.h"
#include "levels/tug_of_war/level_3_arrow.h"
#include "levels/tug_of_war/level_3_conroller.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace cl::test {
namespace {

glm::vec4 hex(unsigned rgba) {
    return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
            (rgba & 0xff) / 255.0f};
}

using TugOfWarCues = LevelScene;

TEST_F(TugOfWarCues, TheCaptionSaysOutOfTheZoneAndTheSafePaletteRecoloursTheBar) {
    struct Case {
        int palette;
        glm::vec4 in_fill, out_fill, out_backing;
    };
    for (const Case& c : {Case{0, hex(0x2bd46bff), hex(0xff6b6bff), hex(0xe8322eaa)},
                          Case{1, hex(0x3d8bffff), hex(0xff9a1fff), hex(0xff9a1faa)}}) {
        SCOPED_TRACE(c.palette);
        restart();
        load_services();
        prefs().set_int("ColourBlindPalette", c.palette);
        load("TugOfWar");
        ASSERT_TRUE(press("Level_3_Start.btn_start"));
        ASSERT_TRUE(run_until([&] { return the<Level_3_Conroller>().game_run; }, 6.0));
        Level_3_Arrow& bar = the<Level_3_Arrow>();
        bar.arrow_back_speed = 0.0f;
        bar.max_time = 1000.0f;
        auto* arrow = bar.game_object().get_component<RectTransform>();
        auto& caption = *engine().find("Canvas/Gameplay/Bar/Caption")->get_component<Label>();

        arrow->rect.x = bar.target->rect.x;  // on the zone's centre
        frames(1);
        EXPECT_EQ(caption.text, "PULL!");
        EXPECT_EQ(bar.filled_bg->color, c.in_fill);

        arrow->rect.x = bar.target->rect.x + bar.dist_between_arrows + 20.0f;
        frames(1);
        EXPECT_EQ(caption.text, "OUT OF THE ZONE");
        EXPECT_EQ(bar.filled_bg->color, c.out_fill);
        EXPECT_EQ(bar.red_bg->get_component<Image>()->color, c.out_backing);
    }
}

}  // namespace
}  // namespace cl::test
