#pragma once
#include <string>

#include <glm/glm.hpp>

#include "audio/drav_sound_manager.h"
#include "core/ui_manager.h"
#include "levels/red_light/doll_controller.h"
#include "levels/red_light/player_controller.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

namespace cl::test {

// Plays the real level scenes headless, optionally with the surviving services of the boot chain.
class RedLightScene : public EngineTest {
protected:
    // the effects player, music player and event reporter, as the boot scene brings them
    void load_services();
    // presses the shown, interactable button bound to "Type.action"; false when there is none
    bool press(const std::string& type_dot_action);
    // holds the on-screen joystick's axes (0, 0 releases it)
    void joystick(float h, float v);
    // start button, camera intro, countdown and the level-1 guide: returns once play runs
    void start_play();
    // runs only while the doll sings, until the finish line is reached
    bool play_carefully(double max_seconds = 60.0);

    UiManager& ui() { return *UiManager::instance; }
    PlayerController& player() { return *engine().find_object_of_type<PlayerController>(); }
    Doll_Controller& doll() { return *engine().find_object_of_type<Doll_Controller>(); }
    PrefsStore& prefs() { return engine().require<PrefsStore>(); }
    bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }
    AudioSource* sound(const std::string& name);
    std::string scene() { return engine().scenes().active_scene_name(); }
    // frames until a scene load completes (or max_seconds)
    bool run_until_scene_change(double max_seconds = 10.0);
};

}  // namespace cl::test
