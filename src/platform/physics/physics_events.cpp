// Contact and trigger callbacks, computed from Bullet's manifolds after each step.
#include <algorithm>
#include <limits>

#include "platform/physics/physics_internal.h"
#include "platform/scene/game_object.h"

namespace cl {

namespace {

// A pair starts touching within this distance and keeps touching until Bullet drops the points (0.02 m).
constexpr float kBeginDistance = 0.005f;
// The gap between the two limits stops flicker. With the nearest point at 0.01 m a new pair does
// not begin, while one that touched last step carries on, so a jittering contact does not
// alternate between Exit and Enter.
constexpr float kKeepDistance = 0.02f;

// Finds the collider record behind a contact. An object of a collider's own points straight at it,
// while a body needs the child index, which matches solids because rebuild_body adds compound
// children in that order.
PhysicsWorld::ColliderRec* rec_of(const btCollisionObject* o, int child) {
    if (o->getUserIndex() == kOwnerCollider)
        return static_cast<PhysicsWorld::ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() != kOwnerBody) return nullptr;
    auto* b = static_cast<PhysicsWorld::BodyRec*>(o->getUserPointer());
    // An index outside the list is only resolvable when the body has a single solid; otherwise the
    // result is nullptr and collect_pairs drops the manifold.
    if (child < 0 || child >= static_cast<int>(b->solids.size()))
        return b->solids.size() == 1 ? b->solids[0] : nullptr;
    return b->solids[static_cast<std::size_t>(child)];
}

// a kinematic body's velocity comes out of the step; a dynamic one's is taken before contacts change it
glm::vec3 impact_velocity(const Rigidbody* rb) {
    auto* b = rb ? static_cast<const PhysicsWorld::BodyRec*>(rb->body_handle) : nullptr;
    if (!b || !b->body) return glm::vec3(0.0f);
    // apply_velocities stores pre_velocity after gravity and drag but before the solver runs, so a
    // body landing at 5 m/s reports 5 here and not what the contact left of it.
    return b->kinematic ? to_glm(b->body->getLinearVelocity()) : b->pre_velocity;
}

// A static collider has no body and counts as not awake. Kinematic bodies have deactivation
// disabled, so they count as awake even when standing still.
bool body_awake(const PhysicsWorld::BodyRec* b) {
    return b && b->body && b->body->isActive();
}

// A member that walked through a box can leave a deep contact point behind that Bullet never drops while
// the pair lasts; a member without a body keeps its pair while its grown broadphase box still reaches, so
// such a pair is also held to its shapes' bounds (with the reach a plain broadphase box used to give).
constexpr btScalar kBoundsReach = 0.07f;

bool bounds_apart(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 amin, amax, bmin, bmax;
    a.getCollisionShape()->getAabb(a.getWorldTransform(), amin, amax);
    b.getCollisionShape()->getAabb(b.getWorldTransform(), bmin, bmax);
    for (int k = 0; k < 3; ++k)
        if (amin[k] - bmax[k] > kBoundsReach || bmin[k] - amax[k] > kBoundsReach) return true;
    return false;
}

enum class Phase { Enter, Stay, Exit };

// Every behaviour on the collider's object and on its body's object, disabled ones included.
template <class Fn>
void for_each_receiver(Collider& self, Rigidbody* body, Fn&& fn) {
    GameObject* targets[2] = {&self.game_object(), body ? &body->game_object() : nullptr};
    // A collider on the body's own object would otherwise have its behaviours called twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* o : targets) {
        if (!o || !o->alive() || !o->active_in_hierarchy()) continue;
        const auto& comps = o->components();
        // Indexing stays valid if a callback adds a component and the list reallocates, where an
        // iterator would not.
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Behaviour* b = comps[i].get();
            if (b->alive()) fn(*b);
        }
    }
}

void send_trigger(Phase ph, Collider& self, Rigidbody* body, Collider& other) {
    for_each_receiver(self, body, [&](Behaviour& b) {
        switch (ph) {
            case Phase::Enter:
                b.on_trigger_enter(other);
                break;
            case Phase::Stay:
                b.on_trigger_stay(other);
                break;
            case Phase::Exit:
                b.on_trigger_exit(other);
                break;
        }
    });
}

void send_collision(Phase ph, Collider& self, Rigidbody* body, const Collision& c) {
    for_each_receiver(self, body, [&](Behaviour& b) {
        switch (ph) {
            case Phase::Enter:
                b.on_collision_enter(c);
                break;
            case Phase::Stay:
                b.on_collision_stay(c);
                break;
            case Phase::Exit:
                b.on_collision_exit(c);
                break;
        }
    });
}

}  // namespace

