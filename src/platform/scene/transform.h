#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cl {

class GameObject;

// Position, rotation and scale of an object relative to its parent. Euler angles are degrees, applied
// z, then x, then y about fixed axes; y is up and a positive yaw turns +z toward +x.
class Transform {
public:
    explicit Transform(GameObject& owner);

    GameObject& game_object() const { return owner_; }
    Transform* parent() const;
    int child_count() const;
    Transform* child(int index) const;  // nullptr when out of range

    glm::vec3 local_position() const { return local_position_; }
    glm::quat local_rotation() const { return local_rotation_; }
    glm::vec3 local_scale() const { return local_scale_; }
    void set_local_position(const glm::vec3& p);
    void set_local_rotation(const glm::quat& q);
    void set_local_scale(const glm::vec3& s);
    glm::vec3 local_euler_angles() const;  // each in [0, 360)
    void set_local_euler_angles(const glm::vec3& degrees);

    glm::vec3 position() const;  // world
    void set_position(const glm::vec3& world);
    glm::quat rotation() const;  // world
    void set_rotation(const glm::quat& world);
    glm::vec3 euler_angles() const;  // world, each in [0, 360)
    void set_euler_angles(const glm::vec3& degrees);
    glm::vec3 lossy_scale() const;

    glm::vec3 forward() const;  // world +z of this object
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& local_to_world() const;
    const glm::mat4& world_to_local() const;
    glm::vec3 transform_point(const glm::vec3& local) const;
    glm::vec3 inverse_transform_point(const glm::vec3& world) const;
    glm::vec3 transform_direction(const glm::vec3& local) const;

    void translate(const glm::vec3& world_delta) { set_position(position() + world_delta); }
    // rotates by Euler degrees about the object's own axes
    void rotate(const glm::vec3& degrees);
    // turns forward toward the target, up as close to world_up as possible; unchanged if target is here
    void look_at(const glm::vec3& target, const glm::vec3& world_up = {0, 1, 0});

    // reparents; keeps the world pose when world_stays, else keeps the local values
    void set_parent(Transform* parent, bool world_stays = true);

    // changes on every change of this transform or an ancestor; lets caches (physics, renderer) skip work
    unsigned version() const;

private:
    // the sum of the own counters up the chain: a change bumps one counter instead of marking the subtree,
    // and a reparent sets the own counter so the sum still only grows
    unsigned turn_version() const;  // the same for rotations alone: a move keeps the world rotations below
    void changed(bool turned);
    const glm::quat& inverse_rotation() const;  // of the world rotation: children set theirs through it

    GameObject& owner_;
    // the engine's count of changes that can move the sums below a transform (a parent's edit, a relink);
    // each sum is kept with the count it was added up at, so a read walks the chain once per such change
    // and a leaf's own edit, seen by no one below, keeps every sum
    std::uint64_t& chain_clock_;
    mutable std::uint64_t sum_at_ = 0, turn_sum_at_ = 0;
    mutable unsigned sum_ = 0, turn_sum_ = 0;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    unsigned own_version_ = 0;
    unsigned own_turn_ = 0;
    // each cache with the sum it was made at; made when asked for
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 world_inverse_{1.0f};
    mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::quat inverse_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable unsigned inverse_rotation_at_ = 0;
    mutable bool inverse_rotation_known_ = false;
    mutable unsigned world_at_ = 0, inverse_at_ = 0, rotation_at_ = 0;
    mutable bool world_known_ = false, inverse_known_ = false, rotation_known_ = false;
};

glm::quat quat_from_euler(const glm::vec3& degrees);
glm::vec3 euler_from_quat(const glm::quat& q);  // each in [0, 360)

}  // namespace cl
