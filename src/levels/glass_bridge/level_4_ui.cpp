/*
 * Takes the bridge from its start panel into play. The button either goes straight to begin_play
 * or runs counter, which moves the camera and asks the controller for the hint; AfterHint is then
 * the way into the same begin_play. Both paths therefore share one place that raises the run
 * flags, swaps the panels, starts the clock and offers a pair.
 */
#include "levels/glass_bridge/level_4_ui.h"

#include "audio/level_sounds.h"
#include "flow/ui_manager.h"
#include "levels/glass_bridge/level_4_controller.h"
#include "levels/glass_bridge/level_4_timer.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/label.h"

namespace cl {

namespace {
// An unset panel or a null child is skipped, so callers need no checks of their own.
void hide_child(const Ref<GameObject>& o, int index) {
    if (GameObject* g = o.get(); g && g->child(index)) g->child(index)->set_active(false);
}
}  // namespace

void Level_4_Ui::describe(Fields& f) {
    f.field("panel_InGame", panel_InGame)
        .field("panel_start", panel_start)
        .field("timer_script", timer_script)
        .field("L4controller", L4controller)
        .field("control_script", control_script)
        .field("iscounter", iscounter);
    f.action("btn_start", &Level_4_Ui::btn_start);
}

void Level_4_Ui::start() {
    control_script = engine().find_object_of_type<Level_4_Controller>();
}

void Level_4_Ui::btn_start() {
    if (iscounter) {
        hide_child(panel_start, 0);
        start_routine(counter());
        // Without this return, play and the clock would begin while the camera intro is still
        // running.
        return;
    }
    // without the intro there is no hint either: the first pair is offered at once
    begin_play();
}

Routine Level_4_Ui::counter() {
    hide_child(panel_start, 0);
    hide_child(panel_start, 1);
    if (Level_4_Controller* c = L4controller.get()) c->cam_to_player_pos();
    co_await wait_real_seconds(1.0);
    if (Level_4_Controller* c = L4controller.get()) c->GlassesHighlight();
}

void Level_4_Ui::AfterHint() {
    begin_play();
}

void Level_4_Ui::begin_play() {
    LevelSounds::if_present([](LevelSounds& s) { s.PlayLevelAudio(); });
    if (Level_4_Controller* c = control_script.get()) {
        c->game_run = true;
        c->start_game = true;
    }
    if (UiManager* ui = UiManager::instance.get()) {
        set_active_if_set(ui->pausebutton, true);
        if (ui->LevelText) ui->LevelText->set_enabled(true);
    }
    set_active_if_set(panel_InGame, true);
    set_active_if_set(panel_start, false);
    // The clock's update does nothing until this is set, so the intro and the hint cost the player
    // no ticks.
    if (Level_4_Timer* t = timer_script.get()) t->active = true;
    if (Level_4_Controller* c = L4controller.get()) c->get_next_step();
}

}  // namespace cl
