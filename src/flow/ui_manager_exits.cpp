/*
 * Handles pausing and the ways out of a level: retry, next and home. Retry and next change the
 * stored progress at once; they and home then start a routine that shows Loading and loads a scene
 * after two seconds of real time, so a time scale of 0 cannot hold it up. A third retry joins the
 * road of next through advance_level_slot and late_next, but leaves levelno as it was.
 */
#include <string>

#include "analytics/events_manager.h"
#include "analytics/remote_config_calls.h"
#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "base/ad_calls.h"
#include "base/level_slots.h"
#include "base/pref_keys.h"
#include "flow/ui_manager.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/time/time.h"

namespace cl {

// The slot is an offset from the first level scene: if that has build index 2, slot 3 loads index
// 5.
void UiManager::LoadNextScene() {
    engine().scenes().load_scene(level() + first_level_scene_index(engine()));
}

void UiManager::advance_level_slot() {
    PrefsStore& p = engine().require<PrefsStore>();
    const int slot = p.get_int(keys::level, 0);
    // the cycle's wrap is logged with the slot it ran past
    if (next_level_slot(slot) == 0) log::info("nextlvl" + std::to_string(slot + 1));
    p.set_int(keys::level, next_level_slot(slot));
}

void UiManager::Pause_Game() {
    if (remote_switch("drav_gameplay_pause_btn")) ad_show_interstitial(engine());
    play_main_menu_music();
    show(pausePanel, true);
    Drav_SoundManager::play_if_present("click");
    // btn_retry reads this flag to tell a restart from the pause menu from one after a loss.
    PausePanelEnabled = true;
    EventsManager::message_if_present("pause_panel_enter");
    Time::set_time_scale(0.0f);
}

void UiManager::Resume_Game() {
    Time::set_time_scale(1.0f);
    play_level_music();
    Drav_SoundManager::play_if_present("click");
    show(pausePanel, false);
    PausePanelEnabled = false;
    EventsManager::message_if_present("pause_resume_btn_clicked");
}

void UiManager::nextlvl() {
    Drav_SoundManager::play_if_present("click");
    play_main_menu_music();
    PrefsStore& p = engine().require<PrefsStore>();
    log::info("nextlvl" + std::to_string(p.get_int(keys::level, 0)));
    // Retries are counted per slot, so the next one must begin at 0.
    p.set_int(keys::live, 0);
    advance_level_slot();
    p.set_int(keys::levelno, p.get_int(keys::levelno, 0) + 1);
    log::info("nextlvl  " + std::to_string(p.get_int(keys::level, 0)));
    start_routine(late_next());
    // levelno has already gone up, so it now equals the number the finished level showed: a stored
    // 4 was LEVEL 5 and is 5 here.
    EventsManager::value_and_message_if_present("level_no_", p.get_int(keys::levelno, 0), "_next_btn_comp");
}

Routine UiManager::late_next() {
    show(Loading, true);
    co_await wait_real_seconds(2);
    LoadNextScene();
}

void UiManager::btn_retry() {
    Time::set_time_scale(1.0f);
    play_main_menu_music();
    if (!PausePanelEnabled) {
        if (remote_switch("drav_fail_retry_btn")) ad_show_interstitial(engine());
        EventsManager::message_if_present("fail_restart_btn_clicked");
    } else {
        EventsManager::message_if_present("pause_restart_btn_clicked");
        PausePanelEnabled = false;
    }
    // Stops the clock so that t cannot run out during the two seconds before the scene changes.
    startcount = false;
    Drav_SoundManager::play_if_present("click");
    PrefsStore& p = engine().require<PrefsStore>();
    p.set_int(keys::live, p.get_int(keys::live, 0) + 1);
    if (GameObject* panel = pausePanel.get(); panel && panel->active_self()) panel->set_active(false);
    // The first and second retry load the same scene again. The third moves to the next slot with
    // the count back at 0, while the level number on screen stays the same because levelno is not
    // raised.
    if (p.get_int(keys::live, 0) >= 3) {
        log::error("live:" + std::to_string(p.get_int(keys::live, 0)));
        advance_level_slot();
        p.set_int(keys::live, 0);
        start_routine(late_next());
    } else {
        log::info("live::" + std::to_string(p.get_int(keys::live, 0)));
        start_routine(LateRestart());
    }
}

Routine UiManager::LateRestart() {
    show(Loading, true);
    LevelSounds::if_present([](LevelSounds& m) { m.PlayAudioClip(m.mainMenuClip); });
    // real time: a level routine that pauses the game after Retry must not keep the scene for ever
    co_await wait_real_seconds(2);
    SceneManager& sm = engine().scenes();
    sm.load_scene(sm.active_scene_build_index());
}

// Touches neither level nor live, so going home costs no retry.
void UiManager::Home() {
    startcount = false;
    Time::set_time_scale(1.0f);
    Drav_SoundManager::play_if_present("click");
    show(pausePanel, false);
    EventsManager::message_if_present("pause_home_btn_clicked");
    start_routine(Late_Home());
}

Routine UiManager::Late_Home() {
    show(Loading, true);
    co_await wait_real_seconds(2);
    engine().scenes().load_scene("MainMenu");
}

}  // namespace cl
