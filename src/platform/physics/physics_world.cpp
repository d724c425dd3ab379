/*
 * Keeps the membership of a Bullet world matched to the scene's colliders and rigidbodies. Adding,
 * removing or changing a component updates its record and marks work in a queue or a dirty flag;
 * sync_membership does that work later, at the next step, query or body call. There each collider
 * is tied to the nearest body up its parent chain, either as a child shape of that body's compound
 * or as a collision object of its own, and then bodies whose shape changed are rebuilt. Bullet's
 * user pointers lead back to the records, from which the pair filters read layers, owner and
 * trigger state.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/physics_internal.h"
#include "platform/scene/engine.h"
#include "platform/scene/layers.h"

namespace cl {

namespace {

// A body must stay below both speeds for a while before Bullet lets it sleep; apply_velocities and
// write_back then pass over it.
constexpr float kSleepLinear = 0.05f;   // m/s
constexpr float kSleepAngular = 0.05f;  // rad/s

// The defaults refuse: an object with neither owner index keeps zero bits, so the layer test in
// pair_allowed fails for it.
struct PairInfo {
    const PhysicsWorld::BodyRec* body = nullptr;
    bool trigger = false;
    std::uint32_t bits = 0, mask = 0;
};

// The user index must be checked before the cast, since the user pointer is untyped and may hold
// either record.
PairInfo info_of(const btCollisionObject* o) {
    PairInfo p;
    if (o->getUserIndex() == kOwnerBody) {
        auto* b = static_cast<const PhysicsWorld::BodyRec*>(o->getUserPointer());
        p.body = b;
        p.bits = b->bits;
        p.mask = b->mask;
    } else if (o->getUserIndex() == kOwnerCollider) {
        auto* c = static_cast<const PhysicsWorld::ColliderRec*>(o->getUserPointer());
        p.body = c->body;
        p.trigger = c->trigger;
        p.bits = c->bits;
        p.mask = c->mask;
    }
    return p;
}

// The pairing rules: solid contacts need a dynamic body, trigger overlaps any body; never within one body.
bool pair_allowed(const btCollisionObject* o0, const btCollisionObject* o1) {
    const PairInfo a = info_of(o0), b = info_of(o1);
    // The null check matters: two colliders without a body both have a null body and must not
    // count as one body's parts.
    if (a.body && a.body == b.body) return false;
    // Both sides must accept each other. A body's bits and mask are unions over its solids, so
    // this is a coarse test for bodies, and child_pair_allowed decides for each child.
    if (!(a.bits & b.mask) || !(b.bits & a.mask)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

// Bullet asks this when two broadphase boxes overlap, before it stores the pair.
struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // two colliders without a body never pair: told by the proxies alone, before their records
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        return pair_allowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// children of compounds (colliders of one body) are filtered by their own layers
bool child_pair_allowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const PhysicsWorld::ColliderRec*>(s0->getUserPointer());
    auto* b = static_cast<const PhysicsWorld::ColliderRec*>(s1->getUserPointer());
    // Shapes without a record, such as the compound itself or the placeholder sphere, have no
    // layer of their own and pass.
    if (!a || !b) return true;
    return (a->bits & b->mask) && (b->bits & a->mask);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bt_(std::make_unique<Bullet>()) {
    filter_ = std::make_unique<Filter>();
    // The cache holds a plain pointer, so filter_ has to stay alive while the world can still look
    // for pairs.
    bt_->world.getPairCache()->setOverlapFilterCallback(filter_.get());
    bt_->world.setGravity(btVector3(0, 0, 0));  // applied per body with drag, see apply_velocities
    // The step then refreshes bounds of active objects only, which is why place_bounds handles
    // static colliders that move.
    bt_->world.setForceUpdateAllAabbs(false);
    // a moved proxy waits for the step's one pass over the trees instead of searching them on every move:
    // a crowd moved by its transforms would otherwise search them once per member
    bt_->broadphase.m_deferedcollide = true;
    // Overlaps are pushed apart through separate correction velocities, so resolving one does not
    // leave the bodies with extra speed.
    bt_->world.getSolverInfo().m_splitImpulse = 1;
    // These callbacks are process-wide globals shared by every Bullet world, which works because
    // the function keeps no state and reads the records alone.
    gCompoundChildShapePairCallback = child_pair_allowed;
    gCompoundCompoundChildShapePairCallback = child_pair_allowed;
    if (!engine.config().assets_dir.empty()) {
        Layers::instance().load(engine.config().assets_dir);
        matrix_.load(engine.config().assets_dir / "layers.json");
    }
}

// Everything leaves the world before the records that own the objects are freed, and the world
// goes last. Handles are cleared so that components outliving it do not point at freed records.
PhysicsWorld::~PhysicsWorld() {
    for (ColliderRec* c : collider_order_) {
        if (c->object) bt_->world.removeCollisionObject(c->object.get());
        c->collider->shape_handle = nullptr;
    }
    for (BodyRec* b : body_order_) {
        if (b->body) bt_->world.removeRigidBody(b->body.get());
        b->rb->body_handle = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
    bt_.reset();
}

// ---- membership ----

void PhysicsWorld::add_collider(Collider& c) {
    if (colliders_.count(&c)) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &c;
    // Ids come from one counter shared with bodies; they give the registration order that
    // sync_membership sorts by.
    rec->id = next_id_++;
    if (dynamic_cast<SphereCollider*>(&c))
        rec->kind = ShapeKind::Sphere;
    else if (dynamic_cast<CapsuleCollider*>(&c))
        rec->kind = ShapeKind::Capsule;
    c.shape_handle = rec.get();
    collider_order_.push_back(rec.get());
    queue_membership(*rec);
    colliders_[&c] = std::move(rec);
}

void PhysicsWorld::queue_membership(ColliderRec& c) {
    if (c.queued) return;
    c.queued = true;
    membership_queue_.push_back(&c);
}

void PhysicsWorld::remove_collider(Collider& c) {
    auto it = colliders_.find(&c);
    if (it == colliders_.end()) return;
    ColliderRec* r = it->second.get();
    // Detaching must come before the erase below, which frees the record that Bullet and the
    // body's lists may still point to.
    detach(*r);
    // One erase is enough, because the queued flag keeps a record from entering the queue twice.
    if (r->queued) membership_queue_.erase(std::find(membership_queue_.begin(), membership_queue_.end(), r));
    forget_pairs_of(r->id);
    collider_order_.erase(std::find(collider_order_.begin(), collider_order_.end(), r));
    c.shape_handle = nullptr;
    colliders_.erase(it);
}

void PhysicsWorld::add_body(Rigidbody& rb) {
    if (bodies_.count(&rb)) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = &rb;
    rec->id = next_id_++;
    rb.body_handle = rec.get();
    body_order_.push_back(rec.get());
    bodies_[&rb] = std::move(rec);
    // Any collider at or below this object may now have a nearer body, so all are looked at again
    // rather than a queued few.
    membership_dirty_ = true;
}

void PhysicsWorld::remove_body(Rigidbody& rb) {
    auto it = bodies_.find(&rb);
    if (it == bodies_.end()) return;
    BodyRec* b = it->second.get();
    // its colliders become static or move to a body further up at the next sync
    for (ColliderRec* c : std::vector<ColliderRec*>(b->solids)) detach(*c);
    // The loop walks a copy because detach erases from the list itself.
    for (ColliderRec* c : std::vector<ColliderRec*>(b->triggers)) detach(*c);
    if (b->body) bt_->world.removeRigidBody(b->body.get());
    body_order_.erase(std::find(body_order_.begin(), body_order_.end(), b));
    // With the handle cleared, find_body_for skips this component and goes on up the hierarchy.
    rb.body_handle = nullptr;
    bodies_.erase(it);
    membership_dirty_ = true;
}

void PhysicsWorld::collider_changed(Collider& c) {
    if (auto it = colliders_.find(&c); it != colliders_.end()) queue_membership(*it->second);
}

void PhysicsWorld::object_destroyed(GameObject& o) {
    // components were disabled first, so normally nothing is left; this catches colliders never enabled
    for (auto& comp : o.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get())) remove_collider(*c);
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) remove_body(*rb);
    }
}

// The search starts at the collider's own object, so the nearest body wins. A Rigidbody without a
// record is passed over in favour of one further up.
PhysicsWorld::BodyRec* PhysicsWorld::find_body_for(const Collider& c) const {
    for (const GameObject* o = &c.game_object(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->alive() && rb->body_handle) return static_cast<BodyRec*>(rb->body_handle);
    return nullptr;
}

Rigidbody* PhysicsWorld::body_of(const Collider& c) {
    // Pending changes are applied first, so the body in the record is current; an unregistered
    // collider has no record and is searched for directly.
    sync_membership();
    auto it = colliders_.find(&c);
    if (it != colliders_.end()) return it->second->body ? it->second->body->rb : nullptr;
    BodyRec* b = find_body_for(c);
    return b ? b->rb : nullptr;
}

// Drops the cached contact state of the object's pairs, so that it is built afresh after a shape,
// layer or trigger change. Null, or an object not in the broadphase, is ignored.
void PhysicsWorld::clean_pairs(btCollisionObject* o) {
    if (o && o->getBroadphaseHandle())
        bt_->world.getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &bt_->dispatcher);
}

void PhysicsWorld::detach(ColliderRec& c) {
    if (!c.attached) return;
    c.attached = false;
    if (c.object) {
        bt_->world.removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (BodyRec* b = c.body) {
        // The applied trigger flag picks the list, not the component's, which may have changed
        // since attach.
        auto& list = c.trigger ? b->triggers : b->solids;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        if (!c.trigger) {
            if (b->compound && c.shape) b->compound->removeChildShape(c.shape.get());
            // Removing a child reorders the compound, so the child_index of the remaining solids
            // can be wrong until rebuild_body numbers them again; update_collider leaves the
            // children alone while this is set.
            b->shape_dirty = true;
        }
    }
    c.body = nullptr;
    c.child_index = -1;
}

// Expects a detached record: it overwrites the shape and object, which nothing may still be using.
void PhysicsWorld::attach(ColliderRec& c) {
    c.body = find_body_for(*c.collider);
    c.trigger = c.collider->is_trigger;
    c.fat = false;
    c.layer = c.collider->game_object().layer;
    // Layer 3 gives 1 << 3 = 8, the bit other layers' masks are tested against.
    c.bits = 1u << (c.layer & 31);
    c.mask = matrix_.row(c.layer);
    c.raw = raw_size(c);
    c.dims = shape_dims(c);
    c.center = c.collider->center;
    c.version = c.collider->transform().version();
    c.shape = make_shape(c.kind, c.dims);
    c.shape->setUserPointer(&c);
    c.parent = c.collider->game_object().parent();
    c.attached = true;
    if (c.body && !c.trigger) {
        c.body->solids.push_back(&c);
        c.body->shape_dirty = true;
        // A solid on a body gets no object of its own; it enters the world when rebuild_body puts
        // its shape in the compound.
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserPointer(&c);
    c.object->setUserIndex(kOwnerCollider);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.body) {
        // A trigger on a body moves with it, so it is kinematic instead of static and kept awake
        // for the step to refresh its bounds.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setActivationState(DISABLE_DEACTIVATION);
        c.body->triggers.push_back(&c);
    }
    c.object->setCollisionFlags(flags);
    // static colliders rest: Bullet then skips their bounds each step; we refresh them when they move
    if (!c.body) c.object->setActivationState(ISLAND_SLEEPING);
    c.object->setWorldTransform(collider_world_pose(*c.collider));
    // Static colliders carry group 2 and a mask without that bit, so 2 & mask is 0 between two of
    // them, while anything on a body still matches and goes on to pair_allowed.
    if (c.body)
        bt_->world.addCollisionObject(c.object.get(), btBroadphaseProxy::AllFilter,
                                      btBroadphaseProxy::AllFilter);
    else
        bt_->world.addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

// Builds a new Bullet body from the component and its attached solids, carrying the old velocities
// over if the new one is dynamic.
void PhysicsWorld::rebuild_body(BodyRec& b) {
    b.shape_dirty = false;
    Rigidbody& rb = *b.rb;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    if (b.body) {
        lin = b.body->getLinearVelocity();
        ang = b.body->getAngularVelocity();
        bt_->world.removeRigidBody(b.body.get());
    }
    const btTransform pose = object_pose(rb.game_object());
    const btTransform inv = pose.inverse();
    // centre of mass: volume-weighted centre of the solid colliders
    glm::vec3 com(0.0f);
    float vol = 0.0f;
    b.bits = 0;
    b.mask = 0;
    for (ColliderRec* c : b.solids) {
        // The floor keeps a flat or empty shape from making the total zero. Volumes 1 at x = 0 and
        // 3 at x = 2 give a centre of 6 / 4 = 1.5.
        const float v = std::max(shape_volume(c->kind, c->dims), 1e-9f);
        com += to_glm(inv * collider_world_pose(*c->collider).getOrigin()) * v;
        vol += v;
        b.bits |= c->bits;
        b.mask |= c->mask;
    }
    if (vol > 0.0f) com /= vol;
    b.com = com;
    const btTransform com_t(btQuaternion::getIdentity(), to_bt(com));
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRec* c = b.solids[i];
        // Bullet takes a body's origin as its centre of mass, so children are placed relative to
        // it: in the example above, at x = -1.5 and 0.5.
        c->local = com_t.inverse() * inv * collider_world_pose(*c->collider);
        c->child_index = static_cast<int>(i);
        compound->addChildShape(c->local, c->shape.get());
    }
    b.compound = std::move(compound);
    btCollisionShape* shape = b.compound.get();
    // Without solids, bits and mask stay zero, so the filter refuses all pairs; the small sphere
    // just gives Bullet a shape with bounds and inertia.
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
    }
    b.kinematic = rb.is_kinematic;
    b.freeze = rb.freeze_rotation;
    // Bullet treats zero mass as static, hence the minimum. sync_poses compares against the same
    // expression; if the two differed, the body would be rebuilt on every sync.
    b.mass = rb.mass > 0.0f ? rb.mass : 1e-3f;
    const float mass = b.kinematic ? 0.0f : b.mass;
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // A compound estimates inertia from its bounding box. For a ball of mass 1 and radius 1
        // that gives 0.667 instead of 0.4, so a lone unrotated solid is asked directly.
        if (b.solids.size() == 1 && b.solids[0]->local.getBasis() == btMatrix3x3::getIdentity())
            b.solids[0]->shape->calculateLocalInertia(mass, inertia);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    // no motion state: we read poses from the body, and Bullet would otherwise interpolate one per body each
    // step
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = with_com(pose, com);
    ci.m_friction = 0.6f;
    ci.m_restitution = 0.0f;
    ci.m_linearSleepingThreshold = kSleepLinear;
    ci.m_angularSleepingThreshold = kSleepAngular;
    b.body = std::make_unique<btRigidBody>(ci);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kOwnerBody);
    // Without this flag, adding the body would give it the world's gravity; apply_velocities adds
    // gravity and drag itself, so damping stays zero too.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(btVector3(0, 0, 0));
    b.body->setDamping(0, 0);
    if (b.kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setLinearVelocity(lin);
        b.body->setAngularVelocity(b.freeze ? btVector3(0, 0, 0) : ang);
        // no rotation, so no gyroscopic term to solve for
        if (b.freeze) {
            // Contacts can then not turn the body either.
            b.body->setAngularFactor(0.0f);
            b.body->setFlags(b.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        }
    }
    if (b.solids.empty())
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The current pose is already in the new body, so sync_poses need not feed it again. The
    // cached basis is marked stale, to be recomputed at the next move.
    b.written_version = rb.transform().version();
    b.basis_parent_version = ~0u;
    bt_->world.addRigidBody(b.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::sync_membership() {
    if (!membership_dirty_ && membership_queue_.empty()) return;
    std::vector<ColliderRec*> queue;
    // The queue is emptied and the flags cleared before the work, so a later change can queue a
    // collider again.
    queue.swap(membership_queue_);
    for (ColliderRec* c : queue) c->queued = false;
    std::vector<ColliderRec*>* todo = &collider_order_;
    if (!membership_dirty_) {
        // in registration order, as a full pass would take them
        std::sort(queue.begin(), queue.end(),
                  [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
        todo = &queue;
    }
    membership_dirty_ = false;
    for (ColliderRec* c : *todo) {
        if (c->attached && c->body == find_body_for(*c->collider) && c->trigger == c->collider->is_trigger) {
            // The parent may have changed without changing the body; if it were not noted,
            // update_collider would ask for a full pass every time.
            c->parent = c->collider->game_object().parent();
            continue;
        }
        // Read before detach and attach, which overwrites the applied trigger flag.
        const bool was_trigger_change = c->attached && c->trigger != c->collider->is_trigger;
        detach(*c);
        attach(*c);
        if (was_trigger_change && c->object) clean_pairs(c->object.get());
    }
    // Bodies come after all colliders, so one that gained or lost several solids is rebuilt once,
    // with its final list.
    for (BodyRec* b : body_order_)
        if (b->shape_dirty || !b->body) rebuild_body(*b);
}

}  // namespace cl
