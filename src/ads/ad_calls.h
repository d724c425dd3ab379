#pragma once

namespace cl {

// The game's calls into the ad facade. Each is skipped (answering false) when the run has no facade,
// so a scene started on its own plays without ads.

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
