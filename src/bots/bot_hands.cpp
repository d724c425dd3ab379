/*
 * Turns a bot's intentions into engine input: stick, pointer and keys go to the input object,
 * while button taps go through the button press helpers. The compound gestures are built from the
 * simple ones, and the default level start is built on the panel tap.
 */
#include "bots/bot.h"

#include "flow/ui_manager.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/button_press.h"

namespace cl {

void BotHands::stick(std::optional<glm::vec2> axes) {
    engine_.input().set_device_axes(axes);
}
bool BotHands::tap(Button& button) {
    return press_button(engine_, button);
}
bool BotHands::tap(std::string_view type_dot_action) {
    return press_bound_button(engine_, type_dot_action);
}
void BotHands::pointer_down(glm::vec2 screen) {
    engine_.input().pointer_down(screen);
}
void BotHands::pointer_move(glm::vec2 screen) {
    engine_.input().pointer_move(screen);
}
void BotHands::pointer_up() {
    engine_.input().pointer_up();
}
void BotHands::key_down(const std::string& name) {
    engine_.input().key_down(name);
}
void BotHands::key_up(const std::string& name) {
    engine_.input().key_up(name);
}

void BotHands::key_tap(const std::string& name) {
    key_down(name);
    key_up(name);
}

bool BotHands::tap_world(const glm::vec3& world) {
    Camera* cam = Camera::main_camera();
    if (!cam) return false;
    const glm::vec3 p = cam->world_to_screen_point(world);
    // A point behind the camera can still project to x and y inside the screen, so depth is
    // checked too. Points exactly on the border count as on screen.
    if (p.z <= 0.0f || p.x < 0.0f || p.x > Camera::kScreenWidth || p.y < 0.0f || p.y > Camera::kScreenHeight)
        return false;
    pointer_down({p.x, p.y});
    pointer_up();
    return true;
}

bool BotHands::tap_panel(GameObject* panel) {
    if (!panel || !panel->active_in_hierarchy()) return false;
    // The first clickable button decides the result; later ones are not tried if its tap fails.
    for (Button* b : panel->get_components_in_children<Button>())
        if (b->can_click()) return tap(*b);
    return false;
}

void LevelBot::start(BotContext& c) {
    UiManager* ui = UiManager::instance.get();
    if (!ui) return;
    // One tap per call, start panel before guide; the offer is reached only when neither took a
    // tap.
    if (c.hands.tap_panel(ui->startpanel.get()) || c.hands.tap_panel(ui->level1Guide.get())) return;
    if (ui->reward_panel && ui->reward_panel->active_in_hierarchy()) c.hands.tap("UiManager.Rewardpanel_No");
}

}  // namespace cl
