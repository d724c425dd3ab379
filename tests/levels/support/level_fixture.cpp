/*
 * Drives a level the way a player would and reads back what happened, for the level tests to build
 * on. Services are loaded first and the level after them; input then goes in through buttons, the
 * joystick or a bot, while the run_until helpers step the engine until a condition holds or time
 * is up. Further helpers read or alter scene files as JSON, so that tests can also stage changed
 * scenes.
 */
#include "levels/support/level_fixture.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/ad_manager_applovin.h"
#include "audio/drav_sound_manager.h"
#include "base/level_slots.h"
#include "bots/autoplay.h"
#include "build_paths.h"
#include "flow/level_coins.h"
#include "platform/input/input.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/analytics_service.h"
#include "platform/ui/button.h"
#include "platform/ui/button_press.h"

namespace cl::test {

void LevelScene::load_services(Ads ads) {
    load("Ads Initializtion");
    // a level's own logic is tested as a level plays with no ad facade: no breaks, no ads
    if (ads == Ads::off)
        if (auto* f = AdManagerAppLovin::Instance.get()) {
            // The parent of the break panel is reached through the facade, so it is looked up
            // before the facade is destroyed, and it may be null.
            GameObject* breaks = f->AdBreak ? f->AdBreak->parent() : nullptr;
            engine().destroy(&f->game_object());
            if (breaks) engine().destroy(breaks);
        }
    frames(1);
}

bool LevelScene::press(const std::string& action) {
    return press_bound_button(engine(), action);
}

// Returns false for an unknown path, an object without a button or a button that cannot be clicked
// now, so a test can also assert that a click is refused.
bool LevelScene::click(const std::string& path) {
    GameObject* o = engine().find(path);
    Button* b = o ? o->get_component<Button>() : nullptr;
    return b && b->can_click() && b->click();
}

void LevelScene::joystick(float h, float v) {
    // Centred means no device axes at all, not axes held at zero.
    if (h == 0.0f && v == 0.0f)
        engine().input().set_device_axes(std::nullopt);
    else
        engine().input().set_device_axes(glm::vec2(h, v));
}

::testing::AssertionResult LevelScene::start_level() {
    UiManager& u = ui();
    if (!u.startpanel) return ::testing::AssertionFailure() << "no start panel";
    Button* start = u.startpanel->get_component_in_children<Button>();
    if (!start || !start->click())
        return ::testing::AssertionFailure() << "the start panel has no live button";
    const bool ok = run_until(
        [&] {
            // Checked each frame, because the guide appears only some time after the start button,
            // if at all, and play waits until it is dismissed.
            if (shown(u.level1Guide))
                if (Button* b = u.level1Guide->get_component_in_children<Button>(); b && b->can_click())
                    b->click();
            return play_started();
        },
        20.0);
    if (!ok)
        return ::testing::AssertionFailure() << "the level clock (or the level's own play) never started";
    return ::testing::AssertionSuccess();
}

void LevelScene::restart_seeded(std::uint64_t seed) {
    restart();
    // Seeded before the services load, so that whatever they and the level draw afterwards is the
    // same for the same seed.
    engine().random().seed_with(seed);
    load_services();
}

bool LevelScene::bot_wins_a_try(std::uint64_t seed, double max_seconds) {
    AutoplayOptions o;
    o.cycles = 0;
    o.seed = seed;
    Autoplay bots(engine(), o);
    // The bot acts once per frame until one try is over or it gives up. Running out of time
    // returns false without a failed expectation, whereas a bot that gave up also reports its
    // reason.
    const bool over = run_until(
        [&] {
            bots.tick();
            return bots.tries_done() > 0 || bots.failed();
        },
        max_seconds);
    EXPECT_FALSE(bots.failed()) << bots.why();
    return over && !bots.failed() && bots.last_try_won();
}

bool LevelScene::play_started() {
    // Some levels do not use the shared clock, and there startcount says nothing about play, so
    // the player's own running state is asked.
    if (auto* p = engine().find_object_of_type<LevelPlayer>(); p && !p->uses_level_clock())
        return p->running();
    return ui().startcount;
}

void LevelScene::finish_try(bool won) {
    UiManager& u = ui();
    // Only the first result of a try can be claimed. A second call, or one after the level has
    // decided by itself, returns here and changes neither panel nor coins.
    if (!UiManager::claim_result(won ? LevelResult::won : LevelResult::lost)) return;
    if (auto* p = engine().find_object_of_type<LevelPlayer>()) p->set_running(false);
    u.startcount = false;
    if (GameObject* panel = (won ? u.winpanel : u.losepanel).get()) panel->set_active(true);
    if (won) start_level_coin_award(u);
    // Stops the game clock as a real result does; the coin award started above counts in real time
    // and goes on.
    engine().set_time_scale(0.0f);
}

AudioSource* LevelScene::sound(const std::string& name) {
    if (auto* m = Drav_SoundManager::instance.get())
        for (auto& s : m->sounds)
            if (s.name == name) return s.audio.get();
    return nullptr;
}

bool LevelScene::run_until_scene_change(double max_seconds) {
    // Counts finished loads instead of comparing names, because Retry loads the same scene again
    // and the name would not change.
    const unsigned before = engine().scenes().loads_completed();
    return run_until([&] { return engine().scenes().loads_completed() != before; }, max_seconds);
}

std::vector<std::string> LevelScene::event_names() {
    std::vector<std::string> out;
    for (const auto& e : engine().require<AnalyticsService>().events()) out.push_back(e.name);
    return out;
}

nlohmann::json LevelScene::scene_file(const std::string& scene) {
    std::ifstream in(std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "scenes" / (scene + ".json"));
    return nlohmann::json::parse(in);
}

// Walks a path such as "A/B" one name at a time: the first pass takes "A" and moves to its
// children, the second takes "B" and ends the loop as from passes the end of the path. A name not
// found gives null, and among equal names the last one wins. The result points into the given
// scene, so edits through it change that scene.
nlohmann::json* LevelScene::object_in(nlohmann::json& scene, const std::string& path) {
    nlohmann::json* list = &scene["objects"];
    nlohmann::json* found = nullptr;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        found = nullptr;
        for (auto& o : *list)
            if (o.value("name", "") == name) found = &o;
        if (!found) return nullptr;
        from = slash + 1;
        if (from <= path.size()) list = &(*found)["children"];
    }
    return found;
}

std::string LevelScene::load_error(const nlohmann::json& scene, const std::string& name) {
    try {
        // Only a SceneError becomes text; other exceptions pass through to the test. An empty
        // result means the scene was accepted.
        stage_scene_json(engine(), scene, "assets/scenes/" + name + ".json");
    } catch (const SceneError& e) {
        return e.what();
    }
    return {};
}

std::vector<std::string> level_scene_names() {
    std::ifstream in(std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "scenes/build.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    // The build list may be a bare array or an object holding it under "scenes".
    const auto& names = list.is_object() ? list.at("scenes") : list;
    std::vector<std::string> out;
    // Level slots follow the scenes that come before the levels, so slot 0 sits at
    // kFirstLevelSceneIndex. A list that is too short makes at() throw instead of giving a wrong
    // name.
    for (int slot = 0; slot < kLevelSlots; ++slot)
        out.push_back(names.at(static_cast<std::size_t>(kFirstLevelSceneIndex + slot)).get<std::string>());
    return out;
}

}  // namespace cl::test
