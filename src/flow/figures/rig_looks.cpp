/*
 * Supplies poses and accessories to the character rig by name. A pose function turns a time into
 * joint values, and an accessory function appends parts placed from the matrix it is given. They
 * keep no state of their own, so the same time gives the same pose. add_rig_looks registers them
 * as function pointers, and has to run before a character can use these names.
 */
#include "flow/figures/rig_looks.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/character_rig.h"

namespace cl {

namespace {
constexpr glm::vec4 kDark{0.08f, 0.08f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{0.97f, 0.97f, 0.97f, 1.0f};
constexpr float kTau = glm::two_pi<float>();

// balancing on a glass panel, arms out
HumanPose idle_glass(float t) {
    HumanPose p;
    const float w = std::sin(t * kTau * 0.7f);
    // The opposite signs make the arms see-saw, 92 against 68 at the peak. The root leans on the
    // same wave, so arms and body read as one balancing motion.
    p.arm_spread[0] = 80.0f + 12.0f * w;
    p.arm_spread[1] = 80.0f - 12.0f * w;
    p.elbow[0] = p.elbow[1] = 10.0f;
    p.root_euler.z = 4.0f * w;
    p.knee[0] = p.knee[1] = 18.0f;
    p.hips_drop = 0.03f;
    p.spine_pitch = 8.0f;
    p.head_pitch = 18.0f;
    return p;
}

// leaning back on a rope held in front, heaving in a slow rhythm
HumanPose pull(float t) {
    HumanPose p;
    // One wave drives arms, spine and front knee, which keeps the heave in step. The spine pitch,
    // for example, runs between -13 and -23.
    const float h = std::sin(t * kTau * 0.9f);
    p.set_arms(72.0f + 6.0f * h, 4.0f, 25.0f + 8.0f * h);
    p.spine_pitch = -18.0f - 5.0f * h;
    p.head_pitch = 10.0f;
    p.hips_drop = 0.12f;
    // The legs are set unevenly to brace the figure, one forward and one back; the knee at index 0
    // gives with each heave while the other holds still.
    p.leg_swing[0] = 28.0f;
    p.leg_swing[1] = -12.0f;
    p.knee[0] = 30.0f + 6.0f * h;
    p.knee[1] = 12.0f;
    return p;
}

// Both boxes are placed from the hand matrix, so the pistol goes wherever the arm takes the hand.
void pistol_in_hand(const glm::mat4& hand, const CharacterRig&, std::vector<RigPart>& out) {
    add_rig_part(out, MeshKind::Box, rig_translate(hand, {0, -0.08f, 0.05f}), {0.04f, 0.1f, 0.06f}, kDark);
    add_rig_part(out, MeshKind::Box, rig_translate(hand, {0, -0.14f, 0.04f}), {0.045f, 0.06f, 0.16f}, kDark);
}

// the guard's aim: right arm straight out
HumanPose pistol(float t) {
    HumanPose p;
    // Sets the base for the arms, and has to come first: the lines below replace the values at
    // index 1 to make the aim.
    p.set_arms(4.0f, 8.0f, 10.0f);
    p.arm_swing[1] = 88.0f + 1.5f * std::sin(t * kTau * 0.5f);
    p.arm_spread[1] = -8.0f;
    p.elbow[1] = 0.0f;
    p.leg_spread[0] = p.leg_spread[1] = 6.0f;
    // The pose carries the function that draws the pistol, so the weapon comes with the pose and
    // needs no accessory of its own.
    p.held = &pistol_in_hand;
    return p;
}

// a guard's mask: a dark hood with a white shape on the face
template <MeshKind Shape>
void mask(const glm::mat4& head, const CharacterRig&, std::vector<RigPart>& out) {
    // The hood is the same for all three masks. The face shape is chosen at compile time from the
    // template argument, which lets each mask be registered as a plain function pointer.
    add_rig_part(out, MeshKind::Sphere, head, {0.335f, 0.345f, 0.335f}, kDark);
    const glm::mat4 face = rig_translate(head, {0, 0.01f, 0.168f});
    if constexpr (Shape == MeshKind::Sphere)
        add_rig_part(out, Shape, face, {0.1f, 0.1f, 0.02f}, kWhite);
    else if constexpr (Shape == MeshKind::Cone)
        add_rig_part(out, Shape, face, {0.13f, 0.11f, 0.02f}, kWhite);
    else
        add_rig_part(out, Shape, face, {0.095f, 0.095f, 0.02f}, kWhite);
}

void cap(const glm::mat4& head, const CharacterRig& r, std::vector<RigPart>& out) {
    // Dome and peak take the rig's accent color, so one cap serves characters of different colors.
    add_rig_part(out, MeshKind::Sphere, rig_translate(head, {0, 0.08f, 0}), {0.34f, 0.2f, 0.34f}, r.accent);
    add_rig_part(out, MeshKind::Box, rig_translate(head, {0, 0.08f, 0.17f}), {0.22f, 0.02f, 0.15f}, r.accent);
}

void bow(const glm::mat4& head, const CharacterRig& r, std::vector<RigPart>& out) {
    // The two loops land at x 0.03 and 0.15, which puts the bow to one side of the head.
    for (float x : {-0.06f, 0.06f})
        add_rig_part(out, MeshKind::Sphere, rig_translate(head, {0.09f + x, 0.16f, 0.0f}),
                     {0.1f, 0.08f, 0.05f}, r.accent);
}

void tophat(const glm::mat4& head, const CharacterRig& r, std::vector<RigPart>& out) {
    // The wide, thin disc is the brim; the narrower cylinder above it is the body of the hat.
    add_rig_part(out, MeshKind::Cylinder, rig_translate(head, {0, 0.15f, 0}), {0.42f, 0.01f, 0.42f},
                 r.accent);
    add_rig_part(out, MeshKind::Cylinder, rig_translate(head, {0, 0.27f, 0}), {0.26f, 0.12f, 0.26f},
                 r.accent);
}

void headband(const glm::mat4& head, const CharacterRig& r, std::vector<RigPart>& out) {
    add_rig_part(out, MeshKind::Cylinder, rig_translate(head, {0, 0.05f, 0}), {0.335f, 0.025f, 0.335f},
                 r.accent);
}

void glasses(const glm::mat4& head, const CharacterRig& r, std::vector<RigPart>& out) {
    for (float x : {-0.065f, 0.065f})
        add_rig_part(out, MeshKind::Box, rig_translate(head, {x, 0.02f, 0.15f}), {0.09f, 0.055f, 0.02f},
                     r.accent);
}

void crown(const glm::mat4& head, const CharacterRig& r, std::vector<RigPart>& out) {
    add_rig_part(out, MeshKind::Cylinder, rig_translate(head, {0, 0.17f, 0}), {0.22f, 0.04f, 0.22f},
                 r.accent);
    // Four points at 45, 135, 225 and 315 degrees. The matrix is turned first and then moved 0.09
    // along its own z axis, which sets the points in a ring; moving before turning would put all
    // four in one spot.
    for (int i = 0; i < 4; ++i)
        add_rig_part(out, MeshKind::Cone,
                     rig_translate(rig_rotate(head, {0, 90.0f * i + 45.0f, 0}), {0, 0.24f, 0.09f}),
                     glm::vec3(0.06f, 0.1f, 0.06f), r.accent);
}

// Placed from the spine matrix, so the pack leans with the torso instead of following the head.
void backpack(const glm::mat4& spine, const CharacterRig& r, std::vector<RigPart>& out) {
    add_rig_part(out, MeshKind::Box, rig_translate(spine, {0, 0.28f, -0.19f}), {0.3f, 0.34f, 0.14f},
                 r.accent);
}
}  // namespace

void add_rig_looks() {
    add_rig_pose("idle_glass", &idle_glass);
    add_rig_pose("pull", &pull);
    add_rig_pose("pistol", &pistol);
    add_rig_accessory("cap", {&cap});
    add_rig_accessory("bow", {&bow});
    add_rig_accessory("tophat", {&tophat});
    add_rig_accessory("headband", {&headband});
    add_rig_accessory("glasses", {&glasses});
    add_rig_accessory("crown", {&crown});
    // The first function is placed from the head and the second from the spine, so the backpack
    // leaves the first one null.
    add_rig_accessory("backpack", {nullptr, &backpack});
    // The third value is set for the masks alone; the other entries leave it at its default.
    add_rig_accessory("mask_circle", {&mask<MeshKind::Sphere>, nullptr, true});
    add_rig_accessory("mask_triangle", {&mask<MeshKind::Cone>, nullptr, true});
    add_rig_accessory("mask_square", {&mask<MeshKind::Box>, nullptr, true});
}

}  // namespace cl
