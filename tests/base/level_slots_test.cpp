#include "base/level_slots.h"

#include <climits>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace cl::test {
namespace {

TEST(LevelSlots, AStoredLevelOutsideTheCycleWrapsIntoIt) {
    struct Case {
        int stored, slot, next;
    };
    for (const Case& c :
         {Case{0, 0, 1}, Case{8, 8, 9}, Case{9, 9, 0}, Case{10, 0, 1}, Case{14, 4, 5}, Case{-1, 9, 0},
          Case{-10, 0, 1}, Case{-11, 9, 0}, Case{INT_MAX, 7, 8}, Case{INT_MIN, 2, 3}}) {
        EXPECT_EQ(level_slot(c.stored), c.slot) << c.stored;
        EXPECT_EQ(next_level_slot(c.stored), c.next) << c.stored;
    }
}

using FirstLevelScene = EngineTest;

// The shop's first level is remembered for its engine only: the next run in the process starts from
// the build list's default.
TEST_F(FirstLevelScene, ASecondEngineStartsFromTheDefault) {
    EXPECT_EQ(first_level_scene_index(engine()), kFirstLevelSceneIndex);
    remember_first_level_scene_index(engine(), 5);
    EXPECT_EQ(first_level_scene_index(engine()), 5);
    restart();
    EXPECT_EQ(first_level_scene_index(engine()), kFirstLevelSceneIndex);
}

}  // namespace
}  // namespace cl::test
