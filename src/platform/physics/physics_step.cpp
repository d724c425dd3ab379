// Keeping Bullet in step with the scene, the simulation step, and the bodies' velocities and forces.
#include <algorithm>

#include "platform/physics/physics_internal.h"
#include "platform/scene/game_object.h"

namespace cl {

// ---- poses ----

void PhysicsWorld::update_collider(ColliderRec& c) {
    Collider& col = *c.collider;
    if (col.game_object().parent() != c.parent)
        membership_dirty_ = true;
    else if (col.is_trigger != c.trigger)
        queue_membership(c);
    const int layer = col.game_object().layer;
    if (layer != c.layer) {
        c.layer = layer;
        c.bits = 1u << (layer & 31);
        c.mask = matrix_.row(layer);
        if (c.body && !c.trigger) c.body->shape_dirty = true;
        clean_pairs(c.object ? c.object.get() : (c.body ? c.body->body.get() : nullptr));
    }
    const glm::vec4 raw = raw_size(c);
    const Transform& tf = col.transform();
    const unsigned v = tf.version();
    if (v == c.version && col.center == c.center && raw == c.raw) return;
    const bool centre_moved = col.center != c.center;
    const Transform* parent = tf.parent();
    const unsigned parent_version = parent ? parent->version() : 0u;
    const bool same_scale = raw == c.raw && parent == c.scale_parent &&
                            parent_version == c.scale_parent_version && tf.local_scale() == c.local_scale;
    c.version = v;
    c.center = col.center;
    c.raw = raw;
    c.scale_parent = parent;
    c.scale_parent_version = parent_version;
    c.local_scale = tf.local_scale();
    const glm::vec4 d = same_scale ? c.dims : shape_dims(c);
    const bool solid_on_body = c.body && !c.trigger;
    if (d != c.dims) {
        c.dims = d;
        if (solid_on_body && c.body->compound) c.body->compound->removeChildShape(c.shape.get());
        c.shape = make_shape(c.kind, d);
        c.shape->setUserPointer(&c);
        if (solid_on_body) {
            c.body->shape_dirty = true;
        } else if (c.object) {
            c.object->setCollisionShape(c.shape.get());
            clean_pairs(c.object.get());
            c.fat = false;
        }
    }
    if (c.object) {
        c.object->setWorldTransform(collider_world_pose(col));
        if (c.body)
            bt_->world.updateSingleAabb(c.object.get());
        else
            place_bounds(c);
    } else if (solid_on_body && !c.body->shape_dirty) {
        if (centre_moved) {
            c.body->shape_dirty = true;
        } else if (&col.game_object() != &c.body->rb->game_object() && c.child_index >= 0) {
            // a child collider may have moved relative to its body
            const btTransform com_t(btQuaternion::getIdentity(), to_bt(c.body->com));
            const btTransform local =
                com_t.inverse() * object_pose(c.body->rb->game_object()).inverse() * collider_world_pose(col);
            if ((local.getOrigin() - c.local.getOrigin()).length2() > 1e-10f ||
                !(local.getBasis() == c.local.getBasis())) {
                c.local = local;
                c.body->compound->updateChildTransform(c.child_index, local);
            }
        }
    }
}

namespace {
// how far a moved collider's broadphase box reaches beyond it on every side, and ahead along its last motion
constexpr btScalar kFatMargin = 0.1f;
constexpr btScalar kLeadSteps = 8.0f;
constexpr btScalar kMaxLead = 1.0f;  // m: a teleport does not stretch the box across the field
}  // namespace

void PhysicsWorld::place_bounds(ColliderRec& c) {
    btCollisionObject& o = *c.object;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // the bounds Bullet would give it: contacts are kept up to this distance
    const btVector3 keep(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= keep;
    hi += keep;
    const btVector3 motion = c.fat ? lo - c.last_min : btVector3(0, 0, 0);
    c.last_min = lo;
    const bool inside = c.fat && c.fat_min.x() <= lo.x() && c.fat_min.y() <= lo.y() &&
                        c.fat_min.z() <= lo.z() && hi.x() <= c.fat_max.x() && hi.y() <= c.fat_max.y() &&
                        hi.z() <= c.fat_max.z();
    if (!inside) {
        const btVector3 margin(kFatMargin, kFatMargin, kFatMargin);
        c.fat_min = lo - margin;
        c.fat_max = hi + margin;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar lead = std::clamp(motion[axis] * kLeadSteps, -kMaxLead, kMaxLead);
            if (lead < 0)
                c.fat_min[axis] += lead;
            else
                c.fat_max[axis] += lead;
        }
        c.fat = true;
    }
    auto* proxy = static_cast<btDbvtProxy*>(o.getBroadphaseHandle());
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT) {
        // resting in the tree of fixed proxies, it stays there when it moves: it can only pair with bodies,
        // which the broadphase sets against that tree every step anyway, and out of the tree of moving
        // proxies it no longer costs the crowd's pass over that tree against itself
        if (!inside) {
            btDbvtVolume volume = btDbvtVolume::FromMM(c.fat_min, c.fat_max);
            bt_->broadphase.m_sets[btDbvtBroadphase::FIXED_SET].update(proxy->leaf, volume);
            proxy->m_aabbMin = c.fat_min;
            proxy->m_aabbMax = c.fat_max;
            bt_->broadphase.m_needcleanup = true;
        }
        return;
    }
    bt_->broadphase.setAabb(proxy, c.fat_min, c.fat_max, &bt_->dispatcher);
}

