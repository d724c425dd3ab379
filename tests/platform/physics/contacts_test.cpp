/*
 * Drives the physics world through small JSON scenes and checks which contact and trigger
 * callbacks arrive, on which side, and how often. A typical test loads a scene, moves objects
 * through their transforms or lets gravity act, advances the simulation, then counts lines such as
 * "Ball collision_enter Floor" in the log that the PhysicsProbe components share. That log is
 * static, so a test that wants counts for a later phase clears it first. Tests that need exact
 * counts advance by whole physics steps, while those that wait for a fall or for rest run for a
 * span of seconds. Later tests also cover layer filtering, members without a body, ray casts and
 * repeatability.
 */
#include <algorithm>
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "platform/scene/layers.h"

#include "physics_test_support.h"

namespace cl::test {
namespace {

// The floor is 1 m thick and centred at y = -0.5, so its top is at y = 0. The ball's centre starts
// at 3 with radius 0.5: it falls 2.5 m and rests at y = 0.5, the height several tests expect.
constexpr const char* kFloorAndBall = R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "PhysicsProbe"}]},
    {"name": "Ball", "position": [0, 3, 0],
     "components": [{"type": "Rigidbody", "mass": 2}, {"type": "SphereCollider", "radius": 0.5},
                    {"type": "PhysicsProbe", "enabled": false}]}
]})";

// Four seconds leave time for the fall, the settling and the falling asleep. One enter and no exit
// over that whole time means that small bounces or solver jitter must not break the contact and
// begin it again.
TEST_F(PhysicsTest, DroppedSphereReportsOneContactBeginAndRests) {
    load_json(kFloorAndBall);
    run(4.0);
    // both sides hear it, the disabled probe included
    EXPECT_EQ(count("Ball collision_enter Floor"), 1);
    EXPECT_EQ(count("Floor collision_enter Ball"), 1);
    EXPECT_EQ(count_containing("collision_exit"), 0);
    EXPECT_GT(count("Ball collision_stay Floor"), 0);
    const glm::vec3 p = object("Ball")->transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(component<Rigidbody>("Ball")->velocity()), 0.05f);
    // resting bodies fall asleep and stop reporting stay
    EXPECT_TRUE(component<Rigidbody>("Ball")->is_sleeping());
    // The stay lines from before the ball fell asleep are still in the log. Clearing it makes the
    // count below cover just the half second that follows.
    PhysicsProbe::log().clear();
    run(0.5);
    EXPECT_EQ(count_containing("collision"), 0);
}

// Keeps the first contact it is told about.
class FirstContact : public Behaviour {
    CL_BEHAVIOUR(FirstContact)
public:
    // Holds pointers to the other side's object, collider and body, so it is to be compared while
    // that scene is still loaded.
    Collision first;
    bool got = false;
    void on_collision_enter(const Collision& c) override {
        // The flag, not the contents of the stored collision, decides whether one was already
        // taken, so a later bounce cannot overwrite the velocity of the first impact.
        if (!got) first = c;
        got = true;
    }
};

// The ball is the receiver and lies above the floor, so a normal toward it points up, with y near
// 1; a normal given from the floor's side would be near -1 and fail. The relative velocity follows
// the same view: it is the other side's motion as seen from the ball, hence positive while the
// ball falls.
TEST_F(PhysicsTest, ContactCarriesTheOtherSideAndANormalTowardTheReceiver) {
    load_json(kFloorAndBall);
    auto* c = object("Ball")->add_component<FirstContact>();
    run(2.0);
    ASSERT_TRUE(c->got);
    EXPECT_EQ(c->first.game_object, object("Floor"));
    EXPECT_EQ(c->first.collider, component<BoxCollider>("Floor"));
    // The floor has a collider but no Rigidbody, so a static other side is reported with a null
    // body. Callbacks have to expect that.
    EXPECT_EQ(c->first.rigidbody, nullptr);
    // An assertion rather than an expectation, because the next lines index the first contact
    // point.
    ASSERT_FALSE(c->first.contacts.empty());
    EXPECT_GT(c->first.contacts[0].normal.y, 0.9f);
    EXPECT_NEAR(c->first.contacts[0].point.y, 0.0f, 0.1f);
    EXPECT_GT(c->first.relative_velocity.y, 5.0f);  // the floor comes up at the falling ball, 2.5 m below
}

