// Resident memory of the windowed game over 1,200 frames of the red-light level with the offscreen video
// driver: the window, the renderer and the real swap, as a player's run draws them. The first second warms
// caches (fonts, label textures, meshes); after it the memory should stay flat.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "build_paths.h"
#include "platform/core/process_memory.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/window/window.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

void BM_WindowedMemoryGrowth(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    cl::register_all_behaviours();
    cl::EngineConfig config;
    config.assets_dir = CHALKLINE_SOURCE_ASSETS;
    config.seeded = true;
    config.seed = 1;
    for (auto _ : state) {
        cl::Engine engine(config);
        cl::install_engine_systems(engine, false);
        std::unique_ptr<cl::Window> window;
        std::unique_ptr<cl::Renderer> renderer;
        try {
            window = std::make_unique<cl::Window>(cl::WindowOptions{});
            renderer = std::make_unique<cl::Renderer>(config.assets_dir);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        cl::SceneManager& scenes = engine.scenes();
        if (!scenes.load_now(scenes.index_of("RedLight"))) {
            state.SkipWithError(scenes.last_error().c_str());
            return;
        }
        const double start_mb = static_cast<double>(cl::resident_bytes()) / kMiB;
        double after_first_second = 0.0, peak = 0.0;
        for (int frame = 1; frame <= 1200; ++frame) {
            // tap to start once the start button is up, so the intro, countdown and song all get drawn
            if (frame % 30 == 0)
                for (cl::Button* b : engine.find_objects_of_type<cl::Button>())
                    if (b->bound_to("UiManager.btnstart") && b->can_click()) b->click();
            engine.step(1.0 / 60.0);
            const cl::Viewport vp = window->viewport();
            const glm::ivec2 d = window->drawable_size();
            renderer->render(engine, vp, d.x, d.y);
            window->swap();
            const double mb = static_cast<double>(cl::resident_bytes()) / kMiB;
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

}  // namespace
