#pragma once
#include "levels/red_light/doll_controller.h"
#include "levels/red_light/player_controller.h"
#include "levels/support/level_fixture.h"

namespace cl::test {

// The red light, green light level: its player, its doll, a careful run.
class RedLightScene : public LevelScene {
protected:
    // start button, camera intro, countdown and the level-1 guide: succeeds once play runs
    ::testing::AssertionResult start_play();
    // runs only while the doll sings, until the finish line is reached
    bool play_carefully(double max_seconds = 60.0);

    PlayerController& player() { return the<PlayerController>(); }
    Doll_Controller& doll() { return the<Doll_Controller>(); }
};

}  // namespace cl::test
