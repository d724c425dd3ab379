/*
 * Drives the ad networks through loads, shows, banner refreshes and closes on a clock the tests
 * set by hand. Requests go in through load, show or the banner calls, time moves by frame_end or
 * advance, and the resulting events collect in one list that the tests count by kind. Counts
 * therefore run on over a whole test and are not reset between steps.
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
    // Initialisation has finished by the second frame, and the subscriptions follow it, so a
    // test's list starts with events from after that point.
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
    n.steering().fill = 0.25;
    // A quarter of 8 loads gives 2 fills and 6 failures. A filled ad is shown and closed before
    // the next round, so the same unit can load again.
    for (int i = 0; i < 8; ++i) {
        n.load(AdFamily::Interstitial, "u");
        at(2.0 + 2.0 * i);
        at(3.5 + 2.0 * i);
        if (n.is_ready("u")) {
            n.show("u");
            n.close();
        }
    }
    // One more late frame hands out callbacks still waiting from the last round.
    at(100.0);
    EXPECT_EQ(count(AdCallback::Loaded), 2);
    EXPECT_EQ(count(AdCallback::LoadFailed), 6);
    EXPECT_EQ(n.load_requests(), 8);
}

TEST_F(AdNetworksTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    // The ad now stays up until close() is called, so the test decides how long it was watched.
    n.steering().auto_close = false;
    double t = 1.0;
    for (bool watch : {false, true}) {
        n.load(AdFamily::Rewarded, "r");
        at(t += 2.0);
        ASSERT_TRUE(n.is_ready("r"));
        n.show("r");
        ASSERT_TRUE(n.suspends_game());
        // Nine seconds fall short of the reward and ten earn it. The short view comes first, so
        // the running totals are 0 then 1 rewards, and 1 then 2 hidden ads.
        n.advance(watch ? 10.0 : 9.0);
        EXPECT_TRUE(n.close());
        EXPECT_FALSE(n.close()) << "nothing left to close";
        at(t += 0.1);
        EXPECT_EQ(count(AdCallback::RewardReceived), watch ? 1 : 0);
        EXPECT_EQ(count(AdCallback::Hidden), watch ? 2 : 1);
    }
}

TEST_F(AdNetworksTest, AShownBannerPaysOnAppearingAndAtEachRefreshAndTakesOnlyItsOwnTaps) {
    n.create_banner(AdFamily::Banner, "b", ScreenPosition::Bottom);
    n.show_banner("b");
    at(2.5);  // loaded and on screen
    EXPECT_EQ(count(AdCallback::RevenuePaid), 1);
    // Each of these frames comes 30.1 s after the one before and brings one refresh payment, which
    // makes 3 with the first showing.
    at(32.6);
    at(62.7);
    EXPECT_EQ(count(AdCallback::RevenuePaid), 3);
    EXPECT_TRUE(n.covers(540, 1900));
    EXPECT_FALSE(n.covers(540, 1700)) << "above the banner the game takes the tap";
    n.hide_banner("b");
    at(200.0);
    EXPECT_EQ(count(AdCallback::RevenuePaid), 3);
    EXPECT_FALSE(n.covers(540, 1900));
}

TEST_F(AdNetworksTest, CallbacksWaitForTheEndOfTheNextFrame) {
    n.load(AdFamily::Interstitial, "u");
    n.advance(2.0);  // the load completes while the game is suspended
    EXPECT_EQ(count(AdCallback::Loaded), 0);
    // This repeats the time of the last frame in SetUp: the end of a frame delivers the callback,
    // even when the clock has not moved on.
    at(1.0);
    EXPECT_EQ(count(AdCallback::Loaded), 1);
}

}  // namespace
}  // namespace cl
