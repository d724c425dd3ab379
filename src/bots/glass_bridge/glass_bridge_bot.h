#pragma once
#include <vector>

#include "bots/bot.h"
#include "platform/scene/ref.h"

namespace cl {

class Level_4_Controller;
class MeshRenderer;

// The glass bridge: remembers which panel of each pair the hint lights, then jumps left or right with the
// arrow keys, one pair at a time once the last jump has landed, and taps the finish. Told to lose, it
// jumps onto the other panel.
class GlassBridgeBot : public LevelBot {
public:
    explicit GlassBridgeBot(Level_4_Controller& bridge);
    const char* name() const override { return "glass-bridge"; }
    void start(BotContext& c) override;
    void steer(BotContext& c) override;

private:
    // watches the panels for the hint's colour; -1 unknown, 0 left, 1 right for each pair
    void watch();
    // whether panel i of the bridge's list shows the bridge's colour number `colour`
    bool coloured(std::size_t i, int colour);
    Ref<Level_4_Controller> bridge_;
    std::vector<int> safe_side_;
    std::vector<Ref<MeshRenderer>> looks_;  // each panel's renderer, found once: the bot looks every frame
    int wait_frames_ = 0;
};

}  // namespace cl
