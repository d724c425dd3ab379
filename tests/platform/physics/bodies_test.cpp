/*
 * Checks how rigid bodies gain, keep and lose velocity, and what raycasts hit. The velocity tests
 * load one floating body, change it through Rigidbody and compare its velocity after a counted
 * number of 0.02 s steps. The raycast tests place colliders at known distances and compare the hit
 * object, distance and normal, often without a step after a change, since a cast must see the
 * scene as it stands. The last test follows a parent's turn and scale down to a child body.
 */
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace cl::test {
namespace {

// Gravity is off and nothing else is in the scene, so any change of velocity comes from the test
// itself.
constexpr const char* kFloatingBody = R"({"objects": [
    {"name": "Body", "position": [0, 10, 0],
     "components": [{"type": "Rigidbody", "mass": 2, "use_gravity": false}, {"type": "SphereCollider"}]}
]})";

// Compares axis by axis, so a failure shows which component is off.
void expect_vec(const glm::vec3& got, const glm::vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirFormulas) {
    struct Case {
        ForceMode mode;
        glm::vec3 f;
        float mass;
        glm::vec3 at_once;     // right after the call
        glm::vec3 after_step;  // after the next physics step
    };
    // With a step of 0.02 s, Force adds f * 0.02 / mass (10 * 0.02 / 2 = 0.1) and Acceleration
    // leaves the mass out (10 * 0.02 = 0.2). Impulse adds f / mass and VelocityChange adds f as it
    // is, both without waiting for a step.
    const Case cases[] = {
        {ForceMode::Force, {10, 100, 1000}, 1.0f, {0, 0, 0}, {0.2f, 2, 20}},
        {ForceMode::Force, {10, 0, 0}, 2.0f, {0, 0, 0}, {0.1f, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, 2.0f, {0, 0, 0}, {0.2f, 0, 0}},
        {ForceMode::Impulse, {1, 2, 3}, 2.0f, {0.5f, 1, 1.5f}, {0.5f, 1, 1.5f}},
        {ForceMode::VelocityChange, {1, 2, 3}, 2.0f, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        load_json(kFloatingBody);
        auto* rb = component<Rigidbody>("Body");
        rb->mass = c.mass;
        // The body is at rest without gravity, so this step leaves its velocity at zero and
        // at_once measures the call alone.
        physics_steps(1);
        rb->add_force(c.f, c.mode);
        expect_vec(rb->velocity(), c.at_once);
        physics_steps(1);
        expect_vec(rb->velocity(), c.after_step);
        physics_steps(1);  // a force lasts one step
        expect_vec(rb->velocity(), c.after_step);
    }
}

TEST_F(PhysicsTest, GravityAddsItsStepAndSetVelocityReplaces) {
    load_json(kFloatingBody);
    auto* rb = component<Rigidbody>("Body");
    rb->set_use_gravity(true);
    physics_steps(1);
    expect_vec(rb->velocity(), {0, -9.81f * 0.02f, 0});
    rb->set_velocity({3, 0, 0});
    expect_vec(rb->velocity(), {3, 0, 0});
    const float x0 = object("Body")->transform().position().x;
    physics_steps(1);
    // One step of gravity, not two: set_velocity wiped out the 0.1962 m/s gained before it.
    expect_vec(rb->velocity(), {3, -9.81f * 0.02f, 0});
    EXPECT_NEAR(object("Body")->transform().position().x - x0, 3 * 0.02f, 1e-4f);
    // A kinematic body takes neither a set velocity nor an impulse; it goes on reading zero.
    rb->set_kinematic(true);
    physics_steps(1);
    rb->set_velocity({5, 5, 5});
    rb->add_force({100, 0, 0}, ForceMode::Impulse);
    expect_vec(rb->velocity(), {0, 0, 0});
}

TEST_F(PhysicsTest, AForceInTheFrameABodyIsMadeDynamicActsInTheNextStep) {
    load_json(kFloatingBody);
    auto* rb = component<Rigidbody>("Body");
    rb->mass = 1.0f;
    rb->set_kinematic(true);
    physics_steps(1);
    // No step runs between the switch and the force, so the force must be kept for the step that
    // first treats the body as dynamic: 10 * 0.02 / 1 = 0.2.
    rb->set_kinematic(false);
    rb->add_force({10, 100, 1000}, ForceMode::Force);
    physics_steps(1);
    expect_vec(rb->velocity(), {0.2f, 2, 20});
    // The force is used up by one step, so a second one adds nothing.
    physics_steps(1);
    expect_vec(rb->velocity(), {0.2f, 2, 20});
}

TEST_F(PhysicsTest, DragScalesVelocityEachStep) {
    struct Case {
        float drag;
        bool gravity;
        glm::vec3 after_one;
    };
    // A step multiplies velocity by 1 - drag * 0.02, so a drag of 50 gives exactly 0 and 10 turns
    // {5, 0, -2} into {4, 0, -1.6}. The first row ends at zero with gravity on, which means the
    // factor also covers the gravity added in that step.
    const Case cases[] = {
        {50.0f, true, {0, 0, 0}},          // stops in one step, gravity included
        {10.0f, false, {4.0f, 0, -1.6f}},  // 1 - 10 * 0.02 = 0.8
        {0.0f, false, {5.0f, 0, -2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        load_json(kFloatingBody);
        auto* rb = component<Rigidbody>("Body");
        rb->drag = c.drag;
        rb->use_gravity = c.gravity;
        rb->set_velocity({5, 0, -2});
        physics_steps(1);
        expect_vec(rb->velocity(), c.after_one);
    }
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    load_json(R"({"objects": [
        {"name": "Pusher", "position": [-2, 0.5, 0],
         "components": [{"type": "Rigidbody", "is_kinematic": true}, {"type": "BoxCollider"}]},
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
        {"name": "Crate", "position": [0, 0.5, 0],
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "PhysicsProbe"}]}
    ]})");
    // Lets the crate settle on the floor before anything pushes it.
    run(0.5);
    GameObject* pusher = object("Pusher");
    // The pusher travels 100 * 0.05 = 5 m, from x = -2 to x = 3, and meets the crate's near face
    // when it reaches x = -1.
    for (int i = 0; i < 100; ++i) {
        pusher->transform().translate({0.05f, 0, 0});  // 2.5 m/s
        frames(1);
    }
    // A single enter shows that contact held throughout the push; a crate that bounced off and was
    // caught again would add another.
    EXPECT_EQ(count("Crate collision_enter Pusher"), 1);
    // Two unit boxes touch with their centres 1 m apart; 0.9 allows for a slight overlap.
    EXPECT_GT(object("Crate")->transform().position().x, pusher->transform().position().x + 0.9f);
}

