/*
 * Builds seeded engines and measures a scene in three ways: a scripted win, a load, and frames
 * drawn offscreen. Each measurement runs the benchmark loop itself, so a caller passes its state,
 * a scene name and, where needed, a callback that plays or prepares the scene. A winning run gets
 * a new engine every iteration, while loads and frames reuse one engine across the loop. Results
 * go into counters, because the benchmark's own time can include setup that the counters leave
 * out.
 */
#include "level_bench_support.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <epoxy/gl.h>

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "build_paths.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/window/window.h"

namespace cl::bench {

namespace {
double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
// Takes its samples by value, so sorting leaves the caller's order alone. No samples give 0, and
// an even count gives the upper middle: 1, 2, 3, 4 yields 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

std::unique_ptr<Engine> make_engine(std::uint64_t seed) {
    // Runs for every engine built, so registration has to tolerate being repeated in one process.
    register_all_behaviours();
    EngineConfig c;
    c.assets_dir = CHALKLINE_SOURCE_ASSETS;
    c.seed = seed;
    c.seeded = true;
    auto e = std::make_unique<Engine>(c);
    install_engine_systems(*e, true);
    return e;
}

double step_until(Engine& e, const std::function<bool()>& pred, double max_seconds) {
    double t = 0.0;
    // The condition is tested before each step: if it already holds, no frame runs and the result
    // is 0. The returned time does not tell success from a timeout, so callers that care must test
    // the condition again.
    while (!pred() && t < max_seconds) {
        e.step(kFrame);
        t += kFrame;
    }
    return t;
}

void run_winning_level(benchmark::State& state, const std::string& scene,
                       const std::function<double(Engine&)>& play) {
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        auto e = make_engine();
        if (!e->scenes().load_now(e->scenes().index_of(scene))) {
            state.SkipWithError((scene + " did not load").c_str());
            break;
        }
        // The clock starts after the load, so realtime_ratio covers play alone.
        const auto t0 = std::chrono::steady_clock::now();
        const double played = play(*e);
        wall += seconds_since(t0);
        if (played <= 0.0) {
            state.SkipWithError("the scripted run did not win");
            break;
        }
        simulated += played;
        log::take_recent();
    }
    state.counters["realtime_ratio"] = wall > 0.0 ? simulated / wall : 0.0;
    // At least 1 is used as the divisor, which avoids dividing by zero when no iteration has
    // completed.
    state.counters["level_seconds"] =
        simulated / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void time_scene_load(benchmark::State& state, const std::string& scene) {
    // One engine serves all iterations, so from the second one on, the load starts with the scene
    // already loaded before.
    auto e = make_engine();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!e->scenes().load_now(e->scenes().index_of(scene))) {
            state.SkipWithError((scene + " did not load").c_str());
            break;
        }
        ms.push_back(1000.0 * seconds_since(t0));
        log::take_recent();
    }
    state.counters["median_ms"] = median(ms);
}

void time_offscreen_frames(benchmark::State& state, const std::string& scene,
                           const std::function<void(Engine&)>& setup) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto e = make_engine();
    std::unique_ptr<Window> window;
    try {
        WindowOptions wo;
        wo.vsync = false;
        window = std::make_unique<Window>(wo);
    } catch (const std::exception& ex) {
        state.SkipWithError(ex.what());
        return;
    }
    Renderer renderer(e->config().assets_dir);
    if (!e->scenes().load_now(e->scenes().index_of(scene))) {
        state.SkipWithError((scene + " did not load").c_str());
        return;
    }
    // Runs once, before the loop. Iterations then continue the same play, so 120 of them cover 2 s
    // of the level and not one frame repeated.
    setup(*e);
    const Viewport vp = window->viewport();
    const glm::ivec2 d = window->drawable_size();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The simulation step is part of the sample here, together with drawing and the wait for
        // the GPU; the swap is not.
        e->step(kFrame);
        renderer.render(*e, vp, d.x, d.y);
        glFinish();
        ms.push_back(1000.0 * seconds_since(t0));
        window->swap();
    }
    log::take_recent();
    state.counters["median_ms"] = median(ms);
}

}  // namespace cl::bench
