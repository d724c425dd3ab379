#include "bots/final_fight/final_fight_bot.h"

#include "levels/final_fight/endplayerctr.h"
#include "platform/ui/ui_system.h"

namespace cl {

namespace {
const glm::vec2 kTapAt{540.0f, 1000.0f};  // reference pixels: the screen's middle
constexpr int kSteerFrames = 36;          // 0.6 s a little left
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
    if (frame_ <= kSteerFrames) c.hands.stick(glm::vec2(-0.5f, 0.0f));
    if (frame_ == kSteerFrames + 1) c.hands.stick(std::nullopt);
    if (!c.lose && runner->stopfolow && frame_ % 12 == 0) c.hands.tap("endplayerctr.kicking");
}

}  // namespace cl
