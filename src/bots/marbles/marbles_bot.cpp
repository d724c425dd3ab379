#include "bots/marbles/marbles_bot.h"

#include <cmath>

#include "levels/marbles/barpwr.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"

namespace cl {

MarblesBot::MarblesBot(barpwr& bar) : bar_(&bar) {}

void MarblesBot::start(BotContext& c) {
    if (!c.hands.tap("UiManager.btnstartlvl5")) LevelBot::start(c);
}

void MarblesBot::steer(BotContext& c) {
    barpwr* bar = bar_.get();
    RectTransform* marker = bar ? bar->rec.get() : nullptr;
    if (!marker || bar->stop) return;  // a throw is under way
    if (aim_ < 0.0f) {
        const float centre = 0.5f * (barpwr::kBandLow + barpwr::kBandHigh);
        const float spread = 0.25f * (barpwr::kBandHigh - barpwr::kBandLow);
        aim_ = c.lose ? c.dice.range(20.0f, 80.0f) : c.dice.range(centre - spread, centre + spread);
    }
    // the key is read in the next frame, after the marker moved once more: aim where it will be
    const float x = marker->rect.x;
    const float step = last_x_ < 0.0f ? 0.0f : x - last_x_;
    last_x_ = x;
    if (step != 0.0f && std::abs(x + step - aim_) <= 0.5f * std::abs(step)) {
        c.hands.key_tap("space");
        aim_ = -1.0f;
        last_x_ = -1.0f;
    }
}

}  // namespace cl
