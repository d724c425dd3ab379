/*
 * Carries the game's ad requests to the ad networks and turns their callbacks into reloads,
 * revenue reports and rewards. The first instance to wake claims the facade and fills its empty
 * ids from the settings; start then initialises the networks, and handlers and first loads wait
 * for their initialised callback. From there an interstitial or rewarded ad goes round: loaded,
 * shown when ready, loaded again once hidden or failed. Break panels share one cover count, so the
 * level is paused by the first panel and resumed by the last.
 */
#include "ads/ad_manager_applovin.h"

#include <algorithm>
#include <cmath>

#include "analytics/ui_manager_script.h"
#include "flow/ui_manager.h"
#include "menus/character_selection.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/services/ad_networks.h"
#include "platform/services/analytics_service.h"
#include "platform/settings/settings_service.h"
#include "platform/time/time.h"

namespace cl {

namespace {

// The values index kFormats in interstitial_handler, so a new or reordered family needs the same
// change there.
enum InterstitialFamily { kNormal = 0, kResume = 1, kForce = 2 };

// A value already in the field wins; the settings only supply what was left blank.
void fill_if_empty(std::string& field, const std::string& value) {
    if (field.empty()) field = value;
}

}  // namespace

void AdManagerAppLovin::describe(Fields& f) {
    f.field("SDKKey_ID", SDKKey_ID)
        .field("Adaptive_banner_ID", Adaptive_banner_ID)
        .field("banner_ID_new", banner_ID_new)
        .field("Big_banner_ID", Big_banner_ID)
        .field("Interstitial_ID", Interstitial_ID)
        .field("ResumeInterstitial_ID", ResumeInterstitial_ID)
        .field("ForceInterstitial_ID", ForceInterstitial_ID)
        .field("Rewarded_ID", Rewarded_ID)
        .field("AppOpen_ID", AppOpen_ID)
        .field("AdmobBigBanner_ID", AdmobBigBanner_ID)
        .field("BannerAdPotion", BannerAdPotion)
        .field("Test", Test)
        .field("Admob_BigBanner_Enable", Admob_BigBanner_Enable)
        .field("AdBreak", AdBreak)
        .field("RewardAdBreak", RewardAdBreak)
        .field("AdBreakAppopn", AdBreakAppopn)
        .field("bannerAd", bannerAd)
        .field("retryAttempt", retryAttempt)
        .field("retryAttempt1", retryAttempt1);
    // The quoted names stand apart from the methods: renaming a method leaves its action name as
    // it was, while changing a string breaks whatever refers to it.
    f.action("ShowInterstitial", &AdManagerAppLovin::ShowInterstitial)
        .action("interstitialwithloading", &AdManagerAppLovin::interstitialwithloading)
        .action("ShowInterstitialResume", &AdManagerAppLovin::ShowInterstitialResume)
        .action("Resumeinterstitialwithloading", &AdManagerAppLovin::Resumeinterstitialwithloading)
        .action("ShowInterstitialForce", &AdManagerAppLovin::ShowInterstitialForce)
        .action("Forceinterstitialwithloading", &AdManagerAppLovin::Forceinterstitialwithloading)
        .action("ShowRewardedAds", &AdManagerAppLovin::ShowRewardedAds)
        .action("ShowRewarded_Ads", &AdManagerAppLovin::ShowRewarded_Ads)
        .action("ShowBanner", &AdManagerAppLovin::ShowBanner)
        .action("TopAdaptive_New", &AdManagerAppLovin::TopAdaptive_New)
        .action("HideTopAdaptive_new", &AdManagerAppLovin::HideTopAdaptive_new)
        .action("InitializeMRecAds", &AdManagerAppLovin::InitializeMRecAds)
        .action("ShowBigBanner", &AdManagerAppLovin::ShowBigBanner)
        .action("HideBigBanner", &AdManagerAppLovin::HideBigBanner)
        .action("DestroyBigBanner", &AdManagerAppLovin::DestroyBigBanner)
        .action("ShowAdmobBigBanner", &AdManagerAppLovin::ShowAdmobBigBanner)
        .action("AdmobBigBannerDestroy", &AdManagerAppLovin::AdmobBigBannerDestroy)
        .action("ShowAppOpen", &AdManagerAppLovin::ShowAppOpen)
        .action("StartAppOpen", &AdManagerAppLovin::StartAppOpen)
        .action("LoadAppOpenAD", &AdManagerAppLovin::LoadAppOpenAD);
}

void AdManagerAppLovin::awake() {
    // The boot scene comes round again when the level cycle wraps: a second facade would subscribe
    // every handler a second time, so the first one stays the only one.
    if (Instance && Instance.get() != this) {
        // Leaves before touching Instance or the overlays, so the surviving facade keeps its
        // state.
        engine().destroy(&game_object());
        return;
    }
    Instance = this;
    register_facade();
    engine().dont_destroy_on_load(&game_object());
    // the overlays sit on their own canvas, which lives as long as the facade
    for (const Ref<GameObject>* panel : {&AdBreak, &RewardAdBreak, &AdBreakAppopn}) {
        // Climbs to the topmost parent, since the panel itself may sit deep inside the canvas. An
        // unset panel gives null and is passed over.
        GameObject* root = panel->get();
        while (root && root->parent()) root = root->parent();
        if (root) engine().dont_destroy_on_load(root);
    }
    const GameSettings& s = game_settings(engine());
    fill_if_empty(SDKKey_ID, s.ad_sdk_key);
    fill_if_empty(BannerAdPotion, s.banner_position);
    // Without this entry the ids keep what they had, possibly nothing; owns and retry_load both
    // ignore an empty unit.
    if (auto it = s.ad_units.find("mediation"); it != s.ad_units.end()) {
        const AdUnitIds& u = it->second;
        fill_if_empty(Adaptive_banner_ID, u.banner);
        fill_if_empty(banner_ID_new, u.top_banner);
        fill_if_empty(Big_banner_ID, u.mrec);
        fill_if_empty(Interstitial_ID, u.interstitial);
        fill_if_empty(ResumeInterstitial_ID, u.resume_interstitial);
        fill_if_empty(ForceInterstitial_ID, u.force_interstitial);
        fill_if_empty(Rewarded_ID, u.rewarded);
        fill_if_empty(AppOpen_ID, u.app_open);
    }
    if (auto it = s.ad_units.find("second"); it != s.ad_units.end())
        fill_if_empty(AdmobBigBanner_ID, it->second.mrec);
}

AdNetworks* AdManagerAppLovin::networks() const {
    return engine().system<AdNetworks>();
}

void AdManagerAppLovin::start() {
    // Keeps a duplicate that awake gave up for destruction from initialising the networks, should
    // its start still run.
    if (Instance.get() != this) return;
    AdNetworks* n = networks();
    if (!n || subscribed_) return;
    // Set before the callbacks are registered, so a second start cannot subscribe the handlers
    // again.
    subscribed_ = true;
    n->set_sdk_key(SDKKey_ID);
    n->set_user_id("USER_ID");
    n->initialize();
    if (Test) n->on_initialized([n] { n->open_debugger(); });
    Ref<AdManagerAppLovin> self(this);
    // The callback holds a Ref and tests it, because it can arrive after the facade is gone; a
    // bare this would dangle.
    n->on_initialized([self] {
        if (self) self->set_up_units();
    });
    n->second_initialize([self, n] {
        n->on_app_state([self](bool foreground) {
            if (self) self->OnAppStateChanged(foreground);
        });
    });
}

// Reached only through the networks' own callback, hence no null test. For interstitials and
// rewarded ads the handler is subscribed before the first load, so an early result is not missed.
void AdManagerAppLovin::set_up_units() {
    AdNetworks& n = *networks();
    Ref<AdManagerAppLovin> self(this);
    // app-open: a new load after each dismissal, and its revenue; no load yet
    n.subscribe(AdFamily::AppOpen, [self](const AdEvent& e) {
        if (!self) return;
        if (e.kind == AdCallback::Hidden) self->LoadAppOpenAD();
        if (e.kind == AdCallback::RevenuePaid)
            self->revenue(e, "App_Open", 2, "App Open Ad Revenue Paid for ");
    });
    n.create_banner(AdFamily::Banner, Adaptive_banner_ID, ScreenPosition::Bottom);
    n.create_banner(AdFamily::Banner, banner_ID_new, ScreenPosition::Top);
    n.subscribe(AdFamily::Banner, [self](const AdEvent& e) {
        if (!self) return;
        if (e.kind == AdCallback::Loaded) log::info("BannerLoad");
        if (e.kind == AdCallback::LoadFailed) log::info("BannerLoadFail");
        if (e.kind == AdCallback::RevenuePaid)
            if (self->owns(e.info.unit, {&self->Adaptive_banner_ID, &self->banner_ID_new}))
                self->revenue(e, "Banner", 5, "Banner Ad Revenue Paid for ");
    });
    // All three handlers subscribe to the same ad kind, so each one receives the events of the
    // other families' units too. The family is captured by value because the handler outlives this
    // call.
    auto interstitial = [&](int family) {
        n.subscribe(AdFamily::Interstitial, [self, family](const AdEvent& e) {
            if (self) self->interstitial_handler(family, e);
        });
    };
    interstitial(kNormal);
    LoadInterstitial();
    n.subscribe(AdFamily::Rewarded, [self](const AdEvent& e) {
        if (self) self->rewarded_handler(e);
    });
    LoadRewardedAd();
    interstitial(kResume);
    LoadResumeInterstitial();
    interstitial(kForce);
    LoadForceInterstitial();
}

// An empty unit matches nothing; otherwise an event without a unit would be claimed by any id left
// blank.
bool AdManagerAppLovin::owns(const std::string& unit, std::initializer_list<const std::string*> units) const {
    return !unit.empty() &&
           std::any_of(units.begin(), units.end(), [&](const std::string* u) { return *u == unit; });
}

// Runs once per family for each interstitial event. Only the revenue case compares units: with
// three different ids, one paid impression is reported once and not three times.
void AdManagerAppLovin::interstitial_handler(int family, const AdEvent& e) {
    const std::string& own = family == kNormal   ? Interstitial_ID
                             : family == kResume ? ResumeInterstitial_ID
                                                 : ForceInterstitial_ID;
    auto reload = [&] {
        if (family == kNormal)
            LoadInterstitial();
        else if (family == kResume)
            LoadResumeInterstitial();
        else
            LoadForceInterstitial();
    };
    switch (e.kind) {
        case AdCallback::Loaded:
            retryAttempt = 0;
            break;
        case AdCallback::LoadFailed:
            // The three families share this counter and each handler raises it, so a single
            // failure event takes it from 0 to 3 even when only one unit needs a reload.
            retry_load(retryAttempt, AdFamily::Interstitial, own);
            break;
        case AdCallback::Displayed:
            if (family == kResume) {
                PrefsStore& p = engine().require<PrefsStore>();
                p.set_int("Coins", p.get_int("Coins", 0) + 1000);
            }
            break;
        case AdCallback::DisplayFailed:
        case AdCallback::Hidden:
            reload();
            break;
        case AdCallback::RevenuePaid: {
            static constexpr const char* kFormats[] = {"Interstitial", "Interstitial_Resume",
                                                       "Interstitial_force"};
            if (owns(e.info.unit, {&own}))
                revenue(e, kFormats[family], 3, "Interstitial Ad Revenue Paid for ");
            break;
        }
        default:
            break;
    }
}

void AdManagerAppLovin::rewarded_handler(const AdEvent& e) {
    switch (e.kind) {
        case AdCallback::Loaded:
            retryAttempt1 = 0;
            break;
        case AdCallback::LoadFailed:
            retry_load(retryAttempt1, AdFamily::Rewarded, Rewarded_ID);
            break;
        case AdCallback::DisplayFailed:
        case AdCallback::Hidden:
            LoadRewardedAd();
            break;
        case AdCallback::RevenuePaid:
            if (owns(e.info.unit, {&Rewarded_ID})) revenue(e, "Rewarded", 1, "Rewarded Ad Revenue Paid for ");
            break;
        case AdCallback::RewardReceived:
            // The reward hangs on this event alone; Hidden merely loads the next ad, so closing an
            // ad pays nothing by itself.
            dispatch_reward();
            break;
        default:
            break;
    }
}

// Schedules one delayed reload for a unit. The counter rises even when the tests below turn the
// reload down, so it counts handler calls and not reloads.
void AdManagerAppLovin::retry_load(int& counter, AdFamily family, const std::string& unit) {
    ++counter;
    AdNetworks* n = networks();
    // Every family sees every failure of its kind: without this test each failure would add a
    // reload per family and the requests would double with every round.
    if (!n || unit.empty() || reload_pending_.count(unit) || n->is_loading(unit) || n->is_ready(unit)) return;
    reload_pending_.insert(unit);
    // Doubles with the counter up to a ceiling: 1 gives 2 seconds, 3 gives 8, and 6 or more stays
    // at 64.
    const float delay = static_cast<float>(std::pow(2.0, std::min(6, counter)));
    Ref<AdManagerAppLovin> self(this);
    invoke("reload " + unit, delay, [self, family, unit] {
        if (!self) return;
        // Cleared before the load, so that if this load fails too, its failure can schedule the
        // next one.
        self->reload_pending_.erase(unit);
        if (AdNetworks* n = self->networks()) n->load(family, unit);
    });
}

// The bridge and the analytics service are both optional, and the log line is written without
// either. The country code is empty when there are no networks.
void AdManagerAppLovin::revenue(const AdEvent& e, const char* format, int ad_type, const char* log_text) {
    if (auto* bridge = UIManagerScript::instance.get()) bridge->TrackAdImpression(e.info, ad_type);
    log::info(std::string(log_text) + e.info.unit);
    if (auto* a = engine().system<AnalyticsService>()) {
        const AdNetworks* n = networks();
        a->log_event("ad_impression_paid", {{"ad_format_", format},
                                            {"adUnitId_", e.info.unit},
                                            {"value_", e.info.revenue},
                                            {"currency_", "USD"},
                                            {"networkPlacement", e.info.network},
                                            {"countryCode", n ? n->country_code() : ""}});
    }
}

// Picks one receiver for the reward. An open character selection comes first and ends the search;
// after it ingamereward goes before Wingamereward, and with neither flag set nothing is granted.
void AdManagerAppLovin::dispatch_reward() {
    if (CharacterSelection::instance) {
        CharacterSelection::instance->RewardedPlayer(
            engine().require<PrefsStore>().get_int("rewardedplayerNO", 0));
        return;
    }
    if (UiManager* ui = UiManager::instance.get()) {
        if (ui->ingamereward)
            ui->Givereward();
        else if (ui->Wingamereward)
            ui->Givereward1();
    }
}

// False means nothing was shown and the input was left alone, so the caller can carry on without
// an ad.
bool AdManagerAppLovin::show_if_ready(const std::string& unit) {
    AdNetworks* n = networks();
    if (!n || !n->is_ready(unit)) return false;
    // the player's hand comes off the joystick while the ad covers the game
    engine().input().set_device_axes(std::nullopt);
    n->show(unit);
    return true;
}

// Each call needs a matching end_break, even with an unset panel, because the count rises either
// way. Only the step from 0 to 1 pauses.
void AdManagerAppLovin::begin_break(const Ref<GameObject>& panel) {
    if (panel) panel->set_active(true);
    // a level under the overlay stands still: no lost life to a timer the player cannot see
    if (covers_++ == 0 && UiManager::instance) {
        paused_level_ = UiManager::instance;
        // Read before the scale is zeroed, and only for the first cover: a second overlapping
        // panel would save 0 and leave the level frozen after the last one closed.
        scale_before_cover_ = Time::time_scale();
        Time::set_time_scale(0.0f);
        engine().input().set_device_axes(std::nullopt);
        // a key still held or a finger on the stick would otherwise walk the player on behind the card,
        // and a level that unpauses on a pushed stick would run its clock there
        engine().input().hold_sticks(true);
    }
}

void AdManagerAppLovin::end_break(const Ref<GameObject>& panel) {
    if (panel) panel->set_active(false);
    // With two panels open the count goes 2, 1, 0 and only the last close resumes. A surplus call
    // at 0 changes neither the count nor the time scale.
    if (covers_ > 0 && --covers_ == 0) {
        engine().input().hold_sticks(false);
        // a scene loaded under the overlay set its own time scale: the one found here belonged to the old one
        if (paused_level_ && paused_level_.get() == UiManager::instance.get())
            Time::set_time_scale(scale_before_cover_);
        // Forgotten here so that a later break begun with no level cannot restore this one's time
        // scale.
        paused_level_ = {};
    }
}

// Forwards to the method registered as an action in describe, so calls from code and by action
// name take the same path; the other show and hide methods below do likewise.
void AdManagerAppLovin::show_interstitial() {
    ShowInterstitial();
}
void AdManagerAppLovin::hide_top_banner() {
    HideTopAdaptive_new();
}
void AdManagerAppLovin::start_reward_loading() {
    start_routine(RewardLoading_());
}
void AdManagerAppLovin::show_rewarded_ads() {
    ShowRewardedAds();
}
void AdManagerAppLovin::show_app_open() {
    ShowAppOpen();
}
void AdManagerAppLovin::show_menu_banners() {
    ShowBanner();
    TopAdaptive_New();
}

}  // namespace cl
