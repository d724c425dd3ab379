// The data folder as another program or the player may leave it: files that are not regular files in
// place of the game's own.
#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/child_process.h"
#include "build_paths.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> game_args(const fs::path& data) {
    return {CHALKLINE_BINARY,        "--headless", "--script",    "-",      "--assets",
            CHALKLINE_SOURCE_ASSETS, "--data-dir", data.string(), "--seed", "7"};
}

// A FIFO nobody reads would block the open for ever: the game must refuse it and play on.
TEST(DataFolder, AFifoInPlaceOfALogOrRecordFileCostsOneErrorLineAndTheRunGoesOn) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const std::vector<std::string> files = {"chalkline.log", "events.jsonl", "attribution.jsonl"};
    for (const std::string& f : files) ASSERT_EQ(mkfifo((data / f).c_str(), 0600), 0) << f;
    ChildProcess game(game_args(data));
    ASSERT_TRUE(game.started());
    // the boot chain: events, the app-open ad's impression for attribution
    for (const char* line : {"pref PrivacyPolicy 1", "pref firsttime 0", "load Boot", "run 16"}) {
        game.write_line(line);
        bool timed_out = false;
        EXPECT_EQ(game.read_line(30000, &timed_out), "ok") << line;
        ASSERT_FALSE(timed_out) << line << ": the game hangs";
    }
    game.write_line("dump");
    const auto dump = nlohmann::json::parse(game.read_line(30000), nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_FALSE(dump["events"].empty()) << "events are kept in memory";
    for (const std::string& f : files) {
        int lines = 0;
        for (const auto& l : dump["log"]) {
            const std::string text = l["text"];
            if (text.find((data / f).string()) == std::string::npos) continue;
            ++lines;
            EXPECT_EQ(l["level"], "error") << text;
            EXPECT_NE(text.find("not a regular file"), std::string::npos) << text;
        }
        EXPECT_EQ(lines, 1) << f << " in " << dump["log"].dump();
    }
    EXPECT_EQ(game.finish(), 0);
}

// Two games on one data folder would each commit their own wallet over the other's: the second one
// started is turned away, and the folder is free again once the first has gone, however it went.
TEST(DataFolder, ASecondGameOnTheSameFolderIsTurnedAwayUntilTheFirstHasGone) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    auto second_start = [&] {
        ChildProcess second(game_args(data));
        second.write_line("pref PlayerCoins 150");
        std::vector<std::string> lines;
        const int code = second.finish(&lines);
        return std::make_pair(code, lines);
    };
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        ChildProcess first(game_args(data));
        ASSERT_TRUE(first.started());
        first.write_line("pref PlayerCoins 100");
        ASSERT_EQ(first.read_line(30000), "ok");
        const auto [code, lines] = second_start();
        EXPECT_EQ(code, 2);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("error: line 0: the data folder " + data.string() + " is in use", 0), 0u)
            << lines[0];
        if (killed)
            first.kill_now();
        else
            EXPECT_EQ(first.finish(), 0);
        const auto [later, later_lines] = second_start();
        EXPECT_EQ(later, 0);
        EXPECT_EQ(later_lines, std::vector<std::string>{"ok"});
    }
}

}  // namespace
}  // namespace cl::test
