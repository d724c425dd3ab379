#pragma once
// Private to the physics world's sources: the records behind bodies and colliders, and Bullet conversions.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace cl {

inline btVector3 to_bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat to_glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// btCollisionObject user index: what its user pointer is
enum : int { kOwnerBody = 1, kOwnerCollider = 2 };

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

enum class ShapeKind { Box, Sphere, Capsule };

struct PhysicsWorld::ColliderRec {
    Collider* collider = nullptr;
    std::uint64_t id = 0;
    ShapeKind kind = ShapeKind::Box;
    BodyRec* body = nullptr;  // attached body; nullptr = static
    bool trigger = false;     // as applied
    bool attached = false;
    bool queued = false;  // in the world's membership queue
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
    int child_index = -1;                       // in the body's compound (solid colliders on a body)
    const GameObject* parent = nullptr;         // re-parenting may hand the collider to another body
    int layer = -1;
    std::uint32_t bits = 0, mask = 0;  // own layer bit, layers it collides with
    // what the shape and pose were built from
    unsigned version = ~0u;
    glm::vec3 center{0.0f};
    glm::vec4 raw{-1.0f};   // the component's size fields
    glm::vec4 dims{-1.0f};  // box half extents / radius, half height (scaled)
    btTransform local;      // pose relative to the body's frame (centre of mass), solids on bodies only
    // what the scale in dims came from: moving the object alone leaves it as it was
    const Transform* scale_parent = nullptr;
    unsigned scale_parent_version = ~0u;
    glm::vec3 local_scale{0.0f};
    // a moving collider without a body: the broadphase holds a box grown around it and along its motion,
    // moved only when the collider leaves it
    bool fat = false;
    btVector3 fat_min, fat_max;
    btVector3 last_min;  // its own bounds when last placed, for the motion
};

struct PhysicsWorld::BodyRec {
    Rigidbody* rb = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRec*> solids;    // compound children, in child order
    std::vector<ColliderRec*> triggers;  // own objects that follow the body
    glm::vec3 com{0.0f};                 // centre of mass in the object's frame
    glm::vec3 accel{0.0f};               // forces and accelerations waiting for the next step, m/s^2
    glm::vec3 pre_velocity{0.0f};        // as the step began (what a contact's relative velocity uses)
    btTransform fed;                     // Bullet's pose of the body as the step began
    unsigned written_version = ~0u;      // object's transform version after our last write
    // the world rotation last fed to Bullet and what it came from: a body that only moves keeps its basis
    const Transform* basis_parent = nullptr;
    unsigned basis_parent_version = ~0u;
    glm::quat basis_local{0.0f, 0.0f, 0.0f, 0.0f};
    btMatrix3x3 basis;
    bool kinematic = false;  // as applied
    bool freeze = false;
    float mass = 1.0f;
    bool shape_dirty = true;
    std::uint32_t bits = 0, mask = 0;
};

// The component's size fields (box size / radius, height), to notice edits.
glm::vec4 raw_size(const PhysicsWorld::ColliderRec& r);
// Scaled shape dimensions: box half extents, or radius and half the capsule's straight part, metres.
glm::vec4 shape_dims(const PhysicsWorld::ColliderRec& r);
std::unique_ptr<btCollisionShape> make_shape(ShapeKind k, const glm::vec4& dims);
// m^3, to weigh colliders when finding a body's centre of mass
float shape_volume(ShapeKind k, const glm::vec4& dims);
// World pose of a collider's shape: its object's position and rotation, moved by its scaled centre.
btTransform collider_world_pose(const Collider& c);
// Object pose of a body (its rigid frame, no scale).
btTransform object_pose(const GameObject& o);
// The pose moved by an offset in its own frame, metres (same result as pose * translation, fewer operations).
inline btTransform with_com(const btTransform& pose, const glm::vec3& offset) {
    return btTransform(pose.getBasis(), pose.getOrigin() + pose.getBasis() * to_bt(offset));
}

}  // namespace cl
