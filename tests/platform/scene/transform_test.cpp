/*
 * Checks how Euler angles in degrees convert to quaternions and back, then how object transforms
 * combine along a parent chain. The chain tests work from the outside: they edit one object, read
 * world pose and version from others, and compare with values worked out from local poses.
 * Versions are read before an edit and compared afterwards, so the order of reads and edits is
 * part of each test. Quaternions are mostly compared by the absolute value of their dot product,
 * since q and -q are the same rotation.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "support/engine_fixture.h"

namespace cl::test {
namespace {

TEST(EulerTest, ReadBackLiesInZeroTo360) {
    // Both vectors are in degrees: what goes into the quaternion, and what must come back once
    // each angle is brought into the range from 0 up to but not including 360.
    struct Case {
        glm::vec3 written, read;
    };
    // Negative angles come back with 360 added, so -1.25 reads 358.75, and 370 loses a full turn
    // and reads 10. The pitches stay well away from 90 degrees, where pitch alone no longer
    // separates yaw from roll.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, -1.25f, 0}, {0, 358.75f, 0}},  {{0, 370, 0}, {0, 10, 0}},
        {{0, 180, 0}, {0, 180, 0}},   {{-30, 0, 0}, {330, 0, 0}},         {{0, 0, -90}, {0, 0, 270}},
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
    };
    for (const Case& c : cases) {
        const glm::vec3 e = euler_from_quat(quat_from_euler(c.written));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // The difference is plain, not taken around the circle: an expected 0 that came back
            // as 359.999 would fail here although the two angles almost coincide.
            EXPECT_NEAR(e[i], c.read[i], 2e-3f)
                << "written (" << c.written.x << ", " << c.written.y << ", " << c.written.z << ") axis " << i;
        }
    }
    // identity reads exactly 0, and a pure yaw has exactly 0 pitch and roll
    const glm::vec3 id = euler_from_quat(glm::quat(1, 0, 0, 0));
    EXPECT_EQ(id, glm::vec3(0.0f));
    // Negative zero compares equal to zero, so the equality check above would let it through; the
    // sign bit tells them apart.
    EXPECT_FALSE(std::signbit(id.x) || std::signbit(id.y) || std::signbit(id.z));
    const glm::vec3 yaw = euler_from_quat(quat_from_euler({0, -1.25f, 0}));
    // Exact comparison on purpose: the two untouched axes must not pick up rounding noise, which
    // near zero could also wrap to just under 360.
    EXPECT_EQ(yaw.x, 0.0f);
    EXPECT_EQ(yaw.z, 0.0f);
}

TEST(EulerTest, OrderIsZThenXThenYAndPositiveYawTurnsZTowardX) {
    // A yaw of 90 degrees carries the forward axis (0, 0, 1) to (1, 0, 0), which fixes the sign of
    // positive yaw.
    const glm::quat yaw90 = quat_from_euler({0, 90, 0});
    const glm::vec3 f = yaw90 * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-6f);
    EXPECT_NEAR(f.z, 0.0f, 1e-6f);
    // roll first, then pitch, then yaw, all about fixed axes
    const glm::quat q = quat_from_euler({30, 40, 50});
    // In a quaternion product the rightmost factor acts first, so this applies 50 degrees about Z,
    // then 30 about X, then 40 about Y. The three angles differ so that a swapped order gives
    // another rotation.
    const glm::quat manual = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1));
    EXPECT_NEAR(glm::abs(glm::dot(q, manual)), 1.0f, 1e-6f);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPoseFollowsTheParentAndReparentingKeepsIt) {
    GameObject* parent = engine().create_object("Parent");
    GameObject* child = engine().create_object("Child", parent);
    parent->transform().set_position({10, 0, 0});
    parent->transform().set_euler_angles({0, 90, 0});
    child->transform().set_local_position({0, 0, 1});
    // The parent's yaw of 90 turns the child's local (0, 0, 1) into (1, 0, 0); adding the parent's
    // (10, 0, 0) gives x = 11 and z = 0.
    const glm::vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_NEAR(child->transform().euler_angles().y, 90.0f, 1e-3f);
    child->transform().set_parent(nullptr);  // world pose stays
    EXPECT_NEAR(child->transform().position().x, 11.0f, 1e-5f);
    // With no parent left, local and world rotation are the same, so the 90 degrees that came from
    // the parent must now be stored in the child itself.
    EXPECT_NEAR(child->transform().local_euler_angles().y, 90.0f, 1e-3f);
    EXPECT_EQ(parent->child_count(), 0);

    GameObject* a = engine().create_object("A");
    a->transform().set_position({0, 0, 0});
    a->transform().look_at({0, 5, 5});  // a full turn: it pitches up toward a higher target
    const glm::vec3 fwd = a->transform().forward();
    // The direction (0, 5, 5) has equal Y and Z parts, so its unit vector has the square root of
    // 0.5, about 0.707, in both.
    EXPECT_NEAR(fwd.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(fwd.z, std::sqrt(0.5f), 1e-5f);
    const glm::quat before = a->transform().rotation();
    // The object stands at the origin, so the direction to the target has zero length and cannot
    // be normalized; the rotation must stay exactly as it was.
    a->transform().look_at({0, 0, 0});  // target here: unchanged
    EXPECT_EQ(a->transform().rotation(), before);
}

// The world pose is cached and a move alone keeps the cached rotation; a change marks nothing below it and
// is found from the versions up the chain: after each edit anywhere in a chain, every link must still read
// what its locals give, and report a new version exactly when it or a link above it changed.
TEST_F(TransformTest, CachedWorldPoseFollowsEveryEditUpAndDownAChain) {
    GameObject* top = engine().create_object("Top");
    GameObject* mid = engine().create_object("Mid", top);
    GameObject* low = engine().create_object("Low", mid);
    GameObject* links[] = {top, mid, low};
    using T = Transform;
    // The edited object is kept beside the edit so that the loop can tell which links lie at or
    // below it.
    struct Edit {
        const char* what;
        GameObject* edited;
        std::function<void(T&)> apply;
    };
    // The edits build on one another, so their order matters. While low hangs directly under top,
    // "mid turns again" must leave low's pose and version alone; the last edit puts low back under
    // mid, which by then has a scale of 2.
    const Edit edits[] = {
        {"top moves", top,
         [](T& t) {
             t.set_position({3, 0, 1});
         }},
        {"low moves", low,
         [](T& t) {
             t.set_local_position({0, 1, 2});
         }},
        {"mid turns", mid,
         [](T& t) {
             t.set_local_euler_angles({0, 90, 0});
         }},
        {"low moves again", low,
         [](T& t) {
             t.translate({1, 0, 0});
         }},
        {"top turns", top,
         [](T& t) {
             t.set_euler_angles({30, 0, 0});
         }},
        {"mid moves", mid,
         [](T& t) {
             t.set_local_position({0, 0, -2});
         }},
        {"mid grows", mid,
         [](T& t) {
             t.set_local_scale({2, 2, 2});
         }},
        {"low turns", low,
         [](T& t) {
             t.rotate({0, 0, 45});
         }},
        {"top moves again", top,
         [](T& t) {
             t.translate({0, 5, 0});
         }},
        {"low joins top", low, [&](T& t) { t.set_parent(&top->transform(), false); }},
        {"mid turns again", mid,
         [](T& t) {
             t.set_local_euler_angles({0, 10, 0});
         }},
        {"top turns again", top,
         [](T& t) {
             t.set_local_euler_angles({0, 0, 60});
         }},
        {"low goes back under mid", low, [&](T& t) { t.set_parent(&mid->transform()); }},
    };
    for (const Edit& e : edits) {
        unsigned before[3];
        // Reading first matters: with nothing cached, the reads after the edit would be computed
        // afresh and a stale value could not show up.
        for (int i = 0; i < 3; ++i) {
            (void)links[i]->transform().rotation(), (void)links[i]->transform().position();  // fill caches
            before[i] = links[i]->transform().version();
        }
        e.apply(e.edited->transform());
        for (int i = 0; i < 3; ++i) {
            const Transform& t = links[i]->transform();
            // The expected pose is rebuilt from local values alone, without using a cached world
            // value.
            glm::mat4 world(1.0f);
            glm::quat turn(1, 0, 0, 0);
            std::vector<const Transform*> chain;
            // The walk goes from the link up to the root, and inserting at the front leaves the
            // root first, the order in which the products below need the links.
            for (const Transform* c = &t; c; c = c->parent()) chain.insert(chain.begin(), c);
            for (const Transform* c : chain) {
                // Each link contributes translation, then rotation, then scale, multiplied on the
                // right of its parent's matrix, so a parent's scale also stretches the child's
                // offset.
                world = world * glm::translate(glm::mat4(1.0f), c->local_position()) *
                        glm::mat4_cast(c->local_rotation()) * glm::scale(glm::mat4(1.0f), c->local_scale());
                // Rotations are multiplied separately because the matrix also carries scale once
                // mid has grown.
                turn = turn * c->local_rotation();
            }
            // The chain is taken after the edit and includes the link itself, so an edited link
            // counts as changed, and a reparented one is judged by its new parents.
            const bool below = std::find(chain.begin(), chain.end(), &e.edited->transform()) != chain.end();
            const std::string link = std::string(e.what) + ": " + links[i]->name;
            EXPECT_NEAR(glm::length(t.position() - glm::vec3(world[3])), 0.0f, 1e-4f)
                << link << "'s position";
            EXPECT_NEAR(std::abs(glm::dot(t.rotation(), glm::normalize(turn))), 1.0f, 1e-5f)
                << link << "'s rotation";
            // This checks both directions: a missing version change fails, and so does a change
            // reported by a link that the edit cannot reach.
            EXPECT_EQ(t.version() != before[i], below) << link << "'s version";
        }
    }
}

// A reparent can land a transform where the versions up the new chain add up to what they did up the old:
// its cache must not be taken for the new place.
TEST_F(TransformTest, MovingBetweenParentsOfEqualHistoryStillMovesTheWorldPose) {
    // Both parents go through the same steps, one creation and one position change, so that their
    // version histories match while their places differ.
    GameObject* left = engine().create_object("Left");
    GameObject* right = engine().create_object("Right");
    left->transform().set_position({-5, 0, 0});
    right->transform().set_position({5, 0, 0});
    GameObject* child = engine().create_object("Child", left);
    child->transform().set_local_position({0, 1, 0});
    const unsigned under_left = child->transform().version();
    // This read caches the pose under left, which is the value that must not survive the move.
    EXPECT_NEAR(child->transform().position().x, -5.0f, 1e-5f);
    // Passing false keeps the local position (0, 1, 0) instead of the world pose, so world x has
    // to go from -5 to 5.
    child->transform().set_parent(&right->transform(), false);
    EXPECT_NE(child->transform().version(), under_left);
    EXPECT_NEAR(child->transform().position().x, 5.0f, 1e-5f);
    child->transform().set_parent(&left->transform(), false);
    EXPECT_NEAR(child->transform().position().x, -5.0f, 1e-5f);
}

// A world rotation set under a parent lands where asked after each turn of the parent or the grandparent.
TEST_F(TransformTest, WorldRotationSetUnderATurningChainLandsWhereAsked) {
    GameObject* top = engine().create_object("Top");
    GameObject* mid = engine().create_object("Mid", top);
    GameObject* low = engine().create_object("Low", mid);
    struct Turn {
        GameObject* turned;
        glm::vec3 degrees;
    };
    // The turns accumulate: in the third step mid is rolled by 45 degrees while top still has its
    // pitch of 30.
    const Turn turns[] = {{mid, {0, 90, 0}}, {top, {30, 0, 0}}, {mid, {0, 0, 45}}, {top, {0, 0, 0}}};
    const glm::quat asked = quat_from_euler({10, 20, 30});
    for (const Turn& t : turns) {
        t.turned->transform().set_local_euler_angles(t.degrees);
        // The local rotation has to cancel the parent chain as it stands after the turn just made;
        // a parent rotation cached before it would put the result off by that turn.
        low->transform().set_rotation(asked);
        EXPECT_NEAR(std::abs(glm::dot(low->transform().rotation(), asked)), 1.0f, 1e-5f)
            << t.turned->name << " turned to " << t.degrees.x << ", " << t.degrees.y << ", " << t.degrees.z;
    }
}

// A leaf's own edits keep its versions without telling anything else; once it has a child, by any way of
// linking one, its edits must reach the child's pose and version.
TEST_F(TransformTest, ALeafThatGainsAChildMovesItFromThenOn) {
    GameObject* source = engine().create_object("Source");
    source->set_active(false);
    // Four ways for a leaf to get its first child: creation under it, two forms of instantiate,
    // and reparenting an existing object.
    const std::function<GameObject*(GameObject&)> links[] = {
        [&](GameObject& leaf) { return engine().create_object("Made", &leaf); },
        [&](GameObject& leaf) { return engine().instantiate(*source, &leaf); },
        [&](GameObject& leaf) {
            return engine().instantiate(*source, {0, 0, 0}, {1, 0, 0, 0}, &leaf);
        },
        [&](GameObject& leaf) {
            GameObject* c = engine().create_object("Moved");
            c->transform().set_parent(&leaf.transform(), false);
            return c;
        },
    };
    // Each way gets a new leaf, since a leaf that already had a child would no longer test the
    // change from having none.
    for (std::size_t i = 0; i < std::size(links); ++i) {
        GameObject* leaf = engine().create_object("Leaf");
        const unsigned first = leaf->transform().version();
        (void)leaf->transform().position();
        // This edit happens while the leaf has no child, and must still change the leaf's own
        // version.
        leaf->transform().set_position({1, 0, 0});
        EXPECT_NE(leaf->transform().version(), first) << "link " << i;
        GameObject* child = links[i](*leaf);
        // Setting the local position here gives the same start whatever pose the link produced:
        // (1, 0, 0) + (0, 2, 0) = (1, 2, 0).
        child->transform().set_local_position({0, 2, 0});
        EXPECT_NEAR(glm::length(child->transform().position() - glm::vec3(1, 2, 0)), 0.0f, 1e-5f)
            << "link " << i;
        const unsigned before = child->transform().version();
        leaf->transform().set_local_euler_angles({0, 0, 90});
        EXPECT_NE(child->transform().version(), before) << "link " << i;
        // A roll of 90 degrees turns the child's offset (0, 2, 0) into (-2, 0, 0), and the leaf's
        // (1, 0, 0) brings it to (-1, 0, 0).
        EXPECT_NEAR(glm::length(child->transform().position() - glm::vec3(-1, 0, 0)), 0.0f, 1e-5f)
            << "link " << i;
    }
}

}  // namespace
}  // namespace cl::test
