/*
 * Carries the HUD from scene start to the start of play, runs the level clock and records the one
 * result of a try. A start button leads to begin_play directly or by way of a guide, a countdown
 * or both, where a routine or the guide's own button picks up the thread. begin_play sets
 * startcount, and update lowers t for as long as that is set. Levels reach the HUD through the
 * static instance, and claim_result settles which of two competing endings counts.
 */
#include "flow/ui_manager.h"

#include <string>

#include "analytics/events_manager.h"
#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "base/ad_calls.h"
#include "base/count_down.h"
#include "base/level_player.h"
#include "base/level_slots.h"
#include "base/pref_keys.h"
#include "flow/level_camera.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/static_instance.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace cl {

// An empty reference is skipped, so a scene may leave out panels it does not use.
void UiManager::show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.get()) g->set_active(shown);
}

void UiManager::play_level_music() {
    LevelSounds::if_present([](LevelSounds& m) { m.PlayLevelAudio(); });
}

void UiManager::play_main_menu_music() {
    LevelSounds::if_present([](LevelSounds& m) { m.PlayMainMenuAudio(); });
}

// Searches the scene at each call; a scene without a LevelPlayer passes this step with nothing
// done.
void UiManager::start_player(Engine& e) {
    if (auto* p = e.find_object_of_type<LevelPlayer>()) p->set_running(true);
}

void UiManager::describe(Fields& f) {
    f.field("LevelText", LevelText)
        .field("Coins_text", Coins_text)
        .field("Coins_Attraction", Coins_Attraction)
        .field("timerFiller_lvl5", timerFiller_lvl5)
        .field("red", red)
        .field("green", green)
        .field("startpanel", startpanel)
        .field("gameplaypanel", gameplaypanel)
        .field("losepanel", losepanel)
        .field("winpanel", winpanel)
        .field("pausePanel", pausePanel)
        .field("pausebutton", pausebutton)
        .field("wineffet", wineffet)
        .field("bloodeefect", bloodeefect)
        .field("timershow", timershow)
        .field("txtpr", txtpr)
        .field("t", t)
        .field("fulltime", fulltime)
        .field("ts", ts)
        .field("startcount", startcount)
        .field("Guide", Guide)
        .field("camfollow", camfollow)
        .field("Counter", Counter)
        .field("countertext", countertext)
        .field("level1Guide", level1Guide)
        .field("isguide", isguide)
        .field("iscounter", iscounter)
        .field("reward_panel", reward_panel)
        .field("PausePanelEnabled", PausePanelEnabled)
        .field("ingamereward", ingamereward)
        .field("Wingamereward", Wingamereward)
        .field("Loading", Loading)
        .field("loseTitle", loseTitle)
        .field("timeUpText", timeUpText)
        .field("caughtText", caughtText)
        .field("outText", outText)
        .field("coins", coins)
        .field("targetCoins", targetCoins)
        .field("increment", increment)
        .field("delay", delay);
    f.action("btnstart", &UiManager::btnstart)
        .action("btnstart2", &UiManager::btnstart2)
        .action("btnstartlvl5", &UiManager::btnstartlvl5)
        .action("disable_level1Guide", &UiManager::disable_level1Guide)
        .action("offlevel2Guide", &UiManager::offlevel2Guide)
        .action("DisableLevel6Guide", &UiManager::DisableLevel6Guide)
        .action("Pause_Game", &UiManager::Pause_Game)
        .action("Resume_Game", &UiManager::Resume_Game)
        .action("btn_retry", &UiManager::btn_retry)
        .action("nextlvl", &UiManager::nextlvl)
        .action("Home", &UiManager::Home)
        .action("RewardPanel_Yes", &UiManager::RewardPanel_Yes)
        .action("Rewardpanel_No", &UiManager::Rewardpanel_No)
        .action("Rewardbutton_Yes", &UiManager::Rewardbutton_Yes);
}

// Tests and takes the result in one call: if a win and a loss fall in the same frame, the first
// caller gets true and the second false. A caller must therefore ask only when its ending has
// really come, because asking already claims it.
bool UiManager::claim_result(LevelResult r, LossCause why) {
    UiManager* ui = instance.get();
    if (!ui) return true;
    if (ui->result != LevelResult::none) return false;
    ui->result = r;
    if (r == LevelResult::lost && why != LossCause::other && ui->loseTitle)
        ui->loseTitle->text = why == LossCause::time_up  ? ui->timeUpText
                              : why == LossCause::caught ? ui->caughtText
                                                         : ui->outText;
    return true;
}

int UiManager::level() const {
    return stored_level_slot(engine().require<PrefsStore>());
}

void UiManager::awake() {
    claim_instance_if_none(instance, this);
}

void UiManager::start() {
    // Next keeps the time scale the win panel set (0): a level whose own start never resets it would stand
    // still, its hint or its bar frozen under the player's taps. Every level begins unpaused.
    Time::set_time_scale(1.0f);
    ad_hide_top_banner(engine());
    PrefsStore& p = engine().require<PrefsStore>();
    // levelno counts from 0 and the label from 1: a stored 4 shows as LEVEL 5.
    if (LevelText) LevelText->text = "LEVEL " + std::to_string(p.get_int(keys::levelno, 0) + 1);
    EventsManager::value_and_message_if_present("level_no_", p.get_int(keys::levelno, 0) + 1, "_start");
    if (Coins_text) Coins_text->text = std::to_string(p.get_int(keys::PlayerCoins, 0));
    // Keeps the full length as the scene set it, before update starts to lower t; the ticking
    // volume is measured against it.
    fulltime = t;
}