// The trigger spans -1 to 1 on x, and the member goes from -5 to 0 to 5, setting its transform
// each time. No step runs in between the jumps, so the events come from comparing overlaps from
// one step to the next, not from sweeping along the path.
TEST_F(PhysicsTest, KinematicMemberMovedThroughTriggerEntersAndExitsOnce) {
    load_json(R"({"objects": [
        {"name": "Gap", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "is_trigger": true},
                                       {"type": "PhysicsProbe"}]},
        {"name": "Member", "position": [-5, 0, 0],
         "components": [{"type": "Rigidbody", "is_kinematic": true}, {"type": "CapsuleCollider"},
                        {"type": "PhysicsProbe"}]},
        {"name": "Post", "position": [5, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "PhysicsProbe"}]}
    ]})");
    GameObject* m = object("Member");
    physics_steps(3);
    EXPECT_TRUE(PhysicsProbe::log().empty());
    m->transform().set_position({0, 0, 0});
    physics_steps(1);
    EXPECT_EQ(count("Gap trigger_enter Member"), 1);
    EXPECT_EQ(count("Member trigger_enter Gap"), 1);
    physics_steps(5);
    EXPECT_EQ(count("Gap trigger_enter Member"), 1);
    // The step that reports the enter reports no stay. One step for the enter and five more
    // therefore give exactly five stays, not six.
    EXPECT_EQ(count("Gap trigger_stay Member"), 5);
    m->transform().set_position({5, 0, 0});  // into the static post: kinematic-static makes no contact
    physics_steps(3);
    EXPECT_EQ(count("Gap trigger_exit Member"), 1);
    EXPECT_EQ(count("Member trigger_exit Gap"), 1);
    EXPECT_EQ(count_containing("collision"), 0);
}

// Each row moves one kind of object first into a static trigger, then into a static box. A pair is
// reported just when a side has a body, and a solid contact also needs a dynamic one. The
// kinematic trigger counts two enters because it meets both the zone and the wall, and being a
// trigger it makes no contact with either.
TEST_F(PhysicsTest, PairingRulesFollowTheBodiesOnEachSide) {
    struct Case {
        const char* name;
        const char* mover;  // components of the object moved into the static trigger and static box
        int trigger_enters;
        int contacts;
    };
    const Case cases[] = {
        {"static collider", R"([{"type": "BoxCollider"}])", 0, 0},
        {"kinematic body", R"([{"type": "Rigidbody", "is_kinematic": true}, {"type": "BoxCollider"}])", 1, 0},
        {"dynamic body", R"([{"type": "Rigidbody", "use_gravity": false}, {"type": "BoxCollider"}])", 1, 1},
        {"static trigger", R"([{"type": "BoxCollider", "is_trigger": true}])", 0, 0},
        {"kinematic trigger",
         R"([{"type": "Rigidbody", "is_kinematic": true}, {"type": "BoxCollider", "is_trigger": true}])", 2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows reuse the same object names, so lines left by the previous row would be counted as
        // this one's.
        PhysicsProbe::log().clear();
        load_json(std::string(R"({"objects": [
            {"name": "Zone", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "is_trigger": true}]},
            {"name": "Wall", "position": [4, 0, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "Mover", "position": [-6, 0, 0], "components": )") +
                  c.mover + R"(}
        ]})");
        GameObject* m = object("Mover");
        // Added in code so that the rows list physics components alone. It must be there before
        // the first move, or the enter into the zone would go unheard.
        m->add_component<PhysicsProbe>();
        m->transform().set_position({0, 0, 0});
        physics_steps(2);
        // The zone ends at x = 1, so this move also leaves it. Enters and contacts are counted
        // over both stops together.
        m->transform().set_position({3.5f, 0, 0});  // overlaps the wall
        physics_steps(2);
        EXPECT_EQ(count_containing("Mover trigger_enter"), c.trigger_enters);
        EXPECT_EQ(count_containing("Mover collision_enter"), c.contacts);
    }
}

