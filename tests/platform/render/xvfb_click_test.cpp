// Under a real X server (Xvfb), xdotool clicks a button of the showcase like a person would.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "platform/render/render_process.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// The shell's command -v exits with 0 only when it finds the tool.
bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns what the command wrote to its standard output, or an empty string when it could not be
// started.
std::string shell(const std::string& cmd) {
    std::string out;
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f)) out += buf;
        pclose(f);
    }
    return out;
}

// The game, driven line by line through --script - with its window on the given display.
class Game {
public:
    // One pipe carries commands to the game's standard input, the other brings its answers back.
    // If a pipe cannot be made, both streams stay null and ask returns empty strings, so the first
    // ASSERT on an answer stops the test.
    Game(const std::string& display, const std::string& data_dir) {
        int to_game[2], from_game[2];
        if (pipe(to_game) != 0 || pipe(from_game) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_game[0], 0);
            dup2(from_game[1], 1);
            // The child must drop its copy of the writing end, or its own standard input would
            // never reach end of file after the test closes in_.
            close(to_game[1]);
            close(from_game[0]);
            setenv("DISPLAY", display.c_str(), 1);
            // With the offscreen driver and Wayland out of the environment, SDL is left to open a
            // real window on the given X display.
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
            execl(CHALKLINE_BINARY, CHALKLINE_BINARY, "--script", "-", "--screenshot",
                  (data_dir + "/last.png").c_str(), "--data-dir", data_dir.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves at once, without running the exit
            // handlers or flushing the buffers copied from the test process.
            _exit(127);
        }
        close(to_game[0]);
        close(from_game[1]);
        in_ = fdopen(to_game[1], "w");
        out_ = fdopen(from_game[0], "r");
    }
    // Closing in_ ends the game's script input. The game then gets up to 50 x 100 ms, about five
    // seconds, to finish by itself before it is killed. If the loop has already collected it, the
    // next waitpid returns -1 rather than 0 and the kill is skipped.
    ~Game() {
        if (in_) fclose(in_);
        if (out_) fclose(out_);
        if (pid_ > 0) {
            int status = 0;
            for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
    }
    // sends one command and returns its answer line
    std::string ask(const std::string& line) {
        if (!in_ || !out_) return "";
        std::fprintf(in_, "%s\n", line.c_str());
        // Without the flush the command would sit in the stdio buffer while fgets below waits for
        // an answer that cannot come.
        std::fflush(in_);
        char buf[4096];
        // Takes one line per command; a command that printed two would shift every later answer.
        if (!std::fgets(buf, sizeof buf, out_)) return "";
        std::string s = buf;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

class XvfbClick : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
        // the server picks a free display and writes its number to the pipe once it takes clients
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        xvfb_ = fork();
        if (xvfb_ == 0) {
            close(ready[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(ready[1]).c_str(), "-screen", "0",
                   "800x1100x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty() || !server_alive()) GTEST_SKIP() << "Xvfb did not start";
        display_ = ":" + number;
    }
    void TearDown() override {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            int status = 0;
            waitpid(xvfb_, &status, 0);
        }
    }
    // the server still runs: a test that lost it would only see xdotool find nothing
    bool server_alive() {
        int status = 0;
        return xvfb_ > 0 && waitpid(xvfb_, &status, WNOHANG) == 0;
    }
    // frames until the game answers `query` with `want`, at most five seconds of wall clock; the last answer
    std::string poll_until(Game& game, const std::string& query, const std::string& want) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string answer;
        do {
            if (game.ask("frames 2") != "ok") break;
            answer = game.ask(query);
        } while (answer != want && std::chrono::steady_clock::now() < end);
        return answer;
    }
    std::string xdotool(const std::string& args) {
        return shell("DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null");
    }

    std::string display_;
    pid_t xvfb_ = -1;
    TempDir data_;
};

TEST_F(XvfbClick, ClickingNextPoseStepsTheHeroAndCountsThePress) {
    Game game(display_, data_.path().string());
    ASSERT_EQ(game.ask("load Showcase"), "ok");
    ASSERT_EQ(game.ask("frames 2"), "ok");
    std::string window = xdotool("search --sync --onlyvisible --name Chalkline");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << "no Chalkline window on " << display_;
    xdotool("windowmove --sync " + window + " 0 0");
    ASSERT_EQ(game.ask("frames 2"), "ok");
    // the NEXT POSE button's centre: reference (310, 1575) in a 540 x 960 window
    xdotool("mousemove --window " + window + " 155 787 click 1");
    EXPECT_EQ(poll_until(game, "get ShowcaseControls.presses", "1"), "1");
    EXPECT_EQ(game.ask("get ShowcaseControls.index"), "1");
    // a click on empty sand does nothing: the press after it is the second, not the third
    xdotool("mousemove --window " + window + " 270 300 click 1");
    xdotool("mousemove --window " + window + " 155 787 click 1");
    EXPECT_EQ(poll_until(game, "get ShowcaseControls.index", "2"), "2");
    ASSERT_EQ(game.ask("frames 2"), "ok");
    EXPECT_EQ(game.ask("get ShowcaseControls.presses"), "2");
    EXPECT_TRUE(server_alive());
}

// A desktop without a window manager ignores the fullscreen request: the window keeps its size, and the
// game must keep drawing into the size it really has, not the display's.
TEST_F(XvfbClick, F11WithoutAWindowManagerKeepsThePictureOnScreen) {
    std::string window;
    {
        Game game(display_, data_.path().string());
        ASSERT_EQ(game.ask("pref PrivacyPolicy 1"), "ok");
        ASSERT_EQ(game.ask("load MainMenu"), "ok");
        ASSERT_EQ(game.ask("frames 2"), "ok");
        window = xdotool("search --sync --onlyvisible --name Chalkline");
        window = window.substr(0, window.find('\n'));
        ASSERT_FALSE(window.empty()) << "no Chalkline window on " << display_;
        xdotool("key --window " + window + " F11");
        // nothing answers the key here, so the window is watched over some frames: it keeps its size
        for (int i = 0; i < 10; ++i) {
            ASSERT_EQ(game.ask("frames 2"), "ok");
            const std::string geometry = xdotool("getwindowgeometry " + window);
            ASSERT_NE(geometry.find("540x960"), std::string::npos) << "no window manager here: " << geometry;
        }
        ASSERT_TRUE(server_alive());
    }
    const Picture p = load_png((data_.path() / "last.png").string());
    ASSERT_EQ(p.w, 540) << "the picture fills the window as it really is";
    ASSERT_EQ(p.h, 960);
    // the pink PLAY button where the menu puts it: reference (240, 820, 600, 190)
    const int pink =
        p.count(130, 420, 410, 500, [](int r, int g, int b) { return r > 200 && g < 120 && b > 90; });
    EXPECT_GT(pink, 280 * 80 / 2);
}

}  // namespace
}  // namespace cl::test
