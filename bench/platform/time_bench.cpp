/*
 * Measures what a frame costs while thousands of coroutines do nothing but wait. Waiter's routine
 * awaits in an endless loop, and the waits are far longer than the run, so the loop times pending
 * waits, not resumed routines.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "platform/scene/engine.h"

namespace {

class Waiter : public cl::Behaviour {
    CL_BEHAVIOUR(Waiter)
public:
    cl::Routine wait_long(double s, bool real) {
        for (;;) {
            if (real)
                co_await cl::wait_real_seconds(s);
            else
                co_await cl::wait_seconds(s);
        }
    }
};

// A frame with 10,000 routines waiting (game and real time), hosted by 100 behaviours.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    cl::EngineConfig c;
    c.seeded = true;
    cl::Engine engine(c);
    const int n = static_cast<int>(state.range(0));
    for (int h = 0; h < 100; ++h) {
        auto* w = engine.create_object("W" + std::to_string(h))->add_component<Waiter>();
        // Even routines wait on real time, odd ones on game time. A wait of 1e6 s would take 60
        // million frames to pass.
        for (int i = 0; i < n / 100; ++i) w->start_routine(w->wait_long(1e6, i % 2 == 0));
    }
    engine.step(1.0 / 60.0);
    for (auto _ : state) engine.step(1.0 / 60.0);
    state.counters["routines"] = static_cast<double>(engine.routines().running_count());
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
