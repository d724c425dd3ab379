// The dalgona scene: the scripted winning run headless, the scene load, offscreen frames while cutting.
#include "flow/ui_manager.h"
#include "level_bench_support.h"
#include "levels/dalgona/level_5_controller.h"
#include "levels/dalgona/level_5_timer.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button_press.h"

namespace {

using namespace cl;
using namespace cl::bench;

// taps the first box through the camera, starts through the guide; false when the clock does not run
bool open_and_start(Engine& e) {
    e.step(kFrame);
    GameObject* box = e.find("Table/Box0");
    Camera* cam = Camera::main_camera();
    if (!box || !cam) return false;
    const glm::vec3 p = cam->world_to_screen_point(box->transform().position());
    e.input().pointer_down({p.x, p.y});
    e.step(kFrame);
    e.input().pointer_up();
    auto* clock = e.find_object_of_type<Level_5_timer>(true);
    step_until(
        e, [&] { return clock->game_object().active_self(); }, 3.0);
    press_bound_button(e, "Level_5_timer.btn_start_game");
    step_until(
        e, [&] { return clock->guide->active_self(); }, 1.0);
    press_bound_button(e, "Level_5_timer.Startgame");
    e.step(kFrame);
    return clock->active;
}

// holds of 2.5 s (the candy cracks at 3 s) until the shape is out, then the 3 s to the win panel
double play_safe_holds(Engine& e) {
    if (!open_and_start(e)) return 0.0;
    double t = 3.0;  // about what the opening took
    UiManager& ui = *UiManager::instance;
    while (ui.result == LevelResult::none && t < 60.0) {
        e.input().pointer_down({540.0f, 120.0f});
        t += step_until(
            e, [&] { return ui.result != LevelResult::none; }, 2.5);
        e.input().pointer_up();
        e.step(kFrame);
        t += kFrame;
    }
    if (ui.result != LevelResult::won) return 0.0;
    t += step_until(
        e, [&] { return ui.winpanel->active_self(); }, 4.0);
    return ui.winpanel->active_self() ? t : 0.0;
}

void BM_DalgonaWinningRun(benchmark::State& state) {
    run_winning_level(state, "Dalgona", play_safe_holds);
}
BENCHMARK(BM_DalgonaWinningRun)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DalgonaSceneLoad(benchmark::State& state) {
    time_scene_load(state, "Dalgona");
}
BENCHMARK(BM_DalgonaSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

void cutting(Engine& e) {
    open_and_start(e);
    e.input().pointer_down({540.0f, 120.0f});
}

void BM_DalgonaOffscreenFrame(benchmark::State& state) {
    time_offscreen_frames(state, "Dalgona", cutting);
}
BENCHMARK(BM_DalgonaOffscreenFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
