// Frame time of the renderer offscreen at 540 x 960 (software GL here) for crowds of humanoids.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "build_paths.h"
#include "platform/render/camera.h"
#include "platform/render/character_rig.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/window/window.h"

namespace {

// The argument is the number of characters; 0 gives the cost of the camera, light and ground
// alone, to subtract from the others. A measured frame is the engine step and the render together.
void BM_RenderCrowd(benchmark::State& state) {
    // Set before the window is created, because SDL picks its video driver when it starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const int crowd = static_cast<int>(state.range(0));
    cl::register_all_behaviours();
    cl::EngineConfig config;
    config.assets_dir = CHALKLINE_SOURCE_ASSETS;
    config.seeded = true;
    config.seed = 1;
    cl::Engine engine(config);
    cl::install_engine_systems(engine, true);
    std::unique_ptr<cl::Window> window;
    try {
        cl::WindowOptions wo;
        // With vsync on, the swap could wait for the display and stretch the benchmark's own time.
        wo.vsync = false;
        window = std::make_unique<cl::Window>(wo);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    // Needs the GL context of the window above, so it comes after it and is destroyed before it.
    cl::Renderer renderer(config.assets_dir);

    auto* cam = engine.create_object("Camera");
    cam->transform().set_position({0, 9, -16});
    cam->transform().set_euler_angles({22, 0, 0});
    cam->add_component<cl::Camera>();
    engine.create_object("Sun")->add_component<cl::DirectionalLight>()->transform().set_euler_angles(
        {50, 30, 0});
    auto* ground = engine.create_object("Ground")->add_component<cl::MeshRenderer>();
    ground->mesh = "plane";
    ground->texture = "sand";
    ground->transform().set_local_scale({10, 1, 10});
    const char* states[] = {"idle1", "run", "win", "happy", "die2", "kick1", "jump", "idle_glass"};
    // The smallest square grid that holds the crowd, spread over 40 m: 100 gives 10 a side at 4 m,
    // 1000 gives 32 a side at 1.25 m. A crowd of 0 places nobody, so the spacing goes unused.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(crowd))));
    const float spacing = 40.0f / static_cast<float>(side);
    for (int i = 0; i < crowd; ++i) {
        auto* o = engine.create_object("Contestant");
        // Centres the columns on x = 0 and runs the rows away from z = 0. In a crowd of 100, the
        // first stands at x = -20, z = 0 and the last at x = 16, z = 36.
        o->transform().set_position({(static_cast<float>(i % side) - side * 0.5f) * spacing, 0,
                                     static_cast<float>(i / side) * spacing});
        o->transform().set_euler_angles({0, 180, 0});
        auto* rig = o->add_component<cl::CharacterRig>();
        // The 8 must match the length of the states list; neighbours in a row get different
        // animations.
        rig->state = states[i % 8];
    }
    const cl::Viewport vp = window->viewport();
    const glm::ivec2 d = window->drawable_size();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(1.0 / 60.0);
        renderer.render(engine, vp, d.x, d.y);
        // Waits for GL to finish, so the sample covers the drawing and not just the queuing of
        // commands.
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        window->swap();
    }
    std::sort(ms.begin(), ms.end());
    // The median keeps a few slow frames, such as early ones that fill caches, from swaying the
    // figure. With 120 samples it is the one at index 60.
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["draw_calls"] = renderer.world().draw_calls();
    state.counters["instances"] = renderer.world().instances();
}
BENCHMARK(BM_RenderCrowd)->Arg(0)->Arg(100)->Arg(1000)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
