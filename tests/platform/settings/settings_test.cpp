/*
 * Loads settings from a base file in the assets folder with an optional user's file laid over it,
 * and checks the values, defaults and errors that come out. The fixture writes both files into
 * temporary folders and calls Settings::load on them. Without an error list, loading is strict and
 * throws SettingsError at a fault; with one, faults in the user's file are collected and the rest
 * still applies. Several tests also make sure that error text does not reveal secret values.
 */
#include "platform/settings/settings.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl {
namespace {

using test::TempDir;

class SettingsTest : public ::testing::Test {
protected:
    // Loads base as the assets file and user (when given) as the user's file.
    GameSettings load(const std::string& base, const std::string& user = {}) {
        test::write_file(assets.path() / "settings.json", base);
        // An empty user text writes nothing, so a user's file from an earlier call in the same
        // test stays in place.
        if (!user.empty()) test::write_file(config.path() / "settings.json", user);
        return Settings::load(assets.path(), config.path());
    }
    TempDir assets, config;
};

TEST_F(SettingsTest, TheShippedFileLoadsWithStandInValues) {
    // The empty config folder leaves the user's file out, so the result does not depend on the
    // machine running the test.
    const GameSettings s = Settings::load(CHALKLINE_SOURCE_ASSETS, {});
    EXPECT_EQ(s.window_width, 540);
    EXPECT_EQ(s.window_height, 960);
    EXPECT_FALSE(s.ad_sdk_key.empty());
    EXPECT_FALSE(s.mediation_platform.empty());
    ASSERT_TRUE(s.ad_units.contains("mediation"));
    const AdUnitIds& u = s.ad_units.at("mediation");
    // Going through pointers lets one check cover these fields and print the id that lacks the
    // prefix.
    for (const std::string* id : {&u.interstitial, &u.resume_interstitial, &u.force_interstitial, &u.rewarded,
                                  &u.banner, &u.top_banner, &u.mrec, &u.app_open})
        EXPECT_TRUE(id->starts_with("stand-in-")) << *id;
    EXPECT_EQ(s.attribution_app_key.size(), 16u);
    for (const std::string* url : {&s.developer_page_url, &s.privacy_page_url, &s.store_page_url})
        EXPECT_TRUE(url->starts_with("https://")) << *url;
    EXPECT_EQ(s.remote_config_server_file, "remote_config_server.json");
}

// Objects are merged level by level: the user's "mediation" changes banner from b1 to b2 but keeps
// r1 for rewarded, and "other" is added beside it. In the same way width becomes 720 while height
// stays 1000.
TEST_F(SettingsTest, TheUsersFileOverridesKeyByKey) {
    const GameSettings s = load(
        R"({"ads": {"sdk_key": "base-key", "units": {"mediation": {"banner": "b1", "rewarded": "r1"}}},
            "window": {"width": 600, "height": 1000}})",
        R"({"ads": {"units": {"mediation": {"banner": "b2"}, "other": {"mrec": "m"}}}, "window": {"width": 720}})");
    EXPECT_EQ(s.ad_sdk_key, "base-key");
    EXPECT_EQ(s.ad_units.at("mediation").banner, "b2");
    EXPECT_EQ(s.ad_units.at("mediation").rewarded, "r1");
    EXPECT_EQ(s.ad_units.at("other").mrec, "m");
    EXPECT_EQ(s.window_width, 720);
    EXPECT_EQ(s.window_height, 1000);
}

TEST_F(SettingsTest, MissingKeysKeepTheirDefaults) {
    const GameSettings s = load("{}");
    EXPECT_EQ(s.window_width, 540);
    EXPECT_EQ(s.window_height, 960);
    EXPECT_EQ(s.remote_config_server_file, "remote_config_server.json");
    EXPECT_TRUE(s.ad_units.empty());
}