void PhysicsWorld::collect_pairs(std::vector<PairState>& out) {
    auto& d = bt_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderRec* r0 = rec_of(m->getBody0(), first.m_index0);
        ColliderRec* r1 = rec_of(m->getBody1(), first.m_index1);
        if (!r0 || !r1 || r0 == r1) continue;
        if ((r0->fat || r1->fat) && bounds_apart(*m->getBody0(), *m->getBody1())) continue;
        float nearest = std::numeric_limits<float>::infinity();
        for (int k = 0; k < np; ++k) nearest = std::min(nearest, m->getContactPoint(k).getDistance());
        const bool swap = r0->id > r1->id;
        PairState s;
        s.a = swap ? r1->id : r0->id;
        s.b = swap ? r0->id : r1->id;
        s.trigger = r0->trigger || r1->trigger;
        const auto hit = std::lower_bound(pairs_.begin(), pairs_.end(), s,
                                          [](const PairState& x, const PairState& y) { return x.before(y); });
        const bool was = hit != pairs_.end() && hit->same(s);
        if (nearest > (was ? kKeepDistance : kBeginDistance)) continue;
        ColliderRec* ra = swap ? r1 : r0;
        ColliderRec* rb = swap ? r0 : r1;
        s.ca = ra->collider;
        s.cb = rb->collider;
        s.ba = ra->body ? ra->body->rb : nullptr;
        s.bb = rb->body ? rb->body->rb : nullptr;
        s.awake = body_awake(ra->body) || body_awake(rb->body);
        if (!s.trigger)
            for (int k = 0; k < np; ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                // Bullet's normal points from body1 toward body0
                const glm::vec3 nrm = to_glm(p.m_normalWorldOnB);
                s.contacts.push_back(
                    {(to_glm(p.getPositionWorldOnA()) + to_glm(p.getPositionWorldOnB())) * 0.5f,
                     swap ? -nrm : nrm});
            }
        out.push_back(std::move(s));
    }
    std::sort(out.begin(), out.end(), [](const PairState& x, const PairState& y) { return x.before(y); });
    // one entry per pair of colliders, merged in place
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        PairState& s = out[i];
        if (kept > 0 && out[kept - 1].same(s)) {
            PairState& m = out[kept - 1];
            m.awake |= s.awake;
            m.contacts.insert(m.contacts.end(), s.contacts.begin(), s.contacts.end());
        } else {
            if (kept != i) out[kept] = std::move(s);
            ++kept;
        }
    }
    out.resize(kept);
}

void PhysicsWorld::forget_pairs_of(std::uint64_t id) {
    // the events being sent point into the pairs: they are dropped once all are sent
    if (dispatching_) {
        forgotten_.push_back(id);
        return;
    }
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [&](const PairState& p) { return p.a == id || p.b == id; }),
                 pairs_.end());
}

void PhysicsWorld::dispatch_events(std::vector<PairState> now) {
    const std::vector<PairState> prev = std::move(pairs_);
    pairs_ = std::move(now);
    dispatching_ = true;
    send_events(prev);
    dispatching_ = false;
    for (const std::uint64_t id : forgotten_) forget_pairs_of(id);
    forgotten_.clear();
}

void PhysicsWorld::send_events(const std::vector<PairState>& prev) {
    const std::vector<PairState>& now = pairs_;
    struct Event {
        Phase phase;
        const PairState* pair;
    };
    std::vector<Event> triggers, solids;
    std::size_t i = 0, j = 0;
    while (i < prev.size() || j < now.size()) {
        Event e{};
        if (j == now.size() || (i < prev.size() && prev[i].before(now[j]))) {
            e = {Phase::Exit, &prev[i++]};
        } else if (i == prev.size() || now[j].before(prev[i])) {
            e = {Phase::Enter, &now[j++]};
        } else {
            e = {Phase::Stay, &now[j]};
            ++i;
            ++j;
            if (!e.pair->awake) continue;
        }
        (e.pair->trigger ? triggers : solids).push_back(e);
    }
    // a collider hidden or destroyed by an earlier callback of this step reports nothing more
    auto live = [&](const PairState& p) {
        return p.ca && p.cb && colliders_.count(p.ca.get()) && colliders_.count(p.cb.get());
    };
    for (const Event& e : triggers) {
        const PairState& p = *e.pair;
        if (!live(p)) continue;
        Collider& a = *p.ca;
        Collider& b = *p.cb;
        send_trigger(e.phase, a, p.ba.get(), b);
        if (p.cb) send_trigger(e.phase, b, p.bb.get(), a);
    }
    for (const Event& e : solids) {
        const PairState& p = *e.pair;
        if (!live(p)) continue;
        Collider& a = *p.ca;
        Collider& b = *p.cb;
        const glm::vec3 va = impact_velocity(p.ba.get());
        const glm::vec3 vb = impact_velocity(p.bb.get());
        Collision to_a{&b.game_object(), &b, p.bb.get(), vb - va, p.contacts};
        send_collision(e.phase, a, p.ba.get(), to_a);
        if (!p.cb || !p.ca) continue;
        Collision to_b{&a.game_object(), &a, p.ba.get(), va - vb, p.contacts};
        for (auto& c : to_b.contacts) c.normal = -c.normal;
        send_collision(e.phase, b, p.bb.get(), to_b);
    }
}

}  // namespace cl
