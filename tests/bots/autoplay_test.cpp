/*
 * Lets the bots play the game from the boot scene until the first level slot is over, then checks
 * the report they made of it. first_slot() steps the bots before the engine on each pass, and
 * stops at the first report, when the bots finish or at a frame limit.
 */
#include "bots/autoplay.h"

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class AutoplayTest : public EngineTest {
protected:
    // a fresh install from boot, the bots playing until the first slot is over
    SlotReport first_slot(std::uint64_t seed, bool lose) {
        restart();
        // A restart keeps the preferences, so they are wiped here to get the first-start prompts
        // and slot 0.
        engine().require<PrefsStore>().delete_all();
        // The engine's generator and the bots' own options both take the seed.
        engine().random().seed_with(seed);
        AutoplayOptions o;
        o.cycles = 0;
        o.seed = seed;
        o.lose = lose;
        Autoplay bots(engine(), o);
        load("Boot");
        // The limit is 24000 frames. A run that reaches it without a report fails the size check
        // below.
        for (int i = 0; i < 60 * 400 && bots.slots().empty() && !bots.finished(); ++i) {
            bots.tick();
            frames(1);
        }
        EXPECT_FALSE(bots.failed()) << bots.why();
        EXPECT_EQ(bots.slots().size(), 1u);
        // EXPECT does not end the function, and front() on an empty vector is undefined, hence the
        // blank report.
        return bots.slots().empty() ? SlotReport{} : bots.slots().front();
    }
};

TEST_F(AutoplayTest, FromBootThroughTheMenusTheBotWinsTheFirstLevelOrLosesItOnPurpose) {
    struct Case {
        std::uint64_t seed;
        bool lose;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << (c.lose ? ", told to lose" : ""));
        const SlotReport s = first_slot(c.seed, c.lose);
        EXPECT_EQ(s.scene, "RedLight");
        EXPECT_EQ(s.bot, "red-light");
        EXPECT_EQ(s.slot, 0);
        EXPECT_EQ(s.won, !c.lose);
        EXPECT_EQ(s.lives, c.lose ? 0 : 3);
        EXPECT_EQ(s.coins > 0, !c.lose) << "the wallet holds " << s.coins;
        EXPECT_GT(s.game_seconds, 10.0);
    }
}

}  // namespace
}  // namespace cl::test
