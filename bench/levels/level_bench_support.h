#pragma once
// What the level benchmarks share: a seeded headless engine, button presses, the timing of a scene's load
// and of its offscreen frames.
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/scene/engine.h"

namespace cl::bench {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Engine> make_engine(std::uint64_t seed = 7);
// steps frames until pred holds or max_seconds pass; the seconds stepped
double step_until(Engine& e, const std::function<bool()>& pred, double max_seconds);

// A scripted winning run, headless: plays it from a loaded scene and returns the level seconds simulated,
// 0 when it did not win. Reports realtime_ratio (simulated / wall seconds) and the load's milliseconds.
void run_winning_level(benchmark::State& state, const std::string& scene,
                       const std::function<double(Engine&)>& play);
// Loads the scene `repeats` times: parse, objects, physics; the median milliseconds.
void time_scene_load(benchmark::State& state, const std::string& scene);
// The scene in play (after `setup`) rendered offscreen at 540 x 960: the median milliseconds per frame.
void time_offscreen_frames(benchmark::State& state, const std::string& scene,
                           const std::function<void(Engine&)>& setup);

}  // namespace cl::bench
