#include "app/attract_mode.h"

#include <gtest/gtest.h>

#include "levels/support/level_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/ui/label.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class AttractModeTest : public EngineTest {
protected:
    PrefsStore& prefs() { return engine().require<PrefsStore>(); }
    // the frames of the window loop: the demo looks, then the engine steps
    void idle(AttractMode& a, double seconds, bool input = false) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            a.frame(kFrame, input);
            frames(1);
        }
    }
    // the store as the next start of the game would read it
    nlohmann::json on_disk() { return PrefsStore(data_.path()).to_json(); }
};

TEST_F(AttractModeTest, IdleOnTheMenuTheBotsPlayUnderABannerAndAnyInputBringsBackTheUntouchedMenu) {
    prefs().set_int("PrivacyPolicy", 1);
    prefs().set_int("PlayerCoins", 123);
    load("MainMenu");
    ASSERT_TRUE(prefs().save());
    const nlohmann::json before = prefs().to_json();
    AttractMode demo(engine());

    idle(demo, AttractMode::kIdleSeconds - 1.0);
    idle(demo, 0.5, true);  // a touch restarts the wait
    idle(demo, AttractMode::kIdleSeconds - 1.0);
    EXPECT_FALSE(demo.active());
    idle(demo, 1.5);
    ASSERT_TRUE(demo.active());

    idle(demo, 60.0);  // the shop, then a level, with its scene loads
    EXPECT_NE(engine().scenes().active_scene_name(), "MainMenu");
    GameObject* banner = engine().find("DemoBanner/Text");
    ASSERT_NE(banner, nullptr) << "no banner over " << engine().scenes().active_scene_name();
    EXPECT_EQ(banner->get_component<Label>()->text, "DEMO");
    EXPECT_NE(prefs().to_json(), before) << "the demo changed nothing to keep away from the store";
    EXPECT_EQ(on_disk(), before) << "the store was committed during the demo";

    demo.frame(kFrame, true);
    frames(1);
    EXPECT_FALSE(demo.active());
    EXPECT_EQ(engine().scenes().active_scene_name(), "MainMenu");
    EXPECT_EQ(engine().find("DemoBanner"), nullptr);
    EXPECT_EQ(prefs().to_json(), before);
    engine().save_prefs();
    EXPECT_EQ(on_disk(), before);
}

TEST_F(AttractModeTest, TheInputThatEndsTheDemoReachesNoButtonOfTheMenu) {
    prefs().set_int("PrivacyPolicy", 1);
    load("MainMenu");
    AttractMode demo(engine());
    idle(demo, AttractMode::kIdleSeconds + 5.0);
    ASSERT_TRUE(demo.active());
    EXPECT_TRUE(demo.keeps_input());
    demo.frame(kFrame, true);
    frames(1);
    ASSERT_FALSE(demo.active());
    // the rest of the click that ended it (its release, the press after a mouse move) is kept away
    EXPECT_TRUE(demo.keeps_input());
    idle(demo, AttractMode::kSettleSeconds - 0.1);
    EXPECT_TRUE(demo.keeps_input());
    idle(demo, 0.2);
    EXPECT_FALSE(demo.keeps_input()) << "the menu is the player's again";
    EXPECT_FALSE(demo.active());
}

// the whole boot chain's services, the ad facade among them: what the bots do reaches every reporter
class AttractDemoReports : public LevelScene {};

TEST_F(AttractDemoReports, TheBotsPlayReportsNoEventAndNoAttributionRecord) {
    prefs().set_int("PrivacyPolicy", 1);
    load_services(Ads::on);
    load("MainMenu");
    run(8.0);  // past the menu's own start-up reports and the boot's app-open break
    const auto& events = engine().require<AnalyticsService>().events();
    const auto& records = engine().require<AttributionService>().records();
    const std::size_t events_before = events.size();
    const std::size_t records_before = records.size();
    AttractMode demo(engine());
    for (int i = 0; i < static_cast<int>((AttractMode::kIdleSeconds + 90.0) / kFrame); ++i) {
        demo.frame(kFrame, false);
        frames(1);
    }
    ASSERT_TRUE(demo.active());
    EXPECT_NE(scene(), "MainMenu") << "the bots left the menu";
    EXPECT_EQ(events.size(), events_before);
    EXPECT_EQ(records.size(), records_before);

    demo.frame(kFrame, true);
    run(2.0);
    ASSERT_FALSE(demo.active());
    EXPECT_GT(events.size(), events_before) << "the player's menu reports again";
}

}  // namespace
}  // namespace cl::test
