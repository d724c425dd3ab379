// Character, doll and prop rigs: the poses a player reads from them.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/rig_fixture.h"

namespace cl::test {
namespace {

TEST_F(RigTest, StandingFiguresKeepTheirHeadUpAndDeadOnesLieOnTheGround) {
    for (const char* s : {"idle1", "idle2", "idle3", "idle4", "idle5", "win", "happy"}) {
        CharacterRig& r = rig(s);
        run(1.0);
        EXPECT_GT(top_of(parts(r)), 1.6f) << s;
    }
    std::vector<std::vector<RigPart>> deaths;
    for (const char* s : {"die1", "die2", "die3", "die4"}) {
        CharacterRig& r = rig(s);
        run(2.0);
        deaths.push_back(parts(r));
        EXPECT_LT(top_of(deaths.back()), 1.0f) << s;
    }
    // four different falls: the head ends somewhere else each time
    for (std::size_t a = 0; a < deaths.size(); ++a)
        for (std::size_t b = a + 1; b < deaths.size(); ++b)
            EXPECT_GT(
                glm::distance(glm::vec3(deaths[a].back().local[3]), glm::vec3(deaths[b].back().local[3])),
                0.1f)
                << "die" << a + 1 << " and die" << b + 1;
}

// a shot player must read as falling: no arms thrown overhead (the win pose) while the body is still upright
TEST(DeathPose, NoFallRaisesTheArmsOverheadBeforeTheBodyGoesDown) {
    for (const char* s : {"die1", "die2", "die3", "die4"}) {
        // Steps through the first two seconds in 0.05 s samples straight from pose_for_state,
        // without an engine.
        for (float t = 0.0f; t <= 2.0f; t += 0.05f) {
            const HumanPose p = pose_for_state(s, t);
            // A body tipped 45 degrees or more about x or z counts as going down, and from there
            // the arms may point anywhere. A root at x = 30, z = 0 is still upright and is
            // checked; x = 60 is skipped.
            const bool upright = std::abs(p.root_euler.x) < 45.0f && std::abs(p.root_euler.z) < 45.0f;
            if (!upright) continue;
            EXPECT_LT(std::max(p.arm_swing[0], p.arm_swing[1]), 110.0f) << s << " at " << t << " s";
        }
    }
}

// Both figures live through the same frames and differ only in speed. The first snapshot comes
// after one frame and the second after ten, and part i is compared with part i, so the part order
// must not change between frames.
TEST_F(RigTest, RunMovesWithSpeedAndFreezesAtZero) {
    CharacterRig& running = rig("run");
    CharacterRig& frozen = rig("run", 0.0f);
    frames(1);
    const auto r0 = parts(running), f0 = parts(frozen);
    frames(9);
    const auto r1 = parts(running), f1 = parts(frozen);
    float moved = 0.0f, still = 0.0f;
    for (std::size_t i = 0; i < r0.size(); ++i) {
        moved = std::max(moved, glm::distance(glm::vec3(r0[i].local[3]), glm::vec3(r1[i].local[3])));
        still = std::max(still, glm::distance(glm::vec3(f0[i].local[3]), glm::vec3(f1[i].local[3])));
    }
    EXPECT_GT(moved, 0.05f);
    // Exact equality on purpose: at speed 0 not even a rounding-sized drift is allowed.
    EXPECT_EQ(still, 0.0f);
}

TEST_F(RigTest, JumpLeavesTheGroundAndKicksRaiseALeg) {
    const HumanPose air = pose_for_state("jump", 0.45f);
    EXPECT_GT(air.root_offset.y, 0.3f);
    for (const char* k : {"kick1", "kick2", "kick3"}) {
        const HumanPose p = pose_for_state(k, 0.25f);
        // Either leg may do the kick, forwards or sideways, so the largest of the four angles is
        // what has to pass 60 degrees.
        const float lift = std::max({p.leg_swing[0], p.leg_swing[1], p.leg_spread[0], p.leg_spread[1]});
        EXPECT_GT(lift, 60.0f) << k;
    }
    // An unknown state name must still give a usable pose, with the root left where it was.
    const HumanPose unknown = pose_for_state("moonwalk", 1.0f);
    EXPECT_EQ(unknown.root_offset, glm::vec3(0.0f));
}

// the game adds its own looks by name: a pose with a held item, a worn accessory, a mask over the face
namespace looks {
void wand(const glm::mat4& hand, const CharacterRig&, std::vector<RigPart>& out) {
    add_rig_part(out, MeshKind::Cylinder, rig_translate(hand, {0, -0.3f, 0}), {0.02f, 0.3f, 0.02f},
                 {1, 1, 1, 1});
}
HumanPose raised_wand(float) {
    HumanPose p;
    p.set_arms(160.0f, 10.0f, 0.0f);
    p.held = &wand;
    return p;
}
void halo(const glm::mat4& head, const CharacterRig& r, std::vector<RigPart>& out) {
    add_rig_part(out, MeshKind::Cylinder, rig_translate(head, {0, 0.4f, 0}), {0.3f, 0.01f, 0.3f}, r.accent);
}
void hood(const glm::mat4& head, const CharacterRig&, std::vector<RigPart>& out) {
    add_rig_part(out, MeshKind::Sphere, head, glm::vec3(0.34f), {0.1f, 0.1f, 0.1f, 1});
}
}  // namespace looks

TEST_F(RigTest, PosesAndAccessoriesAddedByNameDressTheFigure) {
    add_rig_pose("test_raised_wand", &looks::raised_wand);
    add_rig_accessory("test_halo", {&looks::halo});
    add_rig_accessory("test_hood", {&looks::hood, nullptr, true});
    CharacterRig& plain = rig("idle1");
    const auto base = parts(plain);
    CharacterRig& wizard = rig("test_raised_wand");
    EXPECT_EQ(parts(wizard).size(), base.size() + 1);  // the wand
    EXPECT_GT(top_of(parts(wizard)), 2.0f);            // held up high
    CharacterRig& saint = rig("idle1");
    saint.accessory = "test_halo";
    EXPECT_GT(top_of(parts(saint)), top_of(base) + 0.2f);
    EXPECT_EQ(saint.check_links(), "");
    // a hood draws the head itself: no skin sphere, eyes, mouth or hair of the figure's own
    CharacterRig& hooded = rig("idle1");
    hooded.accessory = "test_hood";
    const auto h = parts(hooded);
    EXPECT_LT(h.size(), base.size());
    EXPECT_EQ(
        std::count_if(h.begin(), h.end(), [&](const RigPart& p) { return p.color == hooded.skin; }),
        std::count_if(base.begin(), base.end(), [&](const RigPart& p) { return p.color == plain.skin; }) - 1);
    hooded.accessory = "jetpack";
    EXPECT_NE(hooded.check_links().find("jetpack"), std::string::npos);
}

}  // namespace
}  // namespace cl::test
