#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/behaviour_registry.h"
#include "platform/scene/engine.h"

namespace {

namespace fs = std::filesystem;

class Spinner : public cl::Behaviour {
    CL_BEHAVIOUR(Spinner)
public:
    float angle = 0.0f;
    void update() override { angle += 1.0f; }
};

cl::EngineConfig bench_config(const fs::path& assets = {}) {
    cl::EngineConfig c;
    c.assets_dir = assets;
    c.seeded = true;
    c.seed = 1;
    return c;
}

// One frame of the bare engine with N behaviours that override update; the counter is the cost per behaviour.
void BM_FrameWithUpdatingBehaviours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    cl::Engine engine(bench_config());
    for (int i = 0; i < n; ++i) engine.create_object("S" + std::to_string(i))->add_component<Spinner>();
    engine.step(1.0 / 60.0);  // first-frame callbacks out of the way
    for (auto _ : state) engine.step(1.0 / 60.0);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Writes a scene of `count` objects: UI rows with a label and an image, half of them children of a panel.
fs::path write_big_scene(int count) {
    const fs::path dir = fs::temp_directory_path() / ("scene-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    nlohmann::json panel = {
        {"name", "Panel"}, {"rect", {0, 0, 1080, 1920}}, {"components", {{{"type", "Canvas"}}}}};
    nlohmann::json objects = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    for (int i = 1; i < count; ++i) {
        nlohmann::json o = {{"name", "Row" + std::to_string(i)},
                            {"position", {i * 0.1, 0, 1}},
                            {"rect", {0, i, 1000, 40}},
                            {"components",
                             {{{"type", "Label"}, {"text", "row " + std::to_string(i)}, {"font_size", 32}},
                              {{"type", "Image"}, {"color", "#336699ff"}, {"fill_amount", 0.5}}}}};
        (i % 2 ? children : objects).push_back(o);
    }
    panel["children"] = children;
    objects.push_back(panel);
    std::ofstream(dir / "scenes/Big.json") << nlohmann::json{{"objects", objects}}.dump(1);
    std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["Big"]})";
    return dir;
}

// Reading, checking and waking a 1,000-object scene file (the old copy is unloaded each time).
void BM_LoadThousandObjectScene(benchmark::State& state) {
    cl::register_all_behaviours();
    const fs::path dir = write_big_scene(1000);
    {
        cl::Engine engine(bench_config(dir));
        for (auto _ : state)
            if (!engine.scenes().load_now(0)) state.SkipWithError(engine.scenes().last_error().c_str());
        state.counters["objects"] = static_cast<double>(engine.objects().size());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

// The JSON parse alone of the same file, to tell the parser's share from the engine's.
void BM_ParseThousandObjectSceneJson(benchmark::State& state) {
    const fs::path dir = write_big_scene(1000);
    std::ifstream in(dir / "scenes/Big.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["bytes"] = static_cast<double>(text.size());
    fs::remove_all(dir);
}
BENCHMARK(BM_ParseThousandObjectSceneJson)->Unit(benchmark::kMillisecond);

}  // namespace
