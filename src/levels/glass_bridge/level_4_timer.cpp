/*
 * Runs the bridge's countdown and turns its end into a loss. Nothing counts until another script
 * sets active; from then on update takes one from total_time per tick and refreshes the label. At
 * zero the clock switches itself off, claims the result, stops the controller's play and starts
 * the losing sequence.
 */
#include "levels/glass_bridge/level_4_timer.h"

#include "audio/level_sounds.h"
#include "flow/ui_manager.h"
#include "levels/glass_bridge/level_4_controller.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "platform/ui/label.h"

namespace cl {

void Level_4_Timer::describe(Fields& f) {
    f.field("text_timer", text_timer)
        .field("total_time", total_time)
        .field("max_time", max_time)
        .field("timer", timer)
        .field("active", active)
        .field("lose_panel", lose_panel)
        .field("InGame_panel", InGame_panel)
        .field("control_script", control_script);
}

void Level_4_Timer::start() {
    control_script = engine().find_object_of_type<Level_4_Controller>();
    show_time();
}

void Level_4_Timer::show_time() {
    if (text_timer) text_timer->text = format_number(total_time);
}

void Level_4_Timer::update() {
    if (!active) return;
    // The frame that takes a tick adds no time: with max_time 1 and frames of 0.25 s, four frames
    // fill the timer and the fifth counts down.
    if (timer >= max_time) {
        total_time -= 1.0f;
        show_time();
        timer = 0.0f;
    } else {
        timer += Time::delta_time();
    }
    if (total_time > 0.0f) return;
    total_time = 0.0f;
    show_time();
    // Cleared before the claim, so whether it succeeds or is refused, the end is handled once.
    active = false;
    if (!UiManager::claim_result(LevelResult::lost, LossCause::time_up)) return;
    // time is up: play ends here, so a jump still in the air cannot go on to the finish
    if (Level_4_Controller* c = control_script.get()) c->game_run = false;
    start_routine(show_lose_panel());
}

Routine Level_4_Timer::show_lose_panel() {
    LevelSounds::if_present([](LevelSounds& s) { s.PlayloseAudio(); });
    log::info("lose timer");
    if (Level_4_Controller* c = control_script.get()) c->break_all_glasses_and_player_fall_timeOut();
    // The panels have already been told to shatter, so the wait leaves that in view before the
    // lose panel covers it.
    co_await wait_seconds(3.5);
    if (GameObject* p = lose_panel.get()) p->set_active(true);
    if (GameObject* p = InGame_panel.get()) p->set_active(false);
}

}  // namespace cl
