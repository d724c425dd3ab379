/*
 * Follows remote values from the server side through a timed fetch to activation, which is when
 * the typed getters begin to return them. The tests set the clock with update, and a fetch's
 * callback runs inside a later update once the latency has passed. Server values live in a JSON
 * file in the service's folder, so a second service or a direct write to the file can change what
 * the next fetch finds. Failed or throttled fetches must leave the active values alone.
 */
#include "platform/services/remote_config_service.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl {
namespace {

using nlohmann::json;

class RemoteConfigTest : public ::testing::Test {
protected:
    // Empties the shared log, so entries left by earlier tests are not counted.
    void SetUp() override { log::take_recent(); }

    // Starts a fetch at the service's current time and returns where its outcome will land.
    std::shared_ptr<std::optional<bool>> fetch(double cache_expiration_s = 0.0) {
        auto outcome = std::make_shared<std::optional<bool>>();
        rc.fetch(cache_expiration_s, [outcome](bool ok) { *outcome = ok; });
        return outcome;
    }
    // Fetches at time t, completes it and activates; the fetch's outcome.
    bool fetch_and_activate(double t) {
        rc.update(t);
        auto outcome = fetch();
        rc.update(t + RemoteConfigService::kLatencyS);
        rc.activate();
        // A fetch whose callback has not run counts as failed here.
        return outcome->value_or(false);
    }

    test::TempDir dir;
    // Declared after dir because it is built from dir's path; it is also destroyed first, while
    // the folder still exists.
    RemoteConfigService rc{dir.path()};
};

TEST_F(RemoteConfigTest, UnknownKeysReadFalseAndZero) {
    rc.set_server_value("drav_menu_play_btn", true);
    EXPECT_FALSE(rc.get_bool("drav_menu_play_btn")) << "nothing fetched and activated yet";
    EXPECT_EQ(rc.get_long("force_int_gp"), 0);
    EXPECT_EQ(rc.get_double("force_int_gp"), 0.0);
    EXPECT_EQ(rc.get_string("force_int_gp"), "");
    EXPECT_FALSE(rc.has_fetched());
    EXPECT_EQ(rc.info().status, FetchStatus::None);
}

TEST_F(RemoteConfigTest, FetchedValuesArriveAfterTheLatencyAndShowAfterActivation) {
    ASSERT_TRUE(rc.set_server_value("drav_gameplay_pause_btn", true));
    ASSERT_TRUE(rc.set_server_value("force_int_gp", 90));
    rc.update(10.0);
    auto outcome = fetch();
    EXPECT_EQ(rc.info().status, FetchStatus::Pending);
    // The latency is 0.2 s, so a fetch begun at 10.0 is still open at 10.19 and done at 10.2.
    rc.update(10.19);
    EXPECT_FALSE(outcome->has_value()) << "still on its way";
    rc.update(10.2);
    ASSERT_TRUE(outcome->has_value());
    EXPECT_TRUE(**outcome);
    EXPECT_TRUE(rc.has_fetched());
    EXPECT_EQ(rc.info().status, FetchStatus::Success);
    EXPECT_DOUBLE_EQ(rc.info().fetch_time_s, 10.2);
    EXPECT_FALSE(rc.get_bool("drav_gameplay_pause_btn")) << "fetched is not active";
    EXPECT_TRUE(rc.activate());
    EXPECT_FALSE(rc.activate()) << "nothing new the second time";
    EXPECT_TRUE(rc.get_bool("drav_gameplay_pause_btn"));
    // The value was set as an integer and is read as a double.
    EXPECT_EQ(rc.get_double("force_int_gp"), 90.0);

    rc.set_server_value("force_int_gp", 45);
    EXPECT_TRUE(fetch_and_activate(20.0));
    EXPECT_EQ(rc.get_long("force_int_gp"), 45);
    EXPECT_TRUE(rc.get_bool("drav_gameplay_pause_btn"));
}

TEST_F(RemoteConfigTest, TheServerFileIsSharedAndPlainJson) {
    rc.set_server_value("rewarded_panel_show", "true");
    RemoteConfigService other(dir.path());
    other.set_server_value("force_int_gp", 12.5);
    // The second service kept the key written by the first, so setting a value merges into the
    // file and does not replace it.
    EXPECT_EQ(json::parse(test::read_file(dir.path() / "remote_config_server.json")),
              (json{{"rewarded_panel_show", "true"}, {"force_int_gp", 12.5}}));
    // rc never set force_int_gp itself; its fetch picks the value up from the shared file.
    EXPECT_TRUE(fetch_and_activate(0.0));
    EXPECT_TRUE(rc.get_bool("rewarded_panel_show"));
    EXPECT_EQ(rc.get_double("force_int_gp"), 12.5);
    // Nested objects are refused as values, and so is an empty key.
    EXPECT_FALSE(rc.set_server_value("nested", json::object()));
    EXPECT_FALSE(rc.set_server_value("", 1));
}

TEST_F(RemoteConfigTest, ACachedFetchSkipsTheServer) {
    rc.set_server_value("k", 1);
    ASSERT_TRUE(fetch_and_activate(0.0));
    rc.set_server_value("k", 2);
    rc.update(30.0);
    // The last fetch completed at 0.2, so at 30.0 its values are 29.8 s old and within the 60 s
    // allowed.
    auto cached = fetch(60.0);
    // The clock does not move, yet the callback runs: a cached answer has no latency, but it still
    // waits for an update.
    rc.update(30.0);
    EXPECT_EQ(cached->value_or(false), true) << "answered from the cache at once";
    EXPECT_FALSE(rc.activate());
    EXPECT_EQ(rc.get_long("k"), 1);
    // At 61.0 the values are 60.8 s old, so this fetch goes to the server and finds 2.
    rc.update(61.0);
    auto fresh = fetch(60.0);
    rc.update(61.2);
    EXPECT_TRUE(fresh->value_or(false));
    rc.activate();
    EXPECT_EQ(rc.get_long("k"), 2);
}

TEST_F(RemoteConfigTest, FetchesBeyondFivePerMinuteAreThrottled) {
    rc.set_server_value("k", 1);
    // These fetches start at 1, 2, 3, 4 and 5 s and use up the allowance for the minute.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(fetch_and_activate(1.0 + i)) << i;
    rc.update(6.0);
    log::take_recent();
    auto throttled = fetch();
    rc.update(6.0);
    // The fallback is true, so a callback that never ran would fail this check too.
    EXPECT_EQ(throttled->value_or(true), false);
    EXPECT_EQ(rc.info().status, FetchStatus::Failure);
    EXPECT_EQ(rc.info().failure, FetchFailure::Throttled);
    // The oldest fetch began at 1.0 and leaves the 60 s window at 61.0. A fetch at exactly that
    // time is allowed again.
    EXPECT_DOUBLE_EQ(rc.info().throttled_until_s, 61.0);
    const auto logs = log::take_recent();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].text, "Fetch throttled until 61.000 s");
    EXPECT_EQ(rc.get_long("k"), 1) << "active values stay";
    EXPECT_TRUE(fetch_and_activate(61.0)) << "the oldest fetch has left the window";
}

