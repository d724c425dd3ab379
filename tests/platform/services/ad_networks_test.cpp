/*
 * Drives the ad networks through loading, showing and closing with time given by hand, and checks
 * the events and screen areas that result. Time moves in two ways: frame_end takes an absolute
 * time and hands out waiting callbacks, while advance moves time on without delivering them. A
 * test therefore needs a frame_end after an action before it counts events. The fixture gathers
 * events in one list that is not cleared within a test, so counts are running totals.
 */
#include "platform/services/ad_networks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cl {
namespace {

// The networks on their own clock: frame_end(t) with t in seconds.
class AdNetworksTest : public ::testing::Test {
protected:
    // Initialization needs frames to pass, so two are run before the check. Subscribing comes
    // after it, and covers three families; medium rectangles are not recorded.
    void SetUp() override {
        n.initialize();
        at(0.0);
        at(1.0);
        ASSERT_TRUE(n.initialized());
        for (AdFamily f : {AdFamily::Interstitial, AdFamily::Rewarded, AdFamily::Banner})
            n.subscribe(f, [this](const AdEvent& e) { seen.push_back(e); });
    }
    void at(double t) { n.frame_end(t); }
    int count(AdCallback k) {
        int c = 0;
        for (const auto& e : seen) c += e.kind == k;
        return c;
    }
    AdNetworks n;
    std::vector<AdEvent> seen;
};

TEST_F(AdNetworksTest, AFillShareFillsExactlyThatShareOfLoads) {
    // A quarter of 8 loads is exactly 2 fills and 6 failures, an exact share that independent
    // random draws would not guarantee.
    n.steering().fill = 0.25;
    for (int i = 0; i < 8; ++i) {
        n.load(AdFamily::Interstitial, "u");
        at(2.0 + 2.0 * i);
        at(3.5 + 2.0 * i);
        // An ad that filled is shown and closed at once, so the next load of the same unit does
        // not find one still ready.
        if (n.is_ready("u")) {
            n.show("u");
            n.close();
        }
    }
    // One late frame delivers whatever callbacks are still waiting before the totals are compared.
    at(100.0);
    EXPECT_EQ(count(AdCallback::Loaded), 2);
    EXPECT_EQ(count(AdCallback::LoadFailed), 6);
    EXPECT_EQ(n.load_requests(), 8);
}

TEST_F(AdNetworksTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    // With automatic closing off, the ad stays up until close is called, so the test decides how
    // long it is watched.
    n.steering().auto_close = false;
    double t = 1.0;
    for (bool watch : {false, true}) {
        n.load(AdFamily::Rewarded, "r");
        at(t += 2.0);
        ASSERT_TRUE(n.is_ready("r"));
        n.show("r");
        ASSERT_TRUE(n.suspends_game());
        // Nine seconds fall short of the end and earn nothing; ten reach it.
        n.advance(watch ? 10.0 : 9.0);
        EXPECT_TRUE(n.close());
        EXPECT_FALSE(n.close()) << "nothing left to close";
        at(t += 0.1);
        // The totals carry over between passes: the first leaves no reward and one hidden event,
        // the second brings them to one and two.
        EXPECT_EQ(count(AdCallback::RewardReceived), watch ? 1 : 0);
        EXPECT_EQ(count(AdCallback::Hidden), watch ? 2 : 1);
    }
}

TEST_F(AdNetworksTest, AShownBannerPaysOnAppearingAndAtEachRefreshAndTakesOnlyItsOwnTaps) {
    n.create_banner(AdFamily::Banner, "b", ScreenPosition::Bottom);
    n.show_banner("b");
    at(2.5);  // loaded and on screen
    EXPECT_EQ(count(AdCallback::RevenuePaid), 1);
    // The steps of 30.1 seconds each let one refresh happen, which takes the payments from 1 to 3.
    at(32.6);
    at(62.7);
    EXPECT_EQ(count(AdCallback::RevenuePaid), 3);
    EXPECT_TRUE(n.covers(540, 1900));
    EXPECT_FALSE(n.covers(540, 1700)) << "above the banner the game takes the tap";
    n.hide_banner("b");
    // Many refresh intervals go by while the banner is hidden, and none of them may pay.
    at(200.0);
    EXPECT_EQ(count(AdCallback::RevenuePaid), 3);
    EXPECT_FALSE(n.covers(540, 1900));
}

// The safe area of the game's canvas: the height of each full-width banner on screen, at its edge.
TEST_F(AdNetworksTest, TheCanvasSafeAreaLeavesOutTheBannersOnScreenOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<AdFamily, ScreenPosition>> shown;
        SafeInsets insets;
    };
    // Insets are given as top, then bottom. A corner banner still takes the full 150 at its edge.
    const std::vector<Case> cases = {
        {"none", {}, {0, 0}},
        {"top", {{AdFamily::Banner, ScreenPosition::Top}}, {150, 0}},
        {"bottom", {{AdFamily::Banner, ScreenPosition::Bottom}}, {0, 150}},
        {"both",
         {{AdFamily::Banner, ScreenPosition::Top}, {AdFamily::Banner, ScreenPosition::Bottom}},
         {150, 150}},
        {"a corner banner", {{AdFamily::Banner, ScreenPosition::BottomLeft}}, {0, 150}},
        {"a centred one covers no edge", {{AdFamily::Banner, ScreenPosition::Centre}}, {0, 0}},
        // a panel's medium rectangle sits over that panel, which keeps its own layout
        {"a medium rectangle", {{AdFamily::MRec, ScreenPosition::Top}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate instance for each case keeps banners of an earlier case out of the insets.
        AdNetworks ads;
        ads.initialize();
        ads.frame_end(0.0);
        ads.frame_end(1.0);
        int k = 0;
        for (auto [family, position] : c.shown) {
            const std::string unit = "u" + std::to_string(k++);
            ads.create_banner(family, unit, position);
            ads.show_banner(unit);
        }
        ads.frame_end(1.5);
        EXPECT_EQ(ads.banner_insets(), SafeInsets{}) << "not before a banner has loaded";
        ads.frame_end(3.0);
        EXPECT_EQ(ads.banner_insets(), c.insets);
        for (int i = 0; i < k; ++i) ads.hide_banner("u" + std::to_string(i));
        ads.frame_end(3.1);
        EXPECT_EQ(ads.banner_insets(), SafeInsets{}) << "hidden";
    }
}

TEST_F(AdNetworksTest, CallbacksWaitForTheEndOfTheNextFrame) {
    n.load(AdFamily::Interstitial, "u");
    n.advance(2.0);  // the load completes while the game is suspended
    EXPECT_EQ(count(AdCallback::Loaded), 0);
    // The time equals that of the last frame in SetUp, so the load can only have completed through
    // advance; this frame merely delivers the callback.
    at(1.0);
    EXPECT_EQ(count(AdCallback::Loaded), 1);
}

}  // namespace
}  // namespace cl
