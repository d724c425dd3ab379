/*
 * Plays the candy-cutting try: the needle visits the outline's check points in order, and holding
 * too long without a release cracks the candy. While active, update() turns the hold into needle
 * animation, a hold timer and vibration, then tests the next check point. Both endings clear
 * active and ask UiManager for the result; only a granted claim starts show_win() or show_lose().
 * Those routines stop the level clock, move the camera and open the panel after a pause.
 */
#include "levels/dalgona/level_5_control_dalgona.h"

#include "audio/level_sounds.h"
#include "flow/ui_manager.h"
#include "levels/dalgona/level_5_cam.h"
#include "levels/dalgona/level_5_controller.h"
#include "levels/dalgona/level_5_timer.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/services/haptics.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

namespace cl {

namespace {
// An empty link is skipped, which matters because check_links() counts the segments but does not
// look for empty entries among them.
void show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.get()) g->set_active(shown);
}
}  // namespace

void Level_5_Control_Dalgona::describe(Fields& f) {
    f.field("anim", anim)
        .field("actual_anim", actual_anim)
        .field("list_dalgona_part_pos", list_dalgona_part_pos)
        .field("dalgona_parts", dalgona_parts)
        .field("dalgona_break_parts", dalgona_break_parts)
        .field("dalgona_center", dalgona_center)
        .field("dalgona_center_break_parts", dalgona_center_break_parts)
        .field("actual_part", actual_part)
        .field("needle", needle)
        .field("needle_particle", needle_particle)
        .field("active", active)
        .field("max_time", max_time)
        .field("timer", timer)
        .field("vibrate_timer_success", vibrate_timer_success)
        .field("vibrate_max_times_success", vibrate_max_times_success)
        .field("vibrate_timer_failure", vibrate_timer_failure)
        .field("vibrate_max_times_failure", vibrate_max_times_failure)
        .field("timer_script", timer_script);
}

std::string Level_5_Control_Dalgona::check_links() const {
    const std::size_t n = list_dalgona_part_pos.size();
    if (n == 0) return "list_dalgona_part_pos: the outline has no check point";
    for (std::size_t k = 0; k < n; ++k)
        if (!list_dalgona_part_pos[k]) return "list_dalgona_part_pos[" + std::to_string(k) + "]: no object";
    // Segments are matched to check points by index, so extra ones are harmless but a shorter list
    // would leave points with nothing to cut.
    if (dalgona_parts.size() < n)
        return "dalgona_parts: " + std::to_string(dalgona_parts.size()) + " segments for " +
               std::to_string(n) + " check points";
    if (dalgona_break_parts.size() < n)
        return "dalgona_break_parts: " + std::to_string(dalgona_break_parts.size()) + " segments for " +
               std::to_string(n) + " check points";
    if (!needle) return "needle: no needle tip";
    // UpdateFiller() divides by max_time. The negated test also catches NaN.
    if (!(max_time > 0.0f)) return "max_time: " + std::to_string(max_time) + " must be above 0 seconds";
    return {};
}

void Level_5_Control_Dalgona::start() {
    // Matches the state animate_needle() compares with, so a request for idle before the first
    // press plays nothing.
    actual_anim = "needle_idle";
}

Level_5_timer* Level_5_Control_Dalgona::find_timer() {
    // Looked up on first use and kept; a search that finds nothing is repeated at the next call.
    if (!timer_script) timer_script = engine().find_object_of_type<Level_5_timer>(true);
    return timer_script.get();
}

void Level_5_Control_Dalgona::update() {
    if (!active) return;
    Input& in = engine().input();
    in.claim_action();
    if (in.hold_went_down()) {
        animate_needle("needle_zigzag_simple");
        show(needle_particle, true);
    }
    if (in.hold_went_up()) {
        animate_needle("needle_idle");
        show(needle_particle, false);
        // Both pulse clocks start from zero at the next press, so the first pulse comes a full
        // interval into the new hold.
        vibrate_timer_failure = 0.0f;
        vibrate_timer_success = 0.0f;
        timer = 0.0f;
    }
    // timer measures one unbroken hold, not the whole try: letting go empties it and takes the red
    // warning away.
    if (in.hold()) {
        check_click_timeout();
    } else {
        if (Level_5_timer* t = find_timer()) show(t->Red_bg, false);
        ResetTimer();
    }
    // Runs after the hold check, so a timeout in this frame has already cleared active and no cut
    // follows it.
    check_reached_finish_part();
}

void Level_5_Control_Dalgona::animate_needle(const std::string& state) {
    // check_click_timeout() asks for the warning state in each late frame of a hold; without this
    // test the animation would be started over each time.
    if (state == actual_anim) return;
    if (Animator* a = anim.get()) a->play(state);
    actual_anim = state;
}

void Level_5_Control_Dalgona::ResetTimer() {
    timer = 0.0f;
    UpdateFiller();
}

void Level_5_Control_Dalgona::UpdateFiller() {
    UiManager* ui = UiManager::instance.get();
    // The share of the allowed hold already used: 1 s of a max_time of 4 fills 0.25.
    if (ui && ui->timerFiller_lvl5) ui->timerFiller_lvl5->set_fill_amount(timer / max_time);
}

