#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class EngineSetupTest : public EngineTest {};

TEST_F(EngineSetupTest, EveryRunHasItsServices) {
    EXPECT_NE(engine().system<PrefsStore>(), nullptr);
    EXPECT_NE(engine().system<AnalyticsService>(), nullptr);
    EXPECT_NE(engine().system<RemoteConfigService>(), nullptr);
    EXPECT_EQ(engine().require<PrefsStore>().file(), data_.path() / "prefs.db");
}

// What a crash right after the moment would leave on disk: a copy of the store's files, opened anew.
TEST_F(EngineSetupTest, PreferencesReachTheDiskAtASceneChangeAndAtExit) {
    struct Case {
        const char* moment;
        std::function<void()> act;
        int on_disk;
    };
    const Case cases[] = {
        {"a frame", [&] { frames(1); }, -1},
        {"a scene change", [&] { load("Boot"); }, 7},
        {"the exit", [&] { engine_.reset(); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        restart();
        const std::string key = std::string("written before ") + c.moment;
        engine().require<PrefsStore>().set_int(key, 7);
        c.act();
        TempDir snapshot;
        for (const char* name : {"prefs.db", "prefs.db-wal"}) {
            std::error_code ec;
            std::filesystem::copy_file(data_.path() / name, snapshot.path() / name, ec);
        }
        EXPECT_EQ(PrefsStore(snapshot.path()).get_int(key, -1), c.on_disk);
    }
}

}  // namespace
}  // namespace cl::test
