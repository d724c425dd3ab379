#include <gtest/gtest.h>

#include "levels/support/level_fixture.h"

namespace cl::test {
namespace {

class LevelStartTimeScale : public LevelScene {};

// A win panel stops game time and Next keeps it stopped into the next slot's scene: a level that does
// not reset it itself (the tug of war's bar, the glass bridge's hint) would never move.
TEST_F(LevelStartTimeScale, EveryLevelSceneBeginsUnpausedAfterAWinPanelStoppedTime) {
    for (const std::string& scene : level_scene_names()) {
        SCOPED_TRACE(scene);
        restart();
        engine().set_time_scale(0.0f);
        load(scene);
        frames(1);
        EXPECT_EQ(engine().time().scale, 1.0f);
        const double game = engine().time().game;
        run(1.0);
        EXPECT_GT(engine().time().game, game + 0.9);
    }
}

}  // namespace
}  // namespace cl::test
