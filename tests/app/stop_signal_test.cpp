// A run asked to stop by a signal ends as at any end: the store saved, the exit code 128 + the signal.
#include <signal.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/child_process.h"
#include "build_paths.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

std::string shell_game(const std::string& env, const std::string& args) {
    return bounded_command("env " + env + " " + std::string(CHALKLINE_BINARY) + " " + args, 60);
}

// the store of `data` as a fresh run reads it
std::string stored_prefs(const std::string& data) {
    ChildProcess game({"/bin/sh", "-c", shell_game("", "--headless --data-dir " + data + " --script -")});
    game.write_line("dump");
    const std::string dump = game.read_line(20000);
    game.finish();
    return dump;
}

TEST(StopSignal, EndsTheRunWithTheStoreSaved) {
    struct Case {
        const char* what;
        const char* env;
        const char* args;
        const char* busy;  // a command running when the signal comes; empty: the runner waits for a line
        int sig;
    } const cases[] = {
        {"headless, waiting for a line", "", "--headless", "", SIGTERM},
        {"headless, in a long run", "", "--headless", "run 86400", SIGINT},
        {"headless, in a long wait", "", "--headless",
         "wait-until Drav_MenuManager.loadingScreen == 99 86400", SIGHUP},
        {"headless, waiting", "", "--headless", "", SIGQUIT},
        {"window, waiting for a line", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null",
         "--screenshot /dev/null", "", SIGHUP},
        {"window, in a long run", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null",
         "--screenshot /dev/null", "run 86400", SIGQUIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string data = (dir.path() / "data").string();
        ChildProcess game({"/bin/sh", "-c",
                           shell_game(c.env, std::string(c.args) + " --data-dir " + data + " --script -")});
        game.write_line("load MainMenu");
        EXPECT_EQ(game.read_line(30000), "ok");
        game.write_line("pref Signalled 7");
        EXPECT_EQ(game.read_line(30000), "ok");
        if (*c.busy) game.write_line(c.busy);
        usleep(200 * 1000);
        game.send_signal(c.sig);
        bool timed_out = false;
        const std::string rest = game.read_line(5000, &timed_out);
        EXPECT_FALSE(timed_out) << "still running 5 s after the signal";
        EXPECT_EQ(game.finish(), 128 + c.sig) << rest;
        EXPECT_NE(stored_prefs(data).find("\"Signalled\":7"), std::string::npos);
    }
}

// A stop of 1.5 s in a 3 s windowed run: the game's real clock steps over the gap by one capped frame,
// so it ends well short of the 3 s of wall clock (at about 1.8 s; without the cap, at 3).
TEST(StopSignal, AStoppedWindowDoesNotJumpItsClocks) {
    TempDir dir;
    const std::string data = (dir.path() / "data").string();
    ChildProcess game({"/bin/sh", "-c",
                       shell_game("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null",
                                  "--seconds 3 --data-dir " + data)});
    usleep(800 * 1000);
    game.send_signal(SIGSTOP);
    usleep(1500 * 1000);
    game.send_signal(SIGCONT);
    ASSERT_EQ(game.finish(), 0);
    std::ifstream in(dir.path() / "data" / "chalkline.log");
    std::string line, ran;
    bool stepped_over = false;
    while (std::getline(in, line)) {
        stepped_over = stepped_over || line.find("A frame took 1.") != std::string::npos;
        if (line.find("The window ran ") != std::string::npos) ran = line;
    }
    EXPECT_TRUE(stepped_over);
    const auto at = ran.find(" frames, ");
    ASSERT_NE(at, std::string::npos) << ran;
    EXPECT_LT(std::stod(ran.substr(at + 9)), 2.6) << ran;
}

}  // namespace
}  // namespace cl::test
