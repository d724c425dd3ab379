#pragma once
#include <set>
#include <string>

#include "base/ad_calls.h"

namespace cl {

class AdNetworks;
class UiManager;
struct AdEvent;
enum class AdFamily;

// The game's one facade over the ad networks: the ad units, their loads and shows, the ad-break
// overlays, the reward dispatch and the revenue reports. Lives from the boot scene on; game code
// reaches it through Instance after testing that it exists.
class AdManagerAppLovin : public AdFacade {
    CL_BEHAVIOUR(AdManagerAppLovin)
public:
    static inline Ref<AdManagerAppLovin> Instance;

    // from the settings file when the scene leaves them empty
    std::string SDKKey_ID;
    std::string Adaptive_banner_ID;
    std::string banner_ID_new;
    std::string Big_banner_ID;
    std::string Interstitial_ID;
    std::string ResumeInterstitial_ID;
    std::string ForceInterstitial_ID;
    std::string Rewarded_ID;
    std::string AppOpen_ID;
    std::string AdmobBigBanner_ID;
    std::string BannerAdPotion;  // top, bottom, top_left, ..., centre
    bool Test = false;
    bool Admob_BigBanner_Enable = true;
    Ref<GameObject> AdBreak;
    Ref<GameObject> RewardAdBreak;
    Ref<GameObject> AdBreakAppopn;
    int bannerAd = 0;  // the second network's view, 0 = none
    int retryAttempt = 0;
    int retryAttempt1 = 0;

    // the game's calls (base/ad_calls.h)
    void show_interstitial() override;
    void hide_top_banner() override;
    void start_reward_loading() override;
    void show_rewarded_ads() override;
    void show_app_open() override;
    void show_menu_banners() override;

    void describe(Fields& f) override;
    void awake() override;
    void start() override;

    // interstitials
    void ShowInterstitial();
    void interstitialwithloading();
    void ShowInterstitialResume();
    void Resumeinterstitialwithloading();
    void ShowInterstitialForce();
    void Forceinterstitialwithloading();
    void LoadInterstitial();
    void LoadResumeInterstitial();
    void LoadForceInterstitial();
    void OnAppStateChanged(bool foreground);
    Routine InterstitialLoading();
    Routine ResumeInterstitialLoading();
    Routine ForceInterstitialLoading();
    // rewarded
    void ShowRewardedAds();
    void ShowRewarded_Ads();
    void LoadRewardedAd();
    Routine RewardLoading();
    Routine RewardLoading_();
    // banners, medium rectangles, app-open
    void ShowBanner();
    void TopAdaptive_New();
    void HideTopAdaptive_new();
    void InitializeMRecAds();
    void ShowBigBanner();
    void HideBigBanner();
    void DestroyBigBanner();
    void ShowAdmobBigBanner();
    void AdmobBigBannerDestroy();
    void ShowAppOpen();
    void ShowAdIfReady();
    void StartAppOpen();
    void LoadAppOpenAD();
    Routine AppOpenLoading();

    // the load-retry rule: counter + 1, then a reload of `unit` after 2^min(6, counter) game seconds,
    // unless that unit already waits for a reload or is loading
    void retry_load(int& counter, AdFamily family, const std::string& unit);
    // shows a ready full-screen ad; false when the unit has none
    bool show_if_ready(const std::string& unit);
    AdNetworks* networks() const;
    // an ad-break overlay: while it covers a level, the level is paused
    void begin_break(const Ref<GameObject>& panel);
    void end_break(const Ref<GameObject>& panel);
    // the reward dispatch of an earned rewarded ad
    void dispatch_reward();

private:
    void set_up_units();
    void interstitial_handler(int family, const AdEvent& e);
    void rewarded_handler(const AdEvent& e);
    void revenue(const AdEvent& e, const char* format, int ad_type, const char* log_text);
    bool owns(const std::string& unit, std::initializer_list<const std::string*> units) const;

    std::set<std::string> reload_pending_;
    int covers_ = 0;
    float scale_before_cover_ = 1.0f;
    Ref<UiManager> paused_level_;  // the level the break paused; empty once its scene is gone
    bool subscribed_ = false;
};

}  // namespace cl
