// The facade's show operations: interstitials, rewarded, banners, medium rectangles and app-open.
#include "ads/ad_manager_applovin.h"

#include "flow/ui_manager.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_networks.h"

namespace cl {

namespace {

// the overlays wait in real time: a break started while the game is paused still ends
constexpr double kInterstitialBreakS = 3.0;
constexpr double kRewardBreakS = 5.0;
// AppOpenLoading asks for the ad as this wait begins, so the wait is also the time the load has to
// finish.
constexpr double kAppOpenBreakS = 7.0;

}  // namespace

void AdManagerAppLovin::LoadInterstitial() {
    if (AdNetworks* n = networks()) n->load(AdFamily::Interstitial, Interstitial_ID);
}
void AdManagerAppLovin::LoadResumeInterstitial() {
    if (AdNetworks* n = networks()) n->load(AdFamily::Interstitial, ResumeInterstitial_ID);
}
void AdManagerAppLovin::LoadForceInterstitial() {
    if (AdNetworks* n = networks()) n->load(AdFamily::Interstitial, ForceInterstitial_ID);
}
void AdManagerAppLovin::LoadRewardedAd() {
    if (AdNetworks* n = networks()) n->load(AdFamily::Rewarded, Rewarded_ID);
}
void AdManagerAppLovin::LoadAppOpenAD() {
    if (AdNetworks* n = networks()) n->load(AdFamily::AppOpen, AppOpen_ID);
}

void AdManagerAppLovin::ShowInterstitial() {
    show_if_ready(Interstitial_ID);
}
void AdManagerAppLovin::ShowInterstitialResume() {
    show_if_ready(ResumeInterstitial_ID);
}
void AdManagerAppLovin::ShowInterstitialForce() {
    show_if_ready(ForceInterstitial_ID);
}
void AdManagerAppLovin::interstitialwithloading() {
    start_routine(InterstitialLoading());
}
void AdManagerAppLovin::Resumeinterstitialwithloading() {
    start_routine(ResumeInterstitialLoading());
}
void AdManagerAppLovin::Forceinterstitialwithloading() {
    start_routine(ForceInterstitialLoading());
}

// begin_break and end_break must stay paired on the same panel, or the level would stay paused.
// The ad is tried once after 3 s; if the unit has none, the break closes without an ad and no load
// is requested here.
Routine AdManagerAppLovin::InterstitialLoading() {
    begin_break(AdBreak);
    co_await wait_real_seconds(kInterstitialBreakS);
    show_if_ready(Interstitial_ID);
    end_break(AdBreak);
}

Routine AdManagerAppLovin::ResumeInterstitialLoading() {
    begin_break(AdBreak);
    co_await wait_real_seconds(kInterstitialBreakS);
    ShowInterstitialResume();
    end_break(AdBreak);
}

Routine AdManagerAppLovin::ForceInterstitialLoading() {
    begin_break(AdBreak);
    co_await wait_real_seconds(kInterstitialBreakS);
    show_if_ready(ForceInterstitial_ID);
    end_break(AdBreak);
}

void AdManagerAppLovin::OnAppStateChanged(bool foreground) {
    if (!foreground) return;
    AdNetworks* n = networks();
    if (!n || !n->internet_reachable()) return;
    const std::string scene = engine().scenes().active_scene_name();
    // The names are compared exactly, spelling included, so renaming either scene without changing
    // this line would let a break start there.
    if (scene == "Ads Initializtion" || scene == "Splash") return;
    start_routine(ResumeInterstitialLoading());
}

void AdManagerAppLovin::ShowRewardedAds() {
    start_routine(RewardLoading());
}
void AdManagerAppLovin::ShowRewarded_Ads() {
    start_routine(RewardLoading_());
}

Routine AdManagerAppLovin::RewardLoading() {
    begin_break(RewardAdBreak);
    co_await wait_real_seconds(kRewardBreakS);
    // A shown ad uses up the loaded one, so the next is requested at once. When nothing was ready,
    // no load is requested here.
    if (show_if_ready(Rewarded_ID)) LoadRewardedAd();
    end_break(RewardAdBreak);
}

// Skips the break: the show is tried at once, and the panel is hidden directly because this
// routine does not call begin_break.
Routine AdManagerAppLovin::RewardLoading_() {
    if (show_if_ready(Rewarded_ID)) LoadRewardedAd();
    if (RewardAdBreak) RewardAdBreak->set_active(false);
    // This co_await is what makes the function a coroutine; without it the body would have to
    // return a Routine itself.
    co_await next_frame();
}

void AdManagerAppLovin::ShowBanner() {
    if (AdNetworks* n = networks()) n->show_banner(Adaptive_banner_ID);
}
void AdManagerAppLovin::TopAdaptive_New() {
    if (AdNetworks* n = networks()) n->show_banner(banner_ID_new);
}
void AdManagerAppLovin::HideTopAdaptive_new() {
    if (AdNetworks* n = networks()) n->hide_banner(banner_ID_new);
}

// Sets the corner for the unit. ShowBigBanner, HideBigBanner and DestroyBigBanner pass only the
// unit id, so the position is chosen here.
void AdManagerAppLovin::InitializeMRecAds() {
    // its callbacks carry no action; the revenue of its impressions is reported by remote config's reporter
    if (AdNetworks* n = networks())
        n->create_banner(AdFamily::MRec, Big_banner_ID, ScreenPosition::BottomLeft);
}
void AdManagerAppLovin::ShowBigBanner() {
    if (AdNetworks* n = networks()) n->show_banner(Big_banner_ID);
    log::info("ShowBigBanner");
}
void AdManagerAppLovin::HideBigBanner() {
    if (AdNetworks* n = networks()) n->hide_banner(Big_banner_ID);
}
void AdManagerAppLovin::DestroyBigBanner() {
    if (AdNetworks* n = networks()) n->destroy_banner(Big_banner_ID);
}

void AdManagerAppLovin::ShowAdmobBigBanner() {
    AdNetworks* n = networks();
    if (!Admob_BigBanner_Enable || !n) return;
    // a second request replaces the view: the old one would otherwise stay on screen for good
    AdmobBigBannerDestroy();
    const ScreenPosition where = parse_position(BannerAdPotion).value_or(ScreenPosition::Top);
    // The handler only logs and captures nothing, so it does not depend on the facade still
    // existing when an event comes.
    bannerAd = n->create_view(AdmobBigBanner_ID, where, [](ViewEvent e, const std::string& text) {
        switch (e) {
            case ViewEvent::Loaded:
                log::info("Banner view loaded an ad with response : " + text);
                break;
            case ViewEvent::LoadFailed:
                log::error("Banner view failed to load an ad with error : " + text);
                break;
            case ViewEvent::Paid: {
                // Splits at the first space: "0.01 USD" gives "0.01" and "USD". With no space,
                // npos + 1 wraps to 0 and both parts are the whole text.
                const auto space = text.find(' ');
                log::info("Banner view paid " + text.substr(0, space) + " " + text.substr(space + 1) + ".");
                break;
            }
            case ViewEvent::Impression:
                log::info("Banner view recorded an impression.");
                break;
            case ViewEvent::Clicked:
                log::info("Banner view was clicked.");
                break;
            case ViewEvent::FullScreenOpened:
                log::info("Banner view full screen content opened.");
                break;
            case ViewEvent::FullScreenClosed:
                log::info("Banner view full screen content closed.");
                break;
        }
    });
    n->load_view(bannerAd);
}

// bannerAd is zeroed after the destroy, so a second call does nothing. The enable flag gates this
// method too: a view must be destroyed before the flag is turned off.
void AdManagerAppLovin::AdmobBigBannerDestroy() {
    AdNetworks* n = networks();
    if (!Admob_BigBanner_Enable || !n || bannerAd == 0) return;
    n->destroy_view(bannerAd);
    bannerAd = 0;
}

void AdManagerAppLovin::ShowAppOpen() {
    start_routine(AppOpenLoading());
}
void AdManagerAppLovin::StartAppOpen() {
    ShowAdIfReady();
}
// Either shows or loads, not both: a miss only prepares an ad for a later call, since nothing here
// shows it when the load finishes.
void AdManagerAppLovin::ShowAdIfReady() {
    if (!show_if_ready(AppOpen_ID)) LoadAppOpenAD();
}

Routine AdManagerAppLovin::AppOpenLoading() {
    begin_break(AdBreakAppopn);
    LoadAppOpenAD();
    co_await wait_real_seconds(kAppOpenBreakS);
    // If no ad is ready after the 7 s, another load is requested for a later show, and the overlay
    // closes without an ad.
    if (!show_if_ready(AppOpen_ID)) LoadAppOpenAD();
    end_break(AdBreakAppopn);
}

}  // namespace cl
