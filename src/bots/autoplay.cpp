/*
 * Walks the game through a loop of stages that tick() advances once a frame: taps through the
 * menus, hands the level to its scene's bot, taps on from the result panel, waits for a scene
 * load, then looks at the menus again. A slot can span several tries, so the open report and its
 * count of lost tries outlive a single try and are closed only on arrival in the next scene. A
 * stage that stalls ends in fail(), which moves to Done, and tick() does nothing more from there.
 */
#include "bots/autoplay.h"

#include "base/level_player.h"
#include "base/level_slots.h"
#include "base/pref_keys.h"
#include "flow/ui_manager.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"

namespace cl {

namespace {
constexpr int kTries = 3;  // the level flow's tries per slot
// a person does not tap a panel the frame it appears; the bots look again this often
constexpr int kLookEvery = 12;

bool shown(const Ref<GameObject>& o) {
    return o && o->active_in_hierarchy();
}

}  // namespace

Autoplay::Autoplay(Engine& engine, AutoplayOptions options)
    : engine_(engine), options_(options), dice_(options.seed), hands_(engine) {
    loads_seen_ = engine_.scenes().loads_completed();
    stage_began_ = engine_.time().real;
}

Autoplay::~Autoplay() = default;

// tick() counts the frame before asking, so in a fresh stage every(12) is first true on the
// twelfth frame, not at once.
bool Autoplay::every(int frames) const {
    return frames_in_stage_ % static_cast<std::uint64_t>(frames) == 0;
}

void Autoplay::fail(std::string why) {
    // The first reason is kept: a later failure cannot overwrite what why() reports.
    if (failure_.empty()) failure_ = std::move(why);
    release();
    stage_ = Stage::Done;
}

void Autoplay::release() {
    // The bot outlives its try, so this also works between levels. A bot may hold more than the
    // stick, which is why it does its own letting go; before the first bot there is only the
    // stick.
    if (bot_) {
        BotContext c{engine_, hands_, dice_, options_.lose};
        bot_->release(c);
    } else {
        hands_.stick(std::nullopt);
    }
}

void Autoplay::tick() {
    ++frames_in_stage_;
    const double stage_seconds = engine_.time().real - stage_began_;
    switch (stage_) {
        case Stage::Menus:
            // the privacy notice, the main menu's play button, the shop's start: whatever is shown
            if (!every(kLookEvery)) return;
            // Checked before any tap, so a level that is already up is never mistaken for a menu.
            // This also handles a retry, which comes back here with no menu to pass.
            if (UiManager::instance) {  // a level's HUD
                begin_try();
                return;
            }
            // The chain stops at the first tap that lands, so one look presses at most one button;
            // the others wait for a later look.
            if (!hands_.tap("Goto_Splash.PrivacyOkButton") && !hands_.tap("Drav_MenuManager.MenuPlayButton"))
                hands_.tap("CharacterSelection.SelectCharacterAndStartGame");
            if (stage_seconds > options_.max_boot_seconds) fail("no level was reached from the menus");
            return;
        case Stage::Level:
            play_try();
            return;
        case Stage::Result:
            // the coin award counts up before Next can be tapped
            if (every(kLookEvery) && hands_.tap(try_won_ ? "UiManager.nextlvl" : "UiManager.btn_retry")) {
                stage_ = Stage::Leaving;
                frames_in_stage_ = 0;
            }
            if (frames_in_stage_ > 60 * 60)
                fail("the result panel of " + current_.scene + " offered no way on");
            return;
        case Stage::Leaving:
            // The count was last noted when the try began, so a load that finished before this
            // stage was entered still shows as a difference.
            if (engine_.scenes().loads_completed() != loads_seen_) {
                loads_seen_ = engine_.scenes().loads_completed();
                arrived();
            } else if (frames_in_stage_ > 60 * 60) {
                fail("the next level after " + current_.scene + " never loaded");
            }
            return;
        case Stage::Done:
            return;
    }
}

void Autoplay::begin_try() {
    ui_ = UiManager::instance;
    player_ = engine_.find_object_of_type<LevelPlayer>(true);
    bot_ = bot_for_scene(engine_);
    stage_ = Stage::Level;
    frames_in_stage_ = 0;
    stage_began_ = engine_.time().real;
    was_running_ = false;
    loads_seen_ = engine_.scenes().loads_completed();
    const PrefsStore& prefs = engine_.require<PrefsStore>();
    // A retry finds the slot still open and skips this, so the report keeps its start time and
    // lost tries: lose, lose, win gives one report with 3 - 2 = 1 life left.
    if (!slot_open_) {
        slot_open_ = true;
        failed_tries_ = 0;
        current_ = SlotReport{};
        current_.cycle = cycles_done_ + 1;
        current_.slot = prefs.get_int(keys::level, 0);
        current_.scene = engine_.scenes().active_scene_name();
        current_.bot = bot_ ? bot_->name() : "none";
        slot_began_ = engine_.time().game;
    }
    // Comes last because fail() must override the Level stage set above; play_try() can then use
    // the bot without a null check.
    if (!bot_) fail("no bot plays " + engine_.scenes().active_scene_name());
}

void Autoplay::play_try() {
    UiManager* ui = ui_.get();
    if (!ui) {
        fail("the level flow of " + current_.scene + " went away mid-try");
        return;
    }
    // Looked at before the bot moves, so a decided try gets no more input. Should both panels
    // show, it counts as won.
    if (shown(ui->winpanel) || shown(ui->losepanel)) {
        finish_try(shown(ui->winpanel));
        return;
    }
    // the level's running flag; a level without a player behaviour runs while the level clock does
    LevelPlayer* player = player_.get();
    const bool running = player ? player->running() : ui->startcount;
    BotContext c{engine_, hands_, dice_, options_.lose};
    if (running) {
        bot_->steer(c);
    } else {
        // Only on the frame the run stops, not on each frame it stays stopped.
        if (was_running_) bot_->release(c);
        // the start panel, a guide, an in-play offer: tap through as a player keen to play would
        if (every(kLookEvery)) bot_->start(c);
    }
    was_running_ = running;
    if (engine_.time().real - stage_began_ > options_.max_try_seconds)
        fail("a try of " + current_.scene + " was still going after " +
             std::to_string(static_cast<int>(options_.max_try_seconds)) + " game seconds");
}

void Autoplay::finish_try(bool won) {
    BotContext c{engine_, hands_, dice_, options_.lose};
    // The result panel can show while the run was still on a frame earlier, and play_try() then
    // returns before its own release, so held input is let go here.
    bot_->release(c);
    try_won_ = won;
    ++tries_done_;
    if (!won) ++failed_tries_;
    stage_ = Stage::Result;
    frames_in_stage_ = 0;
}

void Autoplay::arrived() {
    const int slot_now = engine_.require<PrefsStore>().get_int(keys::level, 0);
    // Any one of three ends the slot: a win, a stored level that has moved, or the third loss.
    // After a second loss with the stored level unchanged, the slot stays open and the next try
    // adds to it.
    const bool slot_over = try_won_ || slot_now != current_.slot || failed_tries_ >= kTries;
    if (slot_over) {
        current_.won = try_won_;
        current_.game_seconds = engine_.time().game - slot_began_;
        current_.coins = engine_.require<PrefsStore>().get_int(keys::PlayerCoins, 0);
        current_.lives = kTries - failed_tries_;
        // Stored before the callback runs, so slots() already holds this report when on_slot is
        // called.
        slots_.push_back(current_);
        slot_open_ = false;
        if (on_slot) on_slot(current_);
        // Counts slots finished, not the slot's number, so a cycle is that many slots from
        // wherever play began. With cycles at 0 the stop below is never taken.
        if (++slots_done_ % kLevelSlots == 0) {
            ++cycles_done_;
            if (on_cycle) on_cycle(cycles_done_);
            if (options_.cycles > 0 && cycles_done_ >= options_.cycles) {
                release();
                stage_ = Stage::Done;
                return;
            }
        }
    }
    // the next try starts in the scene just loaded (a level, or the menus after Home)
    stage_ = Stage::Menus;
    frames_in_stage_ = 0;
    stage_began_ = engine_.time().real;
}

}  // namespace cl
