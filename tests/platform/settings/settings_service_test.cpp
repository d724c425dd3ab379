/*
 * Loads settings from two folders and checks how bad input is contained. Values start from
 * built-in defaults, the assets file is applied over them, and the config file over that. A key
 * that fails its check is skipped and leaves the value from the layer below, with an error kept
 * for that key. A file that cannot be parsed loses only its own layer.
 */
#include "platform/settings/settings_service.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl {
namespace {

using test::TempDir;

// Read once: each bad key is one error line, answers for that key alone, and leaves the value before it.
TEST(SettingsServiceTest, EachBadKeyIsLoggedOnceAndCostsThatKeyOnly) {
    // The config folder overrides the store page. Its bad window height falls back to the default
    // 960, and its bad app key to the one from assets. The privacy page is bad in assets and
    // absent from config, so it stays empty.
    TempDir assets, config;
    test::write_file(assets.path() / "settings.json",
                     R"({"pages": {"store": "https://a.example/store", "privacy": "ftp://x"},
                         "attribution": {"app_key": "0123456789abcdef"}})");
    test::write_file(config.path() / "settings.json",
                     R"({"pages": {"store": "https://b.example/store"}, "window": {"height": "tall"},
                         "attribution": {"app_key": "short"}})");
    log::take_recent();
    const SettingsService s(assets.path(), config.path());
    EXPECT_EQ(s.values().store_page_url, "https://b.example/store");
    EXPECT_EQ(s.values().privacy_page_url, "");
    EXPECT_EQ(s.values().window_height, 960);
    EXPECT_EQ(s.values().attribution_app_key, "0123456789abcdef") << "the game's own value stands";
    EXPECT_EQ(s.error("pages.store"), "");
    for (const char* key : {"pages.privacy", "window.height", "attribution.app_key"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(s.error(key).find(std::string("\"") + key + "\""), std::string::npos) << s.error(key);
    }
    const auto lines = log::take_recent();
    // Three bad keys give three lines; the valid override of the store page adds none.
    ASSERT_EQ(lines.size(), 3u);
    for (const LogLine& l : lines) EXPECT_EQ(l.level, "error");
    for (const LogLine& l : lines) EXPECT_EQ(l.text.find("short"), std::string::npos) << "never the value";
}

TEST(SettingsServiceTest, AFileThatCannotBeReadCostsThatFileAlone) {
    TempDir assets, config;
    test::write_file(assets.path() / "settings.json", R"({"pages": {"store": "https://a.example/store"}})");
    test::write_file(config.path() / "settings.json", "{oops");
    log::take_recent();
    const SettingsService s(assets.path(), config.path());
    EXPECT_EQ(s.values().store_page_url, "https://a.example/store");
    ASSERT_EQ(s.errors().size(), 1u);
    // The fault concerns the whole file and not one setting, so the error has an empty key.
    EXPECT_EQ(s.errors()[0].key, "");
    EXPECT_EQ(log::take_recent().size(), 1u);

    // Neither path supplies a settings file, so the values are the defaults, and the two paths
    // together give a single error.
    const SettingsService none(config.path() / "missing", {});
    EXPECT_EQ(none.values().window_width, 540) << "the defaults";
    EXPECT_EQ(none.errors().size(), 1u);
}

}  // namespace
}  // namespace cl