TEST_F(PhysicsTest, AKinematicBodyLetGoTakesAnImpulseGivenInTheSameFrame) {
    load_json(R"({"objects": [{"name": "Held", "position": [0, 5, 0],
        "components": [{"type": "Rigidbody", "is_kinematic": true, "mass": 2}, {"type": "BoxCollider"}]}]})");
    run(0.1);
    auto* rb = object("Held")->get_component<Rigidbody>();
    rb->set_kinematic(false);
    rb->add_force({0.0f, 10.0f, 4.0f}, ForceMode::Impulse);
    // Read before any step: 4 / 2 = 2 m/s must already show, although the body was kinematic a
    // moment ago.
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-4f);
    run(0.1);
    // A tenth of a second at 2 m/s is about 0.2 m, so 0.01 m tells a throw from a plain drop.
    EXPECT_GT(object("Held")->transform().position().z, 0.01f) << "flung, not dropped";
}

TEST_F(PhysicsTest, RaycastTakesTheNearestColliderOnMaskedLayers) {
    // Everything lies on the z axis in front of the ray. The glass has its near face at 5 - 0.1 =
    // 4.9 and the finish at 10 - 0.5 = 9.5. The inactive box would be hit first, at 2.5, if it
    // counted.
    load_json(R"({"objects": [
        {"name": "Glass", "layer": "Glass", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [2, 2, 0.2]}]},
        {"name": "Finish", "layer": "Finish", "position": [0, 0, 10], "components": [{"type": "BoxCollider", "size": [4, 4, 1], "is_trigger": true}]},
        {"name": "Around", "position": [0, 0, 0], "components": [{"type": "SphereCollider", "radius": 1}]},
        {"name": "Hidden", "active": false, "position": [0, 0, 3], "components": [{"type": "BoxCollider"}]},
        {"name": "Cam", "position": [0, 0, -1], "components": [{"type": "Camera"}]}
    ]})");
    struct Case {
        const char* what;
        int mask;
        float max_distance;
        const char* hit;  // nullptr = no hit
        float distance;
    };
    const int all = Physics::kAllLayers;
    const Case cases[] = {
        {"nearest, origin inside a sphere that is skipped", all, 100.0f, "Glass", 4.9f},
        {"glass masked out, trigger hit", Physics::layer_mask({"Finish"}), 100.0f, "Finish", 9.5f},
        {"default layer only", Physics::layer_mask({"Default"}), 100.0f, nullptr, 0},
        {"too short", all, 4.0f, nullptr, 0},
        {"unlimited", Physics::layer_mask({"Finish", "Water"}), std::numeric_limits<float>::infinity(),
         "Finish", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool got = Physics::raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, c.max_distance, c.mask);
        ASSERT_EQ(got, c.hit != nullptr);
        // A miss leaves no object to look at, so the checks on hit must be skipped.
        if (!got) continue;
        EXPECT_EQ(hit.game_object->name, c.hit);
        EXPECT_EQ(hit.collider, hit.game_object->get_component<BoxCollider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The normal points out of the face that was struck, back toward the ray's origin.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    // through the middle of the screen from the camera
    Camera* cam = component<Camera>("Cam");
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::raycast(cam->screen_point_to_ray({540, 960}), hit, 100.0f, Physics::layer_mask({"Glass"})));
    EXPECT_EQ(hit.game_object->name, "Glass");
    // a collider that lost its object's activity is missed at once
    object("Glass")->set_active(false);
    // No step runs after the object is switched off, and the default arguments still let the ray
    // hit a trigger.
    ASSERT_TRUE(Physics::raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.game_object->name, "Finish");
}

