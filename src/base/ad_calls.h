#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Engine;

// What the game asks of the ad facade (src/ads), without naming it: the facade derives from this and
// registers itself with its engine when it wakes.
class AdFacade : public Behaviour {
public:
    virtual void show_interstitial() = 0;
    virtual void hide_top_banner() = 0;
    virtual void start_reward_loading() = 0;
    virtual void show_rewarded_ads() = 0;
    virtual void show_app_open() = 0;
    virtual void show_menu_banners() = 0;

protected:
    // makes this the facade the calls below reach in its engine, while its object lives
    void register_facade();
};

// The game's calls into the ad facade. Each is skipped (answering false) when the run has no facade,
// so a scene started on its own plays without ads.

bool ad_show_interstitial(Engine& engine);
bool ad_hide_top_banner(Engine& engine);
// the facade's routine that shows a ready rewarded ad at once
bool ad_start_reward_loading(Engine& engine);
// the facade's break screen, then a rewarded ad if one is ready
bool ad_show_rewarded_ads(Engine& engine);
bool ad_show_app_open(Engine& engine);
// the bottom banner, then the top one
bool ad_show_menu_banners(Engine& engine);

}  // namespace cl
