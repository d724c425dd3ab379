/*
 * Runs each ad request behind a single test of the facade's Instance. A false answer means nothing
 * was called; true says only that the call was made, not that an ad appeared.
 */
#include "ads/ad_calls.h"

#include "ads/ad_manager_applovin.h"

namespace cl {

namespace {

template <class Fn>
bool with_facade(Fn fn) {
    AdManagerAppLovin* f = AdManagerAppLovin::Instance.get();
    if (!f) return false;
    fn(*f);
    return true;
}

}  // namespace

bool ad_show_interstitial() {
    return with_facade([](AdManagerAppLovin& f) { f.ShowInterstitial(); });
}
bool ad_hide_top_banner() {
    return with_facade([](AdManagerAppLovin& f) { f.HideTopAdaptive_new(); });
}
bool ad_start_reward_loading() {
    return with_facade([](AdManagerAppLovin& f) { f.start_routine(f.RewardLoading_()); });
}
bool ad_show_rewarded_ads() {
    return with_facade([](AdManagerAppLovin& f) { f.ShowRewardedAds(); });
}
bool ad_show_app_open() {
    return with_facade([](AdManagerAppLovin& f) { f.ShowAppOpen(); });
}
bool ad_show_menu_banners() {
    return with_facade([](AdManagerAppLovin& f) {
        // Neither call creates a banner: both views come from the facade's set_up_units.
        f.ShowBanner();
        f.TopAdaptive_New();
    });
}

}  // namespace cl
