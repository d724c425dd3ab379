/*
 * Plays the marbles scenes frame by frame and checks how the marker's position decides a throw,
 * how the hole or a landing ends it, and what is paid. A typical test loads a scene, presses
 * start, throws inside a fill window and then waits on flags of the marble or the spawner. A
 * retired marble is replaced one frame later, so tests step frames between throws and keep a
 * reference to the thrown marble where they still need it. Win and loss must exclude each other,
 * which is tested from both sides. The final test edits the scene data instead and expects loading
 * to fail.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/marbles/marbles_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

namespace cl::test {
namespace {

// Both marbles scenes, at their own slots.
class MarblesLevel : public MarblesScene, public ::testing::WithParamInterface<std::string> {
protected:
    // The preferences are written before the scene loads, so it starts with them. The slot matters
    // to the win test: slot 5 must lead on to scene 6, and slot 8 to scene 9.
    void load_level(int coins = 0) {
        load_services();
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", GetParam() == "Marbles" ? 5 : 8);
        prefs().set_int("PlayerCoins", coins);
        load(GetParam());
    }
};

TEST_P(MarblesLevel, TheMarkerSweepsAcrossAndBackInPowertimeEach) {
    load_level();
    EXPECT_FALSE(shown(engine().find("Canvas/Gameplay/ThrowButton"))) << "hidden until play begins";
    ASSERT_TRUE(start_level());
    EXPECT_TRUE(engine().find("Canvas/Gameplay/ThrowButton"));
    const float T = bar().powertime;
    // backtoback turns true as the marker reaches the right end at 660 and false again once it is
    // back at 0.
    ASSERT_TRUE(run_until([&] { return bar().backtoback; }, T + 0.1));
    EXPECT_FLOAT_EQ(marker_x(), 660.0f);
    ASSERT_TRUE(run_until([&] { return marker_x() <= 0.0f; }, T + 0.1));
    EXPECT_FALSE(bar().backtoback);
    // Timing starts with the marker at the left end, so exactly one full crossing is measured, to
    // within two frames at 60 a second.
    const double start = engine().time().game;
    ASSERT_TRUE(run_until([&] { return bar().backtoback; }, T + 0.1));
    EXPECT_NEAR(engine().time().game - start, T, 1.0 / 30.0);
    run(T / 2.0);
    // The tolerance is one frame of travel plus one unit: a powertime of 1 s would give 660 / 60 +
    // 1 = 12.
    EXPECT_NEAR(marker_x(), 330.0f, 660.0f / (T * 60.0f) + 1.0f) << "half way back";
}

TEST_P(MarblesLevel, AThrowInTheGreenBandGoesInWinsAndPaysFiftyOnce) {
    load_level(120);
    ASSERT_TRUE(start_level());
    // The band of 264 to 396 on a 660 wide sweep is 0.4 to 0.6, so this window keeps clear of both
    // edges.
    ASSERT_TRUE(throw_at(0.45f, 0.55f));
    GameObject& m = marble();
    const float frozen = marker_x();
    ASSERT_TRUE(run_until([&] { return spawner().win; }, 3.0));
    EXPECT_TRUE(marble_ctr().finish);
    EXPECT_FALSE(marble_ctr().stop) << "in the hole before it touched the ground";
    EXPECT_FLOAT_EQ(marker_x(), frozen) << "the bar stays frozen";
    EXPECT_TRUE(shown(ui().wineffet));
    EXPECT_FALSE(ui().startcount);

    // the marble bounces out and back in, and a second marble is knocked in: nothing more is paid
    Rigidbody& rb = *m.get_component<Rigidbody>();
    const glm::vec3 hole = engine().find("Hole")->transform().position();
    // Lifted 3 above the hole and then put back just over it, the winning marble enters a second
    // time.
    rb.move_position(hole + glm::vec3(0.0f, 3.0f, 0.0f));
    run(0.2);
    rb.move_position(hole + glm::vec3(0.0f, 0.3f, 0.0f));
    GameObject* other =
        engine().instantiate(*spawner().mrbl, hole + glm::vec3(0.0f, 0.3f, 0.0f), glm::quat());
    // A kinematic body ignores gravity, so without this the second marble would hang above the
    // hole and prove nothing.
    other->get_component<Rigidbody>()->set_kinematic(false);
    run(0.5);
    EXPECT_FALSE(other->get_component<lvl5marblectr>()->finish);

    ASSERT_TRUE(run_until([&] { return shown(ui().winpanel); }, 5.0));
    EXPECT_TRUE(shown(ui().Coins_Attraction));
    EXPECT_FALSE(shown(ui().losepanel));
    ui().t = -1.0f;  // the timer running out after a win changes nothing
    run(8.0);
    EXPECT_FALSE(spawner().lose);
    EXPECT_FALSE(shown(ui().losepanel));
    // 120 plus a single payment of 50; a second payment would show 220.
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 170);
    ASSERT_TRUE(press("UiManager.nextlvl"));
    ASSERT_TRUE(run_until_scene_change(3.0));
    EXPECT_EQ(scene(), level_scene_names()[GetParam() == "Marbles" ? 6 : 9]);
}

TEST_P(MarblesLevel, FiveWideThrowsPlaceFiveMarblesAndTheFifthLandingLoses) {
    load_level(40);
    ASSERT_TRUE(start_level());
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(spawner().i, k);
        // The marble waiting to be thrown has already used up its icon: at k = 2 icons 0 and 1 are
        // hidden and 2 to 4 still show.
        for (int icon = 0; icon < 5; ++icon) EXPECT_EQ(shown(spawner().mrbimg[icon]), icon >= k) << icon;
        ASSERT_TRUE(throw_wide_and_wait());
        EXPECT_GT(marble().transform().position().x, 1.0f) << "a throw off the right end lands on the right";
        EXPECT_FALSE(marble_ctr().finish);
        EXPECT_EQ(spawner().lose, k == 5);
        // Gives the spawner time to place the next marble, which the checks at the top of the loop
        // count on.
        frames(2);
    }
    EXPECT_EQ(spawner().i, 5) << "no sixth marble";
    ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 5.5));
    EXPECT_FALSE(ui().startcount);
    EXPECT_FALSE(shown(ui().winpanel));
    run(5.0);
    // The extra 5 s would let a wrong payment reach the wallet before it is compared.
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 40);
}

INSTANTIATE_TEST_SUITE_P(BothScenes, MarblesLevel, ::testing::Values("Marbles", "MarblesFar"),
                         [](const auto& info) { return info.param; });

TEST_F(MarblesScene, SideThrowsComeDownOnTheirOwnSideClearOfTheHole) {
    load("Marbles");
    ASSERT_TRUE(start_level());
    struct Case {
        float low, high;
        float side;  // sign of x where it lands
    };
    // Left is thrown again after right, so a side carried over from the previous marble would be
    // caught.
    for (const Case& c : {Case{0.0f, 0.3f, -1.0f}, Case{0.7f, 1.0f, 1.0f}, Case{0.0f, 0.3f, -1.0f}}) {
        SCOPED_TRACE(c.side);
        ASSERT_TRUE(throw_at(c.low, c.high));
        lvl5marblectr& thrown = marble_ctr();
        ASSERT_TRUE(run_until([&] { return thrown.stop; }, 3.0));
        // Multiplying by the side lets one check serve both: on the left x must be below -0.9. The
        // thrown marble is still the one placed last, as it has not retired yet.
        EXPECT_GT(marble().transform().position().x * c.side, 0.9f);
        ASSERT_TRUE(run_until([&] { return thrown.onetime; }, 5.0))
            << "braked 2 s after landing, then retired";
        EXPECT_FALSE(thrown.finish);
        EXPECT_EQ(thrown.game_object().tag, "Untagged");
        frames(1);
        EXPECT_FALSE(bar().stop) << "the bar sweeps again for the next marble";
    }
    EXPECT_FALSE(spawner().win);
}

TEST_F(MarblesScene, TheSameSeedThrowsTheSameWideMarblesToTheSameSpots) {
    // EXPECT is used in here because ASSERT returns without a value, which a lambda returning a
    // vector cannot do.
    auto play = [&] {
        load("Marbles");
        EXPECT_TRUE(start_level());
        std::vector<glm::vec3> spots;
        for (int k = 0; k < 2; ++k) {
            EXPECT_TRUE(throw_wide_and_wait());
            spots.push_back(marble().transform().position());
            frames(2);
        }
        return spots;
    };
    const auto first = play();
    restart();
    const auto second = play();
    ASSERT_EQ(first.size(), second.size());
    // Compared without a tolerance: forces and physics must repeat exactly, not just closely.
    for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k], second[k]) << k;
    EXPECT_NE(first[0], first[1]) << "each wide throw draws its own force";
}

TEST_F(MarblesScene, TheGreenBandRunsFrom264To396InclusiveOfBothEnds) {
    struct Case {
        float x;
        float vx_low, vx_high;  // the marble's sideways speed after the throw's step, m/s
    };
    // straight: (10, 100, 1000) for one 0.02 s step on 1 kg; sides: 100..149 sideways, 800..1049 forward
    for (const Case& c : {Case{263.9f, -2.99f, -1.99f}, Case{264.0f, 0.19f, 0.21f},
                          Case{396.0f, 0.19f, 0.21f}, Case{396.1f, 1.99f, 2.99f}}) {
        SCOPED_TRACE(c.x);
        load("Marbles");
        ASSERT_TRUE(start_level());
        frames(2);
        // The marker is set and the throw called with no frame between them, or the sweep would
        // move it off the value under test.
        bar().rec->rect.x = c.x;
        bar().multicoins();
        ASSERT_TRUE(bar().stop);
        Rigidbody& rb = *marble().get_component<Rigidbody>();
        // The force shows up in the velocity only after a physics step, so the check waits for
        // forward speed first.
        ASSERT_TRUE(run_until([&] { return rb.velocity().z > 1.0f; }, 0.1));
        // Force times 0.02 s on 1 kg gives the limits: 10 becomes 0.2 m/s when straight, 100 to
        // 149 become 2.0 to 2.98 at the sides, and the weakest forward force, 800, becomes 16.
        EXPECT_GE(rb.velocity().x, c.vx_low);
        EXPECT_LE(rb.velocity().x, c.vx_high);
        EXPECT_GE(rb.velocity().z, 15.9f);
    }
}

TEST_F(MarblesScene, SpaceThrowsWhileTheTryRunsAndLeavesThePadsAToThePanelsAfter) {
    load("Marbles");
    Input& in = engine().input();
    in.key_down("space");
    frames(2);
    in.key_up("space");
    frames(1);
    EXPECT_TRUE(spawner().waiting_marble()) << "no throw before play begins";
    ASSERT_TRUE(start_level());
    // Waits for the band's fill so that this throw wins, which the end of the test needs.
    ASSERT_TRUE(run_until([&] { return bar().img && bar().img->fill_amount() >= 0.45f; }, 3.0));
    in.key_down("space");
    frames(1);
    in.key_up("space");
    EXPECT_TRUE(bar().stop);
    EXPECT_FALSE(spawner().waiting_marble());
    frames(5);
    EXPECT_TRUE(in.action_claimed()) << "a pad's A in flight must not press the pause button";
    ASSERT_TRUE(run_until([&] { return spawner().win; }, 3.0));
    // The claim on the action is given up after the result, so a couple of frames pass before it
    // is read.
    frames(2);
    EXPECT_FALSE(in.action_claimed()) << "after the result A presses the panels' buttons again";
}

TEST_F(MarblesScene, AThrowBetweenARetirementAndTheNextPlacementThrowsNothing) {
    load("Marbles");
    ASSERT_TRUE(start_level());
    ASSERT_TRUE(throw_at(0.0f, 0.3f));
    // Once the next marble is placed marble_ctr() returns that one, so the retired marble needs
    // its own reference.
    lvl5marblectr& first = marble_ctr();
    ASSERT_TRUE(run_until([&] { return first.onetime; }, 6.0));
    ASSERT_FALSE(spawner().insmarble) << "this frame retired the marble; the next is placed in the next one";
    bar().multicoins();
    EXPECT_FALSE(bar().stop) << "the bar must not freeze with nothing thrown";
    frames(1);
    ASSERT_EQ(spawner().i, 2);
    // A real throw gives about 16 m/s forward or more, so a speed under 2 means no force was
    // added.
    EXPECT_LT(std::abs(first.rig->velocity().z), 2.0f) << "the old marble was not thrown again";
    ASSERT_TRUE(throw_at(0.45f, 0.55f));
    EXPECT_TRUE(run_until([&] { return spawner().win; }, 3.0)) << "the new marble is the one thrown";
}

TEST_F(MarblesScene, AMarbleThatReachesTheHoleAfterTheLossDoesNotWin) {
    load_services();
    prefs().set_int("PlayerCoins", 10);
    load("Marbles");
    struct Case {
        const char* how;
        int wide_throws;  // marbles thrown wide first
        float time_left;  // the level clock when the last throw goes
    };
    for (const Case& c : {Case{"fifth marble lands, then rolls in", 5, 30.0f},
                          Case{"the clock runs out while it flies", 0, 0.2f}}) {
        SCOPED_TRACE(c.how);
        load("Marbles");
        ASSERT_TRUE(start_level());
        for (int k = 0; k < c.wide_throws; ++k) ASSERT_TRUE(throw_wide_and_wait());
        if (c.wide_throws == 5) {
            ASSERT_TRUE(spawner().lose);
            // Puts the fifth marble right over the hole after the loss, instead of hoping that it
            // rolls there.
            marble().get_component<Rigidbody>()->move_position(engine().find("Hole")->transform().position() +
                                                               glm::vec3(0.0f, 0.3f, 0.0f));
        } else {
            ui().t = c.time_left;
            ASSERT_TRUE(throw_at(0.45f, 0.55f));
        }
        run(1.0);
        EXPECT_TRUE(spawner().lose);
        EXPECT_FALSE(spawner().win);
        EXPECT_FALSE(shown(ui().wineffet));
        run(5.0);
        EXPECT_TRUE(shown(ui().losepanel));
        EXPECT_FALSE(shown(ui().winpanel));
        run(5.0);
        // Still the 10 coins set at the top, after both ways of losing.
        EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 10);
    }
}

TEST_F(MarblesScene, BadDesignerValuesAreRefusedWhenTheSceneLoads) {
    struct Case {
        const char* object;
        const char* type;
        const char* field;
        nlohmann::json value;
        const char* message;
    };
    const Case cases[] = {
        {"Spawner",
         "lvl5marbleinstant",
         "mrbimg",
         {"Canvas/Gameplay/Marbles/Marble0", "Canvas/Gameplay/Marbles/Marble1"},
         "mrbimg: 2 icons"},
        {"Canvas/Gameplay/PowerBar/Fill", "barpwr", "powertime", 0.0, "powertime: 0"},
        {"Canvas/Gameplay/PowerBar/Fill", "barpwr", "powertime", -1.0, "powertime: -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case edits its own copy of the scene, so one bad value cannot hide behind another.
        nlohmann::json scene = scene_file("Marbles");
        nlohmann::json* target = object_in(scene, c.object);
        ASSERT_TRUE(target);
        for (auto& comp : (*target)["components"])
            if (comp["type"] == c.type) comp[c.field] = c.value;
        const std::string what = load_error(scene, "Marbles");
        // The error has to lead a designer to the spot: file, object and component here, then the
        // field with its bad value below.
        EXPECT_NE(what.find("assets/scenes/Marbles.json: " + std::string(c.object) + ": " + c.type),
                  std::string::npos)
            << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace cl::test
