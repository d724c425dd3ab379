// The loading screen a player sees before every scene change, in every scene that has one: the same
// screen everywhere, drawn over everything else (its text never sits on another label), with a bar that
// keeps moving while the game is paused.
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui_utils/loading_bar.h"

namespace cl::test {
namespace {

using LoadingScreens = EngineTest;

std::vector<std::string> build_list() {
    std::ifstream in(std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "scenes/build.json");
    return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

TEST_F(LoadingScreens, EverySceneShowsTheSameMovingScreenOverEverything) {
    const std::set<std::string> without{"Boot", "L3 City", "Showcase"};  // nothing loads from these
    std::set<std::string> looks;
    for (const std::string& name : build_list()) {
        if (without.count(name)) continue;
        SCOPED_TRACE(name);
        load(name);
        auto bars = engine().find_objects_of_type<LoadingBar>(true);
        ASSERT_EQ(bars.size(), 1u) << "one loading bar";
        GameObject* panel = &bars[0]->game_object();
        while (panel->parent() && !panel->parent()->get_component<Canvas>()) panel = panel->parent();
        GameObject* canvas = panel->parent();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->child(canvas->child_count() - 1), panel) << "drawn last, over every other label";
        const Image* back = panel->get_component<Image>();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->color.a, 1.0f) << "opaque: nothing shows through under its text";
        EXPECT_EQ(panel->get_component<RectTransform>()->screen_rect(), glm::vec4(0, 0, 1080, 1920));
        const Label* text = panel->get_component_in_children<Label>(true);
        ASSERT_NE(text, nullptr);
        looks.insert(text->text + "/" + std::to_string(text->font_size));

        panel->set_active(true);
        engine().set_time_scale(0.0f);
        frames(1);
        const RectTransform* seg = bars[0]->segment.get();
        ASSERT_NE(seg, nullptr);
        const glm::vec4 before = seg->rect;
        frames(10);
        EXPECT_NE(seg->rect, before) << "the bar moves while the game is paused";
        engine().set_time_scale(1.0f);
    }
    EXPECT_EQ(looks.size(), 1u) << "one style in every scene";
}

}  // namespace
}  // namespace cl::test
