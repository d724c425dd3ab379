// The bots, headless: each level slot's scene played by its bot from the start panel to the result panel
// (simulated seconds per wall-clock second), and one autoplay cycle of the ten slots from a fresh install.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "base/level_slots.h"
#include "bots/autoplay.h"
#include "build_paths.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"

namespace {

using namespace cl;
constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Engine> make_engine(std::uint64_t seed) {
    register_all_behaviours();
    EngineConfig c;
    c.assets_dir = CHALKLINE_SOURCE_ASSETS;
    c.seed = seed;
    c.seeded = true;
    auto e = std::make_unique<Engine>(c);
    install_engine_systems(*e, true);
    return e;
}

// One try of slot `slot`, played by its bot: simulated seconds per wall-clock second.
void BM_BotPlaysLevel(benchmark::State& state) {
    const int slot = static_cast<int>(state.range(0));
    const std::string scene =
        make_engine(1)->scenes().build_list().at(static_cast<std::size_t>(kFirstLevelSceneIndex + slot));
    state.SetLabel(scene);
    double simulated = 0.0, wall = 0.0;
    int won = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        auto e = make_engine(seed++);
        PrefsStore& prefs = e->require<PrefsStore>();
        prefs.set_int("firsttime", 0);
        prefs.set_int("level", slot);
        if (!e->scenes().load_now(e->scenes().index_of(scene))) {
            state.SkipWithError("the scene did not load");
            break;
        }
        AutoplayOptions o;
        o.cycles = 0;
        o.seed = seed;
        Autoplay bots(*e, o);
        const double begin = e->time().real;
        const auto t0 = std::chrono::steady_clock::now();
        while (bots.tries_done() == 0 && !bots.failed() && e->time().real - begin < 300.0) {
            bots.tick();
            e->step(kFrame);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += e->time().real - begin;
        won += bots.tries_done() > 0 && bots.last_try_won() ? 1 : 0;
        log::take_recent();
    }
    state.counters["realtime_ratio"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["won_share"] = static_cast<double>(won) / static_cast<double>(state.iterations());
    state.counters["level_seconds"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(0, kLevelSlots - 1)->Unit(benchmark::kMillisecond)->Iterations(5);

// One cycle of the ten slots from boot, as `--autoplay` plays it: wall-clock seconds.
void BM_AutoplayCycle(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        auto e = make_engine(7);
        AutoplayOptions o;
        o.cycles = 1;
        o.seed = 7;
        Autoplay bots(*e, o);
        e->scenes().load_now(0);
        while (!bots.finished()) {
            bots.tick();
            e->step(kFrame);
        }
        if (bots.failed()) {
            state.SkipWithError(bots.why().c_str());
            break;
        }
        simulated += e->time().real;
        log::take_recent();
    }
    state.counters["game_seconds"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayCycle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
