/*
 * Plays the red light level for the tests: it loads the services, gets through the start button
 * and guide, then steers by the doll's state. Tests call load_services before loading the level,
 * start_play once it is loaded, and play_carefully only after that.
 */
#include "levels/support/red_light_fixture.h"

#include <fstream>
#include <sstream>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "build_paths.h"

namespace cl::test {

void RedLightScene::load_services() {
    std::ifstream in(std::filesystem::path(CHALKLINE_SOURCE_ASSETS).parent_path() / "tools/scenes/level_services.json");
    std::stringstream ss;
    ss << in.rdbuf();
    load_json(ss.str());
    frames(1);
}

bool RedLightScene::press(const std::string& action) {
    // Searches on past bound buttons that can't be clicked, and clicks the first that can.
    for (Button* b : engine().find_objects_of_type<Button>())
        if (b->bound_to(action) && b->can_click()) return b->click();
    return false;
}

void RedLightScene::joystick(float h, float v) {
    if (h == 0.0f && v == 0.0f)
        engine().input().set_device_axes(std::nullopt);
    else
        engine().input().set_device_axes(glm::vec2(h, v));
}

void RedLightScene::start_play() {
    ASSERT_TRUE(press("UiManager.btnstart"));
    // Play may begin with or without the guide, so the wait ends on whichever comes first. The
    // guide's button must then set GmRun at once, as no frame runs before the last check.
    ASSERT_TRUE(run_until([&] { return player().GmRun || shown(ui().level1Guide); }, 15.0));
    if (!player().GmRun) {
        ASSERT_TRUE(press("UiManager.disable_level1Guide"));
    }
    ASSERT_TRUE(player().GmRun);
}

bool RedLightScene::play_carefully(double max_seconds) {
    const bool ok = run_until(
        [&] {
            if (player().win || player().die) return true;
            // The stick is pushed only while the doll is neither in animcor nor startturn and
            // mytimer is past 0.25; at other times it is released in the same check.
            const bool safe = !doll().animcor && !doll().startturn && doll().mytimer > 0.25f;
            joystick(0.0f, safe ? 1.0f : 0.0f);
            return false;
        },
        max_seconds);
    joystick(0.0f, 0.0f);
    // A death also ends the wait, hence the second test for win.
    return ok && player().win;
}

AudioSource* RedLightScene::sound(const std::string& name) {
    if (auto* m = Drav_SoundManager::instance.get())
        for (auto& s : m->sounds)
            if (s.name == name) return s.audio.get();
    return nullptr;
}

bool RedLightScene::run_until_scene_change(double max_seconds) {
    const unsigned before = engine().scenes().loads_completed();
    return run_until([&] { return engine().scenes().loads_completed() != before; }, max_seconds);
}

}  // namespace cl::test