// Changing the floor's kind under a resting ball must end the solid contact and begin a trigger
// overlap, with each event told once.
TEST_F(PhysicsTest, ColliderMadeTriggerLetsTheBodyFallThrough) {
    load_json(kFloorAndBall);
    run(1.5);
    ASSERT_NEAR(object("Ball")->transform().position().y, 0.5f, 0.02f);
    PhysicsProbe::log().clear();
    component<BoxCollider>("Floor")->set_trigger(true);
    // A sleeping body is not simulated, so a ball that had already fallen asleep could stay
    // hanging at y = 0.5 although nothing holds it any more.
    component<Rigidbody>("Ball")->wake_up();
    run(1.0);
    EXPECT_LT(object("Ball")->transform().position().y, -2.0f);
    // The ball leaves the trigger once its top is below the floor's underside at y = -1, which is
    // when its centre passes -1.5. The check for y below -2 therefore also makes sure that the
    // exit was due.
    EXPECT_EQ(count("Ball collision_exit Floor"), 1);
    EXPECT_EQ(count("Ball trigger_enter Floor"), 1);
    EXPECT_EQ(count("Ball trigger_exit Floor"), 1);
}

// Going away is not the same as moving out: a collider that is hidden or destroyed while inside
// gives no exit. Code that counts what is inside a trigger cannot rely on enters and exits
// balancing.
TEST_F(PhysicsTest, HiddenOrDestroyedInsideATriggerNeverExits) {
    load_json(R"({"objects": [
        {"name": "Zone", "components": [{"type": "BoxCollider", "size": [4, 4, 4], "is_trigger": true},
                                        {"type": "PhysicsProbe"}]},
        {"name": "Pickup", "components": [{"type": "Rigidbody", "is_kinematic": true}, {"type": "SphereCollider"}]},
        {"name": "Coin", "position": [1, 0, 0],
         "components": [{"type": "Rigidbody", "is_kinematic": true}, {"type": "SphereCollider"}]}
    ]})");
    physics_steps(2);
    EXPECT_EQ(count("Zone trigger_enter Pickup"), 1);
    EXPECT_EQ(count("Zone trigger_enter Coin"), 1);
    object("Pickup")->set_active(false);
    engine().destroy(object("Coin"));
    physics_steps(3);
    EXPECT_EQ(count_containing("trigger_exit"), 0);
    // Just the zone's own collider is left, so hiding takes a collider out of the world as
    // destroying does.
    EXPECT_EQ(world().collider_count(), 1u);
    // shown again, it enters afresh
    for (auto& o : engine().objects())
        if (o->name == "Pickup") o->set_active(true);
    physics_steps(1);
    EXPECT_EQ(count("Zone trigger_enter Pickup"), 2);
}

// Hides whatever enters its trigger, from inside the step's callbacks.
class HideOnTriggerEnter : public Behaviour {
    CL_BEHAVIOUR(HideOnTriggerEnter)
public:
    // The argument is the collider that came in, so its owner is switched off while the step is
    // still handing out events. The world has to cope with a collider that disappears at that
    // moment.
    void on_trigger_enter(Collider& c) override { c.game_object().set_active(false); }
};

