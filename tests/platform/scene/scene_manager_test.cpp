/*
 * Drives the scene manager over a scenes folder of its own and checks when a load takes effect,
 * what survives it and what a failed one leaves in place. SetUp writes the build list and scene
 * files before the base SetUp runs, and config() points the engine at them. Loader asks for a load
 * from inside update() and logs to the shared g_events, which take() returns and empties. load_now
 * acts within the call, while load_scene leaves the work to the end of the frame, so the tests
 * step frames by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl::test {
namespace {

std::vector<std::string> g_events;

// Asks for a load from inside the frame and records what runs after the call.
class Loader : public Behaviour {
    CL_BEHAVIOUR(Loader)
public:
    std::string id;
    // Empty means no request. The scene file asks for "two" while the list says "Two", as names
    // match in any case.
    std::string load_on_update;
    bool survive = false;
    int ticks = 0;
    void describe(Fields& f) override {
        f.field("id", id).field("load_on_update", load_on_update).field("survive", survive);
    }
    void awake() override {
        g_events.push_back(id + ".awake");
        // Marked in awake, so the object is already protected when the first load request of the
        // frame is carried out.
        if (survive) engine().dont_destroy_on_load(&game_object());
    }
    void start() override { g_events.push_back(id + ".start"); }
    void update() override {
        if (load_on_update.empty()) return;
        // Just notes the request: the name logged below is still that of the old scene.
        engine().scenes().load_scene(load_on_update);
        // Cleared so that a further update does not ask again.
        load_on_update.clear();
        g_events.push_back(id + ".asked in " + engine().scenes().active_scene_name());
    }
    void late_update() override { g_events.push_back(id + ".late"); }
    void on_destroy() override { g_events.push_back(id + ".destroy"); }
    // Has no end of its own, so it runs until its owner goes.
    Routine count_forever() {
        for (;;) {
            // Waiting comes before counting, so starting the routine adds nothing and ticks equals
            // the frames run since.
            co_await next_frame();
            ++ticks;
        }
    }
};

// A scene folder of its own: One, Two and a broken Three.
class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        BehaviourRegistry::instance().add<Loader>();
        std::filesystem::create_directories(assets_.path() / "scenes");
        // The position in this list is the build index: One is 0, Two is 1, Three is 2.
        write_file(assets_.path() / "scenes/build.json", R"({"scenes": ["One", "Two", "Three"]})");
        write_file(assets_.path() / "scenes/One.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Loader", "id": "keeper", "survive": true}]},
            {"name": "First", "components": [{"type": "Loader", "id": "one", "load_on_update": "two"}]}]})");
        write_file(assets_.path() / "scenes/Two.json",
                   R"({"objects": [{"name": "Second", "components": [{"type": "Loader", "id": "two"}]}]})");
        // Valid JSON with two numbers where a position needs three, so Three can be requested but
        // fails once its file is read.
        write_file(assets_.path() / "scenes/Three.json",
                   R"({"objects": [{"name": "Bad", "position": [1, 2]}]})");
        EngineTest::SetUp();
        g_events.clear();
    }
    EngineConfig config() override {
        EngineConfig c = EngineTest::config();
        c.assets_dir = assets_.path();
        return c;
    }
    std::vector<std::string> take() {
        auto out = g_events;
        g_events.clear();
        return out;
    }
    // A member, so its path exists before SetUp writes into it and config() hands it on.
    TempDir assets_;
};

TEST_F(SceneManagerTest, LoadAskedInAFrameHappensAtItsEnd) {
    SceneManager& sm = engine().scenes();
    ASSERT_TRUE(sm.load_now(0));
    EXPECT_EQ(sm.active_scene_name(), "One");
    EXPECT_EQ(sm.active_scene_build_index(), 0);
    take();
    frames(1);  // "one" asks for Two in its update; the frame runs on in One
    // The old scene finishes its late updates first; then First is destroyed and Second wakes, all
    // within this frame. Keeper has no destroy entry.
    EXPECT_EQ(take(), (std::vector<std::string>{"keeper.start", "one.start", "one.asked in One",
                                                "keeper.late", "one.late", "one.destroy", "two.awake"}));
    EXPECT_EQ(sm.active_scene_name(), "Two");
    EXPECT_EQ(sm.active_scene_build_index(), 1);
    EXPECT_EQ(engine().find("First"), nullptr);
    EXPECT_NE(engine().find("Keeper"), nullptr);  // survives, with no second awake or start
    frames(1);
    // Second woke at the end of the last frame and starts in this one. Updates log nothing unless
    // they ask for a load.
    EXPECT_EQ(take(), (std::vector<std::string>{"two.start", "keeper.late", "two.late"}));
}

TEST_F(SceneManagerTest, SurvivorsKeepTheirRoutinesAndTheTimeScaleStays) {
    SceneManager& sm = engine().scenes();
    ASSERT_TRUE(sm.load_now(0));
    auto* keeper = engine().find("Keeper")->get_component<Loader>();
    auto* first = engine().find("First")->get_component<Loader>();
    keeper->start_routine(keeper->count_forever());
    first->start_routine(first->count_forever());
    Time::set_time_scale(0.5f);
    frames(3);  // the load happens at the end of the first
    ASSERT_EQ(sm.active_scene_name(), "Two");
    // One tick for each of the three frames, the one with the load included.
    EXPECT_EQ(keeper->ticks, 3);
    EXPECT_EQ(engine().routines().running_count(), 1u);  // the old scene's routine ended with it
    EXPECT_FLOAT_EQ(Time::time_scale(), 0.5f);
    sm.reload_active_scene();
    frames(1);
    // The three are load_now(0), the move to Two and the reload.
    EXPECT_EQ(sm.loads_completed(), 3u);
    EXPECT_EQ(keeper->ticks, 4);
    EXPECT_FLOAT_EQ(Time::time_scale(), 0.5f);
}

TEST_F(SceneManagerTest, UnknownOrBrokenScenesLeaveTheCurrentOneRunning) {
    SceneManager& sm = engine().scenes();
    ASSERT_TRUE(sm.load_now(1));
    // Unknown names and an index past the three listed are refused in the call and leave no
    // request pending.
    EXPECT_FALSE(sm.load_scene("Nowhere"));
    EXPECT_FALSE(sm.load_scene(7));
    EXPECT_FALSE(sm.load_pending());
    EXPECT_EQ(sm.index_of("tWo"), 1);  // names match in any case
    // True just says the name is listed; the fault in the file comes out at the end of the frame
    // and lands in last_error().
    EXPECT_TRUE(sm.load_scene("three"));
    frames(1);
    EXPECT_EQ(sm.active_scene_name(), "Two");
    EXPECT_NE(engine().find("Second"), nullptr);
    EXPECT_NE(sm.last_error().find("Three.json: Bad: position: expected an array of 3 numbers"),
              std::string::npos)
        << sm.last_error();
}

// Scene names stay inside the scenes folder, and a folder in place of a scene file is refused, not read.
TEST_F(SceneManagerTest, BuildListNamesAndSceneFilesStayPlain) {
    SceneManager& sm = engine().scenes();
    // Two stays in the build list, but its file is replaced by a folder of the same name.
    std::filesystem::remove(assets_.path() / "scenes/Two.json");
    std::filesystem::create_directories(assets_.path() / "scenes/Two.json");
    EXPECT_FALSE(sm.load_now(1));
    EXPECT_EQ(sm.last_error(), "Two.json: cannot be read");

    // A loadable scene outside the scenes folder, so a name that got through would have something
    // to bring in.
    write_file(data_.path() / "Elsewhere.json", R"({"objects": [{"name": "Outside"}]})");
    for (const std::string& name : {std::string("../../Elsewhere"), (data_.path() / "Elsewhere").string(),
                                    std::string("sub\\..\\x"), std::string("..")}) {
        SCOPED_TRACE(name);
        // Drops older messages, so that said reflects this round alone.
        log::take_recent();
        // dump() quotes and escapes the name, which the backslashes need for build.json to stay
        // valid JSON.
        write_file(assets_.path() / "scenes/build.json",
                   R"({"scenes": ["One", )" + nlohmann::json(name).dump() + "]}");
        sm.load_build_list();
        // One bad name empties the whole list, the good "One" included.
        EXPECT_TRUE(sm.build_list().empty());
        bool said = false;
        for (const auto& l : log::take_recent())
            said = said || l.text.find("not a plain scene name") != std::string::npos;
        EXPECT_TRUE(said);
        EXPECT_EQ(sm.index_of(name), -1);
    }
    EXPECT_EQ(engine().find("Outside"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadRunsTheOldSceneUntilItIsDone) {
    SceneManager& sm = engine().scenes();
    ASSERT_TRUE(sm.load_now(1));
    auto op = sm.load_scene_async("One");
    EXPECT_FALSE(op->done);
    int frames_waited = 0;
    // The cap of 10 keeps a load that never completes from hanging the test.
    while (!op->done && frames_waited < 10) {
        EXPECT_EQ(sm.active_scene_name(), "Two");
        frames(1);
        ++frames_waited;
    }
    EXPECT_TRUE(op->done);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    // At least two frames go by, and the loop saw Two active before each of them.
    EXPECT_GT(frames_waited, 1);
    EXPECT_EQ(sm.active_scene_name(), "One");
    // An unknown name still yields an operation object, already done, so a caller that waits on it
    // goes straight on.
    EXPECT_TRUE(sm.load_scene_async("Nowhere")->done);  // nothing to wait for
}

}  // namespace
}  // namespace cl::test
