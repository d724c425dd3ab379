#include "ads/ad_calls.h"

namespace cl {

bool ad_show_interstitial() {
    return false;
}
bool ad_hide_top_banner() {
    return false;
}
bool ad_start_reward_loading() {
    return false;
}
bool ad_show_rewarded_ads() {
    return false;
}
bool ad_show_app_open() {
    return false;
}
bool ad_show_menu_banners() {
    return false;
}

}  // namespace cl