TEST_F(PhysicsTest, HiddenByATriggerCallbackIsForgottenAndEntersAfreshWhenShown) {
    // Has to come before the load, since the scene names this behaviour by its type string.
    // FirstContact needs no such entry because it is added directly in code.
    BehaviourRegistry::instance().add<HideOnTriggerEnter>();
    load_json(R"({"objects": [
        {"name": "Zone", "components": [{"type": "BoxCollider", "size": [4, 4, 4], "is_trigger": true},
                                        {"type": "PhysicsProbe"}, {"type": "HideOnTriggerEnter"}]},
        {"name": "Pickup", "components": [{"type": "Rigidbody", "is_kinematic": true}, {"type": "SphereCollider"}]}
    ]})");
    // Stops right after the step that reports the enter, with five steps as the bound. A further
    // step here would let the world notice the absence by itself, and the case of being shown
    // again before the next step would not be tested.
    for (int i = 0; i < 5 && count("Zone trigger_enter Pickup") == 0; ++i) physics_steps(1);
    ASSERT_EQ(count("Zone trigger_enter Pickup"), 1);
    // shown before the next step, it is a new arrival, not one that stayed
    for (auto& o : engine().objects())
        if (o->name == "Pickup") o->set_active(true);
    physics_steps(1);
    // The overlap was there in both steps, yet it counts as two enters. Had the world kept the old
    // pair, this step would have logged a stay instead.
    EXPECT_EQ(count("Zone trigger_enter Pickup"), 2);
    EXPECT_EQ(count_containing("trigger_stay") + count_containing("trigger_exit"), 0);
}

// The capsule belongs to the child while the body and the probe are on the parent. The contact
// must therefore be delivered to the body's object and named after it, and the child's collider
// must move that body.
TEST_F(PhysicsTest, CollidersOnChildrenMoveWithTheParentBodyAndTellIt) {
    load_json(R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Player", "position": [0, 2, 0],
         "components": [{"type": "Rigidbody", "freeze_rotation": true}, {"type": "PhysicsProbe"}],
         "children": [{"name": "Feet", "position": [0, 0.5, 0], "components": [{"type": "CapsuleCollider"}]}]}
    ]})");
    run(2.0);
    EXPECT_EQ(count("Player collision_enter Floor"), 1);
    // the capsule (height 2) stands on the floor, half a metre above the player's origin
    EXPECT_NEAR(object("Player")->transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(component<Rigidbody>("Player"),
              object("Player")->find_child("Feet")->get_component<CapsuleCollider>()->attached_rigidbody());
    EXPECT_NEAR(object("Player")->transform().euler_angles().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThrough) {
    const int marble = Layers::instance().index_of("Marble");
    const int hole = Layers::instance().index_of("Hole");
    ASSERT_GE(marble, 0);
    ASSERT_GE(hole, 0);
    // Set before the scene loads, so the ball and the floor are never simulated as a colliding
    // pair.
    world().layers().set_collides(marble, hole, false);
    load_json(R"({"objects": [
        {"name": "Floor", "layer": "Hole", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Ball", "layer": "Marble", "position": [0, 1, 0],
         "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "PhysicsProbe"}]}
    ]})");
    run(1.0);
    // With the pair still colliding, the ball would come to rest on the floor's top at y = 0 and
    // stay above this bound.
    EXPECT_LT(object("Ball")->transform().position().y, -1.0f);
    EXPECT_TRUE(PhysicsProbe::log().empty());
}

TEST_F(PhysicsTest, LayerMatrixReadsIgnoredPairsAndRejectsUnknownNames) {
    TempDir dir;
    const auto file = dir.path() / "layers.json";
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete when the matrix loads it.
        std::ofstream(file)
            << R"({"layers": [], "ignore_collisions": [["Player", "Enemy"], ["Player", "Nowhere"]]})";
    }
    LayerMatrix m;
    m.load(file);
    const int player = Layers::instance().index_of("Player");
    const int enemy = Layers::instance().index_of("Enemy");
    // One listed pair switches off both directions. The pair with the unknown name is dropped
    // without spoiling the valid one before it, and pairs that are not listed go on colliding.
    EXPECT_FALSE(m.collides(player, enemy));
    EXPECT_FALSE(m.collides(enemy, player));
    EXPECT_TRUE(m.collides(player, player));
    EXPECT_TRUE(m.collides(0, enemy));
}

