/*
 * Ties scene objects to the ad facade and the ad networks. The level timer only sets a flag, which
 * update spends on a forced interstitial once play has been calm long enough. The rewarded
 * listener keeps its unit loaded by reacting to load results and closed shows, and shares the
 * facade's reload rule. The panel's rectangle has two routes: enabling and disabling go through
 * the facade's view, while ShowBigBanner makes a view whose handle the panel's object owns. The
 * facade may be absent, and then the calls to it are skipped.
 */
#include "ads/ad_placements.h"

#include <cmath>

#include "ads/ad_manager_applovin.h"
#include "analytics/remote_config_calls.h"
#include "base/level_player.h"
#include "flow/ui_manager.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/services/ad_networks.h"
#include "platform/time/time.h"

namespace cl {

namespace {

constexpr float kDefaultAdInterval = 30.0f;  // seconds
constexpr float kMinAdInterval = 10.0f;      // seconds; a shorter server value takes the default
constexpr double kRewardBreakS = 5.0;

AdManagerAppLovin* facade() {
    return AdManagerAppLovin::Instance.get();
}

// std::to_string gives six decimals: 30 becomes "30.000000", then "30.", then "30", and 12.5 ends
// as "12.5". The point stops the erase before it reaches the zeros of a whole number.
std::string number_text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

void ThirtySec_AD::describe(Fields& f) {
    f.field("AdTimerValue", AdTimerValue)
        .field("breakDue", breakDue)
        .field("calmPlaySeconds", calmPlaySeconds);
    f.action("AdAfter30Seconds", &ThirtySec_AD::AdAfter30Seconds);
}

// The interval is read once, so a value fetched later does not change a running timer. Below 10,
// or not finite, it becomes 30 s: 5 gives 30, while 45 stays 45.
void ThirtySec_AD::start() {
    AdTimerValue = static_cast<float>(remote_number("force_int_gp"));
    // an ordinary event: the log file has it, the console (warnings and errors) does not
    log::info("Ad Timer Value is: " + number_text(AdTimerValue));
    // a tiny or broken server value would force an ad every frame it could
    const float interval =
        std::isfinite(AdTimerValue) && AdTimerValue >= kMinAdInterval ? AdTimerValue : kDefaultAdInterval;
    // Ticks set a flag and do not add up: two intervals spent in a pause leave one break due.
    invoke_repeating("AdAfter30Seconds", interval, interval, [this] { breakDue = true; });
}

bool ThirtySec_AD::calm_play() const {
    const UiManager* ui = UiManager::instance.get();
    if (!ui) return true;  // a scene without the level flow has no moment to spoil
    auto up = [](const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); };
    if (up(ui->startpanel) || up(ui->Guide) || up(ui->Counter) || up(ui->level1Guide) || up(ui->winpanel) ||
        up(ui->losepanel) || up(ui->pausePanel) || up(ui->reward_panel) || up(ui->Loading))
        return false;
    if (ui->result != LevelResult::none) return false;
    if (ui->startcount) return true;
    // Without startcount, only a running level that does not use the level clock counts as play;
    // with no player found, play is not calm.
    const LevelPlayer* p = engine().find_object_of_type<LevelPlayer>();
    return p && !p->uses_level_clock() && p->running();
}

void ThirtySec_AD::update() {
    const bool calm = calm_play();
    // the count starts again after whatever interrupted play: a break right after it would be one more
    if (!calm && UiManager::instance) calmPlaySeconds = 0.0f;
    if (calm) calmPlaySeconds += Time::delta_time();
    // With a level flow, a break that fell due during a pause waits for 5 s of calm play counted
    // from zero. Without one, it starts as soon as it is due.
    if (breakDue && calm && (!UiManager::instance || calmPlaySeconds >= kFirstCalmSeconds)) {
        // Cleared first, so one due break starts one ad break; it is spent even when no facade
        // exists.
        breakDue = false;
        AdAfter30Seconds();
    }
}

void ThirtySec_AD::AdAfter30Seconds() {
    if (auto* f = facade()) f->Forceinterstitialwithloading();
}

void ApplovinRewardEvent::describe(Fields& f) {
    f.field("retryAttempt1", retryAttempt1);
    f.action("ShowRewardedAds", &ApplovinRewardEvent::ShowRewardedAds)
        .action("ShowRewardWithBreak", &ApplovinRewardEvent::ShowRewardWithBreak);
}

void ApplovinRewardEvent::awake() {
    instance = this;
}

void ApplovinRewardEvent::start() {
    AdNetworks* n = engine().system<AdNetworks>();
    if (!n) return;
    Ref<ApplovinRewardEvent> self(this);
    token_ = n->subscribe(AdFamily::Rewarded, [self](const AdEvent& e) {
        if (!self) return;
        switch (e.kind) {
            case AdCallback::Loaded:
                // After this reset the next failure waits 2 s again; without it the delay would
                // keep doubling across separate runs of failures, up to 64 s.
                self->retryAttempt1 = 0;
                break;
            case AdCallback::LoadFailed:
                // the facade holds the one pending reload of the unit, shared with its own handler
                if (auto* f = facade())
                    f->retry_load(self->retryAttempt1, AdFamily::Rewarded, f->Rewarded_ID);
                break;
            case AdCallback::DisplayFailed:
            case AdCallback::Hidden:
                self->LoadRewardedAd();
                break;
            case AdCallback::RewardReceived:
                log::info("Rewarddddddddgettttt");
                break;
            default:
                break;
        }
    });
    // Asked for after subscribing, so the handler above hears the result of this first load.
    LoadRewardedAd();
}

void ApplovinRewardEvent::on_destroy() {
    if (AdNetworks* n = engine().system<AdNetworks>(); n && token_) n->unsubscribe(token_);
    token_ = 0;
}

void ApplovinRewardEvent::LoadRewardedAd() {
    auto* f = facade();
    AdNetworks* n = engine().system<AdNetworks>();
    if (f && n) n->load(AdFamily::Rewarded, f->Rewarded_ID);
}

void ApplovinRewardEvent::ShowRewardedAds() {
    if (auto* f = facade(); f && f->show_if_ready(f->Rewarded_ID)) LoadRewardedAd();
}

void ApplovinRewardEvent::ShowRewardWithBreak() {
    start_routine(RewardLoading());
}

Routine ApplovinRewardEvent::RewardLoading() {
    // A Ref, not a plain pointer: the facade may be destroyed during the 5 s wait, and the second
    // test then ends the routine before it is used.
    Ref<AdManagerAppLovin> f = facade();
    if (!f) co_return;
    f->begin_break(f->RewardAdBreak);
    co_await wait_real_seconds(kRewardBreakS);
    if (!f) co_return;
    if (f->show_if_ready(f->Rewarded_ID)) LoadRewardedAd();
    f->end_break(f->RewardAdBreak);
}

void ShowAds::describe(Fields& f) {
    f.action("RewardedLoad", &ShowAds::RewardedLoad)
        .action("InterstitialLoad", &ShowAds::InterstitialLoad)
        .action("AppOpenLoad", &ShowAds::AppOpenLoad)
        .action("AdmobBigBannerLoad", &ShowAds::AdmobBigBannerLoad)
        .action("AdmobBigBannerDestroy", &ShowAds::AdmobBigBannerDestroy);
}

void ShowAds::RewardedLoad() {
    if (auto* f = facade()) f->ShowRewardedAds();
}
void ShowAds::InterstitialLoad() {
    if (auto* f = facade()) f->interstitialwithloading();
}
void ShowAds::AppOpenLoad() {
    if (auto* f = facade()) f->ShowAppOpen();
}
void ShowAds::AdmobBigBannerLoad() {
    if (auto* f = facade()) f->ShowAdmobBigBanner();
}
void ShowAds::AdmobBigBannerDestroy() {
    if (auto* f = facade()) f->AdmobBigBannerDestroy();
}

void AdMobBigBannner::describe(Fields& f) {
    f.field("bannerAd", bannerAd).field("BannerAdPotion", BannerAdPotion);
    f.action("ShowBigBanner", &AdMobBigBannner::ShowBigBanner)
        .action("BannerDestroy", &AdMobBigBannner::BannerDestroy);
}

void AdMobBigBannner::start() {
    instance = this;
}

// The facade holds this view and places it by its own BannerAdPotion, so the two fields of this
// object play no part on this route.
void AdMobBigBannner::on_enable() {
    if (auto* f = facade()) f->ShowAdmobBigBanner();
}

void AdMobBigBannner::on_disable() {
    // the facade's own destroy clears its reference, so a later hide cannot destroy the view twice
    if (auto* f = facade()) f->AdmobBigBannerDestroy();
}

void AdMobBigBannner::ShowBigBanner() {
    AdNetworks* n = engine().system<AdNetworks>();
    auto* f = facade();
    if (!n || !f) return;
    Ref<AdMobBigBannner> self(this);
    std::string unit = f->AdmobBigBanner_ID;
    n->second_initialize([self, n, unit] {
        if (!self) return;
        // An earlier view is destroyed before its handle is overwritten; otherwise this object
        // could no longer remove it.
        self->BannerDestroy();
        self->bannerAd =
            n->create_view(unit, parse_position(self->BannerAdPotion).value_or(ScreenPosition::Top));
        n->load_view(self->bannerAd);
    });
}

void AdMobBigBannner::BannerDestroy() {
    AdNetworks* n = engine().system<AdNetworks>();
    if (n && bannerAd) n->destroy_view(bannerAd);
    bannerAd = 0;
}

}  // namespace cl