void Level_5_Control_Dalgona::check_click_timeout() {
    // Tested before the frame's time is added, so the frame that reaches max_time only warns. The
    // crack comes in the next frame, and only if the hold goes on.
    if (timer >= max_time) {
        active = false;
        log::info("timeout");
        animate_needle("needle_idle");
        // the crack wins over a cut in the same frame, and loses nothing if the clock already ended the try
        if (UiManager::claim_result(LevelResult::lost, LossCause::out)) start_routine(show_lose());
        return;
    }
    timer += Time::delta_time();
    UpdateFiller();
    // The last 1.5 s of the hold are the warning: with max_time 4 it begins at 2.5 s. A max_time
    // of 1.5 or less warns from the start.
    if (timer >= max_time - 1.5f) {
        animate_needle("needle_zigzag_timeout");
        failure_vibrate();
    } else {
        success_vibrate();
    }
}

void Level_5_Control_Dalgona::failure_vibrate() {
    if (Level_5_timer* t = find_timer()) show(t->Red_bg, true);
    // The limit is compared with summed frame times, so it is an interval in seconds, not a number
    // of pulses.
    if (vibrate_timer_failure >= vibrate_max_times_failure) {
        haptic_pulse("failure");
        vibrate_timer_failure = 0.0f;
    } else {
        vibrate_timer_failure += Time::delta_time();
    }
}

void Level_5_Control_Dalgona::success_vibrate() {
    if (Level_5_timer* t = find_timer()) show(t->Red_bg, false);
    // Has its own clock, so the rhythm of the normal hold does not carry over into the warning.
    if (vibrate_timer_success >= vibrate_max_times_success) {
        haptic_pulse("success");
        vibrate_timer_success = 0.0f;
    } else {
        vibrate_timer_success += Time::delta_time();
    }
}

void Level_5_Control_Dalgona::cut(int part) {
    // A negative index becomes a huge unsigned value and fails both bounds tests, so nothing is
    // swapped.
    const auto k = static_cast<std::size_t>(part);
    if (k < dalgona_parts.size()) show(dalgona_parts[k], false);
    if (k < dalgona_break_parts.size()) show(dalgona_break_parts[k], true);
}

void Level_5_Control_Dalgona::check_reached_finish_part() {
    // nothing is cut once the try is over: a crack this frame, or the clock at 0
    if (!active || !needle) return;
    const int n = static_cast<int>(list_dalgona_part_pos.size());
    if (actual_part < 0 || actual_part >= n) return;
    GameObject* point = list_dalgona_part_pos[static_cast<std::size_t>(actual_part)].get();
    if (!point) return;
    // A check point counts as reached within 0.2 units of the needle tip.
    if (glm::distance(needle->transform().position(), point->transform().position()) > 0.2f) return;
    // At most one point is passed per frame, and only the one at actual_part is tested, so the
    // outline must be followed in list order. With 8 points, 0 to 6 cut a segment and move on,
    // while 7 finishes the shape.
    if (actual_part < n - 1) {
        cut(actual_part);
        ++actual_part;
        return;
    }
    // Cleared before the claim, so input ends here even when the result is already taken.
    active = false;
    cut(actual_part);
    animate_needle("needle_idle");
    if (UiManager::claim_result(LevelResult::won)) start_routine(show_win());
}

Routine Level_5_Control_Dalgona::show_win() {
    LevelSounds::if_present([](LevelSounds& s) { s.PlayWinAudio(); });
    log::info("you won");
    // The level clock is stopped before the pause, so it does not run on during the camera move.
    if (Level_5_timer* t = find_timer()) {
        t->active = false;
        t->game_object().set_active(false);
    }
    if (auto* cam = engine().find_object_of_type<Level_5_cam>()) cam->win_move();
    co_await wait_seconds(3.0);
    if (auto* c = engine().find_object_of_type<Level_5_controller>()) c->show_win_panel();
}

Routine Level_5_Control_Dalgona::show_lose() {
    log::info("you lose");
    LevelSounds::if_present([](LevelSounds& s) { s.PlayloseAudio(); });
    if (Level_5_timer* t = find_timer()) {
        t->active = false;
        t->game_object().set_active(false);
    }
    if (auto* cam = engine().find_object_of_type<Level_5_cam>()) cam->lose_move();
    show(dalgona_center, false);
    for (auto& p : dalgona_center_break_parts) show(p, true);
    // Breaks the segment being worked on, as segments before it are already cut: with 8 points and
    // actual_part 3, segment 3 is swapped. At the last point no segment is swapped.
    if (actual_part < static_cast<int>(list_dalgona_part_pos.size()) - 1) cut(actual_part);
    // Leaves 3 s for the camera move and the broken candy before the panel opens.
    co_await wait_seconds(3.0);
    if (auto* c = engine().find_object_of_type<Level_5_controller>()) c->show_lose_panel();
}

}  // namespace cl