// The shipped layer set-up: contestants run through each other, yet still meet the finish line and the
// player.
TEST_F(PhysicsTest, CrowdMembersMovedByTheirTransformPassEachOtherAndReachTheLine) {
    load_json(R"({"objects": [
        {"name": "Line", "layer": "Finish", "position": [0, 0.5, 3], "scale": [6, 1, 0.4],
         "components": [{"type": "BoxCollider"}, {"type": "PhysicsProbe"}]},
        {"name": "Runner", "layer": "Crowd", "position": [0, 0, -2],
         "components": [{"type": "Rigidbody", "drag": 50, "use_gravity": false, "freeze_rotation": true},
                        {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]}, {"type": "PhysicsProbe"}]},
        {"name": "Slow", "layer": "Crowd", "position": [0, 0, 0],
         "components": [{"type": "Rigidbody", "drag": 50, "use_gravity": false, "freeze_rotation": true},
                        {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]}, {"type": "PhysicsProbe"}]},
        {"name": "Hero", "layer": "Player", "position": [0.5, 0, -3],
         "components": [{"type": "Rigidbody", "use_gravity": false, "freeze_rotation": true},
                        {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]}, {"type": "PhysicsProbe"}]}
    ]})");
    Transform& runner = object("Runner")->transform();
    // Taken before anything moves, to show later that the steps did not even write the same value
    // back to a body that stays at rest.
    const unsigned slow_version = object("Slow")->transform().version();
    // The line's near face is at z = 2.8 and the runner's front is 0.3 ahead of its centre, so
    // they touch at z = 2.5. From -2 that takes 4.5 / 0.06 = 75 moves, on the way passing right
    // through Slow at z = 0. The bound of 120 ends the loop if the line holds the runner back.
    for (int i = 0; i < 120 && runner.position().z < 2.6f; ++i) {
        runner.translate({0.0f, 0.0f, 0.06f});
        frames(1);
    }
    EXPECT_EQ(count("Runner collision_enter Slow"), 0);
    EXPECT_EQ(count("Slow collision_enter Runner"), 0);
    EXPECT_EQ(count("Runner collision_enter Line"), 1);
    EXPECT_EQ(count("Line collision_enter Runner"), 1);
    EXPECT_NEAR(runner.position().x, 0.0f, 1e-6f);  // straight through, not pushed aside
    // a body the steps never move keeps its transform as it was
    EXPECT_EQ(object("Slow")->transform().version(), slow_version);
    EXPECT_EQ(object("Slow")->transform().position(), glm::vec3(0.0f));

    // Hero is 0.5 to the side of Slow and the half widths add up to 0.6, so they overlap by 0.1 on
    // x and do meet. Their faces touch when Hero reaches z = -0.6, after 2.4 m or 0.6 s at this
    // speed.
    component<Rigidbody>("Hero")->set_velocity({0.0f, 0.0f, 4.0f});
    physics_steps(45);
    EXPECT_GE(count("Hero collision_enter Slow"), 1);
}

