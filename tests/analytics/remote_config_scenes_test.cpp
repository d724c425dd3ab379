// Remote configuration, ad-revenue reporting and the attribution bridge, played through the real
// boot, menu and level scenes.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "ads/ad_placements.h"
#include "analytics/firebase_initializer.h"
#include "analytics/ui_manager_script.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/attribution_service.h"
#include "platform/services/remote_config_service.h"
#include "ui_utils/small_behaviours.h"

namespace cl::test {
namespace {

// Adds the remote-config side to the ad scenes: a value is set on the simulated server, fetched
// and activated through the game's own initializer, and its effect is read from the ads, the
// events and the log.
class Remote : public AdScene {
protected:
    RemoteConfigService& rc() { return engine().require<RemoteConfigService>(); }
    // a second start of the game: the boot chain, then the menu once the app-open ad is over
    void boot_to_menu() {
        prefs().set_int(keys::PrivacyPolicy, 1);
        load_services(Ads::on);
        ASSERT_TRUE(run_until([&] { return scene() == "MainMenu"; }, 10.0));
        ASSERT_TRUE(run_until(
            [&] {
                // Three things have to hold together: no break card, no ad holding the game, and
                // an interstitial loaded again, so that a test can expect one at once.
                return !overlay_up() && !ads().suspends_game() && ads().is_ready(facade().Interstitial_ID);
            },
            15.0));
        frames(2);
    }
    // the server's value, fetched and activated as the menu's opening does
    void activate(const std::string& key, const nlohmann::json& value) {
        // Setting the server's value alone changes nothing in the game; it counts only once the
        // fetch has completed and been activated, for which the half second below leaves time.
        ASSERT_TRUE(rc().set_server_value(key, value));
        FirebaseInitializer::instance->FetchFireBase();
        run(0.5);
        // Compares the raw JSON, so a value of the wrong type can be activated too. A missing key
        // reads as null and fails here instead of throwing.
        ASSERT_EQ(rc().active_values().value(key, nlohmann::json()), value);
    }
    int events_named(const std::string& name) {
        int n = 0;
        for (const auto& e : engine().require<AnalyticsService>().events()) n += e.name == name;
        return n;
    }
    // Searches what take_recent hands over. Tests call take_recent on its own first to discard the
    // lines of the start, so that counts cover only the step under test.
    std::vector<LogLine> lines_with(const std::string& text) {
        std::vector<LogLine> out;
        for (auto& l : log::take_recent())
            if (l.text.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
};

// Plays the same button twice: first with the value only on the server, then after reopening the
// menu, whose opening fetches and activates it. Only the second press shows an ad, and the shop
// opens both times.
TEST_F(Remote, AServerChangeTakesEffectOnlyAfterTheMenusNextFetch) {
    boot_to_menu();
    ASSERT_TRUE(rc().set_server_value("drav_menu_play_btn", true));
    ASSERT_TRUE(press("Drav_MenuManager.MenuPlayButton"));
    frames(1);
    EXPECT_EQ(showing(), "") << "fetched values wait for the next fetch and its activation";
    ASSERT_TRUE(run_until([&] { return scene() == "CharacterSelection"; }, 4.0));

    load("MainMenu");
    run(0.5);
    EXPECT_EQ(rc().last_fetch_name(), "success");
    ASSERT_TRUE(press("Drav_MenuManager.MenuPlayButton"));
    frames(1);
    EXPECT_EQ(showing(), "interstitial");
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_TRUE(run_until([&] { return scene() == "CharacterSelection"; }, 4.0)) << "the shop still opens";
}

// Each remote-gated placement, switched off and on.
struct Gate {
    const char* name;
    // The remote key that is activated with `on` before the level loads.
    const char* key;
    bool on;
    // A plain function taking the base fixture, because RemoteGate needs this struct as its
    // parameter type and so can only be declared after it.
    void (*act)(Remote&);
    bool ad;     // an interstitial follows
    bool panel;  // the reward offer panel shows
};

// The actions are public because the free functions below, which the table points to, call them
// from outside the class.
class RemoteGate : public Remote, public ::testing::WithParamInterface<Gate> {
public:
    void pause() { ASSERT_TRUE(press("UiManager.Pause_Game")); }
    void retry_after_losing() {
        finish_try(false);
        frames(1);
        ASSERT_TRUE(watch_to_the_end());  // the lose panel's own interstitial
        // The lose panel has just used up the loaded interstitial. Without waiting for the next
        // one, the retry would show no ad even with its gate on.
        ASSERT_TRUE(run_until([&] { return ads().is_ready(facade().Interstitial_ID); }, 3.0));
        ASSERT_TRUE(press("UiManager.btn_retry"));
    }
    // Presses the same retry button as after a loss, but from the pause menu, where the table
    // expects no ad although the key is on.
    void retry_from_the_pause_menu() {
        ASSERT_TRUE(press("UiManager.Pause_Game"));
        ASSERT_TRUE(press("UiManager.btn_retry"));
    }
    // Repeats what touching a reward pick-up does to the level, without having to steer the player
    // to one.
    void touch_a_pick_up() {
        ui().Check_RC();
        ui().ingamereward = true;
    }
};

// The value is activated before the level loads, then the action runs and the result is read one
// frame later, so whatever shows must show without a break card first.
TEST_P(RemoteGate, ReadsTheActivatedValueWhenItRuns) {
    services_with_ads_loaded();
    activate(GetParam().key, GetParam().on);
    level(0);
    ASSERT_TRUE(start_level());
    GetParam().act(*this);
    frames(1);
    // Counts interstitials only: the row with the offer panel off expects false here although a
    // rewarded ad starts.
    EXPECT_EQ(showing() == "interstitial", GetParam().ad);
    EXPECT_EQ(shown(ui().reward_panel), GetParam().panel);
    if (std::string(GetParam().key) == "rewarded_panel_show") {
        EXPECT_EQ(showing() == "rewarded", !GetParam().on)
            << "without the panel the rewarded ad starts at once";
    }
}

// The cast holds because the test passes its own fixture, which is a RemoteGate. These functions
// must not be given any other Remote.
void pause(Remote& r) {
    static_cast<RemoteGate&>(r).pause();
}
void retry_lost(Remote& r) {
    static_cast<RemoteGate&>(r).retry_after_losing();
}
void retry_paused(Remote& r) {
    static_cast<RemoteGate&>(r).retry_from_the_pause_menu();
}
void pick_up(Remote& r) {
    static_cast<RemoteGate&>(r).touch_a_pick_up();
}

// Each key has an off and an on row, so an ad that ignores its gate fails one of them. The extra
// pause-menu row shows that the retry key concerns only the retry after a loss.
INSTANTIATE_TEST_SUITE_P(
    EveryGate, RemoteGate,
    ::testing::Values(Gate{"pause_off", "drav_gameplay_pause_btn", false, pause, false, false},
                      Gate{"pause_on", "drav_gameplay_pause_btn", true, pause, true, false},
                      Gate{"retry_off", "drav_fail_retry_btn", false, retry_lost, false, false},
                      Gate{"retry_on", "drav_fail_retry_btn", true, retry_lost, true, false},
                      Gate{"retry_from_pause_on", "drav_fail_retry_btn", true, retry_paused, false, false},
                      Gate{"offer_panel_off", "rewarded_panel_show", false, pick_up, false, false},
                      Gate{"offer_panel_on", "rewarded_panel_show", true, pick_up, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The timed ad's interval, as read when the level starts.
struct Interval {
    const char* name;
    // JSON rather than a number, so that the table can also hold text as a value of the wrong
    // type.
    nlohmann::json value;
    // The interval the game should really use, which differs from `value` wherever the game falls
    // back to 30.
    double seconds;
};

class RemoteInterval : public Remote, public ::testing::WithParamInterface<Interval> {
protected:
    // game seconds from `from` (default now) to the next timed break, which is then sat through
    double next_break(double from = -1.0) {
        // A negative start means now. Game time is what is measured, so the result is in play
        // seconds, not in frames or real time.
        if (from < 0.0) from = engine().time().game;
        // EXPECT and not ASSERT, since a googletest ASSERT can stand only in a function that
        // returns void.
        EXPECT_TRUE(run_until([&] { return shown(facade().AdBreak); }, 200.0));
        const double at = engine().time().game;
        EXPECT_TRUE(run_until([&] { return !shown(facade().AdBreak); }, 5.0));
        // The ad after the card is sat through before returning, so the next call with the default
        // start measures from a game that is running again.
        watch_to_the_end();
        return at - from;
    }
};

TEST_P(RemoteInterval, TheTimedAdComesEveryIntervalOfPlay) {
    services_with_ads_loaded();
    activate("force_int_gp", GetParam().value);
    level(0);
    // The interval counts from the loading of the level, not from the press on start, so the time
    // is taken before start_level(). With 45 the first break comes 45 s after this point and the
    // second 45 s after the first ad is over.
    const double loaded = engine().time().game;
    ASSERT_TRUE(start_level());  // the break waits for play: the start panel and the guides are no moment
    ui().t = 600.0f;             // no time-up before the second break
    EXPECT_NEAR(next_break(loaded), GetParam().seconds, 0.1);
    EXPECT_NEAR(next_break(), GetParam().seconds, 0.1);
}

// Only 45 is taken as it is. Zero, a negative, text, a tiny fraction and 9.5 all give 30 s, so a
// bad server value can neither flood play with ads nor stop them.
INSTANTIATE_TEST_SUITE_P(EveryValue, RemoteInterval,
                         ::testing::Values(Interval{"forty_five", 45, 45.0}, Interval{"zero", 0, 30.0},
                                           Interval{"negative", -5, 30.0},
                                           Interval{"wrong_type", "soon", 30.0},
                                           Interval{"tiny", 1e-30, 30.0}, Interval{"under_ten", 9.5, 30.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level reads its interval when it loads, so 45 activated afterwards comes too late: the break
// still arrives within 31 s.
TEST_F(Remote, ATimerStartedBeforeActivationKeepsItsInterval) {
    services_with_ads_loaded();
    level(0);
    activate("force_int_gp", 45);
    ASSERT_TRUE(start_level());
    EXPECT_TRUE(run_until([&] { return shown(facade().AdBreak); }, 31.0));
    // Holds the value as it was read, 0 for a key not yet active; the 30 s fallback is not written
    // back to it.
    EXPECT_FLOAT_EQ(the<ThirtySec_AD>().AdTimerValue, 0.0f);
}

// Loads the level twice, so the key is read twice, yet a single warning is expected: the warning
// must not be repeated at each read.
TEST_F(Remote, AKeyOfTheWrongTypeReadsZeroWithOneWarning) {
    services_with_ads_loaded();
    log::take_recent();
    activate("force_int_gp", "soon");
    level(0);
    level(0);
    EXPECT_FLOAT_EQ(the<ThirtySec_AD>().AdTimerValue, 0.0f);
    const auto warnings = lines_with("force_int_gp");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, "warning");
}

TEST_F(Remote, RepeatedMenuOpeningsAreThrottledAndKeepTheActiveValues) {
    boot_to_menu();
    activate("drav_gameplay_pause_btn", true);
    ASSERT_TRUE(rc().set_server_value("drav_gameplay_pause_btn", false));
    // The fetches of the boot and of activate() come on top of these six openings, all within a
    // few seconds, which is enough to reach the throttle.
    for (int i = 0; i < 6; ++i) {
        load("MainMenu");
        run(0.3);
    }
    EXPECT_EQ(rc().last_fetch_name(), "throttled");
    EXPECT_FALSE(lines_with("Fetch throttled until").empty());
    // the last successful fetch was activated; the throttled ones change nothing
    const bool now = rc().get_bool("drav_gameplay_pause_btn");
    run(1.0);
    EXPECT_EQ(rc().get_bool("drav_gameplay_pause_btn"), now);
}

// Two overlapping fetches, the second 0.1 s after the first. At 0.25 s the first has completed and
// the second has not, so the status reads pending while the first one's values must already be
// active.
TEST_F(Remote, ASuccessfulFetchIsActivatedWhileALaterOneIsStillPending) {
    boot_to_menu();
    log::take_recent();
    ASSERT_TRUE(rc().set_server_value("drav_menu_play_btn", true));
    FirebaseInitializer::instance->FetchFireBase();
    run(0.1);
    FirebaseInitializer::instance->FetchFireBase();  // still under way when the first completes
    run(0.15);
    EXPECT_EQ(rc().last_fetch_name(), "pending");
    EXPECT_TRUE(rc().get_bool("drav_menu_play_btn")) << "the first fetch's values were lost";
    // One line and not two: only the first fetch has been activated by now.
    EXPECT_EQ(lines_with("Remote data loaded and ready").size(), 1u);
}

// The server holds values that would open the gates and stretch the timer to 90 s, but the fetch
// fails from the start, so none of them may reach the game.
TEST_F(Remote, FirstLaunchWithoutNetworkKeepsEveryGateOffAndTheTimerAtThirty) {
    std::string error;
    ASSERT_TRUE(rc().set_server_value("drav_gameplay_pause_btn", true));
    ASSERT_TRUE(rc().set_server_value("rewarded_panel_show", true));
    ASSERT_TRUE(rc().set_server_value("force_int_gp", 90));
    // Set before the boot, since the menu's opening fetches by itself and would otherwise succeed.
    rc().set_fetch_failure(true);
    boot_to_menu();
    EXPECT_EQ(rc().last_fetch_name(), "error");
    level(0);
    ASSERT_TRUE(start_level());
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    frames(1);
    EXPECT_EQ(showing(), "");
    ASSERT_TRUE(press("UiManager.Resume_Game"));
    ui().Check_RC();
    ui().ingamereward = true;
    frames(1);
    // With the panel's gate off the rewarded ad starts without an offer, the same result as in the
    // table's row for that gate.
    EXPECT_EQ(showing(), "rewarded");
    EXPECT_FALSE(shown(ui().reward_panel));
    // Zero is the reading without an active value; as the interval tests show, the game turns it
    // into 30 s.
    EXPECT_FLOAT_EQ(the<ThirtySec_AD>().AdTimerValue, 0.0f);
}

// The check is made to fail before the services load and must leave one error in the log. The
// impression event after it shows that revenue reporting does not depend on the check.
TEST_F(Remote, AFailedDependencyCheckIsLoggedAndRevenueIsStillReported) {
    rc().set_dependencies_available(false);
    log::take_recent();
    services_with_ads_loaded();
    const auto errors = lines_with("UnavailableMissing");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, "error");
    facade().ShowInterstitial();
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_EQ(events_named("ad_impression"), 1);
}

// "ad_impression" for interstitial, rewarded, banner and medium-rectangle impressions, none for app-open.
struct Reported {
    const char* name;
    // A lambda without captures converts to this pointer, so each row can carry its own call.
    void (*show)(AdManagerAppLovin&);
    int ad_impressions;
};

class RemoteRevenue : public Remote, public ::testing::WithParamInterface<Reported> {};

// Each family shows one ad and the events are counted by name. The two events do not go hand in
// hand: app-open ads send only ad_impression_paid, medium rectangles only ad_impression, the other
// families both.
TEST_P(RemoteRevenue, OneImpressionOneAdImpressionEvent) {
    services_with_ads_loaded();
    // The fixture waits for the interstitial and rewarded units only, so the app-open unit is
    // loaded here by hand.
    facade().LoadAppOpenAD();
    ASSERT_TRUE(run_until([&] { return ads().is_ready(facade().AppOpen_ID); }, 3.0));
    GetParam().show(facade());
    // Three seconds let a break card pass and the ad begin. Banners never suspend the game, so for
    // them the wait below returns at once.
    run(3.0);
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_EQ(events_named("ad_impression"), GetParam().ad_impressions);
    EXPECT_EQ(events_named("ad_impression_paid"), std::string(GetParam().name) == "mrec" ? 0 : 1);
    for (const auto& e : engine().require<AnalyticsService>().events())
        if (e.name == "ad_impression") {
            // The empty default makes a missing parameter fail the comparison instead of throwing.
            EXPECT_EQ(e.params.value("ad_platform", ""), "stand-in-mediation");
            EXPECT_EQ(e.params.value("currency", ""), "USD");
            EXPECT_DOUBLE_EQ(e.params.value("value", 0.0), 0.0025);
        }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFamily, RemoteRevenue,
    ::testing::Values(Reported{"interstitial", [](AdManagerAppLovin& f) { f.ShowInterstitial(); }, 1},
                      Reported{"rewarded", [](AdManagerAppLovin& f) { f.ShowRewarded_Ads(); }, 1},
                      Reported{"banner", [](AdManagerAppLovin& f) { f.ShowBanner(); }, 1},
                      Reported{"mrec",
                               [](AdManagerAppLovin& f) {
                                   // The medium rectangle has to be initialised before it can be
                                   // shown; the other families need no such call here.
                                   f.InitializeMRecAds();
                                   f.ShowBigBanner();
                               },
                               1},
                      Reported{"app_open", [](AdManagerAppLovin& f) { f.StartAppOpen(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Remote, AnInterstitialsRevenueBecomesOneAttributionRecord) {
    services_with_ads_loaded();
    log::take_recent();
    facade().ShowInterstitial();
    ASSERT_TRUE(watch_to_the_end());
    const auto& records = engine().require<AttributionService>().records();
    // Has to be an ASSERT, because the next line takes the first element.
    ASSERT_EQ(records.size(), 1u);
    const auto& r = records[0];
    // Revenue per thousand impressions: 0.0025 USD for one impression, as the event above reports
    // it, times 1000 is 2.5.
    EXPECT_DOUBLE_EQ(r.at("ecpm").get<double>(), 2.5);
    EXPECT_EQ(r.at("ad_type"), 3);
    EXPECT_EQ(r.at("currency"), "USD");
    EXPECT_EQ(r.at("rendered"), true);
    EXPECT_EQ(r.at("ad_unit_id"), facade().Interstitial_ID);
    EXPECT_EQ(r.at("mediation_platform"), "stand-in-mediation");
    EXPECT_EQ(r.at("custom_properties"), (nlohmann::json{{"K1", "V1"}, {"K2", "V2"}, {"K3", 2}}));
    // The record is also written to the data folder, one JSON object on each line, so the first
    // line is enough for a single impression.
    std::ifstream file(data_.path() / "attribution.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(nlohmann::json::parse(line).at("ecpm"), 2.5);
    // an ordinary impression is information, not an error on the console
    const auto tracked = lines_with("Ad Impression Tracked - Platform: ");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].level, "info");
    EXPECT_NE(tracked[0].text.find("eCPM: 2.5, Country: US, Ad Type: 3"), std::string::npos);
}

// Loading the level logs its interval exactly once, and at info level, so that it does not show up
// among the errors.
TEST_F(Remote, TheTimedAdsIntervalIsInformationNotAnError) {
    services_with_ads_loaded();
    log::take_recent();
    level(0);
    const auto lines = lines_with("Ad Timer Value is: ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "info");
}

// The attribution app key comes from the settings and is printed nowhere.
class RemoteAppKey : public Remote {
protected:
    // Points the configuration folder at a temporary one before the base fixture starts the game,
    // so the player's own settings are neither read nor changed.
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        old_ = old ? old : "";
        // Kept apart from the text, since a variable that was unset must be unset again and not
        // restored as empty.
        had_ = old != nullptr;
        std::filesystem::create_directories(config_.path() / "chalkline");
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        Remote::SetUp();
    }
    // The game goes down first, while the temporary folder is still in force; only then is the
    // variable put back for the tests that follow.
    void TearDown() override {
        Remote::TearDown();
        if (had_)
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    // the settings are read once at start: the game starts again over the new file
    void user_settings(const nlohmann::json& file) {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before restart() has it read.
        std::ofstream(config_.path() / "chalkline" / "settings.json") << file.dump();
        restart();
    }
    void key(const std::string& k) { user_settings({{"attribution", {{"app_key", k}}}}); }
    TempDir config_;
    std::string old_;
    bool had_ = false;
};

// Gathers the log, the parameters of the events and every file of the data folder into one string
// and searches it for the key. The settings file itself lies in the configuration folder, so it is
// not part of the search.
TEST_F(RemoteAppKey, AppearsNowhereInTheDataFolderTheLogOrTheEvents) {
    const std::string k = "c0ffee00deadbeef";
    key(k);
    boot_to_menu();
    facade().ShowInterstitial();
    ASSERT_TRUE(watch_to_the_end());
    // Without a record the bridge might never have used the key, and the search below would pass
    // without proving anything.
    ASSERT_FALSE(engine().require<AttributionService>().records().empty());
    // Writes the preferences out, so that they are among the files searched.
    engine().save_prefs();
    std::string all;
    for (auto& l : log::take_recent()) all += l.text + "\n";
    for (const auto& e : engine().require<AnalyticsService>().events()) all += e.params.dump();
    for (const auto& f : std::filesystem::recursive_directory_iterator(data_.path()))
        if (f.is_regular_file()) {
            // Read as raw bytes, so that files which are not text are searched unchanged.
            std::ifstream in(f.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            all += ss.str();
        }
    EXPECT_EQ(all.find(k), std::string::npos);
}

// A malformed key must switch off the bridge and nothing else: no attribution record is made,
// while the paid event is still sent.
TEST_F(RemoteAppKey, AKeyThatIsNotSixteenHexDigitsTurnsTheBridgeOffWithAClearError) {
    log::take_recent();
    key("not-a-key");
    services_with_ads_loaded();
    int off = 0, about_the_key = 0;
    for (const LogLine& l : log::take_recent()) {
        off += l.text.find("attribution is off") != std::string::npos;
        // Both spellings count, since the settings error names the key with an underscore and
        // another line may write it as two words.
        if (l.text.find("app_key") != std::string::npos || l.text.find("app key") != std::string::npos) {
            ++about_the_key;
            // Only the error has to quote the setting and the expected form; the second line,
            // about the bridge being off, may have another level.
            if (l.level == "error") {
                EXPECT_NE(l.text.find("\"attribution.app_key\": expected 16 hexadecimal"), std::string::npos)
                    << l.text;
            }
        }
    }
    EXPECT_EQ(off, 1);
    EXPECT_EQ(about_the_key, 2) << "the key's error, then the bridge off, each once";
    EXPECT_FALSE(UIManagerScript::instance->on());
    facade().ShowInterstitial();
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_TRUE(engine().require<AttributionService>().records().empty());
    EXPECT_EQ(events_named("ad_impression_paid"), 1) << "the rest of the revenue reports go on";
}

// A bad key of the player's file costs that key only, in every part of the game that reads the settings.
TEST_F(RemoteAppKey, AnUnrelatedBadKeyLeavesAttributionAndShareAlone) {
    log::take_recent();
    // The same file holds a good app key and a window height that is text, so a reader that gave
    // up on the whole file would also lose the key.
    user_settings({{"attribution", {{"app_key", "c0ffee00deadbeef"}}}, {"window", {{"height", "tall"}}}});
    boot_to_menu();
    EXPECT_TRUE(UIManagerScript::instance->on()) << "the app key is good";
    auto* share = engine().find_object_of_type<ShareApp>(true);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->body, "https://example.com/chalkline/store");
    EXPECT_EQ(lines_with("\"window.height\"").size(), 1u) << "the error is said once, whoever reads";
    EXPECT_TRUE(lines_with("attribution is off").empty());
    EXPECT_TRUE(lines_with("no store page address").empty());
}

}  // namespace
}  // namespace cl::test
