// The facade's shared rules: load retry, revenue reports, the medium rectangle's view, the breaks'
// clocks and the one facade of a run.
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "ads/ad_placements.h"
#include "app/scenario_hooks.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"

namespace cl::test {
namespace {

using Facade = AdScene;

// Each round adds one for each of the three listening families, so the counter goes 3, 6, 9 while
// the waits between rounds grow from 2 s to 16 s and then 64 s.
TEST_F(Facade, FailedLoadsBackOffOnTheSharedCounterAndAnyLoadedCallbackResetsIt) {
    ads().steering().fail = AdNetworks::Failure::Load;
    // The fault is steered in before the services load, so the very first requests already fail.
    load_services(Ads::on);
    // only the normal unit: one failure a round, seen by all three interstitial families
    facade().ResumeInterstitial_ID.clear();
    facade().ForceInterstitial_ID.clear();
    ASSERT_TRUE(run_until([&] { return facade().retryAttempt > 0; }, 3.0));
    EXPECT_EQ(facade().retryAttempt, 3);
    ASSERT_TRUE(run_until([&] { return facade().retryAttempt > 3; }, 3.0)) << "the reload is due 2 s later";
    ASSERT_TRUE(run_until([&] { return facade().retryAttempt > 6; }, 20.0)) << "then 16 s later";
    EXPECT_EQ(facade().retryAttempt, 9);
    // the next reload waits 2^6 s
    ads().steering().fail = AdNetworks::Failure::None;
    // After 60 s the 64 s wait is still running, so the unit must not be ready. The 6 s allowed
    // below cover the rest of the wait and the load itself.
    run(60.0);
    EXPECT_FALSE(ads().is_ready(facade().Interstitial_ID));
    ASSERT_TRUE(run_until([&] { return ads().is_ready(facade().Interstitial_ID); }, 6.0));
    EXPECT_EQ(facade().retryAttempt, 0);
}

// With no network every failure used to ask every family for a reload of its unit: the requests doubled
// each round. Each unit now has at most one reload pending.
class FacadeOffline : public AdScene, public ::testing::WithParamInterface<const char*> {};

// If 4 requests doubled each round, the total would run 4, 12, 28, 60, 124 and break the upper
// limit in the fifth round. The lower limit catches the opposite mistake, a facade that gives up.
TEST_P(FacadeOffline, SevenMinutesWithoutNetworkKeepTheLoadRequestsFew) {
    ads().steering().network = false;
    load_services(Ads::on);  // the privacy prompt holds the boot scene
    // The boot case stays in the scene the services were loaded with; the other case moves on to
    // its own scene.
    if (std::string(GetParam()) != "Ads Initializtion") load(GetParam());
    run(420.0);
    // 4 units, reloads at most every 64 s after the first few: about 40 requests
    EXPECT_LT(ads().load_requests(), 80);
    EXPECT_GT(ads().load_requests(), 20) << "failed units are still retried";
}

INSTANTIATE_TEST_SUITE_P(BootAndShop, FacadeOffline,
                         ::testing::Values("Ads Initializtion", "CharacterSelection"), [](const auto& info) {
                             // Test names may not contain spaces, so the scene name that has one
                             // is reported as "Boot".
                             return std::string(info.param).find(' ') == std::string::npos
                                        ? std::string(info.param)
                                        : std::string("Boot");
                         });

// One "ad_impression_paid" per impression, with its family's format.
struct Impression {
    const char* name;
    const char* format;
    // A plain function pointer is enough because the lambdas below capture nothing; the running
    // test is handed in as the argument.
    void (*cause)(AdScene&);
};

// The methods are public because the lambdas in the parameter list call them from outside the
// class, where the fixture's protected facade() is out of reach.
class FacadeRevenue : public AdScene, public ::testing::WithParamInterface<Impression> {
public:
    void bring_back_the_app() {
        std::string error;
        // Leaving comes before returning, so the resume interstitial is caused by a complete round
        // trip.
        ASSERT_TRUE(steer_app(engine(), "background", error));
        ASSERT_TRUE(steer_app(engine(), "foreground", error));
    }
    void show_normal() { facade().ShowInterstitial(); }
    void show_rewarded() { facade().ShowRewarded_Ads(); }
    void show_bottom_banner() { facade().ShowBanner(); }
};

TEST_P(FacadeRevenue, OneImpressionIsOneReportWithTheFamilysFormat) {
    services_with_ads_loaded();
    level(0, 5);
    // The balance is read after the setup, so the check below measures what this one impression
    // added.
    const int coins = prefs().get_int(keys::Coins, 0);
    GetParam().cause(*this);
    run(6.0);
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_EQ(paid(GetParam().format), 1);
    // Counting the expected format alone would miss a second report filed under another format, so
    // the reports of all formats are counted too.
    int all = 0;
    for (const auto& e : engine().require<AnalyticsService>().events())
        if (e.name == "ad_impression_paid") {
            ++all;
            EXPECT_EQ(e.params.value("currency_", ""), "USD");
            EXPECT_DOUBLE_EQ(e.params.value("value_", 0.0), 0.0025);
            EXPECT_EQ(e.params.value("countryCode", ""), "US");
            EXPECT_FALSE(e.params.value("networkPlacement", "").empty());
        }
    EXPECT_EQ(all, 1);
    // rfind with position 0 tests for a prefix: "Interstitial" and "Interstitial_Resume" match,
    // "Rewarded" and "Banner" do not.
    if (std::string(GetParam().format).rfind("Interstitial", 0) == 0) {
        EXPECT_EQ(prefs().get_int(keys::Coins, 0), coins + 1000) << "every displayed interstitial";
    }
    // The wallet is kept under PlayerCoins, a different key from Coins, and must still hold the 5
    // it was given.
    EXPECT_EQ(wallet(), 5);
}

// The downcast in each lambda is valid because the test body passes itself, a FacadeRevenue, as
// the AdScene.
INSTANTIATE_TEST_SUITE_P(
    EveryFamily, FacadeRevenue,
    ::testing::Values(Impression{"normal", "Interstitial",
                                 [](AdScene& s) { static_cast<FacadeRevenue&>(s).show_normal(); }},
                      Impression{"resume", "Interstitial_Resume",
                                 [](AdScene& s) { static_cast<FacadeRevenue&>(s).bring_back_the_app(); }},
                      Impression{"rewarded", "Rewarded",
                                 [](AdScene& s) { static_cast<FacadeRevenue&>(s).show_rewarded(); }},
                      Impression{"banner", "Banner",
                                 [](AdScene& s) { static_cast<FacadeRevenue&>(s).show_bottom_banner(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The resume unit is already loaded here, so an empty screen means the return was ignored during
// the boot and not that an ad was lacking.
TEST_F(Facade, ReturningToTheAppDuringTheBootShowsNothing) {
    services_with_ads_loaded();
    std::string error;
    ASSERT_TRUE(steer_app(engine(), "foreground", error));
    run(4.0);
    EXPECT_FALSE(overlay_up());
    EXPECT_EQ(showing(), "");
}

TEST_F(Facade, AMediumRectangleShownAgainReplacesItsViewAndIsDestroyedOnce) {
    services_with_ads_loaded();
    facade().ShowAdmobBigBanner();
    facade().ShowAdmobBigBanner();
    EXPECT_EQ(ads().views().size(), 1u) << "the first view would stay on screen for good";
    facade().AdmobBigBannerDestroy();
    // The second call finds no view left and must change nothing.
    facade().AdmobBigBannerDestroy();
    EXPECT_TRUE(ads().views().empty());
    EXPECT_EQ(facade().bannerAd, 0);

    // a level's panels carry one: shown with the panel, gone when it hides, twice over
    level(0);
    ASSERT_TRUE(start_level());
    // The second round shows that hiding the panel leaves the facade able to create and destroy a
    // view again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(press("UiManager.Pause_Game"));
        EXPECT_EQ(ads().views().size(), 1u);
        ASSERT_TRUE(press("UiManager.Resume_Game"));
        EXPECT_TRUE(ads().views().empty());
    }
}

// Every break ends in real time, even when it starts while the game is paused.
struct Break {
    const char* name;
    // A member function pointer lets one test body start each kind of break on the live facade.
    void (AdManagerAppLovin::*start)();
};

class FacadeBreak : public AdScene, public ::testing::WithParamInterface<Break> {};

TEST_P(FacadeBreak, StartedWhilePausedItStillEndsAndThePauseStays) {
    services_with_ads_loaded();
    level(0);
    ASSERT_TRUE(start_level());
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    // The pause gets a frame to take effect before the break starts.
    frames(1);
    (facade().*GetParam().start)();
    frames(1);
    EXPECT_TRUE(overlay_up());
    // The time scale is 0 here, so a break counted in game time would never finish and this wait
    // would run out.
    ASSERT_TRUE(run_until([&] { return !overlay_up(); }, 8.0)) << "the overlay stays up for good";
    // An ad may follow the overlay, so it is seen out before the time scale is read.
    watch_to_the_end();
    // The break has to put back the scale it found, which is 0 here; resetting it to 1 would start
    // the level behind the pause menu.
    EXPECT_EQ(engine().time().scale, 0.0f) << "the pause menu's time scale comes back";
}

INSTANTIATE_TEST_SUITE_P(EveryBreak, FacadeBreak,
                         ::testing::Values(Break{"interstitial", &AdManagerAppLovin::interstitialwithloading},
                                           Break{"rewarded", &AdManagerAppLovin::ShowRewardedAds},
                                           Break{"app_open", &AdManagerAppLovin::ShowAppOpen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Facade, TheJoystickIsLetGoUnderABreak) {
    services_with_ads_loaded();
    level(0);
    ASSERT_TRUE(start_level());
    joystick(0.0f, 1.0f);
    facade().Forceinterstitialwithloading();
    // The optional must be empty, so a stick merely centred at zero would not pass.
    EXPECT_FALSE(engine().input().device_axes().has_value());
}

TEST_F(Facade, TheBootSceneComingRoundAgainKeepsOneFacadeSubscribedOnce) {
    services_with_ads_loaded();
    AdManagerAppLovin* first = &facade();
    load("Ads Initializtion");
    frames(2);
    // Comparing addresses proves that the first facade survived; a count of one alone would also
    // fit a replacement.
    EXPECT_EQ(&facade(), first);
    EXPECT_EQ(engine().find_objects_of_type<AdManagerAppLovin>().size(), 1u);
    facade().ShowBanner();
    run(3.0);
    // A facade subscribed twice would report this single banner impression twice.
    EXPECT_EQ(paid("Banner"), 1);
}

}  // namespace
}  // namespace cl::test
