/*
 * Turns the command line into GameOptions and runs one mode: replay, autoplay, headless or
 * windowed, tested in that order. The helpers before game_main find the default folders, build the
 * engine configuration, claim the data folder and open a script. In a headless run the
 * configuration comes first, because it may clear the data folder and so decide whether there is
 * anything to lock; then come the lock, the engine and its systems, and the recorder before the
 * first scene or script line.
 */
#include "app/game_main.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>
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
#include "platform/core/stop_signals.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/replay/input_recording.h"
#include "platform/scene/engine.h"

namespace cl {

// Tries the program's own folder, its parent, then the share folder of an install prefix: for
// /opt/x/bin/chalkline these are /opt/x/bin/assets, /opt/x/assets and
// /opt/x/share/chalkline/assets. A folder counts only if it holds scenes/build.json, so an
// unrelated assets folder is passed over. With no match, or when the link cannot be read, the path
// set at build time is returned unchecked.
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
    // A variable that is set but empty counts as unset; without the *x test the result would be a
    // path relative to the working folder.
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
    // If the creation failed, the || stops before is_directory can overwrite ec, so the message
    // below keeps the first cause.
    if (ec || !std::filesystem::is_directory(c.data_dir, ec)) {
        // the game still plays; nothing of this run reaches the disk
        log::init({});
        log::error("Cannot create the data folder " + o.data_dir.string() + " (" +
                   (ec ? ec.message() : std::string("not a folder")) + "); the values are kept in memory");
        // The empty path marks a run that keeps its values in memory; claim_data_folder sees it
        // and takes no lock.
        c.data_dir.clear();
    }
    // The number alone cannot tell --seed 0 from no seed, so the flag carries the difference.
    c.seeded = o.seed.has_value();
    c.seed = o.seed.value_or(0);
    c.debug = o.debug;
    c.headless = headless;
    return c;
}

// Returns false only when the folder is in use, after reporting it. The lock belongs to the caller
// and has to live as long as the engine writes to the folder.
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

// The result points to std::cin or to the caller's file, so file must outlive the reading. Null
// means the error line has already been written.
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

// With a script the ScenarioRunner follows its lines and gives the exit code; without one a single
// scene is loaded and stepped for the requested time. A recording, script or scene that cannot be
// started ends the run with 2.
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
    // A recording that cannot be finished turns a successful run into 1, but an earlier nonzero
    // code is kept. Both normal ends go through here, so the recording is completed on either
    // path.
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
    // A negative index means the named scene was not found; it must reach neither note_load nor
    // load_now, and it selects the error text below.
    const int start = o.scene.empty() ? 0 : ScenarioRunner::scene_index(sm, o.scene);
    if (start >= 0) engine.input().note_load(start);
    if (start < 0 || !sm.load_now(start)) {
        std::cerr << "cannot start: " << (start < 0 ? "no scene " + o.scene : sm.last_error()) << "\n";
        return 2;
    }
    ScenarioRunner runner(engine, std::cin, std::cout);
    // At 60 frames a second, 2.5 seconds give 150 frames. The cast drops a part frame: 0.99
    // seconds is 59.4, so 59 frames.
    runner.frames(static_cast<long>(o.seconds * 60.0));
    return finish(0);
}

}  // namespace

namespace {

// Refuses the empty string, signs, points and spaces: "42" passes, "-1", "+5" and "1.5" do not.
bool all_digits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// a whole number of at least 1 (a sign or a fraction is refused; the conversion refuses what is too big)
const CLI::Validator kAtLeastOne(
    [](std::string& s) {
        // One digit other than 0 makes the number at least 1: "007" passes, "000" does not. An
        // empty result tells CLI11 that the value is accepted.
        if (all_digits(s) && s.find_first_not_of('0') != std::string::npos) return std::string();
        return std::string("must be at least 1");
    },
    "");
const CLI::Validator kUnsigned(
    [](std::string& s) {
        return all_digits(s) ? std::string() : std::string("must be a whole number, 0 or more");
    },
    "");

constexpr const char* kKeysHelp =
    "Keys: F3 shows frame statistics, F11 toggles fullscreen. With --debug: A resets all progress, N skips "
    "to the next level; on the glass bridge Z wins, G shows the safe panels, K skips a step.\n";

}  // namespace

