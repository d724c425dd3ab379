/*
 * Measures one frame of the tween system with many tweens running. The three benchmarks share
 * run_tweens and differ only in the mix they pass. It calls the tween system's late_frame directly
 * instead of stepping the engine, so other frame work stays out of the time.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

cl::EngineConfig bench_config() {
    cl::EngineConfig c;
    c.seeded = true;
    c.seed = 1;
    return c;
}

enum class Mix { Moves, Rotations, Mixed };

// One frame of the tween system with N running tweens, each on its own object, looping forever.
void run_tweens(benchmark::State& state, Mix mix) {
    const int n = static_cast<int>(state.range(0));
    cl::Engine engine(bench_config());
    auto* tweens = engine.add_system<cl::TweenSystem>();
    float sink = 0.0f;
    for (int i = 0; i < n; ++i) {
        cl::GameObject* o = engine.create_object("T" + std::to_string(i));
        // Durations run from 0.5 s to 0.999 s and repeat every 500 tweens, so the loops do not all
        // restart on the same frame.
        const float d = 0.5f + 0.001f * static_cast<float>(i % 500);
        // A mixed run cycles through the four kinds by index, a quarter each for 10,000 tweens.
        const int kind = mix == Mix::Moves ? 0 : mix == Mix::Rotations ? 1 : i % 4;
        cl::Tween t;
        switch (kind) {
            case 0:
                t = cl::Tween::move(*o, {1.0f, 2.0f, 3.0f}, d);
                break;
            case 1:
                t = cl::Tween::rotate(*o, {0.0f, 180.0f, 0.0f}, d);
                break;
            case 2:
                t = cl::Tween::scale(*o, {2.0f, 2.0f, 2.0f}, d).set_ease(cl::Ease::OutBack);
                break;
            default:
                // The callback keeps a reference to sink, so sink has to outlive every frame run
                // below.
                t = cl::Tween::value(
                    0.0f, 1.0f, d, [&sink](float v) { sink += v; }, o);
                break;
        }
        // Endless loops keep the load constant however many iterations the benchmark picks.
        t.set_loops(-1);
    }
    tweens->late_frame(1.0f / 60.0f, 1.0f / 60.0f);  // start values read
    for (auto _ : state) tweens->late_frame(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
    state.counters["running"] = static_cast<double>(tweens->running_count());
    // Inverting the rate gives seconds per tween: a frame of 500 microseconds over 10,000 tweens
    // comes out as 50 ns.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TweenFrameMoves(benchmark::State& s) {
    run_tweens(s, Mix::Moves);
}
void BM_TweenFrameRotations(benchmark::State& s) {
    run_tweens(s, Mix::Rotations);
}
void BM_TweenFrameMixed(benchmark::State& s) {
    run_tweens(s, Mix::Mixed);
}

}  // namespace

// target: 10,000 running tweens in at most 0.5 ms a frame
BENCHMARK(BM_TweenFrameMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenFrameRotations)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenFrameMixed)->Arg(10000)->Unit(benchmark::kMicrosecond);
