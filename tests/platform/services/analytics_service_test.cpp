/*
 * Logs analytics events and checks what ends up in memory and in the events file. Each accepted
 * event is kept in memory and, when a folder was given, appended to events.jsonl as one JSON
 * object per line. The tests read that file back through read_lines and compare it with the events
 * in memory. Log lines are drained before the steps under test so that only their own errors are
 * counted.
 */
#include "platform/services/analytics_service.h"

#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl {
namespace {

using nlohmann::json;

// Parsing throws on a malformed line, so a half-written or merged record fails the test instead of
// being skipped.
std::vector<json> read_lines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::istringstream in(test::read_file(file));
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

TEST(AnalyticsServiceTest, EventsGoToMemoryAndOneLineEachToTheFile) {
    test::TempDir dir;
    {
        AnalyticsService analytics(dir.path());
        analytics.log_event("level_start", {{"level", 3}, {"name", "RedLight"}});
        analytics.log_event("privacy_ok_btn_clicked");
        ASSERT_EQ(analytics.events().size(), 2u);
        EXPECT_EQ(analytics.events()[0].name, "level_start");
        EXPECT_EQ(analytics.events()[0].params, (json{{"level", 3}, {"name", "RedLight"}}));
        EXPECT_EQ(analytics.events()[1].params, json::object());
    }
    // The first service has been destroyed by the end of the block above, so this one finds an
    // existing file with two lines; its single event makes three.
    AnalyticsService again(dir.path());
    again.log_event("app_open");
    const auto lines = read_lines(dir.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 3u) << "appended, never truncated";
    // The time must be in UTC, with exactly three digits of milliseconds and a closing Z.
    const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (const json& line : lines) {
        EXPECT_EQ(line.size(), 3u);
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), iso)) << line["time"];
        EXPECT_TRUE(line["params"].is_object());
    }
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[0]["params"]["level"], 3);
    EXPECT_EQ(lines[2]["name"], "app_open");
    // The raw text is checked because a parsed json object sorts its keys and so loses the order
    // in which they were written.
    EXPECT_TRUE(test::read_file(dir.path() / "events.jsonl").starts_with(R"({"time":)"))
        << "time, name, params in order";
}

TEST(AnalyticsServiceTest, MemoryOnlyWritesNoFile) {
    test::TempDir dir;
    // An empty folder path means memory only. Null parameters are accepted and stored as an empty
    // object.
    AnalyticsService analytics({});
    analytics.log_event("x", nullptr);
    EXPECT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].params, json::object());
    EXPECT_TRUE(analytics.file().empty());
}

TEST(AnalyticsServiceTest, AnUnwritableFileIsReportedOnceAndEventsAreKept) {
    test::TempDir dir;
    // A regular file stands where a folder is needed, so the data folder below it cannot be
    // created.
    test::write_file(dir.path() / "blocker", "x");
    log::take_recent();
    AnalyticsService analytics(dir.path() / "blocker" / "data");
    analytics.log_event("a");
    analytics.log_event("b");
    const auto logs = log::take_recent();
    // Two events fail to reach the file but only the first failure is logged, so a lasting fault
    // does not flood the log.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, "error");
    EXPECT_NE(logs[0].text.find("Cannot write analytics events"), std::string::npos);
    EXPECT_EQ(analytics.events().size(), 2u);

    std::filesystem::remove(dir.path() / "blocker");
    analytics.log_event("c");
    EXPECT_TRUE(log::take_recent().empty());
    // Only "c" is in the file: "a" and "b" stay in memory and are not written later.
    ASSERT_EQ(read_lines(dir.path() / "blocker" / "data" / "events.jsonl").size(), 1u)
        << "retried once the folder could be made";
}

// an hour of play must not grow memory without end: the file keeps every event, memory the latest
TEST(AnalyticsServiceTest, MemoryKeepsTheLatestEventsAndTheFileAllOfThem) {
    test::TempDir dir;
    AnalyticsService analytics(dir.path());
    // Five events over the limit push out e0 to e4, so the oldest one still in memory is e5.
    const std::size_t n = AnalyticsService::kKeptEvents + 5;
    for (std::size_t i = 0; i < n; ++i) analytics.log_event("e" + std::to_string(i));
    ASSERT_EQ(analytics.events().size(), AnalyticsService::kKeptEvents);
    EXPECT_EQ(analytics.events().front().name, "e5");
    EXPECT_EQ(analytics.events().back().name, "e" + std::to_string(n - 1));
    EXPECT_EQ(read_lines(dir.path() / "events.jsonl").size(), n);
}

TEST(AnalyticsServiceTest, MalformedEventsAreRefusedWithAnError) {
    AnalyticsService analytics({});
    log::take_recent();
    analytics.log_event("", json::object());
    // Parameters must be an object; an array is refused, as is an empty name. Each refusal logs
    // one line and stores nothing.
    analytics.log_event("bad_params", json::array({1, 2}));
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_EQ(log::take_recent().size(), 2u);
}

}  // namespace
}  // namespace cl
