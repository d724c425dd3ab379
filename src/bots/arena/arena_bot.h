#pragma once
#include "bots/bot.h"
#include "platform/scene/ref.h"

namespace cl {

class Drav_L2_PlayerCont;

// The arena: runs round a square and kicks at each corner until the clock runs out. Told to lose, it
// stands and lets the fighters come.
class ArenaBot : public LevelBot {
public:
    explicit ArenaBot(Drav_L2_PlayerCont& player);
    const char* name() const override { return "arena"; }
    void start(BotContext& c) override;
    void steer(BotContext& c) override;

private:
    Ref<Drav_L2_PlayerCont> player_;
    int frame_ = 0;
};

}  // namespace cl
