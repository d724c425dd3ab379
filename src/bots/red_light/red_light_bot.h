#pragma once
#include "bots/bot.h"
#include "platform/scene/ref.h"

namespace cl {

class Doll_Controller;
class Engine;

// Red Light, Green Light: runs while the doll sings with her back turned, stands still from a moment
// before the song ends until she has turned away again. Told to lose, it keeps running when she looks.
class RedLightBot : public LevelBot {
public:
    explicit RedLightBot(Doll_Controller& doll);
    const char* name() const override { return "red-light"; }
    void steer(BotContext& c) override;

private:
    Ref<Doll_Controller> doll_;
    float margin_ = -1.0f;  // seconds of song left at which this singing phase's stop comes
};

}  // namespace cl