// Order matters after parsing: the folders, the seed and the implied headless flag must be settled
// before a mode receives the options. A caught stop signal replaces the mode's own exit code, so
// SIGTERM, number 15, gives 143.
int game_main(int argc, char** argv) {
    GameOptions o;
    CLI::App app{"Chalkline: ten playground minigames"};
    app.set_version_flag("--version", std::string("chalkline ") + build_version());
    app.footer(kKeysHelp);
    std::string data_dir, assets_dir;
    std::uint64_t seed = 0;
    app.add_flag("--headless", o.headless, "run without a window (fixed 1/60 s frames, simulated audio)");
    app.add_option("--script", o.script, "play a scenario script (- for standard input); implies --headless");
    app.add_option("--data-dir", data_dir,
                   "folder for prefs.db, events.jsonl and chalkline.log (default $XDG_DATA_HOME/chalkline, "
                   "else ~/.local/share/chalkline)");
    app.add_option("--assets", assets_dir,
                   "the assets folder (default: next to the program, else the installed ones)");
    auto* seed_opt =
        app.add_option("--seed", seed, "seed of the random generator, 0 or more (default: the clock)")
            ->check(kUnsigned);
    app.add_flag("--debug", o.debug,
                 "enable the debug keys (below) and the per-frame debug lines in the log");
    app.add_option("--screenshot", o.screenshot,
                   "write the last frame as PNG when the run ends (a window only)");
    app.add_option("--scene", o.scene,
                   "start in this scene, by name or build index (default: the first of the build list)");
    app.add_option("--seconds", o.seconds,
                   "seconds to play, headless without a script or in the window (0: "
                   "headless none, windowed until closed)")
        ->capture_default_str();
    app.add_option("--record", o.record, "write every input event with its frame number to this file");
    auto* replay_opt =
        app.add_option("--replay", o.replay, "play a recording headless and print its state hash");
    auto* autoplay_opt = app.add_flag("--autoplay", o.autoplay,
                                      "headless: the bots play the ten slots (the cycle) and report");
    app.add_option("--cycles", o.cycles, "autoplay: how many cycles (at least 1)")
        ->check(kAtLeastOne)
        ->capture_default_str()
        ->needs(autoplay_opt);
    app.add_flag("--lose", o.lose, "autoplay: the bots lose every try on purpose")->needs(autoplay_opt);
    // A replay takes its input from the recording, so it cannot be combined with another source of
    // input or a new recording. CLI11 looks these names up at once, so the three options must
    // already have been added.
    replay_opt->excludes("--record")->excludes("--script")->excludes("--autoplay");
    app.add_flag("--stats", o.stats,
                 "in a window: log frames per second, frame times, draw calls and memory once a second");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end with 0; a command line the game cannot honour with 2, as a bad script
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Set up before a mode starts, since autoplay polls stop_signal() between frames and the exit
    // code below depends on it.
    catch_stop_signals();
    if (!o.screenshot.empty() && (o.headless || o.autoplay || !o.replay.empty()))
        std::cerr << "chalkline: --screenshot draws nothing in a headless run: no picture is written\n";
    // The option converts to true only if it was given, so --seed 0 sets a seed while its absence
    // leaves o.seed empty.
    if (*seed_opt) o.seed = seed;
    o.data_dir = data_dir.empty() ? default_data_dir() : std::filesystem::path(data_dir);
    o.assets_dir = assets_dir.empty() ? default_assets_dir() : std::filesystem::path(assets_dir);
    // run_headless dereferences the seed when it records, so one must exist by then. Autoplay
    // would otherwise fall back to seed 1 for each recording.
    if (!o.record.empty() && !o.seed) o.seed = fresh_seed();
    // With --screenshot a script does not imply headless, because a picture needs a window that
    // draws.
    if (!o.script.empty() && o.screenshot.empty()) o.headless = true;
    // The order settles combined flags: --autoplay together with --headless still plays the bots.
    const int code = !o.replay.empty() ? run_replay(o)
                     : o.autoplay      ? run_autoplay(o)
                     : o.headless      ? run_headless(o)
                                       : run_windowed(o);
    // the run ended as at any end (the store saved, the log flushed): the exit code tells the signal
    if (const int sig = stop_signal()) return 128 + sig;
    return code;
}

}  // namespace cl
