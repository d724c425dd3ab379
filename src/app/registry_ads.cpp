/*
 * Adds the ad and analytics behaviour types to the shared BehaviourRegistry, where the scenario
 * commands look a type up by its name.
 */
#include "ads/ad_manager_applovin.h"
#include "ads/ad_placements.h"
#include "analytics/firebase_initializer.h"
#include "analytics/ui_manager_script.h"
#include "app/behaviour_registry.h"
#include "platform/scene/behaviour_registry.h"

namespace cl {

void register_ads_behaviours() {
    auto& r = BehaviourRegistry::instance();
    r.add<AdManagerAppLovin>();
    r.add<ThirtySec_AD>();
    r.add<ApplovinRewardEvent>();
    r.add<ShowAds>();
    r.add<AdMobBigBannner>();
    r.add<FirebaseInitializer>();
    r.add<UIManagerScript>();
}

}  // namespace cl
