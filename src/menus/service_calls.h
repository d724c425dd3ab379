#pragma once

namespace cl {

class Behaviour;

// The menus' calls into the ad facade and the remote-config start-up object. Neither is part of
// this build yet, so each behaves as "no such service" and does nothing.
void show_app_open();
void show_menu_banners();  // the bottom banner, then the top one
void fetch_remote_config();

// shows the level's coin-award effect and counts 50 coins into the wallet, hosted on `host`;
// nothing without a level HUD
void start_level_coin_award(Behaviour& host);

}  // namespace cl