TEST_F(RemoteConfigTest, SeveralFetchesUnderWayCompleteInOrder) {
    std::vector<int> order;
    rc.update(0.0);
    rc.fetch(0.0, [&](bool) { order.push_back(1); });
    rc.update(0.1);
    rc.fetch(0.0, [&](bool) {
        order.push_back(2);
        rc.fetch(0.0, [&](bool) { order.push_back(3); });  // started from a completion
    });
    // The first two fetches are due at 0.2 and 0.3, so this single late update completes both in
    // that order. The third starts inside it at 5.0 and is due at 5.2, so it must wait for the
    // next update.
    rc.update(5.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    rc.update(5.2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RemoteConfigTest, AMalformedServerFileFailsTheFetchAndKeepsActiveValues) {
    rc.set_server_value("drav_fail_retry_btn", true);
    ASSERT_TRUE(fetch_and_activate(0.0));
    double t = 0.0;
    // The cases are broken syntax, a top level that is no object, a nested value, a null value and
    // an empty file. Each one fails the whole fetch.
    for (const char* text : {"{not json", "[1, 2]", R"({"k": {"nested": 1}})", R"({"k": null})", ""}) {
        t += 100.0;  // out of the throttle window of the case before
        SCOPED_TRACE(text);
        test::write_file(dir.path() / "remote_config_server.json", text);
        log::take_recent();
        EXPECT_FALSE(fetch_and_activate(t));
        EXPECT_EQ(rc.info().failure, FetchFailure::Error);
        const auto logs = log::take_recent();
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].level, "error");
        EXPECT_NE(logs[0].text.find("remote_config_server.json is malformed"), std::string::npos);
        EXPECT_TRUE(rc.get_bool("drav_fail_retry_btn"));
        EXPECT_FALSE(rc.set_server_value("k", 1)) << "a broken file is left as it is";
        EXPECT_EQ(test::read_file(dir.path() / "remote_config_server.json"), text);
    }
}

// Every stored value is read through all four getters. Booleans accept certain words: "YES" is
// true, but "42" is not, though it reads as the number 42. The integer read drops the fraction of
// the number 2.5, yet gives 0 for the text "1.5", and text with trailing letters such as "12abc"
// reads as 0.
TEST_F(RemoteConfigTest, TypedReadsConvertLikeTheRealService) {
    struct Case {
        json value;
        bool as_bool;
        long long as_long;
        double as_double;
        std::string as_string;
    };
    const Case cases[] = {
        {true, true, 1, 1.0, "true"}, {false, false, 0, 0.0, "false"}, {90, true, 90, 90.0, "90"},
        {0, false, 0, 0.0, "0"},      {2.5, true, 2, 2.5, "2.5"},      {"true", true, 0, 0.0, "true"},
        {"YES", true, 0, 0.0, "YES"}, {"off", false, 0, 0.0, "off"},   {"42", false, 42, 42.0, "42"},
        {"1", true, 1, 1.0, "1"},     {"1.5", false, 0, 1.5, "1.5"},   {"12abc", false, 0, 0.0, "12abc"},
        {"", false, 0, 0.0, ""},
    };
    // Built with an empty path, this service still accepts server values and can fetch them.
    RemoteConfigService memory({});
    json defaults = json::object();
    for (std::size_t i = 0; i < std::size(cases); ++i) defaults["k" + std::to_string(i)] = cases[i].value;
    memory.set_defaults(defaults);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string key = "k" + std::to_string(i);
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(memory.get_bool(key), c.as_bool);
        EXPECT_EQ(memory.get_long(key), c.as_long);
        EXPECT_EQ(memory.get_double(key), c.as_double);
        EXPECT_EQ(memory.get_string(key), c.as_string);
    }
    // k0 was true and k2 was 90 among the defaults. The server now supplies k0 alone, so the two
    // keys show both sides of the lookup.
    memory.set_server_value("k0", false);
    memory.update(0.0);
    // An empty callback is allowed when the caller does not need the outcome.
    memory.fetch(0.0, {});
    memory.update(1.0);
    memory.activate();
    EXPECT_FALSE(memory.get_bool("k0")) << "activated values win over defaults";
    EXPECT_EQ(memory.get_long("k2"), 90) << "defaults fill what the server lacks";
}

}  // namespace
}  // namespace cl
