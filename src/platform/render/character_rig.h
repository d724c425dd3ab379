#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/rig_part.h"
#include "platform/scene/behaviour.h"

namespace cl {

// Joint angles of a humanoid, in degrees. Limbs hang down at 0; positive swing moves a limb forward (+z),
// positive spread moves it outward, positive bend folds the elbow or knee.
struct HumanPose {
    glm::vec3 root_offset{0.0f};  // metres
    glm::vec3 root_euler{0.0f};   // whole body, about the feet
    float hips_drop = 0.0f;       // metres the pelvis sinks (crouch, kneel)
    float spine_pitch = 0.0f, spine_roll = 0.0f, spine_yaw = 0.0f;
    float head_pitch = 0.0f, head_yaw = 0.0f;
    float arm_swing[2]{}, arm_spread[2]{}, elbow[2]{};  // [0] left, [1] right
    float leg_swing[2]{}, leg_spread[2]{}, knee[2]{};
    bool pistol = false;
};

// The pose of `state` after `t` seconds in it (idle1-idle5, run, die1-die4, win, happy, kick1-kick3, fall,
// jump, idle_glass, pull, pistol); unknown states stand still.
HumanPose pose_for_state(const std::string& state, float t);

// A low-poly humanoid built from primitives and posed from its object's Animator each frame.
// The object's origin is between the feet; the figure is 1.8 m tall at scale 1.
class CharacterRig : public Behaviour {
    CL_BEHAVIOUR(CharacterRig)
public:
    glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.0f};
    glm::vec4 shirt{0.11f, 0.55f, 0.45f, 1.0f};
    glm::vec4 pants{0.11f, 0.50f, 0.42f, 1.0f};
    glm::vec4 shoes{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 hair{0.18f, 0.12f, 0.08f, 1.0f};
    glm::vec4 accent{1.0f, 1.0f, 1.0f, 1.0f};  // stripes, accessory colour
    std::string hair_style = "short";          // "none", "short", "long", "bun", "spiky"
    std::string accessory = "none";  // "none", "cap", "bow", "tophat", "headband", "glasses", "mask_circle",
                                     // "mask_triangle", "mask_square", "backpack", "crown"
    float build = 1.0f;              // body width factor (0.8 slim .. 1.3 broad)
    std::string state = "idle1";     // used when the object has no Animator
    float speed = 1.0f;              // fallback clock speed

    // the figure's primitives in object space, for the current animator state and time
    void build_parts(std::vector<RigPart>& out) const;
    HumanPose current_pose() const;

    void describe(Fields& f) override;
    std::string check_links() const override;
    void late_update() override;

private:
    FallbackClock clock_;
};

}  // namespace cl
