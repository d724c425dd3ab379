#pragma once

namespace cl {

// Registers every behaviour type the scene files may name. Safe to call more than once.
void register_all_behaviours();

// One per area, each in its own file (registry_<area>.cpp), so that areas grow without touching each other.
void register_platform_ui_behaviours();
void register_platform_sim_behaviours();    // physics, navigation
void register_platform_media_behaviours();  // tweens, animator, audio, particles
void register_platform_render_behaviours();
void register_game_core_behaviours();
void register_menu_behaviours();
void register_level_behaviours();
void register_ads_behaviours();  // the ad facade, its placements, remote config and attribution

}  // namespace cl
