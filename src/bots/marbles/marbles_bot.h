#pragma once
#include "bots/bot.h"
#include "platform/scene/ref.h"

namespace cl {

class barpwr;

// Marbles: starts the level and throws (Space) when the power bar's marker is well inside the straight
// band. Told to lose, it throws near an end of the bar.
class MarblesBot : public LevelBot {
public:
    explicit MarblesBot(barpwr& bar);
    const char* name() const override { return "marbles"; }
    void start(BotContext& c) override;
    void steer(BotContext& c) override;

private:
    Ref<barpwr> bar_;
    float aim_ = -1.0f;  // marker x to throw at, picked per throw
    float last_x_ = -1.0f;
};

}  // namespace cl
