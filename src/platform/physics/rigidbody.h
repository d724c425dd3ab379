#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A body simulated by the physics world. Dynamic bodies are moved by gravity, forces and contacts and write
// their pose back to the object; kinematic bodies follow their object.
class Rigidbody : public Behaviour {
    CL_BEHAVIOUR(Rigidbody)
public:
    float mass = 1.0f;  // kg
    float drag = 0.0f;  // each step v *= max(0, 1 - drag * step)
    float angular_drag = 0.05f;
    bool use_gravity = true;
    bool is_kinematic = false;
    bool freeze_rotation = false;  // keeps characters upright

    glm::vec3 velocity() const;             // m/s
    void set_velocity(const glm::vec3& v);  // replaces it for the next step; no effect when kinematic
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(const glm::vec3& v);
    // Force and Acceleration act over the next step; Impulse and VelocityChange at once (dv = F/m)
    void add_force(const glm::vec3& f, ForceMode mode = ForceMode::Force);
    void set_kinematic(bool k);
    void set_use_gravity(bool g);
    void wake_up();
    bool is_sleeping() const;
    // teleports a body (and its object) to a position
    void move_position(const glm::vec3& p);

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    void* body_handle = nullptr;  // owned by the physics world
};

}  // namespace cl
