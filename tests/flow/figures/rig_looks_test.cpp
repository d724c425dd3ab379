// The game's figures: the giant doll, the props, and the poses and accessories the game adds to the rig.
#include <algorithm>

#include <gtest/gtest.h>

#include "flow/figures/doll_rig.h"
#include "flow/figures/prop_rig.h"
#include "platform/render/rig_fixture.h"

namespace cl::test {
namespace {

using FigureTest = RigTest;

TEST_F(FigureTest, LevelPosesStandAndThePistolIsInTheRightHand) {
    for (const char* s : {"idle_glass", "pull", "pistol"}) {
        CharacterRig& r = rig(s);
        run(1.0);
        EXPECT_GT(top_of(parts(r)), 1.5f) << s;
        // a pose the game added is not the still fallback
        EXPECT_NE(pose_for_state(s, 1.0f).arm_swing[1], pose_for_state("no_such_state", 1.0f).arm_swing[1])
            << s;
    }
    CharacterRig& aiming = rig("pistol");
    CharacterRig& standing = rig("idle1");
    // The pose change alone accounts for the difference here: a rig in the pistol pose must build
    // exactly two parts more than one standing in idle1, so a change to either figure shows up in
    // this count.
    EXPECT_EQ(parts(aiming).size(), parts(standing).size() + 2);
    EXPECT_EQ(pose_for_state("pull", 0.5f).held, nullptr);
}

TEST_F(FigureTest, AccessoriesAndMasksChangeTheFigure) {
    CharacterRig& plain = rig("idle1");
    CharacterRig& hat = rig("idle1");
    hat.accessory = "tophat";
    CharacterRig& guard = rig("idle1");
    guard.accessory = "mask_square";
    // The hatted rig stands in the same pose as the plain one, so the accessory alone can explain
    // a top more than 0.1 higher.
    EXPECT_GT(top_of(parts(hat)), top_of(parts(plain)) + 0.1f);
    EXPECT_NE(parts(guard).size(), parts(plain).size());
    EXPECT_EQ(plain.check_links(), "");
    // An accessory name the rig does not know has to be reported by check_links with that name in
    // the text; a plain rig reports an empty string.
    hat.accessory = "jetpack";
    EXPECT_NE(hat.check_links().find("jetpack"), std::string::npos);
}

TEST_F(FigureTest, DollHeadLeadsAndBodyCatchesUp) {
    GameObject* o = engine().create_object("Doll");
    auto* doll = o->add_component<DollRig>();
    frames(2);
    EXPECT_NEAR(doll->head_turn(), 0.0f, 1e-3f);
    o->transform().set_euler_angles({0, 90, 0});
    frames(1);
    // One frame after the object jumps 90 degrees the head must already lead by more than 45, and
    // two seconds later the lead is back within 1 degree of zero.
    EXPECT_GT(doll->head_turn(), 45.0f);
    run(2.0);
    EXPECT_NEAR(doll->head_turn(), 0.0f, 1.0f);
}

TEST_F(FigureTest, KnifeStabsDownAndStays) {
    GameObject* o = engine().create_object("Knife");
    auto* knife = o->add_component<PropRig>();
    knife->kind = "knife";
    knife->state = "idle";
    frames(2);
    std::vector<RigPart> up, down;
    knife->build_parts(up);
    knife->state = "knife_down";
    run(1.0);
    knife->build_parts(down);
    // The comparison takes the last part built, so it depends on build order; column 3 of its
    // matrix is the translation.
    EXPECT_LT(down.back().local[3].y, up.back().local[3].y - 0.2f);
    knife->kind = "spoon";
    EXPECT_NE(knife->check_links(), "");
}

}  // namespace
}  // namespace cl::test