TEST_F(SettingsTest, BadFilesNameTheFileTheKeyAndWhatWasExpected) {
    struct Case {
        const char* text;
        // Nested keys are written as a path with dots, such as "ads.sdk_kee".
        const char* key;       // in the message, or "" for a file-level fault
        const char* expected;  // in the message
    };
    // A number that does not fit, such as 99999999999, must be reported and not cut down to a
    // valid-looking width. One case uses the delimiter R"j( because its text contains )" and would
    // end a plain raw string early.
    const Case cases[] = {
        {R"({"ads": {"sdk_key": "x"})", "", "not valid JSON"},
        {"[1, 2]", "", "expected an object"},
        {R"({"colour": "red"})", "colour", "unknown key"},
        {R"({"ads": {"sdk_kee": "x"}})", "ads.sdk_kee", "unknown key"},
        {R"({"ads": {"units": {"mediation": {"banner": 7}}}})", "ads.units.mediation.banner",
         "expected a string, found an integer"},
        {R"({"ads": {"units": {"mediation": {"splash": "x"}}}})", "ads.units.mediation.splash",
         "unknown key"},
        {R"({"ads": {"units": ["x"]}})", "ads.units", "expected an object"},
        {R"({"ads": {"mediation_platform": ""}})", "ads.mediation_platform", "non-empty"},
        {R"({"window": {"width": "540"}})", "window.width", "expected an integer, found a string"},
        {R"({"window": {"height": 960.5}})", "window.height", "expected an integer, found a number"},
        {R"({"window": {"width": 0}})", "window.width", "pixels"},
        {R"({"window": {"width": 99999999999}})", "window.width", "pixels"},
        {R"j({"pages": {"privacy": "javascript:alert(1)"}})j", "pages.privacy", "http:// or https://"},
        {R"({"pages": {"store": true}})", "pages.store", "expected a string, found a boolean"},
        {R"({"attribution": {"app_key": "not-hex-at-all!!"}})", "attribution.app_key", "16 hexadecimal"},
        {R"({"remote_config": {"server_file": "../../etc/passwd"}})", "remote_config.server_file",
         "plain file name"},
        {R"({"window": null})", "window", "expected an object, found null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each fault is tried in both files, as the message must name the one that holds it. From
        // the second case on, the bad user's file of the case before is still there in the first
        // pass, so the assets file has to be reported first.
        for (bool in_user_file : {false, true}) {
            try {
                if (in_user_file)
                    load("{}", c.text);
                else
                    load(c.text);
                // This records a failure without leaving the test, so the remaining cases still
                // run.
                ADD_FAILURE() << "no error";
            } catch (const SettingsError& e) {
                const std::string msg = e.what();
                const auto file = (in_user_file ? config : assets).path() / "settings.json";
                EXPECT_NE(msg.find(file.string()), std::string::npos) << msg;
                if (*c.key) {
                    // The quotes make the match exact: a search for "window" does not accept a
                    // message about "window.width".
                    EXPECT_NE(msg.find(std::string("\"") + c.key + "\""), std::string::npos) << msg;
                }
                EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
            }
        }
    }
}

TEST_F(SettingsTest, TheSdkKeyNeverAppearsInErrors) {
    try {
        // The unknown key stands next to the secret in the same object, so an error that quoted
        // its surroundings would expose it.
        load(R"({"ads": {"sdk_key": "secret-value-123", "bogus": 1}})");
        FAIL() << "no error";
    } catch (const SettingsError& e) {
        EXPECT_EQ(std::string(e.what()).find("secret-value-123"), std::string::npos) << e.what();
    }
}

// A parse error gives the file, line, column and reason, never the text read: the file holds secrets.
// Nesting without end and bytes that are not UTF-8 are parse errors like any other.
TEST_F(SettingsTest, UnreadableFilesNeverRepeatWhatTheyHold) {
    // Its first six letters are what the checks below search for, so even a partly quoted secret
    // is found.
    const std::string secret = "SECRET-sdk-4711";
    // Each text breaks at a different stage of parsing. In the first, 21 characters lead up to the
    // secret and it adds 15, so the missing quote is noticed at column 37. The byte 0xff can never
    // occur in UTF-8, and the last number is beyond the range of a double.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"ads": {"sdk_key": ")" + secret,
         "line 1, column 37: syntax error while parsing value - invalid string: missing closing quote"},
        {R"({"ads": {"sdk_key": ")" + secret + "\xff\"}}", "ill-formed UTF-8"},
        {"{\n  \"ads\": " + secret + "}", "line 2, column"},
        {R"({"pages": )" + std::string(100000, '[') + secret, "nested deeper than 128 levels"},
        {R"({"window": {"width": 2222222222222222222222222222e22222}, "ads": {"sdk_key": "SECRET"}})",
         "a number too large to hold"},
    };
    for (const auto& [text, reason] : cases) {
        try {
            load(text);
            ADD_FAILURE() << "no error";
        } catch (const SettingsError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.find("SECRET"), std::string::npos) << msg;
            // The JSON library's own messages use these words to introduce the text it was
            // reading, so they must not be passed on.
            EXPECT_EQ(msg.find("last read"), std::string::npos) << msg;
            EXPECT_NE(msg.find(reason), std::string::npos) << msg;
            EXPECT_NE(msg.find("settings.json: not valid JSON"), std::string::npos) << msg;
            // Dumping a string that is not valid UTF-8 throws, so this line also proves that the
            // bad byte did not get into the message.
            EXPECT_FALSE(nlohmann::json(msg).dump().empty());  // printable as it is
        }
    }
}

