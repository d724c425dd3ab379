#include "ui_utils/on_enable_disable_new.h"

#include "core/running_flags.h"
#include "core/ui_manager.h"
#include "levels/red_light/player_controller.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"

namespace cl {

void OnEnableDisableNew::describe(Fields& f) {
    f.field("controller", controller)
        .field("uiManager", uiManager)
        .field("Drav_L2_PlayerCont", Drav_L2_PlayerCont)
        .field("endplayerctr", endplayerctr);
}

void OnEnableDisableNew::set_running(bool running) {
    if (controller) controller->GmRun = running;
    if (uiManager) uiManager->startcount = running;
    if (Drav_L2_PlayerCont) set_declared_flag(*Drav_L2_PlayerCont, "Drav_L2_PlayerCont", "GmRun", running);
    if (endplayerctr) set_declared_flag(*endplayerctr, "endplayerctr", "gamerun", running);
}

void OnEnableDisableNew::on_enable() { set_running(false); }

void OnEnableDisableNew::on_disable() { set_running(true); }

}  // namespace cl
