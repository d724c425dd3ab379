/*
 * Turns a tap on a box into the choice of one candy and later shows the result panels. A tap seen
 * by update casts a ray, and the first box it hits closes the choice and hands over its candy,
 * kept in control_dalgona_chosen. That candy stays idle until start_game activates it, which the
 * timer calls when the cutting begins, so the choice has to come before the start.
 */
#include "levels/dalgona/level_5_controller.h"

#include <functional>

#include "flow/ui_manager.h"
#include "levels/dalgona/level_5_box_control.h"
#include "levels/dalgona/level_5_control_dalgona.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void Level_5_controller::describe(Fields& f) {
    f.field("active", active)
        .field("cam", cam)
        .field("box_layer", box_layer)
        .field("control_dalgona_chosen", control_dalgona_chosen)
        .field("win_panel", win_panel)
        .field("lose_panel", lose_panel);
}

std::string Level_5_controller::check_links() const {
    if (!cam) return "cam: no camera to cast the taps through";
    if (box_layer == 0) return "box_layer: no layer in the mask";
    return {};
}

std::string Level_5_controller::check_scene(const std::vector<GameObject*>& roots) const {
    // a collider on the box layer without its box would take a tap and open nothing
    std::string problem;
    // Keeps the first offender: once problem is set, the remaining visits return at once. The mask
    // is tested by bit, so an object on layer 3 is compared with 1 << 3 = 8.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!problem.empty()) return;
        if ((box_layer & (1 << o.layer)) && !o.get_components<Collider>().empty() &&
            !o.get_component<Level_5_boxControl>())
            problem = "box_layer: " + o.path() + " is on it without a Level_5_boxControl";
        for (int k = 0; k < o.child_count(); ++k) visit(*o.child(k));
    };
    for (GameObject* r : roots) visit(*r);
    return problem;
}

void Level_5_controller::update() {
    if (active && engine().input().get_mouse_button_down(0)) choose_box();
}

void Level_5_controller::choose_box() {
    Camera* c = cam.get();
    if (!c) return;
    RaycastHit hit;
    // The mask limits the cast to box layers, so a collider on another layer in front of a box
    // does not swallow the tap.
    if (!Physics::raycast(c->screen_point_to_ray(engine().input().mouse_position()), hit,
                          std::numeric_limits<float>::infinity(), box_layer))
        return;
    Level_5_boxControl* box =
        hit.game_object ? hit.game_object->get_component<Level_5_boxControl>() : nullptr;
    if (!box) return;
    // Cleared only when a box is certain, so a missed tap leaves the choice open and a hit makes
    // update ignore further taps.
    active = false;
    box->hide_other_boxes();
    box->hide_choose_text();
    control_dalgona_chosen = box->get_active_dalgona();
    box->show_dagona();
    box->move_cam_move_cover();
}

void Level_5_controller::start_game() {
    // Does nothing while no candy has been chosen.
    if (Level_5_Control_Dalgona* d = control_dalgona_chosen.get()) d->active = true;
}

void Level_5_controller::show_win_panel() {
    if (win_panel) win_panel->set_active(true);
    if (UiManager* ui = UiManager::instance.get()) {
        if (ui->Coins_Attraction) ui->Coins_Attraction->set_active(true);
        start_routine(ui->Levelcoins());
    }
}

void Level_5_controller::show_lose_panel() {
    if (lose_panel) lose_panel->set_active(true);
}

}  // namespace cl
