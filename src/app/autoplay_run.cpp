#include "app/autoplay_run.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "app/app_frame.h"
#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "app/game_main.h"
#include "app/replay_run.h"
#include "app/scenario_runner.h"
#include "bots/autoplay.h"
#include "platform/core/stop_signals.h"
#include "platform/log/log.h"
#include "platform/replay/input_recording.h"
#include "platform/replay/state_hash.h"
#include "platform/scene/engine.h"
#include "platform/window/frame_loop.h"

namespace cl {

namespace {

// resident memory of this process in MiB (0 when it cannot be read)
double resident_mib() {
    std::ifstream statm("/proc/self/statm");
    long pages_total = 0, pages_resident = 0;
    // The file gives its sizes in pages, total first and resident second. With 4096-byte pages,
    // 25600 resident pages come to 100 MiB.
    if (!(statm >> pages_total >> pages_resident)) return 0.0;
    return static_cast<double>(pages_resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

std::string slot_line(const SlotReport& s) {
    char line[200];
    std::snprintf(line, sizeof line, "cycle %d slot %d %-16s %-4s %7.1f s  coins %5d  lives %d  (%s bot)",
                  s.cycle, s.slot, s.scene.c_str(), s.won ? "won" : "lost", s.game_seconds, s.coins, s.lives,
                  s.bot.c_str());
    return line;
}

}  // namespace

// One autoplay run: the engine, the bots, and what the report needs, kept together so the frames may run
// after run_autoplay has returned (in the browser).
struct AutoplayRun {
    GameOptions o;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<Autoplay> bots;
    // warnings and errors of the first cycle are the normal run's; a new one later is a fault (a leak, a
    // state that drifts from cycle to cycle)
    std::set<std::string> first_cycle_lines;
    std::vector<std::string> new_lines;
    int errors = 0, warnings = 0;
    double memory_first = 0.0, memory_last = 0.0;
    std::chrono::steady_clock::time_point t0;

    void collect(int cycle) {
        for (const LogLine& l : log::take_recent()) {
            if (l.level == "info") continue;
            ++(l.level == "error" ? errors : warnings);
            const std::string key = l.level + ": " + l.text;
            if (cycle <= 1)
                first_cycle_lines.insert(key);
            else if (!first_cycle_lines.count(key))
                new_lines.push_back("cycle " + std::to_string(cycle) + " " + key);
        }
    }
    // one frame of the game, or in the browser as many as fit in a slice of an animation frame; false at the
    // end
    bool frame() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(25);
        do {
            if (bots->finished() || engine->quit_requested() || stop_signal()) return false;
            bots->tick();
            // as the app runs: a full-screen ad suspends the game, so a replay of the cycle runs the same
            // frames
            app_frame(*engine, ScenarioRunner::kFrameTime);
        } while (frame_loop_returns_early() && std::chrono::steady_clock::now() < until);
        return true;
    }
    int finish();
};

int AutoplayRun::finish() {
    collect(bots->cycles_done() + 1);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    int won = 0;
    for (const SlotReport& s : bots->slots()) won += s.won ? 1 : 0;
    const int lost = static_cast<int>(bots->slots().size()) - won;
    const double game = engine->time().game;
    for (const std::string& l : new_lines) std::cout << "new in the log: " << l << std::endl;
    std::printf(
        "autoplay: %d cycle(s), %zu slots: %d won, %d lost; %.1f game seconds in %.2f s (%.0fx real time)\n",
        bots->cycles_done(), bots->slots().size(), won, lost, game, wall, wall > 0 ? game / wall : 0.0);
    std::printf("autoplay: resident memory %.1f MiB after cycle 1, %.1f MiB after cycle %d\n", memory_first,
                memory_last, bots->cycles_done());
    std::printf("autoplay: %d warning(s), %d error(s) in the log\n", warnings, errors);
    std::fflush(stdout);
    int code = 0;
    auto failed = [&](const std::string& why) {
        std::cout << "autoplay failed: " << why << std::endl;
        code = 1;
    };
    if (bots->failed()) failed(bots->why());
    if (engine->quit_requested() && !bots->finished()) failed("the game quit before the cycles were played");
    // out of tries, the level flow logs an error of its own: expected only of bots told to lose
    if (errors > 0 && !o.lose) failed(std::to_string(errors) + " error(s) in the log");
    if (!new_lines.empty())
        failed(std::to_string(new_lines.size()) + " warning(s) or error(s) the first cycle did not have");
    if (!o.lose && lost > 0) failed(std::to_string(lost) + " slot(s) lost");
    if (o.lose && won > 0) failed(std::to_string(won) + " slot(s) won by bots told to lose");
    if (recorder && !finish_recording(*recorder, *engine, std::cout, std::cerr) && code == 0) code = 1;
    return code;
}

int run_autoplay(const GameOptions& options) {
    auto run = std::make_shared<AutoplayRun>();
    run->o = options;
    GameOptions& o = run->o;
    if (!o.seed) o.seed = 1;
    register_all_behaviours();
    EngineConfig config = engine_config(o, true);
    config.data_dir.clear();  // a fresh install every time, and the player's own store untouched
    run->engine = std::make_unique<Engine>(config);
    Engine& engine = *run->engine;
    install_engine_systems(engine, true);
    if (!o.record.empty()) {
        run->recorder = start_recording(engine, o.record, *o.seed, std::cerr);
        if (!run->recorder) return 2;
    }

    AutoplayOptions ao;
    ao.cycles = o.cycles;
    ao.seed = *o.seed;
    ao.lose = o.lose;
    run->bots = std::make_unique<Autoplay>(engine, ao);
    AutoplayRun* r = run.get();
    // the log keeps its last 1000 lines: read it after every slot
    r->bots->on_slot = [r](const SlotReport& s) {
        r->collect(s.cycle);
        std::cout << slot_line(s) << std::endl;
    };
    r->bots->on_cycle = [r](int cycle) {
        r->collect(cycle);
        r->memory_last = resident_mib();
        if (cycle == 1) r->memory_first = r->memory_last;
    };

    run->t0 = std::chrono::steady_clock::now();
    engine.input().note_load(0);
    if (!engine.scenes().load_now(0)) {
        std::cerr << "chalkline: cannot start: " << engine.scenes().last_error() << "\n";
        return 2;
    }
    auto code = std::make_shared<int>(0);
    run_frame_loop([run] { return run->frame(); }, [run, code] { *code = run->finish(); });
    return *code;
}

}  // namespace cl
