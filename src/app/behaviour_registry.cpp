/*
 * Runs each area's registration function on the first call only; a static flag makes later calls
 * return at once.
 */
#include "app/behaviour_registry.h"

namespace cl {

void register_all_behaviours() {
    static bool done = false;
    if (done) return;
    done = true;
    register_platform_ui_behaviours();
    register_platform_sim_behaviours();
    register_platform_media_behaviours();
    register_platform_render_behaviours();
    register_game_core_behaviours();
    register_menu_behaviours();
    register_level_behaviours();
    register_ads_behaviours();
}

}  // namespace cl
