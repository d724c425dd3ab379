// Character, doll and prop rigs: the poses a player reads from them.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/character_rig.h"
#include "platform/render/doll_rig.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// Highest part origin: column 3 of a part's matrix is its translation, so the size of the part
// itself does not count. An empty list gives -1e9, which fails any check for a minimum height.
float top_of(const std::vector<RigPart>& parts) {
    float top = -1e9f;
    for (const RigPart& p : parts) top = std::max(top, p.local[3].y);
    return top;
}

class RigTest : public EngineTest {
protected:
    // Each call adds another figure to the same engine and earlier ones stay, so a test can hold
    // several references and step them together. The reference belongs to the engine's object and
    // ends with it.
    CharacterRig& rig(const std::string& state, float speed = 1.0f) {
        GameObject* o = engine().create_object("Figure");
        auto* r = o->add_component<CharacterRig>();
        r->state = state;
        r->speed = speed;
        return *r;
    }
    std::vector<RigPart> parts(const CharacterRig& r) {
        std::vector<RigPart> out;
        r.build_parts(out);
        return out;
    }
};

TEST_F(RigTest, StandingFiguresKeepTheirHeadUpAndDeadOnesLieOnTheGround) {
    for (const char* s :
         {"idle1", "idle2", "idle3", "idle4", "idle5", "win", "happy", "pistol", "idle_glass"}) {
        CharacterRig& r = rig(s);
        run(1.0);
        EXPECT_GT(top_of(parts(r)), 1.6f) << s;
    }
    // The part lists are kept because every pair of falls is compared afterwards. That comparison
    // takes the last part of each list as the head, so build_parts has to go on putting the head
    // last.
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

TEST_F(RigTest, AccessoriesAndMasksChangeTheFigure) {
    CharacterRig& plain = rig("idle1");
    CharacterRig& hat = rig("idle1");
    hat.accessory = "tophat";
    CharacterRig& guard = rig("idle1");
    guard.accessory = "mask_square";
    EXPECT_GT(top_of(parts(hat)), top_of(parts(plain)) + 0.1f);
    // The mask is looked for by the number of parts, since it need not make the figure any taller.
    EXPECT_NE(parts(guard).size(), parts(plain).size());
    // check_links answers with an empty string when all is well, otherwise with a message that
    // names the unknown accessory.
    EXPECT_EQ(plain.check_links(), "");
    hat.accessory = "jetpack";
    EXPECT_NE(hat.check_links().find("jetpack"), std::string::npos);
}

TEST_F(RigTest, DollHeadLeadsAndBodyCatchesUp) {
    GameObject* o = engine().create_object("Doll");
    auto* doll = o->add_component<DollRig>();
    frames(2);
    EXPECT_NEAR(doll->head_turn(), 0.0f, 1e-3f);
    o->transform().set_euler_angles({0, 90, 0});
    frames(1);
    // head_turn is the lead of the head over the body. After a 90 degree turn it is above 45
    // within one frame, and it falls back to within 1 degree of zero once the body has had two
    // seconds to follow.
    EXPECT_GT(doll->head_turn(), 45.0f);
    run(2.0);
    EXPECT_NEAR(doll->head_turn(), 0.0f, 1.0f);
}

TEST_F(RigTest, KnifeStabsDownAndStays) {
    GameObject* o = engine().create_object("Knife");
    auto* knife = o->add_component<PropRig>();
    knife->kind = "knife";
    knife->state = "idle";
    frames(2);
    // The same knife is measured twice, so the parts of the idle pose have to be taken before the
    // state changes. The last part must end more than 0.2 lower.
    std::vector<RigPart> up, down;
    knife->build_parts(up);
    knife->state = "knife_down";
    run(1.0);
    knife->build_parts(down);
    EXPECT_LT(down.back().local[3].y, up.back().local[3].y - 0.2f);
    knife->kind = "spoon";
    EXPECT_NE(knife->check_links(), "");
}

}  // namespace
}  // namespace cl::test
