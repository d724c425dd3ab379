// The glass bridge, headless and drawn: a player who remembers the path, both scenes' load times, and the
// frame time offscreen at 540 x 960 through the crossing and the shattering at the finish.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "build_paths.h"
#include "flow/ui_manager.h"
#include "level_bench_support.h"
#include "levels/glass_bridge/level_4_controller.h"
#include "levels/glass_bridge/level_4_glass.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/button_press.h"
#include "platform/window/window.h"

namespace {

using namespace cl;
using bench::kFrame;
using bench::make_engine;
// The benchmarks' argument is an index into this array, so the order here must match the Arg
// values registered below.
const char* const kScenes[] = {"GlassBridge", "GlassBridgeLong"};

// Start, the hint, the safe side of every pair with the arrow keys, the finish, to the win panel.
// `frame` runs after every step. Returns the seconds played; 0 without a win.
double play_remembered_path(
    Engine& e, const std::function<void()>& frame = [] {}) {
    double played = 0.0;
    // All stepping in this function goes through this lambda, so the frame hook and the played
    // seconds stay in step with the engine. A direct e.step would leave a frame undrawn and
    // uncounted.
    auto step = [&] {
        e.step(kFrame);
        frame();
        played += kFrame;
    };
    step();
    press_bound_button(e, "Level_4_Ui.btn_start");
    auto* c = e.find_object_of_type<Level_4_Controller>();
    while (!c->game_run && played < 30.0) step();
    // The glasses lie in the list as pairs: step k uses entries 2k and 2k + 1, so step 3 picks
    // between entries 6 and 7. The list must therefore hold at least twice total_no_of_steps
    // entries.
    for (int k = 0; k < c->total_no_of_steps; ++k) {
        Level_4_Glass* a = c->list_glasses[static_cast<std::size_t>(2 * k)].get();
        Level_4_Glass* b = c->list_glasses[static_cast<std::size_t>(2 * k + 1)].get();
        // Only the first glass of the pair is tested; when it is not true_glass, the second one is
        // taken as the safe side.
        Level_4_Glass* safe = a->type == glass_type::true_glass ? a : b;
        Level_4_Glass* other = safe == a ? b : a;
        // Which entry of the pair stands on which side is not assumed. The glass with the larger x
        // is reached with "right", the other with "left".
        const char* key = safe->transform().position().x > other->transform().position().x ? "right" : "left";
        // The key is down for exactly one frame and released before the wait, so one press stands
        // for one jump. The next pair is not tried while in_air holds; the 60 s limit counts from
        // the start of play, not per jump.
        e.input().key_down(key);
        step();
        e.input().key_up(key);
        while (c->in_air && played < 60.0) step();
    }
    // Without active_finish the crossing did not succeed, and the 0 makes the caller report an
    // error instead of a time.
    if (!c->active_finish) return 0.0;
    c->on_final();  // the finish tap's landing, without aiming the pointer
    while (!UiManager::instance->winpanel->active_self() && played < 70.0) step();
    return played;
}

void BM_GlassBridgeRememberedPath(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    double simulated = 0.0, wall = 0.0, loading = 0.0;
    for (auto _ : state) {
        // The engine is built anew with the default seed in each iteration and before the clock
        // starts, so its construction counts neither as load nor as play.
        auto e = make_engine();
        const auto t0 = std::chrono::steady_clock::now();
        if (!e->scenes().load_now(e->scenes().index_of(scene))) {
            state.SkipWithError("the scene did not load");
            break;
        }
        const auto t1 = std::chrono::steady_clock::now();
        const double played = play_remembered_path(*e);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        loading += std::chrono::duration<double>(t1 - t0).count();
        // A failed run leaves the loop before its seconds are added to the simulated total.
        if (played <= 0.0) {
            state.SkipWithError("the path was not crossed");
            break;
        }
        simulated += played;
        log::take_recent();
    }
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(scene);
    // For example, 30 simulated seconds played in 0.5 s of wall time give a ratio of 60.
    state.counters["realtime_ratio"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["load_ms"] = 1000.0 * loading / n;
    state.counters["level_seconds"] = simulated / n;
}
BENCHMARK(BM_GlassBridgeRememberedPath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GlassBridgeRenderOffscreen(benchmark::State& state) {
    // Both variables must be set before the window is created, because SDL picks its video driver
    // when video starts up. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const char* scene = kScenes[state.range(0)];
    std::unique_ptr<Window> window;
    try {
        WindowOptions wo;
        // With vsync on, each swap could wait for a display refresh and stretch the run.
        wo.vsync = false;
        window = std::make_unique<Window>(wo);
    } catch (const std::exception& ex) {
        state.SkipWithError(ex.what());
        return;
    }
    std::vector<double> ms, shattering;
    for (auto _ : state) {
        auto e = make_engine();
        e->scenes().load_now(e->scenes().index_of(scene));
        Renderer renderer(CHALKLINE_SOURCE_ASSETS);
        const Viewport vp = window->viewport();
        const glm::ivec2 d = window->drawable_size();
        auto* c = e->find_object_of_type<Level_4_Controller>();
        // The hook draws after every simulated frame. Play advances by kFrame however long drawing
        // takes, so slow rendering does not change the course of the run.
        play_remembered_path(*e, [&] {
            const auto t0 = std::chrono::steady_clock::now();
            renderer.render(*e, vp, d.x, d.y);
            // GL calls may return before the work is done. Waiting here makes the time cover the
            // finished drawing and not just the handing over of commands; the swap stays outside
            // it.
            glFinish();
            const double t =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ms.push_back(t);
            // from the shattering of the whole bridge on
            if (c->list_glasses[0]->break_glass && c->list_glasses[0]->break_glass->active_self())
                shattering.push_back(t);
            window->swap();
        });
        log::take_recent();
    }
    // The median and the maximum are read by position, so both lists must be sorted first. With an
    // even count the upper middle is taken: of 4 frames, index 2, the third fastest.
    std::sort(ms.begin(), ms.end());
    std::sort(shattering.begin(), shattering.end());
    state.SetLabel(scene);
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["shatter_median_ms"] = shattering.empty() ? 0.0 : shattering[shattering.size() / 2];
    state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
}
// One iteration is enough, since a single crossing yields a sample for each frame.
BENCHMARK(BM_GlassBridgeRenderOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
