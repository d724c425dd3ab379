/*
 * Takes the tug of war from its start panel into play. btn_start calls begin_contest at once, or
 * goes through the counter routine first when iscounter is set. begin_contest then sets the
 * controller's game_run, without which the rope does not move, and swaps the start panel for the
 * timing bar.
 */
#include "levels/tug_of_war/level_3_start.h"

#include "audio/level_sounds.h"
#include "base/count_down.h"
#include "flow/ui_manager.h"
#include "levels/tug_of_war/level_3_conroller.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/label.h"

namespace cl {

void Level_3_Start::describe(Fields& f) {
    f.field("panel_arrow", panel_arrow)
        .field("panel_start", panel_start)
        .field("Counter", Counter)
        .field("countertext", countertext)
        .field("iscounter", iscounter)
        .field("control_script", control_script);
    f.action("btn_start", &Level_3_Start::btn_start);
}

void Level_3_Start::start() {
    control_script = engine().find_object_of_type<Level_3_Conroller>();
}

void Level_3_Start::btn_start() {
    if (!iscounter) {
        begin_contest();
        return;
    }
    // Only the panel's first child is hidden here; the panel itself stays until begin_contest,
    // after the countdown.
    if (GameObject* p = panel_start.get(); p && p->child(0)) p->child(0)->set_active(false);
    start_routine(counter());
}

Routine Level_3_Start::counter() {
    // The contest must not open before the count has finished, so the routine waits for it here.
    co_await count_down(Counter, countertext);
    begin_contest();
}

void Level_3_Start::begin_contest() {
    if (Level_3_Conroller* c = control_script.get()) c->game_run = true;
    if (UiManager* ui = UiManager::instance.get()) {
        set_active_if_set(ui->pausebutton, true);
        if (ui->LevelText) ui->LevelText->set_enabled(true);
    }
    LevelSounds::if_present([](LevelSounds& s) { s.PlayLevelAudio(); });
    set_active_if_set(panel_arrow, true);
    set_active_if_set(panel_start, false);
}

}  // namespace cl
