#pragma once
#include <string>

#include "levels/marbles/barpwr.h"
#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marblectr.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "levels/support/level_fixture.h"
#include "platform/ui/rect_transform.h"

namespace cl::test {

// The marbles level: the spawner, the bar, the marble in play and throws timed on the marker.
class MarblesScene : public LevelScene {
protected:
    lvl5marbleinstant& spawner() { return the<lvl5marbleinstant>(); }
    barpwr& bar() { return the<barpwr>(); }
    // the marble placed last
    GameObject& marble();
    lvl5marblectr& marble_ctr() { return *marble().get_component<lvl5marblectr>(); }
    float marker_x() { return bar().rec->rect.x; }
    // waits until the bar sweeps and its fill is within [low, high], then presses the throw button
    ::testing::AssertionResult throw_at(float low, float high);
    // throws with the marker near the right end and waits until that marble has come to rest
    ::testing::AssertionResult throw_wide_and_wait();
};

}  // namespace cl::test
