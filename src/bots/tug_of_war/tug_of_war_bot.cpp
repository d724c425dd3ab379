#include "bots/tug_of_war/tug_of_war_bot.h"

#include "levels/tug_of_war/level_3_arrow.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"

namespace cl {

namespace {
constexpr int kFramesBetweenTaps = 6;  // ten taps a second at 60 frames
}

TugOfWarBot::TugOfWarBot(Level_3_Arrow& bar) : bar_(&bar) {}

void TugOfWarBot::start(BotContext& c) {
    if (!c.hands.tap("Level_3_Start.btn_start")) LevelBot::start(c);
}

void TugOfWarBot::steer(BotContext& c) {
    ++frames_since_tap_;
    Level_3_Arrow* bar = bar_.get();
    if (!bar || c.lose || frames_since_tap_ < kFramesBetweenTaps) return;
    // where the arrow and the zone's marker stand on the bar
    auto* arrow = bar->game_object().get_component<RectTransform>();
    RectTransform* zone = bar->target.get();
    if (!arrow || !zone || !arrow->game_object().active_in_hierarchy()) return;
    if (arrow->rect.x < zone->rect.x) {
        c.hands.key_tap("space");
        frames_since_tap_ = 0;
    }
}

}  // namespace cl