void PhysicsWorld::sync_poses(bool for_query) {
    // the pass waits on memory, not arithmetic: the collider and object a few places ahead are asked for
    // while this one is looked at
    const std::size_t n = collider_order_.size();
    ColliderRec* const* order = collider_order_.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(order[i + 8]);
        if (i + 4 < n) __builtin_prefetch(order[i + 4]->collider);
        if (i + 2 < n) {
            const GameObject& o = order[i + 2]->collider->game_object();
            __builtin_prefetch(&o.layer);
            __builtin_prefetch(&o.transform() + 1);  // its parent link, kept just after the transform
        }
        if (order[i]->attached) update_collider(*order[i]);
    }
    sync_membership();
    for (BodyRec* b : body_order_) {
        Rigidbody& rb = *b->rb;
        if (b->shape_dirty || rb.is_kinematic != b->kinematic || rb.freeze_rotation != b->freeze ||
            (rb.mass > 0.0f ? rb.mass : 1e-3f) != b->mass) {
            rebuild_body(*b);
            continue;
        }
        const unsigned v = rb.transform().version();
        if (v == b->written_version) continue;
        b->written_version = v;
        const Transform& tf = rb.transform();
        const Transform* parent = tf.parent();
        const unsigned parent_version = parent ? parent->version() : 0u;
        if (parent != b->basis_parent || parent_version != b->basis_parent_version ||
            tf.local_rotation() != b->basis_local) {
            b->basis_parent = parent;
            b->basis_parent_version = parent_version;
            b->basis_local = tf.local_rotation();
            b->basis.setRotation(to_bt(tf.rotation()));
        }
        const btTransform t = with_com(btTransform(b->basis, to_bt(tf.position())), b->com);
        // a kinematic body keeps its previous interpolation pose, from which Bullet derives its velocity
        b->body->setWorldTransform(t);
        if (!b->kinematic) {
            b->body->setInterpolationWorldTransform(t);
            b->body->activate(true);
        }
        // the step refreshes the bounds of moving bodies itself; queries between steps need them now
        if (for_query) bt_->world.updateSingleAabb(b->body.get());
    }
}

void PhysicsWorld::sync(bool for_query) {
    // New components are attached and new bodies built first, so that the pose pass finds them
    // ready.
    sync_membership();
    sync_poses(for_query);
}

// ---- the step ----

void PhysicsWorld::apply_velocities(float dt) {
    for (BodyRec* b : body_order_) {
        btRigidBody& body = *b->body;
        b->pre_velocity = to_glm(body.getLinearVelocity());
        if (b->kinematic) {
            // Kinematic bodies discard pending forces, so none are released later when the body
            // turns dynamic.
            b->accel = glm::vec3(0.0f);
            continue;
        }
        // Pending forces wake a body, gravity does not; otherwise nothing could stay asleep.
        if (b->accel != glm::vec3(0.0f)) body.activate(true);
        if (!body.isActive()) continue;
        const Rigidbody& rb = *b->rb;
        glm::vec3 v = to_glm(body.getLinearVelocity());
        v += ((rb.use_gravity ? gravity_ : glm::vec3(0.0f)) + b->accel) * dt;
        // With drag 2 and a 0.02 s step, 10 m/s becomes 9.6. The clamp stops the body when drag *
        // dt exceeds 1 instead of reversing it.
        v *= std::max(0.0f, 1.0f - rb.drag * dt);
        b->accel = glm::vec3(0.0f);
        body.setLinearVelocity(to_bt(v));
        b->pre_velocity = v;
        if (!b->freeze)
            body.setAngularVelocity(body.getAngularVelocity() * std::max(0.0f, 1.0f - rb.angular_drag * dt));
    }
}