void UiManager::update() {
    if (startcount) {
        const float dt = Time::delta_time();
        t -= dt;
        ts -= dt;
        // ts is the time to the next tick, about one a second until t falls below 0. With a
        // fulltime of 65 the tick plays at 0.2 until t reaches 13, then at full volume.
        if (ts <= 0.0f && t >= 0.0f) {
            ts = 1.0f;
            Drav_SoundManager::set_volume_if_present("Clock", t <= 0.2f * fulltime ? 1.0f : 0.2f);
            Drav_SoundManager::play_if_present("Clock");
        }
        // The cast cuts toward zero: 12.9 shows as 12, and values between 1 and -1 show as 0. At
        // -1 and below the labels keep their last text, so no negative time appears.
        const int n = static_cast<int>(t);
        if (n >= 0) {
            const std::string text = std::to_string(n);
            if (timershow) timershow->text = text;
            if (level() <= 0 && txtpr) txtpr->text = text;
        }
    }
    // a trace for debugging sessions (--debug): every frame, so off by default
    if (log::debug_on())
        log::debug(std::to_string(engine().require<PrefsStore>().get_int(keys::levelno, 0) + 1));
}

// Last step of the start paths. Setting startcount sets the clock going, so calling this while a
// guide is still up would cost the player time.
void UiManager::begin_play() {
    show(gameplaypanel, true);
    show(pausebutton, true);
    if (LevelText) LevelText->set_enabled(true);
    startcount = true;
}

void UiManager::btnstart() {
    // With a guide, the button only shows it and switches on the camera's animator; music, player
    // and clock are left to Guide_off.
    if (isguide) {
        show(startpanel, false);
        show(Guide, true);
        if (camfollow) camfollow->set_enabled(true);
        start_routine(Guide_off());
        return;
    }
    Drav_SoundManager::play_if_present("click");
    play_level_music();
    start_player(engine());
    show(startpanel, false);
    begin_play();
}

Routine UiManager::Guide_off() {
    co_await wait_real_seconds(4);
    show(Guide, false);
    if (Animator* anim = camfollow.get()) {
        // The follow camera sits on the same object as the animator, so the animator goes off
        // first and the two do not both steer it.
        anim->set_enabled(false);
        if (auto* follow = anim->game_object().get_component<LevelCamera>()) follow->set_enabled(true);
    }
    if (!iscounter) {
        Drav_SoundManager::play_if_present("click");
        play_level_music();
        start_player(engine());
        begin_play();
        co_return;
    }
    co_await count_down(Counter, countertext);
    play_level_music();
    // Slot 0 stops here with its guide on screen, and disable_level1Guide starts the player and
    // the clock. Other slots begin right after the countdown.
    if (level() == 0) {
        show(level1Guide, true);
        co_return;
    }
    Drav_SoundManager::play_if_present("click");
    start_player(engine());
    begin_play();
}

// Starts no music, unlike offlevel2Guide, because Guide_off has already done so before showing
// this guide.
void UiManager::disable_level1Guide() {
    show(level1Guide, false);
    start_player(engine());
    begin_play();
}

// The countdown goes before the guide when both flags are set, and counter then shows the guide
// whatever isguide says. Either flag leaves play waiting for the guide to be closed; with neither,
// play begins at once.
void UiManager::btnstart2() {
    if (iscounter) {
        show(startpanel, false);
        start_routine(counter());
    } else if (isguide) {
        show(startpanel, false);
        show(level1Guide, true);
    } else {
        play_level_music();
        start_player(engine());
        show(startpanel, false);
        begin_play();
    }
}

Routine UiManager::counter() {
    co_await count_down(Counter, countertext);
    show(level1Guide, true);
}

// Closes the guide that btnstart2 or counter put up and does what they left open: music, player
// and clock.
void UiManager::offlevel2Guide() {
    show(level1Guide, false);
    play_level_music();
    start_player(engine());
    show(startpanel, false);
    begin_play();
}

// This path, with counter1 and DisableLevel6Guide, never calls start_player; it brings in the
// panels, the clock and the music only.
void UiManager::btnstartlvl5() {
    if (iscounter) {
        show(startpanel, false);
        start_routine(counter1());
        return;
    }
    Drav_SoundManager::play_if_present("click");
    show(startpanel, false);
    begin_play();
    play_level_music();
}

// After a tenth of a second of real time it either stops at the guide, which DisableLevel6Guide
// closes, or begins play itself.
Routine UiManager::counter1() {
    co_await wait_real_seconds(0.1);
    if (isguide) {
        show(level1Guide, true);
        co_return;
    }
    Drav_SoundManager::play_if_present("click");
    show(startpanel, false);
    begin_play();
    play_level_music();
}

void UiManager::DisableLevel6Guide() {
    show(level1Guide, false);
    play_level_music();
    show(startpanel, false);
    begin_play();
}

}  // namespace cl
