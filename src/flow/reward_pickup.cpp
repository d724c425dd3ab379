/*
 * Tells the HUD about a touched pick-up; hiding it and stopping the time scale happen even without
 * a HUD.
 */
#include "flow/reward_pickup.h"

#include "flow/ui_manager.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace cl {

void take_reward_pickup(GameObject& pickup) {
    if (UiManager* ui = UiManager::instance.get()) {
        ui->Check_RC();
        ui->ingamereward = true;
    }
    pickup.set_active(false);
    Time::set_time_scale(0.0f);
}

}  // namespace cl
