/*
 * Turns a state name and the seconds spent in it into the joint angles of a humanoid.
 * pose_for_state picks the motion; each built-in one starts from a zeroed HumanPose, sets only the
 * joints it moves and depends on nothing but its variant and the time. Looping motions run on
 * sines, while falls and the jump run on ramps that hold their end value. The table filled by
 * add_rig_pose is the only state kept between calls.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/character_rig.h"

namespace cl {

namespace {
constexpr float kTau = 6.2831853f;
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Fast start, slow finish: 0.5 gives 0.75. p must lie in 0..1, since the curve turns back down
// past 1.
float ease_out(float p) {
    return 1.0f - (1.0f - p) * (1.0f - p);
}
// Slow start, fast finish, like a body gathering speed as it falls: 0.5 gives 0.25.
float ease_in(float p) {
    return p * p;
}
// Progress of a phase that begins at `start` and lasts `length` seconds (not zero): 0 before it, 1
// after it. ramp(0.5, 0.3, 0.4) is 0.5.
float ramp(float t, float start, float length) {
    return clamp01((t - start) / length);
}

// Every variant starts from a breathing cycle of 2.5 s; variant 1 adds nothing to it.
HumanPose idle(int variant, float t) {
    HumanPose p;
    const float breathe = std::sin(t * kTau * 0.4f);
    p.set_arms(4.0f, 7.0f + 2.0f * breathe, 12.0f);
    p.spine_pitch = 1.5f * breathe;
    p.root_offset.y = 0.004f * breathe;
    switch (variant) {
        case 2:  // weight on one leg, then the other
            // The lean and the knees share one sine, so at its peak the body tilts 3 degrees with
            // the knees at 16 and 0. Neither knee ever goes negative.
            p.root_euler.z = 3.0f * std::sin(t * kTau * 0.25f);
            p.knee[0] = 8.0f + 8.0f * std::sin(t * kTau * 0.25f);
            p.knee[1] = 8.0f - 8.0f * std::sin(t * kTau * 0.25f);
            break;
        case 3:  // looks around
            p.head_yaw = 40.0f * std::sin(t * kTau * 0.3f);
            p.spine_yaw = 10.0f * std::sin(t * kTau * 0.3f);
            break;
        case 4:  // hands on hips
            // Replaces the breathing arms and spine set above; only the slight bob of the root
            // remains.
            p.set_arms(-10.0f, 40.0f, 95.0f);
            p.spine_pitch = -3.0f;
            break;
        case 5:  // arms crossed, foot tapping
            p.set_arms(55.0f, 20.0f, 115.0f);
            // max() cuts off the negative half of the sine, so the leg rests at 8 degrees for half
            // of each 0.5 s tap and peaks at 14.
            p.leg_swing[1] = 8.0f + 6.0f * std::max(0.0f, std::sin(t * kTau * 2.0f));
            p.head_pitch = 5.0f;
            break;
        default:
            break;
    }
    return p;
}

HumanPose run(float t) {
    HumanPose p;
    const float ph = t * kTau * 1.5f;
    const float s = std::sin(ph);
    p.leg_swing[0] = 38.0f * s;
    p.leg_swing[1] = -38.0f * s;
    // The knees take turns: each stays at 20 degrees for half the stride and bends up to 65 in the
    // other half.
    p.knee[0] = 20.0f + 45.0f * std::max(0.0f, -std::cos(ph));
    p.knee[1] = 20.0f + 45.0f * std::max(0.0f, std::cos(ph));
    // Each arm swings against the leg on its own side.
    p.arm_swing[0] = -42.0f * s;
    p.arm_swing[1] = 42.0f * s;
    p.arm_spread[0] = p.arm_spread[1] = 10.0f;
    p.elbow[0] = p.elbow[1] = 80.0f;
    p.spine_pitch = 12.0f;
    p.spine_yaw = 6.0f * s;
    // abs() gives two bobs per stride, highest when the legs pass each other (s = 0) and lowest at
    // full stretch.
    p.root_offset.y = 0.06f * std::abs(std::cos(ph));
    return p;
}

// four distinct falls to the ground
HumanPose die(int variant, float t) {
    // Times are counted from the start of the fall. The ramps end at 1, so the body stays down
    // however long the state lasts.
    HumanPose p;
    switch (variant) {
        case 1: {  // thrown backwards, arms flung out to the sides (overhead would read as cheering)
            const float k = ease_in(ramp(t, 0.0f, 0.55f));
            p.root_euler.x = -90.0f * k;
            // Turning about the feet brings the body's middle line down to ground height; the 0.13
            // m lift lays the 0.24 m deep torso on the ground instead of half inside it.
            p.root_offset = {0.0f, 0.13f * k, -0.3f * k};
            p.set_arms(55.0f * ease_out(ramp(t, 0.0f, 0.4f)), 70.0f, 25.0f);
            p.leg_swing[0] = 15.0f * k;
            p.head_pitch = -20.0f * k;
            break;
        }
        case 2: {  // knees give way, then face down
            const float kneel = ease_out(ramp(t, 0.0f, 0.3f));
            const float drop = ease_in(ramp(t, 0.3f, 0.45f));
            // (1 - drop) unfolds the legs again while the body tips over. At 0.3 s the hips are
            // 0.35 m down with the knees at 90; at 0.75 s the legs are straight and the body is
            // flat.
            p.hips_drop = 0.35f * kneel * (1.0f - drop);
            p.knee[0] = p.knee[1] = 90.0f * kneel * (1.0f - drop);
            p.leg_swing[0] = p.leg_swing[1] = 40.0f * kneel * (1.0f - drop);
            p.root_euler.x = 90.0f * drop;
            p.root_offset = {0.0f, 0.13f * drop, 0.2f * drop};
            p.set_arms(60.0f * kneel + 90.0f * drop, 20.0f, 30.0f);
            break;
        }
        case 3: {  // spun round, falls on the side
            const float k = ease_in(ramp(t, 0.0f, 0.6f));
            // The turn eases out while the tipping eases in, so the spin reads first: at 0.3 s the
            // body has turned 90 of 120 degrees but tipped only 22.5 of 90.
            p.root_euler = {0.0f, 120.0f * ease_out(ramp(t, 0.0f, 0.6f)), 90.0f * k};
            p.root_offset.y = 0.2f * k;
            p.arm_spread[0] = 80.0f * k;
            p.arm_spread[1] = 20.0f;
            p.arm_swing[1] = 40.0f * k;
            p.knee[0] = 30.0f * k;
            p.leg_spread[1] = 20.0f * k;
            break;
        }
        default: {  // crumples into a heap
            const float k = ease_out(ramp(t, 0.0f, 0.5f));
            const float slump = ease_in(ramp(t, 0.35f, 0.4f));
            // The drop matches the folded legs: with thighs 70 degrees forward and shins 70 back,
            // 0.82 m of leg spans only about 0.28 m, which keeps the feet near the ground.
            p.hips_drop = 0.55f * k;
            p.knee[0] = p.knee[1] = 140.0f * k;
            p.leg_swing[0] = p.leg_swing[1] = 70.0f * k;
            p.spine_pitch = 50.0f * slump;
            p.head_pitch = 35.0f * slump;
            p.set_arms(25.0f * k, 8.0f, 10.0f);
            p.root_offset.y = -0.02f * slump;
            break;
        }
    }
    return p;
}

HumanPose kick(int variant, float t) {
    HumanPose p;
    const float cycle = std::fmod(t, 0.8f);
    // k rises to 1 in 0.25 s, falls back by 0.6 s and rests until the next kick at 0.8 s. At 0.425
    // s the return is half done, so k = 1 - 0.25 = 0.75.
    const float k =
        cycle < 0.25f ? ease_out(cycle / 0.25f) : 1.0f - ease_in(clamp01((cycle - 0.25f) / 0.35f));
    const int leg = variant == 2 ? 0 : 1;
    p.set_arms(10.0f, 25.0f, 60.0f);
    // The arm on the kicking side goes back and the other comes forward, as a counterweight.
    p.arm_swing[leg] = -30.0f * k;
    p.arm_swing[1 - leg] = 35.0f * k;
    p.knee[1 - leg] = 15.0f;
    switch (variant) {
        case 1:
            p.leg_swing[leg] = 80.0f * k;
            // The knee starts folded at 60 degrees and straightens as the leg comes up.
            p.knee[leg] = 60.0f * (1.0f - k);
            p.spine_pitch = -10.0f * k;
            break;
        case 2:  // high kick with the other leg
            p.leg_swing[leg] = 105.0f * k;
            p.spine_pitch = -22.0f * k;
            break;
        default:  // side kick with a turn
            p.leg_spread[leg] = 75.0f * k;
            p.leg_swing[leg] = 20.0f * k;
            p.root_euler.z = -18.0f * k;
            p.root_euler.y = -35.0f * k;
            break;
    }
    return p;
}
// The table is made on first use, so poses can be added even while other globals are still being
// initialised.
std::unordered_map<std::string, RigPose>& added_poses() {
    static std::unordered_map<std::string, RigPose> table;
    return table;
}
}  // namespace

// A pose under a built-in name is stored but never used, because pose_for_state tests the built-in
// names first. `pose` must not be null: it is called unchecked.
void add_rig_pose(const std::string& state, RigPose pose) {
    added_poses()[state] = pose;
}

HumanPose pose_for_state(const std::string& state, float t) {
    // The prefix, length and digit must all fit: "idle3" gives idle(3), while "idle6" and "idle12"
    // go on to the added poses.
    if (state.rfind("idle", 0) == 0 && state.size() == 5 && state[4] >= '1' && state[4] <= '5')
        return idle(state[4] - '0', t);
    if (state == "run") return run(t);
    if (state.rfind("die", 0) == 0 && state.size() == 4 && state[3] >= '1' && state[3] <= '4')
        return die(state[3] - '0', t);
    if (state.rfind("kick", 0) == 0 && state.size() == 5 && state[4] >= '1' && state[4] <= '3')
        return kick(state[4] - '0', t);
    HumanPose p;
    if (state == "win") {
        const float w = std::sin(t * kTau * 1.6f);
        p.set_arms(165.0f, 18.0f + 14.0f * w, 10.0f);
        p.root_offset.y = 0.18f * std::abs(std::sin(t * kTau * 0.9f));
        p.knee[0] = p.knee[1] = 10.0f;
        p.head_pitch = -12.0f;
    } else if (state == "happy") {
        const float c = std::sin(t * kTau * 2.5f);
        p.set_arms(75.0f, 22.0f + 18.0f * c, 45.0f);
        // Bounces at half the arms' frequency, but abs() doubles it, so each arm flap gets one
        // bounce.
        p.root_offset.y = 0.05f * std::abs(std::sin(t * kTau * 1.25f));
        p.spine_roll = 4.0f * std::sin(t * kTau * 1.25f);
        p.head_pitch = -8.0f;
    } else if (state == "fall") {
        const float f = std::sin(t * kTau * 2.2f);
        p.arm_swing[0] = 150.0f + 20.0f * f;
        p.arm_swing[1] = 150.0f - 20.0f * f;
        p.arm_spread[0] = p.arm_spread[1] = 35.0f;
        p.leg_swing[0] = 30.0f * f;
        p.leg_swing[1] = -30.0f * f;
        p.knee[0] = p.knee[1] = 35.0f;
        p.spine_pitch = -15.0f;
        p.head_pitch = -25.0f;
    } else if (state == "jump") {
        // Crouches for 0.15 s, then straightens within 0.12 s while already leaving the ground.
        const float crouch = t < 0.15f ? ease_out(t / 0.15f) : 1.0f - ease_out(ramp(t, 0.15f, 0.12f));
        const float air = ramp(t, 0.15f, 0.6f);
        p.hips_drop = 0.18f * crouch;
        p.knee[0] = p.knee[1] = 50.0f * crouch + 25.0f * std::sin(air * 3.1416f);
        p.leg_swing[0] = p.leg_swing[1] = 25.0f * crouch;
        // 4a(1 - a) is a parabola that is 0 at both ends and 1 in the middle: the figure peaks at
        // 0.6 m at 0.45 s and is back down at 0.75 s.
        p.root_offset.y = 0.6f * 4.0f * air * (1.0f - air);
        p.set_arms(-30.0f * crouch + 140.0f * std::sin(air * 3.1416f), 15.0f, 20.0f);
    } else if (const auto it = added_poses().find(state); it != added_poses().end()) {
        // The added function supplies the whole pose, including what the hand holds.
        p = it->second(t);
    } else {
        p.set_arms(3.0f, 6.0f, 10.0f);
    }
    return p;
}

}  // namespace cl