void PhysicsWorld::write_back() {
    for (BodyRec* b : body_order_) {
        if (b->kinematic || !b->body->isActive()) continue;
        const btTransform& now = b->body->getWorldTransform();
        // a body the step left where it was (a crowd member moved by its transform, standing still between
        // moves) keeps its transform untouched: no version bump, no re-sync next step
        if (now.getOrigin() == b->fed.getOrigin() && (b->freeze || now.getBasis() == b->fed.getBasis()))
            continue;
        Transform& t = b->rb->transform();
        const unsigned was = t.version();
        const btTransform pose = with_com(now, -b->com);
        t.set_position(to_glm(pose.getOrigin()));
        if (!b->freeze) t.set_rotation(to_glm(pose.getRotation()));
        b->written_version = t.version();
        // the body's own colliders are shaped by scale alone, which a pose write keeps: the next sync need
        // not look at them again unless something else changed them first
        for (ColliderRec* c : b->solids)
            if (c->version == was && &c->collider->game_object() == &b->rb->game_object())
                c->version = b->written_version;
    }
}

void PhysicsWorld::fixed_step(float dt) {
    sync(false);
    apply_velocities(dt);
    for (BodyRec* b : body_order_) b->fed = b->body->getWorldTransform();
    bt_->world.stepSimulation(dt, 0);
    write_back();
    std::vector<PairState> now;
    collect_pairs(now);
    dispatch_events(std::move(now));
}

// ---- bodies ----

namespace {
// Returns nullptr for kinematic bodies and those not yet built, which turns the setters below into
// no-ops for them.
btRigidBody* dynamic_body(const Rigidbody& rb) {
    auto* b = static_cast<PhysicsWorld::BodyRec*>(rb.body_handle);
    return b && b->body && !b->kinematic ? b->body.get() : nullptr;
}
}  // namespace

glm::vec3 PhysicsWorld::velocity(const Rigidbody& rb) const {
    auto* b = static_cast<BodyRec*>(rb.body_handle);
    return b && b->body ? to_glm(b->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::set_velocity(Rigidbody& rb, const glm::vec3& v) {
    // A body added this frame gets its Bullet body here; without that the velocity would be lost.
    sync_membership();
    if (btRigidBody* body = dynamic_body(rb)) {
        body->activate(true);
        body->setLinearVelocity(to_bt(v));
    }
}

glm::vec3 PhysicsWorld::angular_velocity(const Rigidbody& rb) const {
    auto* b = static_cast<BodyRec*>(rb.body_handle);
    return b && b->body ? to_glm(b->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::set_angular_velocity(Rigidbody& rb, const glm::vec3& w) {
    sync_membership();
    if (btRigidBody* body = dynamic_body(rb)) {
        body->activate(true);
        // A frozen body is given zero spin whatever the caller asks for.
        body->setAngularVelocity(rb.freeze_rotation ? btVector3(0, 0, 0) : to_bt(w));
    }
}

void PhysicsWorld::add_force(Rigidbody& rb, const glm::vec3& f, ForceMode mode) {
    sync_membership();
    // a body made dynamic this frame takes the push now, not from the next step's rebuild
    if (auto* rec = static_cast<BodyRec*>(rb.body_handle);
        rec && rec->body && rb.is_kinematic != rec->kinematic)
        rebuild_body(*rec);
    btRigidBody* body = dynamic_body(rb);
    if (!body) return;
    auto* b = static_cast<BodyRec*>(rb.body_handle);
    body->activate(true);
    // Force and Acceleration accumulate until the next step, the other two act at once. For mass
    // 2, a Force of 10 adds 5 m/s², or 0.1 m/s over a 0.02 s step, while an Impulse of 10 adds 5
    // m/s immediately.
    switch (mode) {
        case ForceMode::Force:
            b->accel += f / b->mass;
            break;
        case ForceMode::Acceleration:
            b->accel += f;
            break;
        case ForceMode::Impulse:
            body->setLinearVelocity(body->getLinearVelocity() + to_bt(f / b->mass));
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + to_bt(f));
            break;
    }
}

void PhysicsWorld::wake_up(Rigidbody& rb) {
    sync_membership();
    if (btRigidBody* body = dynamic_body(rb)) body->activate(true);
}

// False for kinematic bodies and for those without a Bullet body yet.
bool PhysicsWorld::is_sleeping(const Rigidbody& rb) const {
    const btRigidBody* body = dynamic_body(rb);
    return body && !body->isActive();
}

void PhysicsWorld::move_position(Rigidbody& rb, const glm::vec3& p) {
    // This places the object directly, without sweeping for obstacles on the way; the sync then
    // passes the pose to Bullet.
    rb.transform().set_position(p);
    sync();
}

}  // namespace cl
