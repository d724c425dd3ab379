#include "ui_utils/on_enable_disable_new.h"

#include "core/level_player.h"
#include "core/ui_manager.h"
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
    for (LevelPlayer* p : {controller.get(), Drav_L2_PlayerCont.get(), endplayerctr.get()})
        if (p) p->set_running(running);
    if (uiManager) uiManager->startcount = running;
}

void OnEnableDisableNew::on_enable() { set_running(false); }

void OnEnableDisableNew::on_disable() { set_running(true); }

}  // namespace cl
