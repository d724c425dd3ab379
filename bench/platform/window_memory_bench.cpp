// Resident memory of the windowed game with the offscreen video driver: the window, the renderer and the real
// swap, as a player's run draws them.
// Each frame is the window's: a step, the drawing, the swap, the handing back of free heap pages.
//   BM_WindowedMemoryGrowth: 1,200 frames of the red-light level. The first second warms caches (fonts,
//     label textures, meshes); after it the memory should stay flat.
//   BM_WindowedDemoCycleMemory: the shelf demo's round, the bots playing from boot through two cycles of the
//     ten level slots with every frame drawn. What one level leaves behind shows as growth from the end of
//     the first cycle to the end of the second; the peak and the end are also given over the 20 s mark.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/app_frame.h"
#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "bots/autoplay.h"
#include "build_paths.h"
#include "platform/core/process_memory.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/window/window.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kFrame = 1.0 / 60.0;

double resident_mib() {
    return static_cast<double>(cl::resident_bytes()) / kMiB;
}

// an engine as the window's, with its window and renderer; empty, with the reason given to the state, when
// no window opens
struct WindowedGame {
    std::unique_ptr<cl::Engine> engine;
    std::unique_ptr<cl::Window> window;
    std::unique_ptr<cl::Renderer> renderer;
    cl::FreePageRelease release;
    int frames = 0;

    explicit WindowedGame(benchmark::State& state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        cl::register_all_behaviours();
        cl::EngineConfig config;
        config.assets_dir = CHALKLINE_SOURCE_ASSETS;
        config.seeded = true;
        config.seed = 1;
        engine = std::make_unique<cl::Engine>(config);
        cl::install_engine_systems(*engine, false);
        try {
            window = std::make_unique<cl::Window>(cl::WindowOptions{});
            renderer = std::make_unique<cl::Renderer>(config.assets_dir);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            window.reset();
        }
    }
    explicit operator bool() const { return window && renderer; }
    // one frame of the window's loop at a fixed frame time
    void frame() {
        cl::app_frame(*engine, kFrame);
        const glm::ivec2 d = window->drawable_size();
        renderer->render(*engine, window->viewport(), d.x, d.y);
        window->swap();
        release.after_frame(*engine, ++frames * kFrame);
    }
};

void BM_WindowedMemoryGrowth(benchmark::State& state) {
    for (auto _ : state) {
        WindowedGame game(state);
        if (!game) return;
        cl::SceneManager& scenes = game.engine->scenes();
        if (!scenes.load_now(scenes.index_of("RedLight"))) {
            state.SkipWithError(scenes.last_error().c_str());
            return;
        }
        const double start_mb = resident_mib();
        double after_first_second = 0.0, peak = 0.0;
        for (int frame = 1; frame <= 1200; ++frame) {
            // tap to start once the start button is up, so the intro, countdown and song all get drawn
            if (frame % 30 == 0)
                for (cl::Button* b : game.engine->find_objects_of_type<cl::Button>())
                    if (b->bound_to("UiManager.btnstart") && b->can_click()) b->click();
            game.frame();
            const double mb = resident_mib();
            if (frame == 60) after_first_second = mb;
            if (frame > 60 && mb > peak) peak = mb;
        }
        state.counters["rss_start_MiB"] = start_mb;
        state.counters["rss_1s_MiB"] = after_first_second;
        state.counters["rss_peak_MiB"] = peak;
        state.counters["growth_after_1s_MiB"] = peak - after_first_second;
    }
}
BENCHMARK(BM_WindowedMemoryGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowedDemoCycleMemory(benchmark::State& state) {
    for (auto _ : state) {
        WindowedGame game(state);
        if (!game) return;
        cl::AutoplayOptions o;
        o.cycles = 2;
        o.seed = 7;
        cl::Autoplay bots(*game.engine, o);
        double after_20s = 0.0, peak = 0.0, end = 0.0;
        std::vector<double> after_cycle;
        bots.on_cycle = [&](int) { after_cycle.push_back(resident_mib()); };
        game.engine->scenes().load_now(0);
        for (int frame = 1; !bots.finished(); ++frame) {
            bots.tick();
            game.frame();
            cl::log::take_recent();
            const double mb = resident_mib();
            if (frame == 20 * 60) after_20s = mb;
            if (after_20s > 0.0 && mb > peak) peak = mb;
            end = mb;
        }
        if (bots.failed() || after_cycle.size() < 2) {
            state.SkipWithError(bots.failed() ? bots.why().c_str() : "the bots did not play two cycles");
            return;
        }
        state.counters["rss_20s_MiB"] = after_20s;
        state.counters["rss_cycle1_MiB"] = after_cycle[0];
        state.counters["rss_cycle2_MiB"] = after_cycle[1];
        state.counters["rss_peak_MiB"] = peak;
        // the window's own limit is on every sample past the 20 s mark, the peak, not only the end
        state.counters["peak_over_20s_MiB"] = peak - after_20s;
        state.counters["end_over_20s_MiB"] = end - after_20s;
        state.counters["growth_cycle2_MiB"] = after_cycle[1] - after_cycle[0];
    }
}
BENCHMARK(BM_WindowedDemoCycleMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