// The menu reads the user's file leniently: one bad key is left out with its error, the others apply.
TEST_F(SettingsTest, ABadKeyOfTheUsersFileCostsThatKeyOnly) {
    test::write_file(
        assets.path() / "settings.json",
        R"({"pages": {"developer": "https://a.example/dev", "store": "https://a.example/store"}})");
    test::write_file(
        config.path() / "settings.json",
        R"({"pages": {"developer": "https://b.example/dev", "privacy": "javascript:x", "shop": "y"},
                         "window": {"width": 720, "height": "tall"}, "colour": 1})");
    std::vector<std::string> errors;
    // Passing the list makes the load lenient towards the user's file.
    const GameSettings s = Settings::load(assets.path(), config.path(), &errors);
    EXPECT_EQ(s.developer_page_url, "https://b.example/dev");
    EXPECT_EQ(s.store_page_url, "https://a.example/store");
    // The refused address has no value in the base file to fall back on, so the field stays empty.
    // The refused height likewise falls back to the default of 960.
    EXPECT_EQ(s.privacy_page_url, "");
    EXPECT_EQ(s.window_width, 720);
    EXPECT_EQ(s.window_height, 960);
    ASSERT_EQ(errors.size(), 4u);
    // The keys are looked for in any entry, so the order of the errors does not matter.
    for (const char* key : {"\"pages.privacy\"", "\"pages.shop\"", "\"window.height\"", "\"colour\""}) {
        bool named = false;
        for (const auto& e : errors) named = named || e.find(key) != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
    // a user's file that is no JSON at all is one error, and the game's own values stand
    test::write_file(config.path() / "settings.json", "{oops");
    // Clears the four errors from before, so the count below covers this load alone.
    errors.clear();
    EXPECT_EQ(Settings::load(assets.path(), config.path(), &errors).developer_page_url,
              "https://a.example/dev");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_THROW(Settings::load(assets.path(), config.path()), SettingsError);  // strict without the list
}

TEST_F(SettingsTest, AMissingAssetsFileIsAnErrorAMissingUserFileIsNot) {
    // Both folders are still empty here. Once the assets file exists, the same call succeeds
    // without a user's file.
    EXPECT_THROW(Settings::load(assets.path(), config.path()), SettingsError);
    test::write_file(assets.path() / "settings.json", "{}");
    EXPECT_NO_THROW(Settings::load(assets.path(), config.path()));
}

TEST_F(SettingsTest, TheConfigFolderFollowsXdgThenHome) {
    const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
    const char* old_home = std::getenv("HOME");
    // The values are copied now because the pointers from getenv may no longer be valid once
    // setenv changes the environment.
    const std::string saved_xdg = old_xdg ? old_xdg : "", saved_home = old_home ? old_home : "";
    setenv("XDG_CONFIG_HOME", "/xdg/conf", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Settings::default_config_dir(), std::filesystem::path("/xdg/conf/chalkline"));
    // A relative path in XDG_CONFIG_HOME is ignored, which gives the same folder under HOME as
    // when the variable is not set.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(Settings::default_config_dir(), std::filesystem::path("/home/player/.config/chalkline"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Settings::default_config_dir(), std::filesystem::path("/home/player/.config/chalkline"));
    // The variable has just been unset, so it needs restoring only if it existed before. HOME
    // still holds the test's path and must be either restored or removed, or later tests would see
    // it.
    if (old_xdg) setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
    if (old_home)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
}  // namespace cl
