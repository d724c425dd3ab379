#pragma once
#include <string>

#include "ads/ad_manager_applovin.h"
#include "base/pref_keys.h"
#include "levels/support/level_fixture.h"
#include "platform/services/ad_networks.h"
#include "platform/services/analytics_service.h"

namespace cl::test {

// The real scenes with the ad facade of the boot chain over the simulated ad networks.
class AdScene : public LevelScene {
protected:
    AdNetworks& ads() { return engine().require<AdNetworks>(); }
    AdManagerAppLovin& facade() {
        if (auto* f = AdManagerAppLovin::Instance.get()) return *f;
        throw std::runtime_error("no ad facade");
    }
    // the boot chain's services with the facade, every full-screen unit loaded
    void services_with_ads_loaded() {
        load_services(Ads::on);
        ASSERT_TRUE(run_until(
            [&] {
                return ads().is_ready(facade().Interstitial_ID) && ads().is_ready(facade().Rewarded_ID) &&
                       ads().is_ready(facade().ForceInterstitial_ID) &&
                       ads().is_ready(facade().ResumeInterstitial_ID);
            },
            5.0));
    }
    // a level scene of the cycle at its slot, with the wallet given
    void level(int slot = 0, int wallet = 0) {
        prefs().set_int(keys::firsttime, 0);
        prefs().set_int(keys::level, slot);
        prefs().set_int(keys::PlayerCoins, wallet);
        load(level_scene_names().at(static_cast<std::size_t>(slot)));
    }
    // the family of the full-screen ad on screen, "" when none
    std::string showing() {
        const auto& s = ads().showing();
        if (!s) return "";
        return s->unit == facade().Interstitial_ID         ? "interstitial"
               : s->unit == facade().ResumeInterstitial_ID ? "interstitial_resume"
               : s->unit == facade().ForceInterstitial_ID  ? "interstitial_force"
               : s->unit == facade().Rewarded_ID           ? "rewarded"
                                                           : "app_open";
    }
    // runs until the shown full-screen ad has closed itself and its callbacks have arrived
    bool watch_to_the_end() {
        const bool closed = run_until([&] { return !ads().suspends_game(); }, 20.0);
        frames(2);
        return closed;
    }
    bool overlay_up() {
        AdManagerAppLovin& f = facade();
        return shown(f.AdBreak) || shown(f.RewardAdBreak) || shown(f.AdBreakAppopn);
    }
    // "ad_impression_paid" events of one format
    int paid(const std::string& format) {
        int n = 0;
        for (const auto& e : engine().require<AnalyticsService>().events())
            if (e.name == "ad_impression_paid" && e.params.value("ad_format_", "") == format) ++n;
        return n;
    }
    int wallet() { return prefs().get_int(keys::PlayerCoins, 0); }
};

}  // namespace cl::test
