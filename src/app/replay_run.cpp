/*
 * Records a run's input with its seed and starting preferences, and plays such a recording back to
 * see whether the engine ends in the same state. start_recording and finish_recording bracket a
 * live run, while run_replay rebuilds the starting point from the file. The two runs are compared
 * by state hash alone.
 */
#include "app/replay_run.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/app_frame.h"
#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "app/game_main.h"
#include "app/scenario_runner.h"
#include "platform/core/stop_signals.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/input_recording.h"
#include "platform/replay/state_hash.h"
#include "platform/scene/engine.h"

#ifndef CHALKLINE_VERSION
#define CHALKLINE_VERSION "unknown"
#endif

namespace cl {

const char* build_version() {
    return CHALKLINE_VERSION;
}

std::uint64_t fresh_seed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::unique_ptr<InputRecorder> start_recording(Engine& engine, const std::string& path, std::uint64_t seed,
                                               std::ostream& err) {
    // The preferences are copied at this moment, so the call belongs before the first frame if
    // they are to be the starting ones.
    auto rec = std::make_unique<InputRecorder>(engine, path, build_version(), seed,
                                               engine.require<PrefsStore>().to_json());
    if (!rec->ok()) {
        err << "chalkline: cannot write the recording " << path << "\n";
        return nullptr;
    }
    return rec;
}

bool finish_recording(InputRecorder& recorder, Engine& engine, std::ostream& out, std::ostream& err) {
    const bool written = recorder.finish();
    // The hash is printed even when the write failed, so the run's end state is still known.
    out << "state hash: " << hash_text(state_hash(engine)) << std::endl;
    if (!written) err << "chalkline: the recording could not be written in full\n";
    return written;
}

int run_replay(const GameOptions& options) {
    std::ifstream file(options.replay);
    if (!file) {
        std::cerr << "chalkline: cannot read the recording " << options.replay << "\n";
        return 2;
    }
    Recording rec;
    std::string why;
    if (!read_recording(file, build_version(), rec, why)) {
        std::cerr << "chalkline: refusing to replay " << options.replay << ": " << why << "\n";
        return 2;
    }
    GameOptions o = options;
    // The recorded seed replaces any seed in the options, and has to be in place before
    // engine_config reads them.
    o.seed = rec.seed;
    register_all_behaviours();
    EngineConfig config = engine_config(o, true);
    config.data_dir.clear();  // the recorded preferences, in memory: the player's own stay untouched
    Engine engine(config);
    install_engine_systems(engine, true);
    // Comes before the first frame, because the game must start from the recorded preferences to
    // reach the same hash.
    load_prefs_json(engine.require<PrefsStore>(), rec.prefs);
    InputReplay replay(engine, rec);
    while (!replay.done() && !engine.quit_requested() && !stop_signal()) {
        replay.feed();
        app_frame(engine, ScenarioRunner::kFrameTime);
    }
    if (stop_signal()) return 0;  // the caller tells the signal
    // The loop feeds before each frame; this last feed hands over whatever is due after the final
    // frame, before the hash is taken.
    replay.feed();
    const std::string hash = hash_text(state_hash(engine));
    std::cout << "state hash: " << hash << std::endl;
    if (hash != rec.hash) {
        std::cerr << "chalkline: the replay ended on frame " << app_frames(engine) << " with state hash "
                  << hash << ", the recording on frame " << rec.end_frame << " with " << rec.hash << "\n";
        return 1;
    }
    return 0;
}

}  // namespace cl
