#pragma once
#include "bots/bot.h"
#include "platform/scene/ref.h"

namespace cl {

class Level_5_controller;

// Dalgona: taps the first box, starts the cut, then holds the screen in stretches short of the 3 s that
// crack the candy, until the shape is out. Told to lose, it holds on until the candy cracks.
class DalgonaBot : public LevelBot {
public:
    explicit DalgonaBot(Level_5_controller& boxes);
    const char* name() const override { return "dalgona"; }
    void start(BotContext& c) override;
    void steer(BotContext& c) override;
    void release(BotContext& c) override;

private:
    Ref<Level_5_controller> boxes_;
    bool holding_ = false;
    int frames_left_ = 0;  // of this hold, or of the pause between holds
    int looks_ = 0;
};

}  // namespace cl
