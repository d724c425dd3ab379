#pragma once
#include "bots/bot.h"
#include "platform/scene/ref.h"

namespace cl {

class endplayerctr;

// The final fight: taps to start and past the guide, steers into the food it sees ahead on the run, and
// presses kick once the fight panel shows. Told to lose, it neither eats on purpose nor kicks.
class FinalFightBot : public LevelBot {
public:
    explicit FinalFightBot(endplayerctr& runner);
    const char* name() const override { return "final-fight"; }
    void start(BotContext& c) override;
    void steer(BotContext& c) override;

private:
    Ref<endplayerctr> runner_;
    int frame_ = 0;
};

}  // namespace cl
