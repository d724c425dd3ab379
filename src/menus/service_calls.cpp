/*
 * Gives these service calls empty bodies, so callers link and carry on without sound, music,
 * reports, ads or coins; no arguments are read and no state is kept.
 */
#include "menus/service_calls.h"

namespace cl {

void report_event(const std::string&) {}
void report_event(const std::string&, int, const std::string&) {}
void play_sound(const std::string&) {}
void refresh_sound_volume() {}
void music_main_menu() {}
void music_character_selection() {}
void music_stop() {}
void music_resume() {}
void start_level_coin_award(Behaviour&) {}

}  // namespace cl

namespace cl {

void show_interstitial() {}
void show_app_open() {}
void show_menu_banners() {}
void show_rewarded_ad() {}
void fetch_remote_config() {}

}  // namespace cl
