/*
 * Checks how an engine finds, calls and destroys its systems, and how it keeps state for a run.
 * The fixture adds two probes, a and then b, whose hooks and destructors append to one shared log,
 * so a test reads the order of calls straight from that list. The log must be empty before the
 * action under test, or entries from earlier calls would spoil the comparison.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// Lives outside the probes so that what their destructors write can still be read after the engine
// is gone.
std::vector<std::string> g_log;

// Writes its frame-end hook and its end as "<id>.<what>".
class Probe : public EngineSystem {
public:
    Probe(Engine& engine, std::string id) : engine_(engine), id_(std::move(id)) {}
    ~Probe() override { g_log.push_back(id_ + ".gone"); }
    void late_frame(float, float) override { g_log.push_back(id_ + ".late_frame"); }
    void frame_end(double real_time) override {
        g_log.push_back(id_ + ".frame_end");
        real_times.push_back(real_time);
        // Noted inside the hook, because by the time step() returns the load is no longer pending.
        load_pending_at_end = engine_.scenes().load_pending();
    }
    std::vector<double> real_times;
    bool load_pending_at_end = false;

private:
    Engine& engine_;
    std::string id_;
};
// a type of its own: found as itself, never as a Probe
class OtherProbe : public Probe {
    using Probe::Probe;
};
class NeverAdded : public EngineSystem {};

class EngineSystemsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        a = engine().add_system<Probe>(engine(), "a");
        b = engine().add_system<OtherProbe>(engine(), "b");
        g_log.clear();
    }
    // The engine owns both probes; these pointers dangle once it is reset.
    Probe* a = nullptr;
    OtherProbe* b = nullptr;
};

TEST_F(EngineSystemsTest, FoundByTheirTypeAndAbsentOnesReadAsNone) {
    EXPECT_EQ(engine().system<Probe>(), a);
    EXPECT_EQ(engine().system<OtherProbe>(), b);
    EXPECT_EQ(&engine().require<OtherProbe>(), b);
    EXPECT_EQ(engine().system<NeverAdded>(), nullptr);
    try {
        engine().require<NeverAdded>();
        ADD_FAILURE() << "an absent system was required without an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("NeverAdded"), std::string::npos) << e.what();
    }
}

TEST_F(EngineSystemsTest, FrameEndComesAfterLateFramesOnTheRealClockBeforeTheSceneChange) {
    // With game time stopped, only a real clock can advance by the 0.25 passed to step().
    engine().set_time_scale(0.0f);
    // Requested before the step, so the load is waiting while the hooks run and is carried out
    // before step() returns.
    ASSERT_TRUE(engine().scenes().load_scene("Boot"));
    const double real_before = engine().time().real;
    g_log.clear();
    engine().step(0.25);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"a.late_frame", "b.late_frame", "a.frame_end", "b.frame_end"}));
    ASSERT_EQ(a->real_times.size(), 1u);
    EXPECT_DOUBLE_EQ(a->real_times[0], real_before + 0.25) << "real time runs while the game is paused";
    EXPECT_TRUE(a->load_pending_at_end);
    EXPECT_FALSE(engine().scenes().load_pending());
    EXPECT_EQ(engine().scenes().active_scene_name(), "Boot");
}

TEST_F(EngineSystemsTest, GoInTheReverseOrderOfAdding) {
    engine_.reset();
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.gone", "a.gone"}));
}

struct Tally {
    int count = 0;
};

// What the game keeps for a run lives with its engine: made on first use, one per engine, and a second
// engine in the same process (after the first, or beside it) starts clean.
TEST_F(EngineSystemsTest, RunStateIsMadeOnFirstUseAndBelongsToOneEngine) {
    Tally& t = engine().run_state<Tally>();
    EXPECT_EQ(t.count, 0);
    // The two engines get different counts, 5 and 7, so shared state would show up in the check
    // after the second one has gone.
    t.count = 5;
    EXPECT_EQ(&engine().run_state<Tally>(), &t);
    {
        Engine beside(config());
        EXPECT_EQ(beside.run_state<Tally>().count, 0);
        beside.run_state<Tally>().count = 7;
    }
    EXPECT_EQ(engine().run_state<Tally>().count, 5);
    // The reference t belongs to the engine replaced here, so the state is asked for again.
    restart();
    EXPECT_EQ(engine().run_state<Tally>().count, 0);
}

}  // namespace
}  // namespace cl::test
