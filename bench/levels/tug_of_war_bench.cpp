// The tug of war, headless and drawn: a rhythmic tapper's winning run, the scene's load time, and the frame
// time offscreen at 540 x 960 through the contest, the cut and the fling.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "build_paths.h"
#include "flow/ui_manager.h"
#include "level_bench_support.h"
#include "levels/tug_of_war/level_3_arrow.h"
#include "levels/tug_of_war/level_3_conroller.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/button_press.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/window.h"

namespace {

using namespace cl;
using bench::kFrame;
using bench::make_engine;

// Start, the count, then a tap whenever the arrow is below the zone (at most ten a second), to the win
// panel. `frame` runs after every step. Returns the seconds played; 0 without a win.
double play_rhythmic_win(
    Engine& e, const std::function<void()>& frame = [] {}) {
    // Simulated time, not wall time: it grows by kFrame for each step whatever the machine needs,
    // so the 8, 60 and 70 second limits below cut off at the same step on a fast or a slow one.
    double played = 0.0;
    auto step = [&] {
        e.step(kFrame);
        frame();
        played += kFrame;
    };
    step();
    // Pressed only after one step, so the scene's first-frame callbacks have run before the start
    // button is used.
    press_bound_button(e, "Level_3_Start.btn_start");
    auto* rope = e.find_object_of_type<Level_3_Conroller>();
    auto* bar = e.find_object_of_type<Level_3_Arrow>(true);
    auto* arrow = bar->game_object().get_component<RectTransform>();
    while (!rope->game_run && played < 8.0) step();
    // Starts far above the six-frame gap, so the first frame with the arrow below the zone taps at
    // once.
    int since_tap = 100;
    while (rope->game_run && played < 60.0) {
        // The key comes up before each decision, so a tap is held for exactly one step and the
        // next one counts as a new press.
        e.input().key_up("space");
        if (++since_tap >= 6 && arrow->rect.x < bar->target->rect.x) {
            e.input().key_down("space");
            since_tap = 0;
        }
        step();
    }
    e.input().key_up("space");
    // The run also ends on a loss or the time limit; more than six enemies left is reported as 0,
    // which the headless benchmark turns into an error.
    if (rope->enemies.size() > 6) return 0.0;
    while (!UiManager::instance->winpanel->active_self() && played < 70.0) step();
    return played;
}

void BM_TugOfWarRhythmicWin(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0, loading = 0.0;
    for (auto _ : state) {
        auto e = make_engine();
        const auto t0 = std::chrono::steady_clock::now();
        if (!e->scenes().load_now(e->scenes().index_of("TugOfWar"))) {
            state.SkipWithError("TugOfWar did not load");
            break;
        }
        // One reading ends the load and starts the play, so building the engine falls into neither
        // figure.
        const auto t1 = std::chrono::steady_clock::now();
        const double played = play_rhythmic_win(*e);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        loading += std::chrono::duration<double>(t1 - t0).count();
        if (played <= 0.0) {
            state.SkipWithError("the rhythmic tapper did not win");
            break;
        }
        simulated += played;
        log::take_recent();
    }
    const double n = static_cast<double>(state.iterations());
    // Simulated seconds per wall second: 30 played in 0.5 gives 60. The other two counters are
    // means over the iterations.
    state.counters["realtime_ratio"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["load_ms"] = 1000.0 * loading / n;
    state.counters["level_seconds"] = simulated / n;
}
BENCHMARK(BM_TugOfWarRhythmicWin)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TugOfWarRenderOffscreen(benchmark::State& state) {
    // Both variables are set before the window exists, because SDL picks its video driver when
    // video starts; the 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::unique_ptr<Window> window;
    try {
        WindowOptions wo;
        wo.vsync = false;
        window = std::make_unique<Window>(wo);
    } catch (const std::exception& ex) {
        state.SkipWithError(ex.what());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto e = make_engine();
        e->scenes().load_now(e->scenes().index_of("TugOfWar"));
        Renderer renderer(CHALKLINE_SOURCE_ASSETS);
        const Viewport vp = window->viewport();
        const glm::ivec2 d = window->drawable_size();
        play_rhythmic_win(*e, [&] {
            const auto t0 = std::chrono::steady_clock::now();
            renderer.render(*e, vp, d.x, d.y);
            // Waits until the GPU commands are done; without it the sample would mostly measure
            // handing them over. The step before and the swap after stay outside the sample.
            glFinish();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            window->swap();
        });
        log::take_recent();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    // Integer indexing into the sorted samples: 200 frames read index 100 for the median and 190
    // here. The index stays below the size for a non-empty list.
    state.counters["p95_ms"] = ms.empty() ? 0.0 : ms[ms.size() * 95 / 100];
}
BENCHMARK(BM_TugOfWarRenderOffscreen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
