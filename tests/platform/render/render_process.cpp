/*
 * Runs the game binary as a child process and brings back its output, exit code and last picture.
 * A scenario script is written to a temporary folder, the game plays it and saves a PNG there, and
 * the PNG is decoded into memory before the folder object goes out of scope.
 */
#include "platform/render/render_process.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <stb_image.h>
#include "build_paths.h"
#include "support/engine_fixture.h"

namespace cl::test {

Picture load_png(const std::string& file) {
    Picture p;
    int comp = 0;
    // The final 4 asks for RGBA whatever the file holds; comp receives the file's own channel
    // count.
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &comp, 4);
    if (!data) return {};
    p.px.assign(data, data + static_cast<std::size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
    return p;
}

int run_game(const std::vector<std::string>& env, const std::vector<std::string>& args, std::string& out) {
    std::string cmd = "env";
    // These follow env directly, so its options, such as -u NAME, can be passed here too.
    for (const auto& e : env) cmd += " '" + e + "'";
    cmd += std::string(" '") + CHALKLINE_BINARY + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    cmd += " 2>&1";
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return -1;
    std::array<char, 4096> buf;
    out.clear();
    while (std::fgets(buf.data(), buf.size(), f)) out += buf.data();
    // Waits for the game to end; one killed by a signal has no exit code and gives -1.
    const int status = pclose(f);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Picture offscreen_shot(const std::string& script, std::string& out) {
    TempDir dir;
    const auto file = dir.path() / "script.txt";
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // game starts.
    std::ofstream(file) << script;
    const auto png = dir.path() / "shot.png";
    const int code = run_game({"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null"},
                              {"--script", file.string(), "--screenshot", png.string(), "--data-dir",
                               (dir.path() / "data").string(), "--seed", "1"},
                              out);
    if (code != 0) {
        out += "\nexit code " + std::to_string(code);
        return {};
    }
    return load_png(png.string());
}

}  // namespace cl::test
