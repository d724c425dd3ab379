#include "app/behaviour_registry.h"
#include "levels/arena/drav_l2_player_cont.h"
#include "levels/arena/lvl2_player_ai.h"
#include "levels/cameras/billboards.h"
#include "levels/cameras/camfollow.h"
#include "levels/cameras/camfollow1.h"
#include "levels/cameras/endcamfollow.h"
#include "levels/dalgona/level_5_box_control.h"
#include "levels/dalgona/level_5_cam.h"
#include "levels/dalgona/level_5_control_dalgona.h"
#include "levels/dalgona/level_5_controller.h"
#include "levels/dalgona/level_5_neddle_path_follower.h"
#include "levels/dalgona/level_5_timer.h"
#include "levels/final_fight/endplayerctr.h"
#include "levels/final_fight/enemfight.h"
#include "levels/glass_bridge/level_4_cam.h"
#include "levels/glass_bridge/level_4_controller.h"
#include "levels/glass_bridge/level_4_glass.h"
#include "levels/glass_bridge/level_4_glass_break.h"
#include "levels/glass_bridge/level_4_timer.h"
#include "levels/glass_bridge/level_4_ui.h"
#include "levels/marbles/barpwr.h"
#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marblectr.h"
#include "levels/marbles/lvl5marbleinstant.h"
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
    // second follow camera and the billboards
    r.add<camfollow1>();
    r.add<CameraRotateCanvas>();
    r.add<BillBoard>();
    // arena brawl
    r.add<Drav_L2_PlayerCont>();
    r.add<lvl2playerAi>();
    // final fight
    r.add<endplayerctr>();
    r.add<enemfight>();
    r.add<instantfood>();
    r.add<endcamfollow>();

    // dalgona: the box choice and result panels, each box, each candy shape, the needle, the clock with its
    // start panel, the result camera
    r.add<Level_5_controller>();
    r.add<Level_5_boxControl>();
    r.add<Level_5_Control_Dalgona>();
    r.add<level_5_neddlePathFollower>();
    r.add<Level_5_timer>();
    r.add<Level_5_cam>();

    // marbles: the spawner with the level's result, each marble, the power bar and the follow camera
    r.add<lvl5marbleinstant>();
    r.add<lvl5marblectr>();
    r.add<barpwr>();
    r.add<lvl5cammove>();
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
