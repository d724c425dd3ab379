// The scripted runs in scenarios/ (the bots' starting points) still end where they say they do.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../app/child_process.h"
#include "build_paths.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// Runs the built game once per script in its own headless process and judges it only by its exit
// code and the JSON lines it prints. The seed is fixed per case because the outcome of a script
// depends on the random choices of the run.
TEST(ScriptedRuns, EachLevelScriptEndsAtItsResult) {
    struct Case {
        const char* script;
        const char* seed;
        const char* panel;            // the result panel the script shows
        const char* last_scene;       // where Next or retry leads
        const char* lose_title = "";  // what the lose panel's title says
    };
    // last_scene shows where the button on the panel led: after a loss it is the level just
    // played, after a win the next one. Win cases give no lose_title, so they are compared with
    // the member's default.
    const Case cases[] = {
        {"tug-of-war-win", "1", "WinPanel", "GlassBridge"},
        {"tug-of-war-lose", "1", "LosePanel", "TugOfWar", "PULLED IN"},
        {"glass-bridge-win", "7", "WinPanel", "Dalgona"},
        {"glass-bridge-lose", "7", "LosePanel", "GlassBridge", "YOU FELL"},
        {"glass-bridge-long-win", "11", "WinPanel", "MarblesFar"},
        {"glass-bridge-long-lose", "7", "LosePanel", "GlassBridgeLong", "TIME'S UP"},
        {"red-light-lose-at-the-line", "1", "LosePanel", "RedLight", "TIME'S UP"},
        {"arena-win", "1", "WinPanel", "TugOfWar"},
        {"arena-lose", "1", "LosePanel", "Arena", "KNOCKED OUT"},
        {"final-fight-win", "1", "WinPanel", "GlassBridgeLong"},
        {"final-fight-lose", "1", "LosePanel", "FinalFight", "KNOCKED OUT"},
        {"dalgona-win", "1", "WinPanel", "Marbles"},
        {"dalgona-lose", "1", "LosePanel", "Dalgona", "CRACKED"},
        {"marbles-win", "1", "WinPanel", "FinalFight"},
        {"marbles-lose", "1", "LosePanel", "Marbles", "NO MARBLES"},
        {"marbles-far-win", "1", "WinPanel", "RedLightDusk"},
        {"marbles-far-lose", "1", "LosePanel", "MarblesFar", "NO MARBLES"},
    };
    const std::filesystem::path dir =
        std::filesystem::path(CHALKLINE_SOURCE_ASSETS).parent_path() / "scenarios";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new data directory for each case keeps saved progress, coins and used tries from
        // leaking into the next run.
        TempDir data;
        ChildProcess game({CHALKLINE_BINARY, "--headless", "--seed", c.seed, "--data-dir",
                           data.path().string(), "--script",
                           (dir / (std::string(c.script) + ".txt")).string()});
        std::vector<std::string> lines;
        ASSERT_EQ(game.finish(&lines), 0);
        bool panel_shown = false;
        std::string scene;
        std::string title;
        for (const std::string& l : lines) {
            // With exceptions turned off, a line that is not JSON gives a discarded value, which
            // is no object and is skipped, so ordinary log output does no harm.
            const auto j = nlohmann::json::parse(l, nullptr, false);
            if (!j.is_object()) continue;
            // The panel needs to be seen active only once, since the script leaves it again. Scene
            // and title are overwritten by each later line, so the last ones printed count:
            // "arena-lose" must end with "Arena" and "KNOCKED OUT".
            if (j.value("name", "") == c.panel && j.value("active", false)) panel_shown = true;
            if (j.contains("scene")) scene = j["scene"].get<std::string>();
            if (j.value("name", "") == "Title" && j.contains("text")) title = j["text"].get<std::string>();
        }
        EXPECT_TRUE(panel_shown);
        EXPECT_EQ(scene, c.last_scene);
        EXPECT_EQ(title, c.lose_title);
    }
}

}  // namespace
}  // namespace cl::test
