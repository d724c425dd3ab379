// The ad facade played through the real scenes: boot, menu, shop and levels, with the simulated ad
// networks steered into every kind of fault.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "ads/ad_placements.h"
#include "app/scenario_hooks.h"
#include "menus/character_selection.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cl::test {
namespace {

using Ad = AdScene;

// Lists the positions of the banners that are both visible and loaded, in the order banners()
// yields them. The tests compare the whole vector, so the order counts as well as the content.
std::vector<std::string> visible_banners(AdNetworks& n) {
    std::vector<std::string> out;
    for (const auto& [unit, b] : n.banners())
        if (b.visible && b.loaded) out.push_back(position_name(b.position));
    return out;
}

TEST_F(Ad, BootShowsTheAppOpenBreakThenOneAppOpenAdAndTheBannersFollowTheScenes) {
    // Written before the services load, so the boot chain finds the preference already set when it
    // starts.
    prefs().set_int(keys::PrivacyPolicy, 1);
    load_services(Ads::on);
    ASSERT_TRUE(run_until([&] { return shown(facade().AdBreakAppopn); }, 5.0))
        << "the splash asks for the app-open ad";
    ASSERT_TRUE(run_until([&] { return showing() == "app_open"; }, 8.0));
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_FALSE(overlay_up());
    // Counting the paid events catches a second app-open ad that showing() could miss between two
    // looks.
    EXPECT_EQ(paid("App_Open"), 1);
    ASSERT_TRUE(run_until([&] { return scene() == "MainMenu"; }, 10.0));
    // A banner that is visible but not yet loaded is left out of the list, so the menu gets two
    // seconds before the look.
    run(2.0);
    EXPECT_EQ(visible_banners(ads()), (std::vector<std::string>{"bottom", "top"}));

    level(0);
    EXPECT_EQ(visible_banners(ads()), (std::vector<std::string>{"bottom"})) << "a level hides the top banner";
    ASSERT_TRUE(start_level());
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    ASSERT_TRUE(press("UiManager.Home"));
    ASSERT_TRUE(run_until([&] { return scene() == "MainMenu"; }, 5.0));
    frames(2);
    EXPECT_EQ(visible_banners(ads()), (std::vector<std::string>{"bottom", "top"}));
}

// The menu's corner buttons move clear of the top banner, which takes the taps on itself; in a level the
// top of the screen is the game's again; dump gives each banner's rectangle.
TEST_F(Ad, TheBannersOnScreenSetTheSafeAreaAndTakeTheTapsOnThem) {
    prefs().set_int(keys::PrivacyPolicy, 1);
    load_services(Ads::on);
    ASSERT_TRUE(run_until([&] { return scene() == "MainMenu"; }, 20.0));
    ASSERT_TRUE(run_until([&] { return visible_banners(ads()).size() == 2; }, 5.0));
    ASSERT_TRUE(run_until([&] { return !overlay_up(); }, 10.0)) << "the app-open break";
    // The break card goes first and the ad may follow it, so an ad that is up by now has to end
    // before the screen is measured.
    if (showing() != "") ASSERT_TRUE(watch_to_the_end());
    frames(1);
    // The first inset is the top and the second the bottom: hiding the top banner in a level turns
    // {150, 150} into {0, 150}.
    EXPECT_EQ(engine().ui().safe_insets(), (SafeInsets{150.0f, 150.0f}));
    const auto d = ads_state(engine());
    ASSERT_EQ(d["banners"].size(), 2u) << d.dump();
    std::vector<std::vector<float>> rects;
    for (const auto& b : d["banners"]) rects.push_back(b["rect"].get<std::vector<float>>());
    // Rectangles are x, y, width, height with y growing downwards. The bottom banner comes first:
    // 1770 + 150 = 1920, the lower edge of a 1080 by 1920 screen.
    EXPECT_EQ(rects, (std::vector<std::vector<float>>{{0, 1770, 1080, 150}, {0, 0, 1080, 150}})) << d.dump();

    GameObject* share = engine().find("Canvas/Menu/ShareButton");
    ASSERT_NE(share, nullptr);
    EXPECT_GE(share->get_component<RectTransform>()->screen_rect().y, 150.0f);
    // where the Share button was before the banner came
    EXPECT_EQ(engine().ui().hit_test({140.0f, 110.0f}), nullptr);
    // The same x, 150 lower than the old place of the button: 110 + 150 = 260, the height of the
    // banner.
    GameObject* hit = engine().ui().hit_test({140.0f, 260.0f});
    ASSERT_NE(hit, nullptr);
    // The path is kept now because the walk up the parents below leaves `hit` null when the button
    // is not among them, and the failure message still needs it.
    const std::string hit_path = hit->path();
    while (hit && hit != share) hit = hit->parent();
    EXPECT_EQ(hit, share) << hit_path << " instead of the button itself, below the banner";

    level(0);
    frames(2);
    EXPECT_EQ(engine().ui().safe_insets(), (SafeInsets{0.0f, 150.0f})) << "a level hides the top banner";
}

// The boot scene's "LOADING" sits under the WELCOME card of the app-open break: the card hides it.
TEST_F(Ad, TheAdBreakCardsHideTheSceneUnderThem) {
    load_services(Ads::on);
    for (const Ref<GameObject>* card :
         {&facade().AdBreak, &facade().RewardAdBreak, &facade().AdBreakAppopn}) {
        // The reference is checked before it is followed, so a card that is not wired up fails the
        // test instead of crashing it.
        ASSERT_TRUE(*card);
        const auto* img = (*card)->get_component<Image>();
        ASSERT_NE(img, nullptr) << (*card)->path();
        // An alpha of exactly 1 is what hides the scene; the image is looked for on the card
        // object itself, not on its children.
        EXPECT_EQ(img->color.a, 1.0f) << (*card)->path();
    }
}

// The networks come up 15 s late, so the app-open break has to end with no ad to show. The delay
// is steered in before the services load, or the start would not see it.
TEST_F(Ad, ALateInitialisationLeavesNoOverlayUpAndTheUnitsLoadWhenItComes) {
    prefs().set_int(keys::PrivacyPolicy, 1);
    ads().steering().init_delay = 15.0;
    load_services(Ads::on);
    ASSERT_TRUE(run_until([&] { return scene() == "MainMenu"; }, 10.0));
    run(8.0);  // past the app-open break
    EXPECT_FALSE(overlay_up());
    EXPECT_EQ(showing(), "");
    // Proves that the checks above ran inside the delay: the menu must open early enough for the 8
    // s more to end before the networks are up.
    EXPECT_FALSE(ads().initialized());
    EXPECT_TRUE(run_until(
        [&] {
            return ads().is_ready(facade().Interstitial_ID) &&
                   ads().is_ready(facade().ResumeInterstitial_ID) &&
                   ads().is_ready(facade().ForceInterstitial_ID) && ads().is_ready(facade().Rewarded_ID);
        },
        10.0));
}

// Coins and PlayerCoins are separate preferences: the lose panel's ad brings the first to 1000
// while the wallet stays at the 10 given to level(). The retry then reloads the same scene and
// counts one try in `live`.
TEST_F(Ad, TheLosePanelsInterstitialRaisesCoinsNotTheWalletAndRetryStillWorks) {
    services_with_ads_loaded();
    level(0, 10);
    ASSERT_TRUE(start_level());
    finish_try(false);
    frames(1);
    EXPECT_EQ(showing(), "interstitial");
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_EQ(prefs().get_int(keys::Coins, 0), 1000);
    EXPECT_EQ(wallet(), 10);
    ASSERT_TRUE(press("UiManager.btn_retry"));
    ASSERT_TRUE(run_until_scene_change());
    EXPECT_EQ(scene(), level_scene_names()[0]);
    EXPECT_EQ(prefs().get_int(keys::live, 0), 1);
}

TEST_F(Ad, TheWinPanelsInterstitialStillPaysTheWholeFiftyCoins) {
    services_with_ads_loaded();
    level(0, 100);
    ASSERT_TRUE(start_level());
    finish_try(true);
    frames(1);
    EXPECT_EQ(showing(), "interstitial");
    ASSERT_TRUE(watch_to_the_end());
    // The win's coins are read only after six seconds of play time, so the whole payment can
    // arrive: 100 + 50 = 150.
    run(6.0);
    EXPECT_EQ(wallet(), 150);
}

// A rewarded ad pays its own offer when watched to the end, and nothing when closed early.
struct RewardCase {
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool watched;
};

class AdReward : public AdScene, public ::testing::WithParamInterface<RewardCase> {
protected:
    // shows the rewarded ad, then watches it or closes it after two seconds
    void see_it_through() {
        // The wait leaves room for a break card before the ad. A failed ASSERT in this helper ends
        // only the helper; the calling test goes on.
        ASSERT_TRUE(run_until([&] { return showing() == "rewarded"; }, 8.0));
        if (!GetParam().watched) {
            // Without this the ad could close itself during the two seconds and count as watched.
            ads().steering().auto_close = false;
            run(2.0);
            ASSERT_TRUE(ads().close());
        }
        // Needed in the closed case too: it returns as soon as the game is no longer suspended,
        // then runs two frames in which the callbacks arrive.
        ASSERT_TRUE(watch_to_the_end());
        EXPECT_FALSE(overlay_up());
    }
};

TEST_P(AdReward, TheShopsButtonUnlocksItsOwnCharacterWithoutCoins) {
    services_with_ads_loaded();
    prefs().set_int(keys::PlayerCoins, 20);
    load("CharacterSelection");
    // Discards the lines logged so far, so that the count below covers only what the reward
    // causes.
    log::take_recent();
    CharacterSelection::instance->ShowRewardAD(3);
    EXPECT_TRUE(shown(facade().RewardAdBreak));
    see_it_through();
    EXPECT_EQ(prefs().get_int(keys::CharacterOwned(3), 0), GetParam().watched ? 1 : 0);
    // the shop's second listener hears the reward too, and grants nothing itself
    int heard = 0;
    for (const auto& l : log::take_recent()) heard += l.text == "Rewarddddddddgettttt";
    EXPECT_EQ(heard, GetParam().watched ? 1 : 0);
    EXPECT_EQ(wallet(), 20);
}

TEST_P(AdReward, AnInLevelPickUpPlaysAnotherCharacterWithoutBuyingIt) {
    services_with_ads_loaded();
    // Set before the level loads, so that a change away from 3 can only come from the reward.
    prefs().set_int(keys::SelectedCharacter, 3);
    level(0);
    ASSERT_TRUE(start_level());
    // what the player's touch of a reward pick-up does
    ui().Check_RC();
    ui().ingamereward = true;
    // The touch also stops the game, so the ad has to run and pay its reward at time scale 0.
    engine().set_time_scale(0.0f);
    EXPECT_EQ(showing(), "rewarded") << "with the offer panel switched off the ad shows at once";
    see_it_through();
    EXPECT_EQ(prefs().get_int(keys::SelectedCharacter, 0) != 3, GetParam().watched);
    // The reward clears the flag; an ad closed early leaves it set.
    EXPECT_EQ(ui().ingamereward, !GetParam().watched);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(prefs().get_int(keys::CharacterOwned(i), 0), 0);
}

TEST_P(AdReward, TheWinPanelsRewardPlaysAnotherCharacterAndMovesOn) {
    services_with_ads_loaded();
    level(0);
    ASSERT_TRUE(start_level());
    finish_try(true);
    frames(1);
    ASSERT_TRUE(watch_to_the_end());  // the win panel's own interstitial
    ASSERT_TRUE(press("UiManager.Rewardbutton_Yes"));
    see_it_through();
    // In the closed case this waits out the full five seconds, which shows that the next level
    // does not come late either.
    const bool moved = run_until([&] { return scene() == level_scene_names()[1]; }, 5.0);
    EXPECT_EQ(moved, GetParam().watched);
    EXPECT_EQ(prefs().get_int(keys::level, 0), GetParam().watched ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(WatchedOrClosed, AdReward,
                         ::testing::Values(RewardCase{"watched", true}, RewardCase{"closed_early", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No ad fault ever breaks play: the timed ad's break, then a win, under each fault.
struct Fault {
    const char* name;
    // `key` and `value` are handed to steer_ads as they stand; `ad_shows` tells whether the timed
    // ad still follows its break under that fault.
    const char* key;
    const char* value;
    bool ad_shows;
};

class AdFault : public AdScene, public ::testing::WithParamInterface<Fault> {};

TEST_P(AdFault, LeavesTheTimeScaleTheClockTheLivesAndTheCoinsAsTheyWere) {
    // Does not wait for loaded units as the other tests do: an ad that was ready before the
    // steering would escape the faults that hit loading.
    load_services(Ads::on);
    std::string error;
    ASSERT_TRUE(steer_ads(engine(), GetParam().key, GetParam().value, error)) << error;
    level(0, 40);
    ASSERT_TRUE(start_level());
    const float clock = ui().t;
    // the force interstitial's break comes 30 s after the level's first frame
    ASSERT_TRUE(run_until([&] { return shown(facade().AdBreak); }, 40.0));
    frames(1);  // a new time scale shapes the next frame
    // Taken one frame after the card appears, so the last frame at the old time scale is not
    // mistaken for play under the break.
    const float at_break = ui().t;
    EXPECT_EQ(engine().time().scale, 0.0f) << "the level stands still under the overlay";
    ASSERT_TRUE(run_until([&] { return !shown(facade().AdBreak); }, 4.0));
    EXPECT_FLOAT_EQ(ui().t, at_break) << "no play time passed under the break";
    EXPECT_EQ(showing() == "interstitial_force", GetParam().ad_shows);
    // Under a fault that shows no ad nothing suspends the game, so this returns after its two
    // frames and the same checks serve every row.
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_EQ(engine().time().scale, 1.0f);
    // The level's clock counts down, so play that has passed shows as a smaller value.
    EXPECT_LT(ui().t, clock);
    run(1.0);
    EXPECT_LT(ui().t, at_break) << "the clock runs again";
    EXPECT_EQ(prefs().get_int(keys::live, 0), 0);
    finish_try(true);
    frames(1);
    ASSERT_TRUE(watch_to_the_end());
    run(6.0);
    // 40 given to the level plus 50 for the win: the fault neither costs coins nor adds any.
    EXPECT_EQ(wallet(), 90);
    EXPECT_FALSE(overlay_up());
}

// The first row steers in no fault and is the control: it shows that the timed ad does appear when
// nothing is wrong.
INSTANTIATE_TEST_SUITE_P(EveryFault, AdFault,
                         ::testing::Values(Fault{"none", "fail", "none", true},
                                           Fault{"no_fill", "fill", "0", false},
                                           Fault{"load_fails", "fail", "load", false},
                                           Fault{"display_fails", "fail", "show", false},
                                           Fault{"no_network", "network", "off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cl::test
