#include "bots/arena/arena_bot.h"
#include "bots/bot.h"
#include "bots/dalgona/dalgona_bot.h"
#include "bots/final_fight/final_fight_bot.h"
#include "bots/glass_bridge/glass_bridge_bot.h"
#include "bots/marbles/marbles_bot.h"
#include "bots/red_light/red_light_bot.h"
#include "bots/tug_of_war/tug_of_war_bot.h"
#include "levels/arena/drav_l2_player_cont.h"
#include "levels/dalgona/level_5_controller.h"
#include "levels/final_fight/endplayerctr.h"
#include "levels/glass_bridge/level_4_controller.h"
#include "levels/marbles/barpwr.h"
#include "levels/red_light/doll_controller.h"
#include "levels/tug_of_war/level_3_arrow.h"
#include "platform/scene/engine.h"

namespace cl {

// a bot of type B for a scene that holds a Seen (what the bot knows the level by), built on it
template <class B, class Seen>
std::unique_ptr<LevelBot> bot_if_seen(Engine& engine) {
    auto* seen = engine.find_object_of_type<Seen>(true);
    return seen ? std::make_unique<B>(*seen) : nullptr;
}

// A new level's bot is one more line here; the first that recognises the scene plays it. Scenes that
// still stand in for a level with the red-light game are played by the red-light bot.
std::unique_ptr<LevelBot> bot_for_scene(Engine& engine) {
    using Maker = std::unique_ptr<LevelBot> (*)(Engine&);
    constexpr Maker kBots[] = {
        &bot_if_seen<RedLightBot, Doll_Controller>,
        &bot_if_seen<TugOfWarBot, Level_3_Arrow>,
        &bot_if_seen<GlassBridgeBot, Level_4_Controller>,
        &bot_if_seen<DalgonaBot, Level_5_controller>,
        &bot_if_seen<MarblesBot, barpwr>,
        &bot_if_seen<ArenaBot, Drav_L2_PlayerCont>,
        &bot_if_seen<FinalFightBot, endplayerctr>,
    };
    for (Maker make : kBots)
        if (auto bot = make(engine)) return bot;
    return nullptr;
}

}  // namespace cl
