#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/drawable.h"
#include "platform/render/rig_part.h"

namespace cl {

class CharacterRig;

// Parts a figure wears or holds, built at one of its joints (`at`: the joint's matrix in object space).
using RigDressing = void (*)(const glm::mat4& at, const CharacterRig& rig, std::vector<RigPart>& out);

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
    RigDressing held = nullptr;  // what the right hand holds in this pose

    // both arms alike
    void set_arms(float swing, float spread, float bend) {
        for (int s = 0; s < 2; ++s) {
            arm_swing[s] = swing;
            arm_spread[s] = spread;
            elbow[s] = bend;
        }
    }
};

using RigPose = HumanPose (*)(float t);  // the pose after t seconds in its state

// What an accessory adds to a figure.
struct RigAccessory {
    RigDressing head = nullptr;  // at the middle of the head, after the hair
    RigDressing back = nullptr;  // at the base of the spine, over the shirt
    bool covers_face = false;    // a mask: the figure draws no face, skin or hair of its own head
};

// The game's own poses and accessories, added by name once at start (like behaviour types); a name
// added twice keeps the latest.
void add_rig_pose(const std::string& state, RigPose pose);
void add_rig_accessory(const std::string& name, const RigAccessory& accessory);
// the accessory added under `name`, or nullptr ("none" names none)
const RigAccessory* find_rig_accessory(const std::string& name);

// The pose of `state` after `t` seconds in it: the built-in motions (idle1-idle5, run, die1-die4, win,
// happy, kick1-kick3, fall, jump), then the poses added with add_rig_pose; unknown states stand still.
HumanPose pose_for_state(const std::string& state, float t);

// A low-poly humanoid built from primitives and posed from its object's Animator each frame.
// The object's origin is between the feet; the figure is 1.8 m tall at scale 1.
class CharacterRig : public Drawable {
    CL_BEHAVIOUR(CharacterRig)
public:
    glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.0f};
    glm::vec4 shirt{0.11f, 0.55f, 0.45f, 1.0f};
    glm::vec4 pants{0.11f, 0.50f, 0.42f, 1.0f};
    glm::vec4 shoes{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 hair{0.18f, 0.12f, 0.08f, 1.0f};
    glm::vec4 accent{1.0f, 1.0f, 1.0f, 1.0f};  // stripes, accessory colour
    std::string hair_style = "short";          // "none", "short", "long", "bun", "spiky"
    std::string accessory = "none";            // "none" or a name added with add_rig_accessory
    float build = 1.0f;                        // body width factor (0.8 slim .. 1.3 broad)
    std::string state = "idle1";               // used when the object has no Animator
    float speed = 1.0f;                        // fallback clock speed

    // the figure's primitives in object space, for the current animator state and time
    void build_parts(std::vector<RigPart>& out) const;
    HumanPose current_pose() const;

    void describe(Fields& f) override;
    std::string check_links() const override;
    void late_update() override;
    void draw(DrawList& out) const override;

private:
    FallbackClock clock_;
};

}  // namespace cl
