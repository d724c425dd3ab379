#include "base/ad_calls.h"

#include <gtest/gtest.h>

#include "ads/ad_manager_applovin.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

using AdCalls = EngineTest;

// The calls reach the facade of their own engine only: a second engine in the process (the attract
// demo) plays without ads while the first one's facade lives.
TEST_F(AdCalls, ReachOnlyTheFacadeOfTheirEngine) {
    EXPECT_FALSE(ad_hide_top_banner(engine())) << "no facade yet";
    load("Ads Initializtion");
    ASSERT_NE(AdManagerAppLovin::Instance.get(), nullptr);
    EXPECT_TRUE(ad_hide_top_banner(engine()));
    {
        Engine other(config());
        install_engine_systems(other, true);
        EXPECT_FALSE(ad_hide_top_banner(other));
        EXPECT_FALSE(ad_show_interstitial(other));
    }
    engine().destroy(&AdManagerAppLovin::Instance->game_object());
    frames(1);
    EXPECT_FALSE(ad_hide_top_banner(engine())) << "a facade whose object is gone counts as none";
}

}  // namespace
}  // namespace cl::test
