#include "bots/red_light/red_light_bot.h"

#include "levels/red_light/doll_controller.h"
#include "platform/scene/engine.h"

namespace cl {

RedLightBot::RedLightBot(Doll_Controller& doll) : doll_(&doll) {}

void RedLightBot::steer(BotContext& c) {
    Doll_Controller* doll = doll_.get();
    if (!doll) return;
    // she is turning or looking: what a player sees; the song's last bars: what a player hears
    const bool looking = doll->animcor || doll->startturn;
    if (looking) margin_ = -1.0f;
    if (margin_ < 0.0f && !looking)
        margin_ = c.dice.range(0.3f, 0.45f);  // a person's reaction differs a little
    const bool safe = !looking && doll->mytimer > margin_;
    c.hands.stick(c.lose || safe ? std::optional<glm::vec2>(glm::vec2(0.0f, 1.0f)) : std::nullopt);
}

}  // namespace cl
