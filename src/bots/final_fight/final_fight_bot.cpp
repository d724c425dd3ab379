#include "bots/final_fight/final_fight_bot.h"

#include <cmath>

#include "levels/final_fight/endplayerctr.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_system.h"

namespace cl {

namespace {
const glm::vec2 kTapAt{540.0f, 1000.0f};  // reference pixels: the screen's middle
constexpr float kAimGain = 0.6f;          // stick per unit of sideways gap to the next food
constexpr float kAimSlack = 0.15f;        // near enough: the runner's body takes it

// the food the runner reaches next: the nearest still ahead of it
const GameObject* next_food(Engine& e, const glm::vec3& at) {
    const GameObject* best = nullptr;
    for (GameObject* f : e.find_objects_with_tag("food")) {
        const glm::vec3 p = f->transform().position();
        if (!f->active_in_hierarchy() || p.z < at.z - 0.2f) continue;
        if (!best || p.z < best->transform().position().z) best = f;
    }
    return best;
}
}  // namespace

FinalFightBot::FinalFightBot(endplayerctr& runner) : runner_(&runner) {}

void FinalFightBot::start(BotContext& c) {
    // the start panel and the guide both wait for a tap anywhere
    c.hands.pointer_down(UiSystem::to_screen(kTapAt));
    c.hands.pointer_up();
}

void FinalFightBot::steer(BotContext& c) {
    endplayerctr* runner = runner_.get();
    if (!runner) return;
    ++frame_;
    // steers into the food on its way: what it eats is its health in the fight
    const glm::vec3 at = runner->transform().position();
    const GameObject* food = !c.lose && !runner->winlevel ? next_food(c.engine, at) : nullptr;
    const float gap = food ? food->transform().position().x - at.x : 0.0f;
    if (std::abs(gap) > kAimSlack)
        c.hands.stick(glm::vec2(glm::clamp(gap * kAimGain, -1.0f, 1.0f), 0.0f));
    else
        c.hands.stick(std::nullopt);
    if (!c.lose && runner->stopfolow && frame_ % 12 == 0) c.hands.tap("endplayerctr.kicking");
}

}  // namespace cl
