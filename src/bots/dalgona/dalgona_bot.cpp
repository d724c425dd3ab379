#include "bots/dalgona/dalgona_bot.h"

#include "levels/dalgona/level_5_control_dalgona.h"
#include "levels/dalgona/level_5_controller.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_system.h"

namespace cl {

namespace {
// low on the screen, clear of the result panels' buttons (reference pixels, origin top left)
const glm::vec2 kHoldAt{540.0f, 1800.0f};
}  // namespace

DalgonaBot::DalgonaBot(Level_5_controller& boxes) : boxes_(&boxes) {}

void DalgonaBot::start(BotContext& c) {
    // the guide's button first: the start button stays up under it
    if (c.hands.tap("Level_5_timer.Startgame") || c.hands.tap("Level_5_timer.btn_start_game")) return;
    Level_5_controller* boxes = boxes_.get();
    if (boxes && boxes->active)
        if (GameObject* box = c.engine.find("Box0")) c.hands.tap_world(box->transform().position());
}

void DalgonaBot::steer(BotContext& c) {
    // the level counts as running from its first frame: until the needle is on the candy, choose and start
    Level_5_controller* boxes = boxes_.get();
    Level_5_Control_Dalgona* candy = boxes ? boxes->control_dalgona_chosen.get() : nullptr;
    if (!candy || !candy->active) {
        if (++looks_ % 12 == 0) start(c);
        return;
    }
    if (--frames_left_ > 0) return;
    if (holding_) {
        if (c.lose) return;  // on until it cracks
        c.hands.pointer_up();
        holding_ = false;
        frames_left_ = 2;
        return;
    }
    c.hands.pointer_down(UiSystem::to_screen(kHoldAt));
    holding_ = true;
    frames_left_ = c.dice.range(132, 156);  // 2.2 to 2.6 s: the candy cracks at 3
}

void DalgonaBot::release(BotContext& c) {
    if (holding_) c.hands.pointer_up();
    holding_ = false;
    frames_left_ = 0;
}

}  // namespace cl
