// Shapes and poses of colliders.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_internal.h"
#include "platform/scene/game_object.h"

namespace cl {

glm::vec4 shape_dims(const PhysicsWorld::ColliderRec& r) {
    // A mirrored object has negative scale; the absolute value keeps dimensions positive.
    const glm::vec3 s = glm::abs(r.collider->transform().lossy_scale());
    switch (r.kind) {
        case ShapeKind::Box: {
            auto* b = static_cast<const BoxCollider*>(r.collider);
            return {glm::abs(b->size) * s * 0.5f, 0.0f};
        }
        case ShapeKind::Sphere: {
            auto* sp = static_cast<const SphereCollider*>(r.collider);
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // gives 1.5.
            return {std::abs(sp->radius) * std::max({s.x, s.y, s.z}), 0, 0, 0};
        }
        case ShapeKind::Capsule: {
            auto* c = static_cast<const CapsuleCollider*>(r.collider);
            const float rad = std::abs(c->radius) * std::max(s.x, s.z);
            // The component's height includes both caps. Height 2 with radius 0.5 leaves a half
            // length of 0.5, and a height below twice the radius gives 0, which is a sphere.
            const float half = std::max(0.0f, std::abs(c->height) * s.y * 0.5f - rad);
            return {rad, half, 0, 0};
        }
    }
    return {};
}

// Left unscaled and signed, because update_collider only compares it with the previous value to
// notice an edit.
glm::vec4 raw_size(const PhysicsWorld::ColliderRec& r) {
    switch (r.kind) {
        case ShapeKind::Box:
            return {static_cast<const BoxCollider*>(r.collider)->size, 0.0f};
        case ShapeKind::Sphere:
            return {static_cast<const SphereCollider*>(r.collider)->radius, 0, 0, 0};
        case ShapeKind::Capsule: {
            auto* c = static_cast<const CapsuleCollider*>(r.collider);
            return {c->radius, c->height, 0, 0};
        }
    }
    return {};
}

std::unique_ptr<btCollisionShape> make_shape(ShapeKind k, const glm::vec4& d) {
    std::unique_ptr<btCollisionShape> s;
    switch (k) {
        case ShapeKind::Box: {
            // The margin shrinks with the thinnest side, so a plate with half extents (1, 0.02, 1)
            // gets 0.01 instead of 0.04. The floors of 1e-4 keep flat boxes from degenerating.
            const float m = std::min({0.04f, d.x * 0.5f, d.y * 0.5f, d.z * 0.5f});
            auto* b =
                new btBoxShape(btVector3(std::max(d.x, 1e-4f), std::max(d.y, 1e-4f), std::max(d.z, 1e-4f)));
            b->setMargin(std::max(m, 1e-4f));
            s.reset(b);
            break;
        }
        case ShapeKind::Sphere:
            s.reset(new btSphereShape(std::max(d.x, 1e-4f)));
            break;
        case ShapeKind::Capsule:
            // Bullet expects the full distance between the cap centres, while d.y holds half of
            // it.
            s.reset(new btCapsuleShape(std::max(d.x, 1e-4f), d.y * 2.0f));
            break;
    }
    return s;
}

float shape_volume(ShapeKind k, const glm::vec4& d) {
    switch (k) {
        case ShapeKind::Box:
            return 8.0f * d.x * d.y * d.z;
        case ShapeKind::Sphere:
            return 4.18879f * d.x * d.x * d.x;
        case ShapeKind::Capsule:
            // Two caps make one sphere, 4/3 π r³, and the straight part adds π r² times 2 d.y.
            return 4.18879f * d.x * d.x * d.x + 6.28319f * d.x * d.x * d.y;
    }
    return 0.0f;
}

btTransform object_pose(const GameObject& o) {
    return btTransform(to_bt(o.transform().rotation()), to_bt(o.transform().position()));
}

btTransform collider_world_pose(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(to_bt(t.rotation()), to_bt(t.transform_point(c.center)));
}

}  // namespace cl
