#pragma once
#include "bots/bot.h"
#include "platform/scene/ref.h"

namespace cl {

class Level_3_Arrow;

// Tug of war: watches the timing bar and taps whenever the arrow has slid below the zone's centre, at
// most ten taps a second. Told to lose, it never taps.
class TugOfWarBot : public LevelBot {
public:
    explicit TugOfWarBot(Level_3_Arrow& bar);
    const char* name() const override { return "tug-of-war"; }
    void start(BotContext& c) override;
    void steer(BotContext& c) override;

private:
    Ref<Level_3_Arrow> bar_;
    int frames_since_tap_ = 0;
};

}  // namespace cl
