#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine_system.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btDefaultMotionState;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace cl {

class Collider;
class Rigidbody;
class Engine;

// The engine's Bullet world: bodies and colliders enter it on enable and leave on disable or destroy; one
// simulation step per engine physics step, then trigger and contact callbacks.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // syncs poses, simulates one step of dt seconds, writes dynamic poses back, then sends the callbacks
    void fixed_step(float dt) override;
    void object_destroyed(GameObject& o) override;

    // --- called by the components ---
    // a collider enters the world (its object was shown, or it was enabled); it is placed at the next sync
    void add_collider(Collider& c);
    // a collider leaves at once; overlaps it had end without exit callbacks
    void remove_collider(Collider& c);
    // a body enters the world; colliders on its object and below move with it from the next sync
    void add_body(Rigidbody& rb);
    // a body leaves; its colliders become static (or join a body further up)
    void remove_body(Rigidbody& rb);
    // the collider's shape, layer or trigger flag changed
    void collider_changed(Collider& c);
    // the registered, enabled body a collider moves with
    Rigidbody* body_of(const Collider& c);

    // linear velocity, m/s (zero for a body outside the world)
    glm::vec3 velocity(const Rigidbody& rb) const;
    // replaces the linear velocity of a dynamic body and wakes it, m/s
    void set_velocity(Rigidbody& rb, const glm::vec3& v);
    // angular velocity, rad/s
    glm::vec3 angular_velocity(const Rigidbody& rb) const;
    // replaces the angular velocity of a dynamic body, rad/s (ignored with frozen rotation)
    void set_angular_velocity(Rigidbody& rb, const glm::vec3& w);
    // newtons (Force, Impulse as N*s) or m/s^2 / m/s (Acceleration, VelocityChange); wakes the body
    void add_force(Rigidbody& rb, const glm::vec3& f, ForceMode mode);
    // wakes a sleeping dynamic body
    void wake_up(Rigidbody& rb);
    // true for a dynamic body Bullet has put to sleep
    bool is_sleeping(const Rigidbody& rb) const;
    // teleports the body's object to a world position, metres, and the body with it
    void move_position(Rigidbody& rb, const glm::vec3& p);

    // --- queries ---
    // nearest hit on a masked layer, skipping colliders that contain the origin
    bool raycast(const Ray& ray, RaycastHit& hit, float max_distance, int layer_mask);
    // m/s^2, applied to dynamic bodies with use_gravity
    glm::vec3 gravity() const { return gravity_; }
    void set_gravity(const glm::vec3& g) { gravity_ = g; }
    // which layers collide; read when a collider enters the world or changes layer
    const LayerMatrix& layers() const { return matrix_; }
    LayerMatrix& layers() { return matrix_; }

    // brings Bullet up to date with the scene (membership, poses of kinematic and static colliders);
    // for_query also refreshes the bounds the next step would refresh anyway
    void sync(bool for_query = true);
    // how many colliders and bodies are in the world (tests, benchmarks)
    std::size_t collider_count() const { return colliders_.size(); }
    std::size_t body_count() const { return bodies_.size(); }

    struct BodyRec;
    struct ColliderRec;

private:
    // two colliders touching in the last step
    struct PairState {
        std::uint64_t a = 0, b = 0;  // collider ids, a < b
        bool trigger = false;
        bool awake = false;  // a body on either side is awake (stay is sent)
        Ref<Collider> ca, cb;
        Ref<Rigidbody> ba, bb;
        std::vector<ContactPoint> contacts;  // normals point toward a
        bool same(const PairState& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
        bool before(const PairState& o) const {
            return a != o.a ? a < o.a : b != o.b ? b < o.b : trigger < o.trigger;
        }
    };

    void sync_membership();
    void attach(ColliderRec& c);
    void detach(ColliderRec& c);
    void rebuild_body(BodyRec& b);
    void refresh_body_flags(BodyRec& b);
    void update_collider(ColliderRec& c);
    void place_bounds(ColliderRec& c);
    void sync_poses(bool for_query);
    void apply_velocities(float dt);
    void write_back();
    void collect_pairs(std::vector<PairState>& out);
    void dispatch_events(std::vector<PairState> now);
    void send_events(const std::vector<PairState>& prev);  // from prev to pairs_
    void forget_pairs_of(std::uint64_t collider_id);
    BodyRec* find_body_for(const Collider& c) const;
    void clean_pairs(btCollisionObject* o);

    Engine& engine_;
    LayerMatrix matrix_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};

    struct Bullet;
    std::unique_ptr<Bullet> bt_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::unordered_map<const Collider*, std::unique_ptr<ColliderRec>> colliders_;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyRec>> bodies_;
    std::vector<ColliderRec*> collider_order_;  // registration order, for determinism
    std::vector<BodyRec*> body_order_;
    std::vector<PairState> pairs_;  // touching last step, sorted
    bool dispatching_ = false;
    std::vector<std::uint64_t> forgotten_;  // colliders gone while events were sent
    std::uint64_t next_id_ = 1;
    // colliders to attach again at the next sync (new, or a trigger flag changed); a body added or removed,
    // or a collider moved under another parent, has every collider looked at again
    std::vector<ColliderRec*> membership_queue_;
    bool membership_dirty_ = false;
    void queue_membership(ColliderRec& c);
};

}  // namespace cl
