#include "app/behaviour_registry.h"
#include "levels/cameras/camfollow.h"
#include "levels/glass_bridge/level_4_cam.h"
#include "levels/glass_bridge/level_4_controller.h"
#include "levels/glass_bridge/level_4_glass.h"
#include "levels/glass_bridge/level_4_glass_break.h"
#include "levels/glass_bridge/level_4_timer.h"
#include "levels/glass_bridge/level_4_ui.h"
#include "levels/red_light/ai_player_accessory_manager.h"
#include "levels/red_light/doll_controller.h"
#include "levels/red_light/drav_ai_player.h"
#include "levels/red_light/movement.h"
#include "levels/red_light/player_controller.h"
#include "levels/tug_of_war/level_3_arrow.h"
#include "levels/tug_of_war/level_3_character.h"
#include "levels/tug_of_war/level_3_conroller.h"
#include "levels/tug_of_war/level_3_dead_zone.h"
#include "levels/tug_of_war/level_3_start.h"
#include "platform/scene/behaviour_registry.h"

namespace cl {

void register_level_behaviours() {
    auto& r = BehaviourRegistry::instance();
    r.add<Doll_Controller>();
    r.add<PlayerController>();
    r.add<Movement>();
    r.add<camfollow>();
    r.add<Drav_AiPlayer>();
    r.add<AIPlayerAccessoryManager>();

    // tug of war
    r.add<Level_3_Start>();
    r.add<Level_3_Arrow>();
    r.add<Level_3_Conroller>();
    r.add<Level_3_DeadZone>();
    r.add<Level_3_Character>();

    // glass bridge
    r.add<Level_4_Controller>();
    r.add<Level_4_Glass>();
    r.add<Level_4_GlassBreak>();
    r.add<Level_4_Timer>();
    r.add<Level_4_Ui>();
    r.add<Level_4_cam>();
}

}  // namespace cl
