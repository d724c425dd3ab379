#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

class Rigidbody;

// Base of the collider shapes. A trigger reports enter/stay/exit instead of blocking.
class Collider : public Behaviour {
public:
    glm::vec3 center{0.0f};
    bool is_trigger = false;

    // switches between solid and trigger at run time; from the next step bodies pass through
    void set_trigger(bool t);
    // the body this collider moves with (own object or an ancestor), or nullptr when static
    Rigidbody* attached_rigidbody() const;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    void* shape_handle = nullptr;  // owned by the physics world
};

class BoxCollider : public Collider {
    CL_BEHAVIOUR(BoxCollider)
public:
    glm::vec3 size{1.0f};
    void describe(Fields& f) override;
};

class SphereCollider : public Collider {
    CL_BEHAVIOUR(SphereCollider)
public:
    float radius = 0.5f;
    void describe(Fields& f) override;
};

class CapsuleCollider : public Collider {
    CL_BEHAVIOUR(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, along y
    void describe(Fields& f) override;
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// What a solid contact callback receives, from the receiver's point of view.
struct Collision {
    GameObject* game_object = nullptr;  // the other object (the other collider's own object)
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the other body, if any
    glm::vec3 relative_velocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace cl
