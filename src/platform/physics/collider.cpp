/*
 * Ties colliders to the physics world: enabling one registers it, and disabling or destroying it
 * takes it out. Without a physics world these calls do nothing, and the describe methods list the
 * fields of each shape.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

namespace {
PhysicsWorld* world_of(const Behaviour& b) {
    return b.engine().system<PhysicsWorld>();
}
}  // namespace

void Collider::set_trigger(bool t) {
    // Set before the call, since the world is handed only the collider and not the new value.
    is_trigger = t;
    if (PhysicsWorld* w = world_of(*this)) w->collider_changed(*this);
}

Rigidbody* Collider::attached_rigidbody() const {
    if (PhysicsWorld* w = world_of(*this)) return w->body_of(*this);
    // Without a world to ask, the body is looked up in the object hierarchy.
    return game_object().get_component_in_parent<Rigidbody>();
}

void Collider::on_enable() {
    if (PhysicsWorld* w = world_of(*this)) w->add_collider(*this);
}

void Collider::on_disable() {
    if (PhysicsWorld* w = world_of(*this)) w->remove_collider(*this);
}

void Collider::on_destroy() {
    on_disable();
}

void BoxCollider::describe(Fields& f) {
    f.field("center", center).field("is_trigger", is_trigger).field("size", size);
}

void SphereCollider::describe(Fields& f) {
    f.field("center", center).field("is_trigger", is_trigger).field("radius", radius);
}

void CapsuleCollider::describe(Fields& f) {
    f.field("center", center).field("is_trigger", is_trigger).field("radius", radius).field("height", height);
}

}  // namespace cl
