// Ray casts and the Physics facade.
#include <cmath>

#include "platform/physics/physics_internal.h"
#include "platform/scene/engine.h"
#include "platform/scene/layers.h"

namespace cl {

// ---- ray casts ----

namespace {

// true when a point lies inside the collider's shape
bool contains(const PhysicsWorld::ColliderRec& c, const glm::vec3& world) {
    // The pose holds rotation and position but no scale, so the local point is in metres and
    // compares directly with dims, which are already scaled.
    const btVector3 p = collider_world_pose(*c.collider).invXform(to_bt(world));
    const glm::vec3 l = to_glm(p);
    const glm::vec4& d = c.dims;
    switch (c.kind) {
        case ShapeKind::Box:
            return std::abs(l.x) < d.x && std::abs(l.y) < d.y && std::abs(l.z) < d.z;
        case ShapeKind::Sphere:
            return glm::dot(l, l) < d.x * d.x;
        case ShapeKind::Capsule: {
            // Only the height beyond the straight part counts. With radius 0.3 and half height
            // 0.5, a point at y = 0.7 leaves 0.2, so x² + z² must stay below 0.05.
            const float y = std::max(std::abs(l.y) - d.y, 0.0f);
            return l.x * l.x + l.z * l.z + y * y < d.x * d.x;
        }
    }
    return false;
}

// Collects the nearest acceptable hit in two stages: needsCollision rejects whole objects by
// layer, then addSingleResult finds the actual collider and tests it again.
struct RayCallback : btCollisionWorld::RayResultCallback {
    glm::vec3 origin;
    std::uint32_t mask;
    PhysicsWorld::ColliderRec* best = nullptr;
    btVector3 normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A body's bits are the union of its solids' layers, so passing here only means that some
        // child may match.
        if (o->getUserIndex() == kOwnerBody)
            return static_cast<PhysicsWorld::BodyRec*>(o->getUserPointer())->bits & mask;
        if (o->getUserIndex() == kOwnerCollider)
            return static_cast<PhysicsWorld::ColliderRec*>(o->getUserPointer())->bits & mask;
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        const btCollisionObject* o = r.m_collisionObject;
        PhysicsWorld::ColliderRec* c = nullptr;
        if (o->getUserIndex() == kOwnerCollider) {
            c = static_cast<PhysicsWorld::ColliderRec*>(o->getUserPointer());
        } else if (o->getUserIndex() == kOwnerBody) {
            auto* b = static_cast<PhysicsWorld::BodyRec*>(o->getUserPointer());
            // For a compound, Bullet reports the child index in m_triangleIndex, which indexes
            // solids directly.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            if (child >= 0 && child < static_cast<int>(b->solids.size()))
                c = b->solids[static_cast<std::size_t>(child)];
        }
        // Returning the unchanged fraction lets the ray go on behind a refused collider. Triggers
        // are not filtered out, so a ray can hit them.
        if (!c || !(c->bits & mask) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // A ray that starts inside a collider ignores it and can hit what lies beyond.
        if (contains(*c, origin)) return m_closestHitFraction;
        best = c;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = o;
        normal =
            normal_in_world ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

}  // namespace

// Syncs first, so transforms edited since the last step are taken into account. Without a hit it
// returns false and leaves hit untouched.
bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float max_distance, int layer_mask) {
    sync();
    constexpr float kFar = 10000.0f;  // "unlimited" rays stop here
    // A negative distance becomes 0, and a non-finite one becomes kFar because Bullet needs a
    // finite end point.
    const float len = std::isfinite(max_distance) ? std::max(0.0f, max_distance) : kFar;
    // A zero direction cannot be normalized, so it falls back to +Z.
    const glm::vec3 dir =
        glm::length(ray.direction) > 0.0f ? glm::normalize(ray.direction) : glm::vec3(0, 0, 1);
    const btVector3 from = to_bt(ray.origin), to = to_bt(ray.origin + dir * len);
    RayCallback cb;
    cb.origin = ray.origin;
    cb.mask = static_cast<std::uint32_t>(layer_mask);
    bt_->world.rayTest(from, to, cb);
    if (!cb.best) return false;
    hit.collider = cb.best->collider;
    hit.game_object = &cb.best->collider->game_object();
    // The fraction is relative to the clamped length: 0.2 of a 50 m ray is 10 m.
    hit.distance = cb.m_closestHitFraction * len;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = glm::normalize(to_glm(cb.normal));
    return true;
}

// ---- facade ----

namespace {
// Null without a current engine; the facade then reports no hit, returns the default gravity and
// ignores set_gravity.
PhysicsWorld* current_world() {
    Engine* e = Engine::current_or_null();
    return e ? e->system<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float max_distance, int layer_mask) {
    PhysicsWorld* w = current_world();
    return w && w->raycast(ray, hit, max_distance, layer_mask);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* w = current_world();
    return w ? w->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::set_gravity(const glm::vec3& g) {
    if (PhysicsWorld* w = current_world()) w->set_gravity(g);
}

int Physics::layer_mask(std::initializer_list<const char*> names) {
    std::uint32_t m = 0;
    for (const char* n : names) {
        const int l = Layers::instance().index_of(n);
        // Indexes outside 0..31 add nothing. Layers 3 and 5 give 8 | 32 = 40, and an empty list
        // gives 0, which matches no collider.
        if (l >= 0 && l < LayerMatrix::kMaxLayers) m |= 1u << l;
    }
    return static_cast<int>(m);
}

}  // namespace cl
