// Every level scene and the main menu as they open, drawn offscreen at 540 x 960: the median frame time.
// The two-core figure of the frame budget: LP_NUM_THREADS=2 build/chalkline_bench
// --benchmark_filter=SceneFrame
#include "level_bench_support.h"

namespace cl::bench {
namespace {

void BM_SceneFrame(benchmark::State& state, const char* scene) {
    time_offscreen_frames(state, scene, [](Engine& e) {
        step_until(
            e, [] { return false; }, 0.5);
    });
}
BENCHMARK_CAPTURE(BM_SceneFrame, RedLight, "RedLight")->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, Arena, "Arena")->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, TugOfWar, "TugOfWar")->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, GlassBridge, "GlassBridge")->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, Dalgona, "Dalgona")->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, Marbles, "Marbles")->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, FinalFight, "FinalFight")->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, GlassBridgeLong, "GlassBridgeLong")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, MarblesFar, "MarblesFar")->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, RedLightDusk, "RedLightDusk")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_SceneFrame, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
}  // namespace cl::bench
