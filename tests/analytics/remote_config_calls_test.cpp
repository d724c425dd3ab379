/*
 * Follows a remote value from server to fetch to activation, and checks that remote_switch() sees
 * it only after the last step. Unknown keys and an engine without the service read as false.
 */
#include <gtest/gtest.h>

#include "analytics/remote_config_calls.h"
#include "platform/services/remote_config_service.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class RemoteSwitchTest : public EngineTest {};

TEST_F(RemoteSwitchTest, ReadsTheActivatedValueOnceTheFramesHaveCarriedTheFetch) {
    auto& rc = engine().require<RemoteConfigService>();
    ASSERT_TRUE(rc.set_server_value("drav_menu_play_btn", true));
    bool done = false, ok = false;
    // The callback arrives during later frames, so `done` and `ok` must outlive the run_until()
    // below.
    rc.fetch(0.0, [&](bool r) {
        done = true;
        ok = r;
    });
    EXPECT_TRUE(run_until([&] { return done; }, 1.0)) << "the engine's real clock completes the fetch";
    EXPECT_TRUE(ok);
    EXPECT_FALSE(remote_switch("drav_menu_play_btn")) << "fetched is not yet active";
    rc.activate();
    EXPECT_TRUE(remote_switch("drav_menu_play_btn"));
    EXPECT_FALSE(remote_switch("drav_fail_retry_btn")) << "a key nobody set";
}

TEST(RemoteSwitchWithoutTheService, ReadsFalse) {
    Engine bare(EngineConfig{});
    ASSERT_EQ(bare.system<RemoteConfigService>(), nullptr);
    EXPECT_FALSE(remote_switch("drav_menu_play_btn"));
}

}  // namespace
}  // namespace cl::test
