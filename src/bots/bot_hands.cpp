#include "bots/bot.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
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

}  // namespace cl
