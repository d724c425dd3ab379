#pragma once
#include <string>

namespace cl {

class Behaviour;

// Calls from the boot chain and the menus into the surviving services. Each one tests that the
// service's instance exists and does nothing otherwise, so a scene started on its own runs silent.

void report_event(const std::string& name);
// reports prefix + value in decimal + suffix
void report_event(const std::string& prefix, int value, const std::string& suffix);
// a named clip of the effects player
void play_sound(const std::string& clip);
// the effects player rereads its volume from the store
void refresh_sound_volume();

void music_main_menu();
void music_character_selection();
void music_stop();
void music_resume();

// shows the level's coin-award effect and counts its coins into the wallet, hosted on `host`
void start_level_coin_award(Behaviour& host);

}  // namespace cl

namespace cl {

// The ad facade and the remote-config start-up object are not part of this build yet: these are
// the calls the menus make into them, no-ops until they exist.
void show_interstitial();
void show_app_open();
void show_menu_banners();
void show_rewarded_ad();
void fetch_remote_config();

}  // namespace cl
