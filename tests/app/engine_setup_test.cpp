#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/web_pages.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl::test {
namespace {

class EngineSetupTest : public EngineTest {};

TEST_F(EngineSetupTest, EveryRunHasItsServices) {
    EXPECT_NE(engine().system<PrefsStore>(), nullptr);
    EXPECT_NE(engine().system<AnalyticsService>(), nullptr);
    EXPECT_NE(engine().system<RemoteConfigService>(), nullptr);
    EXPECT_EQ(engine().require<PrefsStore>().file(), data_.path() / "prefs.db");
}

// A headless run records the pages it would open: no browser starts during a bot's run or a test.
TEST_F(EngineSetupTest, HeadlessRunsRecordPagesAndOpenNoBrowser) {
    // a stand-in for the desktop's opener, which leaves a mark when anything calls it
    const auto bin = data_.path() / "bin";
    std::filesystem::create_directories(bin);
    const auto mark = data_.path() / "opened";
    write_file(bin / "xdg-open", "#!/bin/sh\necho \"$1\" > '" + mark.string() + "'\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    clear_opened_web_pages(engine());
    const bool opened = open_web_page(engine(), "https://example.com/privacy");
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(opened_web_pages(engine()), std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_FALSE(std::filesystem::exists(mark)) << read_file(mark);
    clear_opened_web_pages(engine());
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
