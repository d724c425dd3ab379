// The command line refuses what the game cannot honour, with a reason and exit code 2.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/child_process.h"
#include "build_paths.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// The code is the exit status, or 128 plus the signal number if a signal ended the process: 137
// for SIGKILL.
struct GameRun {
    int code;
    std::string output;  // standard output and error
};

// The arguments go into a shell line unquoted, so spaces separate them and a path containing one
// would be split. Merging standard error into the pipe lets the tests find refusals in the output.
// finish() closes the input, collects the output and reaps the process, so no game is left running
// on return.
GameRun run_game(const std::string& args) {
    ChildProcess game(
        {"/bin/sh", "-c", bounded_command(std::string(CHALKLINE_BINARY) + " " + args + " 2>&1")});
    std::vector<std::string> lines;
    GameRun r;
    r.code = game.finish(&lines);
    for (const auto& l : lines) r.output += l + "\n";
    return r;
}

TEST(CommandLine, RefusesWhatItCannotHonour) {
    TempDir dir;
    // All cases share this folder, which works because each run has ended before the next starts;
    // a second game on a folder in use is turned away with code 2 as well.
    const std::string data = " --data-dir " + (dir.path() / "data").string();
    struct Case {
        const char* args;
        int code;
        const char* says;
    } const cases[] = {
        {"--version", 0, "chalkline "},
        {"--cycles 2", 2, "--cycles requires --autoplay"},
        {"--lose", 2, "--lose requires --autoplay"},
        {"--autoplay --cycles 0", 2, "--cycles: must be at least 1"},
        {"--autoplay --cycles -3", 2, "must be at least 1"},
        {"--headless --seed -1", 2, "--seed: must be a whole number"},
        {"--headless --seed 1.5", 2, "--seed: must be a whole number"},
        {"--headless --scene 99", 2, "no scene 99"},
        {"--headless --seconds 0.1 --screenshot shot.png", 0, "--screenshot draws nothing in a headless run"},
    };
    for (const Case& c : cases) {
        const GameRun r = run_game(c.args + data);
        EXPECT_EQ(r.code, c.code) << c.args << ": " << r.output;
        // The reason may stand anywhere in the output, so both an exact option name and a bare
        // phrase will match.
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    }
}

TEST(CommandLine, HelpShowsTheDefaultsAndTheDebugKeys) {
    const GameRun r = run_game("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* part : {"$XDG_DATA_HOME/chalkline", "--cycles INT=1", "With --debug:", "F3", "F11"})
        EXPECT_NE(r.output.find(part), std::string::npos) << part << "\n" << r.output;
}

TEST(CommandLine, SceneTakesABuildIndexAsLoadDoes) {
    TempDir dir;
    const auto file = dir.path() / "start.jsonl";
    const GameRun r = run_game("--headless --scene 3 --seconds 0.1 --data-dir " +
                               (dir.path() / "data").string() + " --record " + file.string());
    // Stops here on a failed run, since the record read below would then mean nothing.
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The closing brace is part of the match, so a record of scene 30 would not pass for scene 3.
    EXPECT_NE(text.str().find("\"event\":\"load\",\"scene\":3}"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace cl::test
