#include "bots/bot.h"
#include "bots/dalgona/dalgona_bot.h"
#include "bots/glass_bridge/glass_bridge_bot.h"
#include "bots/marbles/marbles_bot.h"
#include "bots/red_light/red_light_bot.h"
#include "bots/tug_of_war/tug_of_war_bot.h"

namespace cl {

// A new level's bot is one more line here; the first that recognises the scene plays it. Scenes that
// still stand in for a level with the red-light game are played by the red-light bot.
std::unique_ptr<LevelBot> bot_for_scene(Engine& engine) {
    using Maker = std::unique_ptr<LevelBot> (*)(Engine&);
    constexpr Maker kBots[] = {
        &RedLightBot::make, &TugOfWarBot::make, &GlassBridgeBot::make, &DalgonaBot::make, &MarblesBot::make,
    };
    for (Maker make : kBots)
        if (auto bot = make(engine)) return bot;
    return nullptr;
}

}  // namespace cl
