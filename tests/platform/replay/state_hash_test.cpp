/*
 * Checks that state_hash reacts to each kind of change in a table and repeats itself when nothing
 * changed. Every row gets a fresh engine with the same two objects, is hashed, changed and hashed
 * again. A second test plays the same scene twice from a restart and expects equal hashes.
 */
#include "platform/replay/state_hash.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class StateHashTest : public EngineTest {};

TEST_F(StateHashTest, EveryPartOfTheStateMovesTheHash) {
    struct Case {
        const char* what;
        std::function<void(Engine&)> change;
    };
    const Case cases[] = {
        {"a position",
         [](Engine& e) {
             // A shift as small as 0.001 has to show, so positions cannot be rounded coarsely
             // before hashing.
             e.find("Crate")->transform().set_local_position({0, 0.001f, 0});
         }},
        {"a rotation",
         [](Engine& e) {
             e.find("Crate")->transform().set_local_euler_angles({0, 1, 0});
         }},
        {"a scale",
         [](Engine& e) {
             e.find("Crate")->transform().set_local_scale({1, 2, 1});
         }},
        {"an active flag", [](Engine& e) { e.find("Crate")->set_active(false); }},
        {"a child's pose",
         [](Engine& e) {
             e.find("Crate/Lid")->transform().set_local_position({1, 0, 0});
         }},
        {"a new object", [](Engine& e) { e.create_object("Extra"); }},
        {"a preference", [](Engine& e) { e.require<PrefsStore>().set_int("coins", 1); }},
        {"a random draw", [](Engine& e) { e.random().next_u32(); }},
        {"a frame", [](Engine& e) { e.step(1.0 / 60.0); }},
    };
    for (const Case& c : cases) {
        restart();
        // Preferences count towards the hash. A leftover "coins" value of 1 would turn the
        // preference row into no change at all.
        engine().require<PrefsStore>().delete_all();
        GameObject* crate = engine().create_object("Crate");
        engine().create_object("Lid", crate);
        const std::uint64_t before = state_hash(engine());
        // Hashing twice in a row shows that taking the hash neither draws a random number nor
        // touches other hashed state.
        EXPECT_EQ(state_hash(engine()), before) << "hashing changes nothing";
        c.change(engine());
        EXPECT_NE(state_hash(engine()), before) << c.what;
    }
}

TEST_F(StateHashTest, TwoRunsOfOneSeedHashAlike) {
    // Returns the hash after two seconds of the Boot scene, with engine and preferences reset
    // first so that nothing carries over from the previous play.
    auto play = [&] {
        restart();
        engine().require<PrefsStore>().delete_all();
        load("Boot");
        run(2.0);
        return state_hash(engine());
    };
    const std::uint64_t first = play();
    EXPECT_EQ(play(), first);
    // The text form is padded to 16 hex digits: this value has eight, so eight zeros go in front.
    EXPECT_EQ(hash_text(0x1234abcdull), "000000001234abcd");
}

}  // namespace
}  // namespace cl::test
