/*
 * The routine's code and counters belong to the HUD, but it runs on the calling behaviour.
 */
#include "flow/level_coins.h"

#include "flow/ui_manager.h"
#include "platform/scene/game_object.h"

namespace cl {

void start_level_coin_award(Behaviour& host) {
    UiManager* ui = UiManager::instance.get();
    if (!ui) return;
    if (GameObject* c = ui->Coins_Attraction.get()) c->set_active(true);
    host.start_routine(ui->Levelcoins());
}

}  // namespace cl
