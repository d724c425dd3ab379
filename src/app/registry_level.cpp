#include "app/behaviour_registry.h"
#include "levels/cameras/camfollow.h"
#include "levels/marbles/barpwr.h"
#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marblectr.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "levels/red_light/ai_player_accessory_manager.h"
#include "levels/red_light/doll_controller.h"
#include "levels/red_light/drav_ai_player.h"
#include "levels/red_light/movement.h"
#include "levels/red_light/player_controller.h"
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

    // marbles: the spawner with the level's result, each marble, the power bar and the follow camera
    r.add<lvl5marbleinstant>();
    r.add<lvl5marblectr>();
    r.add<barpwr>();
    r.add<lvl5cammove>();
}

}  // namespace cl
