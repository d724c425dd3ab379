#pragma once

namespace cl {

// The game's calls into the ad facade. The facade is not part of this build yet, so each behaves as
// "no ad service": it does nothing and answers false.

bool ad_show_interstitial();
bool ad_hide_top_banner();
// the facade's routine that shows a ready rewarded ad at once
bool ad_start_reward_loading();
// the facade's break screen, then a rewarded ad if one is ready
bool ad_show_rewarded_ads();
bool ad_show_app_open();
// the bottom banner, then the top one
bool ad_show_menu_banners();

}  // namespace cl