// Two colliders without a body make no pair, so the line alone could not notice the runner. The
// kinematic sensor supplies the body. As a child it takes on the line's scale: its box of 1 x 2 x
// 1 becomes 6 x 2 x 0.4 and covers the same depth, z from 2.8 to 3.2.
TEST_F(PhysicsTest, CrowdMembersWithoutABodyAreReportedByALineSensorAndStillBlockThePlayer) {
    load_json(R"({"objects": [
        {"name": "Line", "layer": "Finish", "position": [0, 0.5, 3], "scale": [6, 1, 0.4],
         "components": [{"type": "BoxCollider"}],
         "children": [{"name": "Sensor", "layer": "Finish", "position": [0, 0.5, 0],
                       "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
                                      {"type": "BoxCollider", "size": [1, 2, 1], "is_trigger": true},
                                      {"type": "PhysicsProbe"}]}]},
        {"name": "Runner", "layer": "Crowd", "position": [0, 0, -2],
         "components": [{"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]}, {"type": "PhysicsProbe"}]},
        {"name": "Slow", "layer": "Crowd", "position": [0, 0, 0],
         "components": [{"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]}, {"type": "PhysicsProbe"}]},
        {"name": "Hero", "layer": "Player", "position": [0.5, 0, -3],
         "components": [{"type": "Rigidbody", "use_gravity": false, "freeze_rotation": true},
                        {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]}, {"type": "PhysicsProbe"}]}
    ]})");
    EXPECT_EQ(engine().system<PhysicsWorld>()->body_count(), 2u) << "the sensor and the player";
    Transform& runner = object("Runner")->transform();
    // Stays -1 until the first enter, which both ends the loop and leaves the runner at the place
    // where it was reported.
    int entered_at = -1;
    for (int i = 0; i < 120 && entered_at < 0; ++i) {
        runner.translate({0.0f, 0.0f, 0.06f});
        frames(1);
        if (count("Runner trigger_enter Sensor") > 0) entered_at = i;
    }
    ASSERT_GE(entered_at, 0) << "the sensor reports a member without a body";
    // it touches the line's near face (z = 2.8) with its front (0.3 ahead of its centre)
    EXPECT_NEAR(runner.position().z, 2.5f, 0.1f);
    EXPECT_EQ(count("Sensor trigger_enter Runner"), 1);
    EXPECT_EQ(count("Runner trigger_enter Slow"), 0);
    EXPECT_EQ(count("Runner collision_enter Slow"), 0);

    component<Rigidbody>("Hero")->set_velocity({0.0f, 0.0f, 4.0f});
    physics_steps(45);
    EXPECT_GE(count("Hero collision_enter Slow"), 1);
    EXPECT_LT(object("Hero")->transform().position().z, -0.4f) << "a plain collider blocks a body";
    EXPECT_EQ(object("Slow")->transform().position(), glm::vec3(0.0f));
}

// A member without a body sits in the broadphase in a box grown along its walk: walking on, turning back,
// jumping and sidestepping must still be reported where it is, never where that box reaches.
TEST_F(PhysicsTest, AWalkingMemberWithoutABodyIsFoundWhereItIsNotWhereItMightGo) {
    load_json(R"({"objects": [
        {"name": "Sensor", "layer": "Finish", "position": [0, 0, 3],
         "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
                        {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0], "is_trigger": true}]},
        {"name": "Runner", "layer": "Crowd", "position": [0, 0, 0],
         "components": [{"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.9, 0]}, {"type": "PhysicsProbe"}]}
    ]})");
    struct Leg {
        const char* what;
        glm::vec3 from, to;
        int moves;     // 1: a jump straight to `to`
        int rest = 0;  // steps standing still first: the broadphase then files it with the resting
    };
    // The legs run in order on one runner, and each takes over the overlap state that the last one
    // left. Moving or removing a leg changes what the following ones start from, and the total of
    // enters at the end.
    const Leg legs[] = {
        {"walks into the sensor", {0, 0, 0}, {0, 0, 3}, 43},
        {"walks back out", {0, 0, 3}, {0, 0, 0}, 43},
        {"jumps into it", {0, 0, 3}, {0, 0, 3}, 1},
        {"jumps far off", {40, 0, -40}, {40, 0, -40}, 1},
        {"sidesteps through it", {-2, 0, 3}, {2, 0, 3}, 57},
        {"rests, then walks into it", {2, 0, 3}, {0, 0, 3}, 29, 10},
        {"rests inside, then walks out", {0, 0, 3}, {0, 0, 0}, 43, 10},
        {"rests, then jumps into it", {0, 0, 3}, {0, 0, 3}, 1, 10},
    };
    Transform& runner = object("Runner")->transform();
    const int crowd = Physics::layer_mask({"Crowd"});
    for (const Leg& leg : legs) {
        // For most legs this is zero steps, so the member goes straight on from its last move and
        // is not treated as resting.
        physics_steps(leg.rest);
        for (int i = 0; i < leg.moves; ++i) {
            // Starts at 1 / moves rather than 0 and ends at exactly 1, so the last move lands on
            // the leg's end. The walking legs cover about 0.07 m a move, for example 3 m in 43.
            const float t = leg.moves == 1 ? 1.0f : static_cast<float>(i + 1) / static_cast<float>(leg.moves);
            const glm::vec3 p = glm::mix(leg.from, leg.to, t);
            runner.set_position(p);
            physics_steps(1);
            // the boxes overlap, or are apart by more than a contact's reach
            const float gap = std::max(std::abs(p.x) - 0.8f, std::abs(p.z - 3.0f) - 0.8f);
            const int inside = count("Runner trigger_enter Sensor") - count("Runner trigger_exit Sensor");
            // The half widths add up to 0.8, and the gap is the larger of the separations on x and
            // z, so it is negative only if the boxes overlap on both. At x = 0, z = 2.3 it is -0.1
            // and one open enter is expected; at z = 2.0 it is 0.2 and none is. The band between
            // the limits is skipped because either answer is acceptable there.
            if (gap < -0.03f || gap > 0.1f) {
                EXPECT_EQ(inside, gap < 0.0f ? 1 : 0)
                    << leg.what << ", move " << i << " at " << p.x << ", " << p.z;
            }
            RaycastHit hit;
            // The mask limits the ray to the crowd layer, so the sensor cannot be hit in the
            // runner's place.
            EXPECT_TRUE(Physics::raycast(Ray{p + glm::vec3(0, 5, 0), {0, -1, 0}}, hit, 10.0f, crowd))
                << leg.what << ", move " << i;
            // The runner reaches 0.3 from its centre, so a ray 0.45 away on the +z side must miss.
            // It would hit if the grown broadphase box were taken for the shape itself.
            EXPECT_FALSE(Physics::raycast(Ray{p + glm::vec3(0, 5, 0.45f), {0, -1, 0}}, hit, 10.0f, crowd))
                << leg.what << ", move " << i << ": a ray just ahead of it";
        }
    }
    // The first, third, fifth, sixth and eighth legs each enter once; the second, fourth and
    // seventh only leave, and the fifth does both.
    EXPECT_EQ(count("Runner trigger_enter Sensor"), 5);
}

// The tilted floor and the three different shapes falling onto one another make a run in which a
// small difference in solving order would soon grow and show.
TEST_F(PhysicsTest, SameSeedAndInputGiveTheSameRun) {
    const char* scene = R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "euler": [0, 0, 8], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "A", "position": [0, 1, 0], "euler": [10, 20, 30], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
        {"name": "B", "position": [0.3, 2.2, 0.2], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]},
        {"name": "C", "position": [-0.2, 3.4, 0.1], "components": [{"type": "Rigidbody"}, {"type": "CapsuleCollider"}]}
    ]})";
    auto play = [&] {
        load_json(scene);
        run(3.0);
        std::vector<float> out;
        for (const char* n : {"A", "B", "C"}) {
            const glm::vec3 p = object(n)->transform().position();
            const glm::quat q = object(n)->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    };
    const auto first = play();
    // Without a fresh start the second run would begin with whatever state the first one left in
    // the engine.
    restart();
    // Compares all 21 floats, seven for each body, for exact equality with no tolerance.
    EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace cl::test
