/*
 * Counts the cutting time down and ends the try as lost when it reaches zero. The start actions
 * lead to begin_cutting, which sets active and releases the chosen candy through the controller.
 * While active, update takes one off total_time per tick of max_time seconds. At zero the clock
 * stops and the candy is deactivated, and the lose routine runs if the result could still be
 * claimed.
 */
#include "levels/dalgona/level_5_timer.h"

#include <cstdio>

#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "flow/ui_manager.h"
#include "levels/dalgona/level_5_cam.h"
#include "levels/dalgona/level_5_control_dalgona.h"
#include "levels/dalgona/level_5_controller.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "platform/ui/label.h"

namespace cl {

namespace {
void show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.get()) g->set_active(shown);
}
// floats print in their shortest form: "10", "9.5"
std::string shortest(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

void Level_5_timer::describe(Fields& f) {
    f.field("text_timer", text_timer)
        .field("total_time", total_time)
        .field("fulltime", fulltime)
        .field("max_time", max_time)
        .field("timer", timer)
        .field("active", active)
        .field("lose_panel", lose_panel)
        .field("InGame_panel", InGame_panel)
        .field("imagefiller", imagefiller)
        .field("guide", guide)
        .field("btn_start", btn_start)
        .field("Red_bg", Red_bg)
        .field("control_script", control_script)
        .field("iscounter", iscounter);
    f.action("btn_start_game", &Level_5_timer::btn_start_game).action("Startgame", &Level_5_timer::Startgame);
}

std::string Level_5_timer::check_links() const {
    // The negated comparison also refuses a NaN, which a plain max_time <= 0 test would let
    // through.
    if (!(max_time > 0.0f)) return "max_time: " + std::to_string(max_time) + " must be above 0 seconds";
    if (!control_script) return "control_script: no Level_5_controller";
    return {};
}

void Level_5_timer::show_time() {
    if (text_timer) text_timer->text = shortest(total_time);
}

void Level_5_timer::start() {
    show_time();
    // Kept because total_time itself is counted down. The clock sound in update turns loud in the
    // last fifth of this value: from 40, at a count of 8.
    fulltime = total_time;
}

void Level_5_timer::set_running(bool running) {
    UiManager* ui = UiManager::instance.get();
    // Once a result exists a request to run is refused, while a request to stop is obeyed either
    // way. Without a UiManager there is no result to ask for and the request stands.
    active = running && !(ui && ui->result != LevelResult::none);
}

void Level_5_timer::begin_cutting() {
    if (UiManager* ui = UiManager::instance.get()) {
        show(ui->pausebutton, true);
        if (ui->LevelText) ui->LevelText->set_enabled(true);
    }
    active = true;
    if (Level_5_controller* c = control_script.get()) c->start_game();
}

void Level_5_timer::btn_start_game() {
    // On the guide route this press does not start the clock: counter shows the guide after a
    // short wait, and Startgame is the action that hides it and begins the cutting.
    if (iscounter) {
        start_routine(counter());
        return;
    }
    show(btn_start, false);
    show(guide, false);
    begin_cutting();
    LevelSounds::if_present([](LevelSounds& s) { s.PlayLevelAudio(); });
}

Routine Level_5_timer::counter() {
    co_await wait_real_seconds(0.1);
    show(guide, true);
}

void Level_5_timer::Startgame() {
    show(imagefiller, true);
    show(guide, false);
    LevelSounds::if_present([](LevelSounds& s) { s.PlayLevelAudio(); });
    show(btn_start, false);
    begin_cutting();
}

void Level_5_timer::update() {
    if (!active) return;
    // Time gathers in timer until a later frame finds it full. The tick then restarts it from
    // zero, so an excess over max_time is not carried into the next tick.
    if (timer >= max_time) {
        total_time -= 1.0f;
        show_time();
        timer = 0.0f;
        Drav_SoundManager::set_volume_if_present("Clock", total_time <= 0.2f * fulltime ? 1.0f : 0.3f);
        Drav_SoundManager::play_if_present("Clock");
    } else {
        timer += Time::delta_time();
    }
    // A fractional count can step below zero, such as 0.5 to -0.5. It is set to 0 and shown again
    // in the same update, so no negative count stays on the label.
    if (total_time <= 0.0f) {
        total_time = 0.0f;
        show_time();
        active = false;
        // the clock ends the cutting: a hold under way stops and no later cut can win this try
        if (Level_5_controller* c = control_script.get())
            if (Level_5_Control_Dalgona* d = c->control_dalgona_chosen.get()) d->active = false;
        // The claim comes first, so a try that already has a result stops its clock without a
        // second ending.
        if (UiManager::claim_result(LevelResult::lost, LossCause::time_up)) start_routine(show_lose_panel());
    }
}

Routine Level_5_timer::show_lose_panel() {
    log::info("lose timeout");
    LevelSounds::if_present([](LevelSounds& s) { s.PlayloseAudio(); });
    if (auto* cam = engine().find_object_of_type<Level_5_cam>()) cam->lose_move();
    // The sound and the camera move start at once; the panels change 3.5 seconds later.
    co_await wait_seconds(3.5);
    show(lose_panel, true);
    show(InGame_panel, false);
    if (Level_5_controller* c = control_script.get()) c->show_lose_panel();
}

}  // namespace cl
