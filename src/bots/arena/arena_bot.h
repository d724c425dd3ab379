#pragma once
#include <glm/glm.hpp>

#include "bots/bot.h"
#include "platform/scene/ref.h"

namespace cl {

class Drav_L2_PlayerCont;
class lvl2playerAi;

// The arena, played from what a player sees: the fighters, their health bars, its own bar and the arena's
// edge. It turns on the nearest fighter (the weaker of two about as near) while the rest are a little way
// behind, steps into it and kicks it; when a crowd gathers or its own bar runs low it runs, round the
// arena rather than into a wall, and kicks its way out when hemmed in. Told to lose, it stands and lets
// the fighters come.
class ArenaBot : public LevelBot {
public:
    explicit ArenaBot(Drav_L2_PlayerCont& player);
    const char* name() const override { return "arena"; }
    void start(BotContext& c) override;
    void steer(BotContext& c) override;

private:
    Ref<Drav_L2_PlayerCont> player_;
    Ref<lvl2playerAi> target_;  // the one being fought
    int touching_ = 0;          // frames stood against the target
    float target_bar_ = 1.0f;   // its health bar, last seen
    int unhurt_frames_ = 0;     // since that bar last dropped
    int nudge_frames_ = 0;      // left of a step into the target
    int flee_frames_ = 0;       // a run goes on this long before the bot looks for a fight again
    float spin_ = 1.0f;         // the way round the arena the run takes
    int stuck_frames_ = 0;      // running without getting anywhere
    glm::vec2 last_at_{0.0f};
};

}  // namespace cl
