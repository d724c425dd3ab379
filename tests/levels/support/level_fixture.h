#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/drav_sound_manager.h"
#include "base/level_player.h"
#include "flow/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

namespace cl::test {

// Plays the real level scenes headless, optionally with the surviving services the boot chain creates.
// Accessors throw when the scene lacks what they name, so a failed lookup ends the test instead of
// dereferencing nothing.
class LevelScene : public EngineTest {
protected:
    enum class Ads { off, on };
    // the services of the boot chain ("Ads Initializtion"): effects, music, events, and the ad facade
    // when asked for; they survive the next load
    void load_services(Ads ads = Ads::off);
    // presses the shown, interactable button bound to "Type.action"; false when there is none
    bool press(const std::string& type_dot_action);
    // clicks the shown, interactable button on the object at this path; false when there is none
    bool click(const std::string& path);
    // holds the on-screen joystick's axes (0, 0 releases it)
    void joystick(float h, float v);
    // the start panel's button, then the guide taps, until the level clock runs (or, in a level with a clock
    // of its own, the player's running flag is set); false after 20 s
    // the level clock runs, or the level's own play where it keeps no clock
    bool play_started();
    ::testing::AssertionResult start_level();
    // the level's bot plays the first try of the loaded scene with its dice seeded; true when it won
    bool bot_wins_a_try(std::uint64_t seed, double max_seconds = 300.0);
    // a fresh engine on this seed, with the boot chain's services
    void restart_seeded(std::uint64_t seed);
    // ends the try as a level does: stops the clock, shows the result panel, pays the award on a win
    void finish_try(bool won);

    // the first behaviour of that type, shown or not
    template <class T>
    T& the() {
        if (T* t = engine().find_object_of_type<T>(true)) return *t;
        throw std::runtime_error(std::string("the scene has no ") + T::kTypeName);
    }
    UiManager& ui() { return the<UiManager>(); }
    PrefsStore& prefs() { return engine().require<PrefsStore>(); }
    bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }
    AudioSource* sound(const std::string& name);
    std::string scene() { return engine().scenes().active_scene_name(); }
    // frames until a scene load completes (or max_seconds)
    bool run_until_scene_change(double max_seconds = 10.0);
    // the level's player; nullptr in a scene without one
    LevelPlayer* level_player() { return engine().find_object_of_type<LevelPlayer>(); }
    std::vector<std::string> event_names();

    // the committed scene file assets/scenes/<scene>.json, for loads with a designer value changed
    static nlohmann::json scene_file(const std::string& scene);
    // the object at a path of names ("Table/Box0") in scene JSON; nullptr when there is none
    static nlohmann::json* object_in(nlohmann::json& scene, const std::string& path);
    // what loading the scene under the label assets/scenes/<name>.json reports; empty when it loads
    std::string load_error(const nlohmann::json& scene, const std::string& name);
};

// The level scenes of the build list: one per slot, in slot order.
std::vector<std::string> level_scene_names();

}  // namespace cl::test
