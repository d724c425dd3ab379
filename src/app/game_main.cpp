#include "app/game_main.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/autoplay_run.h"
#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "app/replay_run.h"
#include "app/scenario_runner.h"
#include "build_paths.h"
#include "platform/core/folder_lock.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/replay/input_recording.h"
#include "platform/scene/engine.h"

namespace cl {

std::filesystem::path default_assets_dir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                         exe.parent_path().parent_path() / "share/chalkline/assets"})
            if (std::filesystem::exists(dir / "scenes/build.json")) return dir;
    }
    return CHALKLINE_SOURCE_ASSETS;
}

std::filesystem::path default_data_dir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "chalkline";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local/share/chalkline";
    return std::filesystem::temp_directory_path() / "chalkline";
}

EngineConfig engine_config(const GameOptions& o, bool headless) {
    EngineConfig c;
    c.assets_dir = o.assets_dir;
    c.data_dir = o.data_dir;
    std::error_code ec;
    std::filesystem::create_directories(c.data_dir, ec);
    if (ec || !std::filesystem::is_directory(c.data_dir, ec)) {
        // the game still plays; nothing of this run reaches the disk
        log::init({});
        log::error("Cannot create the data folder " + o.data_dir.string() + " (" +
                   (ec ? ec.message() : std::string("not a folder")) + "); the values are kept in memory");
        c.data_dir.clear();
    }
    c.seeded = o.seed.has_value();
    c.seed = o.seed.value_or(0);
    c.debug = o.debug;
    c.headless = headless;
    return c;
}

bool claim_data_folder(const EngineConfig& config, const GameOptions& o, FolderLock& lock) {
    if (config.data_dir.empty()) return true;
    std::string why;
    switch (lock.take(config.data_dir, why)) {
        case FolderLock::Result::Taken:
            return true;
        case FolderLock::Result::Unavailable:
            // nothing can be written there either, so there is no update to lose
            log::info("The data folder " + config.data_dir.string() + " is not locked: " + why);
            return true;
        case FolderLock::Result::InUse:
            break;
    }
    const std::string what = "the data folder " + config.data_dir.string() + " is in use (" + why +
                             "); close the other game or start this one with --data-dir";
    // a driving program reads the answers, a player the console
    if (!o.script.empty()) std::cout << "error: line 0: " << what << std::endl;
    std::cerr << "chalkline: " << what << "\n";
    return false;
}

std::istream* open_script(const std::string& script, std::ifstream& file) {
    if (script == "-") return &std::cin;
    file.open(script);
    if (!file) {
        std::cout << "error: line 0: cannot read the script " << script << std::endl;
        return nullptr;
    }
    return &file;
}

namespace {

int run_headless(const GameOptions& o) {
    if (o.stats) std::cerr << "chalkline: --stats counts drawn frames; a headless run draws none\n";
    register_all_behaviours();
    const EngineConfig config = engine_config(o, true);
    FolderLock lock;  // outlives the engine, which saves the store as it goes
    if (!claim_data_folder(config, o, lock)) return kDataFolderInUse;
    Engine engine(config);
    install_engine_systems(engine, true);
    std::unique_ptr<InputRecorder> recorder;
    if (!o.record.empty()) {
        recorder = start_recording(engine, o.record, *o.seed, std::cerr);
        if (!recorder) return 2;
    }
    auto finish = [&](int code) {
        if (recorder && !finish_recording(*recorder, engine, std::cout, std::cerr) && code == 0) code = 1;
        return code;
    };
    if (!o.script.empty()) {
        std::ifstream file;
        std::istream* in = open_script(o.script, file);
        if (!in) return 2;
        ScenarioRunner runner(engine, *in, std::cout);
        return finish(runner.run());
    }
    SceneManager& sm = engine.scenes();
    const int start = o.scene.empty() ? 0 : sm.index_of(o.scene);
    if (start >= 0) engine.input().note_load(start);
    if (start < 0 || !sm.load_now(start)) {
        std::cerr << "cannot start: " << (start < 0 ? "no scene " + o.scene : sm.last_error()) << "\n";
        return 2;
    }
    ScenarioRunner runner(engine, std::cin, std::cout);
    runner.frames(static_cast<long>(o.seconds * 60.0));
    return finish(0);
}

}  // namespace

int game_main(int argc, char** argv) {
    GameOptions o;
    CLI::App app{"Chalkline: ten playground minigames"};
    std::string data_dir, assets_dir;
    std::uint64_t seed = 0;
    app.add_flag("--headless", o.headless, "run without a window (fixed 1/60 s frames, simulated audio)");
    app.add_option("--script", o.script, "play a scenario script (- for standard input); implies --headless");
    app.add_option("--data-dir", data_dir, "folder for prefs.db, events.jsonl and chalkline.log");
    app.add_option("--assets", assets_dir, "the assets folder");
    auto* seed_opt = app.add_option("--seed", seed, "seed of the random generator");
    app.add_flag("--debug", o.debug, "enable the debug keys");
    app.add_option("--screenshot", o.screenshot, "write the last frame as PNG when the run ends");
    app.add_option("--scene", o.scene, "start in this scene instead of the first of the build list");
    app.add_option("--seconds", o.seconds, "headless without a script: seconds to play");
    app.add_option("--record", o.record, "write every input event with its frame number to this file");
    auto* replay_opt =
        app.add_option("--replay", o.replay, "play a recording headless and print its state hash");
    app.add_flag("--autoplay", o.autoplay, "headless: the bots play the ten slots (the cycle) and report");
    app.add_option("--cycles", o.cycles, "autoplay: how many cycles")->check(CLI::PositiveNumber);
    app.add_flag("--lose", o.lose, "autoplay: the bots lose every try on purpose");
    replay_opt->excludes("--record")->excludes("--script")->excludes("--autoplay");
    app.add_flag("--stats", o.stats,
                 "in a window: log frames per second, frame times, draw calls and memory once a second");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (*seed_opt) o.seed = seed;
    o.data_dir = data_dir.empty() ? default_data_dir() : std::filesystem::path(data_dir);
    o.assets_dir = assets_dir.empty() ? default_assets_dir() : std::filesystem::path(assets_dir);
    if (!o.record.empty() && !o.seed) o.seed = fresh_seed();
    if (!o.replay.empty()) return run_replay(o);
    if (o.autoplay) return run_autoplay(o);
    if (!o.script.empty() && o.screenshot.empty()) o.headless = true;
    if (o.headless) return run_headless(o);
    return run_windowed(o);
}

}  // namespace cl
