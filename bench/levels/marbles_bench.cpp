// The marbles scenes: the scripted winning run headless, the scene loads, offscreen frames in play.
#include "flow/ui_manager.h"
#include "level_bench_support.h"
#include "levels/marbles/barpwr.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "platform/ui/button_press.h"
#include "platform/ui/image.h"

namespace {

using namespace cl;
using namespace cl::bench;

// start, throw with the marker in the middle of the green band, the 5 s to the win panel
double play_centre_throw(Engine& e) {
    double t = 0.0;
    e.step(kFrame);
    t += kFrame;
    if (!press_bound_button(e, "UiManager.btnstartlvl5")) return 0.0;
    // The bar is waited for, up to 1 s, instead of being expected right after the press.
    // step_until returns only the time stepped, not whether its condition held, so the pointers
    // are checked afterwards.
    t += step_until(
        e, [&] { return e.find_object_of_type<barpwr>() != nullptr; }, 1.0);
    auto* bar = e.find_object_of_type<barpwr>();
    auto* spawner = e.find_object_of_type<lvl5marbleinstant>();
    if (!bar || !spawner) return 0.0;
    // The throw follows the first frame on which the fill reaches 0.48. A bar with no image keeps
    // the condition false instead of being dereferenced.
    t += step_until(
        e, [&] { return bar->img && bar->img->fill_amount() >= 0.48f; }, 3.0);
    if (!press_bound_button(e, "barpwr.multicoins")) return 0.0;
    t += step_until(
        e, [&] { return spawner->win; }, 3.0);
    if (!spawner->win) return 0.0;
    t += step_until(
        e, [&] { return UiManager::instance->winpanel->active_self(); }, 6.0);
    // The wait may also end at its 6 s limit, so the panel is checked again before the time counts
    // as a win.
    return UiManager::instance->winpanel->active_self() ? t : 0.0;
}

void BM_MarblesWinningRun(benchmark::State& state) {
    run_winning_level(state, "Marbles", play_centre_throw);
}
BENCHMARK(BM_MarblesWinningRun)->Unit(benchmark::kMillisecond)->Iterations(5);

// Both scenes are played by the same script, so it may rely only on button actions and types that
// the two share.
void BM_MarblesFarWinningRun(benchmark::State& state) {
    run_winning_level(state, "MarblesFar", play_centre_throw);
}
BENCHMARK(BM_MarblesFarWinningRun)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MarblesSceneLoad(benchmark::State& state) {
    time_scene_load(state, "Marbles");
}
BENCHMARK(BM_MarblesSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MarblesFarSceneLoad(benchmark::State& state) {
    time_scene_load(state, "MarblesFar");
}
BENCHMARK(BM_MarblesFarSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

// the bar sweeping and a marble in flight
void marbles_in_play(Engine& e) {
    e.step(kFrame);
    press_bound_button(e, "UiManager.btnstartlvl5");
    // The condition is never true, which makes this a plain wait of 0.5 s, about 30 frames, for
    // the bar to move before the throw.
    step_until(
        e, [] { return false; }, 0.5);
    // Setup ends right after the throw without waiting for a result, so the frames measured next
    // begin with the throw just made.
    press_bound_button(e, "barpwr.multicoins");
}

void BM_MarblesOffscreenFrame(benchmark::State& state) {
    time_offscreen_frames(state, "Marbles", marbles_in_play);
}
BENCHMARK(BM_MarblesOffscreenFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
