#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

// The timed force interstitial of a level: an ad break every remote-configured interval of play.
class ThirtySec_AD : public Behaviour {
    CL_BEHAVIOUR(ThirtySec_AD)
public:
    float AdTimerValue = 0.0f;  // as read at start; 0 or less means 30 s
    bool breakDue = false;      // the interval has passed; the break waits for calm play
    float calmPlaySeconds = 0.0f;

    static constexpr float kFirstCalmSeconds = 5.0f;

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    void AdAfter30Seconds();

private:
    // play runs with nothing over it: no start panel, guide, countdown, pause or result panel
    bool calm_play() const;
};

// A second listener on the rewarded unit, placed in the shop: keeps the unit loaded and offers
// shows for bound controls. It grants nothing; rewards come through the facade.
class ApplovinRewardEvent : public Behaviour {
    CL_BEHAVIOUR(ApplovinRewardEvent)
public:
    static inline Ref<ApplovinRewardEvent> instance;
    int retryAttempt1 = 0;

    void describe(Fields& f) override;
    void awake() override;
    void start() override;
    void on_destroy() override;
    void LoadRewardedAd();
    void ShowRewardedAds();
    void ShowRewardWithBreak();
    Routine RewardLoading();

private:
    int token_ = 0;
};

// Operations for binding ads to buttons.
class ShowAds : public Behaviour {
    CL_BEHAVIOUR(ShowAds)
public:
    void describe(Fields& f) override;
    void RewardedLoad();
    void InterstitialLoad();
    void AppOpenLoad();
    void AdmobBigBannerLoad();
    void AdmobBigBannerDestroy();
};

// Ties the second network's medium rectangle to its panel: shown with the panel, destroyed when it hides.
class AdMobBigBannner : public Behaviour {
    CL_BEHAVIOUR(AdMobBigBannner)
public:
    static inline Ref<AdMobBigBannner> instance;
    int bannerAd = 0;  // the view this behaviour created itself, 0 = none
    std::string BannerAdPotion = "top";

    void describe(Fields& f) override;
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void ShowBigBanner();
    void BannerDestroy();
};

}  // namespace cl
