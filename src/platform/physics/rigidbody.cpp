/*
 * Passes a body's velocity, force and sleep calls to the engine's PhysicsWorld, which holds the
 * simulated state, while the component keeps its settings and body_handle. Enabling adds the body
 * to the world; disabling or destroying takes it out. Without a world, reads give zero or false
 * and velocity and force writes are dropped, but move_position still moves the object.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

namespace {
PhysicsWorld* world_of(const Behaviour& b) {
    return b.engine().system<PhysicsWorld>();
}
}  // namespace

glm::vec3 Rigidbody::velocity() const {
    PhysicsWorld* w = world_of(*this);
    return w ? w->velocity(*this) : glm::vec3(0.0f);
}

void Rigidbody::set_velocity(const glm::vec3& v) {
    if (PhysicsWorld* w = world_of(*this)) w->set_velocity(*this, v);
}

glm::vec3 Rigidbody::angular_velocity() const {
    PhysicsWorld* w = world_of(*this);
    return w ? w->angular_velocity(*this) : glm::vec3(0.0f);
}

void Rigidbody::set_angular_velocity(const glm::vec3& v) {
    if (PhysicsWorld* w = world_of(*this)) w->set_angular_velocity(*this, v);
}

void Rigidbody::add_force(const glm::vec3& f, ForceMode mode) {
    if (PhysicsWorld* w = world_of(*this)) w->add_force(*this, f, mode);
}

void Rigidbody::set_kinematic(bool k) {
    // Stores the flag and, unlike set_velocity, makes no call to the world.
    is_kinematic = k;
}

void Rigidbody::set_use_gravity(bool g) {
    use_gravity = g;
}

void Rigidbody::wake_up() {
    if (PhysicsWorld* w = world_of(*this)) w->wake_up(*this);
}

bool Rigidbody::is_sleeping() const {
    PhysicsWorld* w = world_of(*this);
    return w && w->is_sleeping(*this);
}

void Rigidbody::move_position(const glm::vec3& p) {
    // With no world or a null body_handle, just the object's transform is moved.
    if (PhysicsWorld* w = world_of(*this); w && body_handle)
        w->move_position(*this, p);
    else
        transform().set_position(p);
}

void Rigidbody::describe(Fields& f) {
    f.field("mass", mass)
        .field("drag", drag)
        .field("angular_drag", angular_drag)
        .field("use_gravity", use_gravity)
        .field("is_kinematic", is_kinematic)
        .field("freeze_rotation", freeze_rotation);
}

void Rigidbody::on_enable() {
    if (PhysicsWorld* w = world_of(*this)) w->add_body(*this);
}

void Rigidbody::on_disable() {
    if (PhysicsWorld* w = world_of(*this)) w->remove_body(*this);
}

void Rigidbody::on_destroy() {
    // If on_disable has already run, remove_body gets the same body twice and must accept that.
    on_disable();
}

}  // namespace cl
