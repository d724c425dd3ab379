/*
 * Lets the dalgona tests play the level through pointer and buttons. The calls build on each
 * other: open_box taps a box and waits for its timer panel, start_cutting goes through the start
 * button and the guide to a running clock, and hold or cut_in_safe_holds then press and release.
 * The lookups throw when their object is missing, which stops a test at the cause.
 */
#include "levels/dalgona/dalgona_fixture.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"

namespace cl::test {

Level_5_boxControl& DalgonaScene::box(int k) {
    for (auto* b : engine().find_objects_of_type<Level_5_boxControl>(true))
        if (b->game_object().name == "Box" + std::to_string(k)) return *b;
    throw std::runtime_error("no box " + std::to_string(k));
}

// Depends on a box having been chosen, so it throws if called before open_box.
Level_5_Control_Dalgona& DalgonaScene::shape() {
    if (Level_5_Control_Dalgona* d = controller().control_dalgona_chosen.get()) return *d;
    throw std::runtime_error("no box has been chosen");
}

level_5_neddlePathFollower& DalgonaScene::needle() {
    if (auto* n = shape().game_object().get_component_in_children<level_5_neddlePathFollower>(true))
        return *n;
    throw std::runtime_error("the chosen shape has no needle");
}

void DalgonaScene::tap_object(GameObject& o) {
    Camera* cam = Camera::main_camera();
    if (!cam) throw std::runtime_error("no main camera");
    // Aims at the object's origin as the main camera sees it, so that point has to be one a tap
    // can hit.
    const glm::vec3 p = cam->world_to_screen_point(o.transform().position());
    engine().input().pointer_down({p.x, p.y});
    // Press and release get a frame each, so the game can see both states.
    frames(1);
    engine().input().pointer_up();
    frames(1);
}

::testing::AssertionResult DalgonaScene::open_box(int k) {
    tap_object(box(k).game_object());
    if (!run_until([&] { return shown(box(k).panel_timer); }, 3.0))
        return ::testing::AssertionFailure() << "box " << k << " never opened";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DalgonaScene::start_cutting() {
    if (!press("Level_5_timer.btn_start_game")) return ::testing::AssertionFailure() << "no start button";
    if (!run_until([&] { return shown(clock().guide); }, 1.0))
        return ::testing::AssertionFailure() << "the guide never showed";
    if (!press("Level_5_timer.Startgame")) return ::testing::AssertionFailure() << "the guide takes no tap";
    frames(1);
    if (!clock().active) return ::testing::AssertionFailure() << "the clock does not run";
    return ::testing::AssertionSuccess();
}

void DalgonaScene::hold(double seconds) {
    Input& in = engine().input();
    in.pointer_down({540.0f, 120.0f});
    run(seconds);
    in.pointer_up();
    frames(1);
}

bool DalgonaScene::cut_in_safe_holds(double piece, double max_seconds) {
    // Counted in game time and checked between pieces, so the total can run over by one piece.
    const double until = engine().time().game + max_seconds;
    Input& in = engine().input();
    auto over = [&] { return ui().result != LevelResult::none; };
    while (!over() && engine().time().game < until) {
        in.pointer_down({540.0f, 120.0f});
        // Ends the piece early once there is a result, so the pointer is not held on past a win or
        // a loss.
        run_until(over, piece);
        in.pointer_up();
        frames(1);
    }
    return ui().result == LevelResult::won;
}

}  // namespace cl::test
