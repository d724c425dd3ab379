// The bridge's hint for players who cannot tell its colours apart: a note as each safe panel lights, low for
// the left panel and high for the right, and the colour-blind safe palette's orange instead of green.
#include <gtest/gtest.h>

#include "levels/glass_bridge/level_4_controller.h"
#include "levels/glass_bridge/level_4_glass.h"
#include "levels/support/level_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace cl::test {
namespace {

using GlassBridgeCues = LevelScene;

TEST_F(GlassBridgeCues, EachLitPanelSoundsItsSideAndTheSafePaletteLightsItOrange) {
    for (const int palette : {0, 1}) {
        SCOPED_TRACE(palette);
        restart();
        load_services();
        prefs().set_int("ColourBlindPalette", palette);
        load("GlassBridge");
        Level_4_Controller& c = the<Level_4_Controller>();
        const glm::vec4 lit = palette ? c.safe_mats.at(2) : c.mats.at(2);
        ASSERT_NE(c.safe_mats.at(2), c.mats.at(2));
        ASSERT_TRUE(press("Level_4_Ui.btn_start"));
        ASSERT_TRUE(run_until([&] { return !c.list_true_glasses.empty(); }, 5.0));
        int lefts = 0, rights = 0;
        for (int k = 0; k < c.total_no_of_steps; ++k) {
            SCOPED_TRACE(k);
            const bool right = c.list_glasses.at(2 * k + 1)->type == glass_type::true_glass;
            MeshRenderer* safe = c.list_true_glasses.at(static_cast<std::size_t>(k)).get();
            ASSERT_TRUE(run_until([&] { return safe->color == lit; }, c.tm + 0.5));
            AudioSource* note = sound("glass_hint");
            ASSERT_NE(note, nullptr);
            EXPECT_TRUE(note->is_playing());
            EXPECT_FLOAT_EQ(note->pitch, right ? c.hint_pitch_right : c.hint_pitch_left);
            (right ? rights : lefts) += 1;
        }
        EXPECT_GT(lefts + rights, 1);
    }
}

}  // namespace
}  // namespace cl::test