TEST_F(PhysicsTest, RaycastNamesTheHitChildOfACompoundBody) {
    load_json(R"({"objects": [
        {"name": "Cart", "position": [0, 0, 5], "components": [{"type": "Rigidbody", "is_kinematic": true}],
         "children": [
            {"name": "Left", "position": [-2, 0, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "Right", "layer": "Box", "position": [2, 0, 0], "components": [{"type": "SphereCollider"}]}
         ]}
    ]})");
    physics_steps(1);
    RaycastHit hit;
    // The ray at x = 2 meets the right-hand sphere, whose near point is at 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::raycast(Ray{{2, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.game_object->name, "Right");
    // The hit names the child that owns the shape, not the cart that owns the body.
    EXPECT_EQ(hit.collider, object("Cart")->find_child("Right")->get_component<SphereCollider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::raycast(Ray{{-2, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.game_object->name, "Left");
    // the body's other collider is on a layer outside the mask
    EXPECT_FALSE(Physics::raycast(Ray{{2, 0, 0}, {0, 0, 1}}, hit, 100.0f, Physics::layer_mask({"Default"})));
    // moving the body moves both
    object("Cart")->transform().translate({0, 0, 1});
    // Cast without a step after the move: the cart is now at z = 6, so the box's face is at 5.5.
    ASSERT_TRUE(Physics::raycast(Ray{{-2, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(PhysicsTest, RaycastSeesObjectsMovedSinceTheLastStep) {
    load_json(R"({"objects": [
        {"name": "Box", "position": [10, 0, 0], "components": [{"type": "BoxCollider"}]}
    ]})");
    physics_steps(1);
    object("Box")->transform().set_position({0, 0, 5});
    RaycastHit hit;
    // The last step still had the box at x = 10, so a cast that relied on it would miss.
    ASSERT_TRUE(Physics::raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
}

// A body only moved keeps its cached rotation and shape size; turning or scaling its parent must still reach
// it.
TEST_F(PhysicsTest, BodyUnderAParentFollowsTheParentsTurnAndScale) {
    struct Case {
        const char* what;
        glm::quat parent_rotation;
        glm::vec3 parent_scale;
        glm::vec3 ray_origin;  // a ray straight down onto the bar
        bool hits;
    };
    // A quarter turn about y swings the bar from the x axis onto the z axis.
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The bar is 4 m long, so it reaches 2 m from its middle: a ray at 1.5 hits and one at 3
    // misses. With the parent scaled by 2 it reaches 4 m, and the ray at 3 hits. Once turned, it
    // is only 0.2 m wide along x, so the hit moves from x = 1.5 to z = 1.5.
    const Case cases[] = {
        {"as loaded", glm::quat(1, 0, 0, 0), glm::vec3(1), {1.5f, 5, 0}, true},
        {"turned away", turned, glm::vec3(1), {1.5f, 5, 0}, false},
        {"turned onto", turned, glm::vec3(1), {0, 5, 1.5f}, true},
        {"beyond the end", glm::quat(1, 0, 0, 0), glm::vec3(1), {3, 5, 0}, false},
        {"scaled out to it", glm::quat(1, 0, 0, 0), glm::vec3(2), {3, 5, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each row, so one row's turn or scale does not carry into the next.
        load_json(R"({"objects": [
            {"name": "Arm", "children": [
                {"name": "Bar", "position": [0, 0, 0],
                 "components": [{"type": "Rigidbody", "is_kinematic": true},
                                {"type": "BoxCollider", "size": [4, 0.2, 0.2]}]}]}
        ]})");
        physics_steps(1);
        GameObject* bar = object("Arm")->find_child("Bar");
        bar->transform().translate(
            {0, 0.5f, 0});  // moved once first, so the next change comes from the parent
        physics_steps(1);
        object("Arm")->transform().set_rotation(c.parent_rotation);
        object("Arm")->transform().set_local_scale(c.parent_scale);
        // The bar's own local transform has not changed since the previous step, so only the
        // parent can tell the body to move.
        physics_steps(1);
        RaycastHit hit;
        EXPECT_EQ(Physics::raycast(Ray{c.ray_origin, {0, -1, 0}}, hit), c.hits);
        if (c.hits) {
            EXPECT_EQ(hit.game_object, bar);
            // The parent's scale stretches both the bar's 0.5 m offset and its 0.1 m half height:
            // 0.6 at scale 1, 1.2 at scale 2.
            EXPECT_NEAR(hit.point.y, (0.5f + 0.1f) * c.parent_scale.y, 1e-3f);  // the bar's top
        }
    }
}

}  // namespace
}  // namespace cl::test
