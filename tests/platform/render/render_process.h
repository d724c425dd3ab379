#pragma once
#include <string>
#include <vector>

namespace cl::test {

// A decoded RGBA picture.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
    // pixels in [x0, x1) x [y0, y1) for which pred(r, g, b) holds
    template <class F>
    int count(int x0, int y0, int x1, int y1, F pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = at(x, y);
                if (pred(p[0], p[1], p[2])) ++n;
            }
        return n;
    }
};

// loads a PNG; empty picture when it cannot be read
Picture load_png(const std::string& file);
// runs the game binary with env assignments ("K=V") and arguments; returns its exit code, output in `out`
int run_game(const std::vector<std::string>& env, const std::vector<std::string>& args, std::string& out);
// Plays a scenario script in the game binary with an offscreen window, no sound, seed 1 and a fresh data
// folder, and returns its last frame; an empty picture when the run failed, with the reason in `out`.
Picture offscreen_shot(const std::string& script, std::string& out);

}  // namespace cl::test
