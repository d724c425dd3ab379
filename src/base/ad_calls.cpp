/*
 * Forwards the game's ad requests to whichever facade is registered in the engine's run state.
 * with_facade does the lookup for all of them, so each call only names the method to run.
 */
#include "base/ad_calls.h"

#include "platform/scene/engine.h"

namespace cl {

namespace {

struct FacadeSlot {
    Ref<AdFacade> facade;
};

template <class Fn>
bool with_facade(Engine& engine, Fn fn) {
    // True means the request reached a facade, not that an ad was shown.
    AdFacade* f = engine.run_state<FacadeSlot>().facade.get();
    if (!f) return false;
    fn(*f);
    return true;
}

}  // namespace

void AdFacade::register_facade() {
    // One slot per engine: a later registration replaces the earlier one.
    engine().run_state<FacadeSlot>().facade = this;
}

bool ad_show_interstitial(Engine& engine) {
    return with_facade(engine, [](AdFacade& f) { f.show_interstitial(); });
}
bool ad_hide_top_banner(Engine& engine) {
    return with_facade(engine, [](AdFacade& f) { f.hide_top_banner(); });
}
bool ad_start_reward_loading(Engine& engine) {
    return with_facade(engine, [](AdFacade& f) { f.start_reward_loading(); });
}
bool ad_show_rewarded_ads(Engine& engine) {
    return with_facade(engine, [](AdFacade& f) { f.show_rewarded_ads(); });
}
bool ad_show_app_open(Engine& engine) {
    return with_facade(engine, [](AdFacade& f) { f.show_app_open(); });
}
bool ad_show_menu_banners(Engine& engine) {
    return with_facade(engine, [](AdFacade& f) { f.show_menu_banners(); });
}

}  // namespace cl
