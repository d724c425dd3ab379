/*
 * Stores each object's pose relative to its parent and works out world matrices and rotations when
 * asked, keeping the results. An edit raises the transform's own counter, and a cached result is
 * valid while the sum of the counters up the parent chain equals the one it was made at. The sums
 * are kept too, stamped with a clock shared through the engine that moves when an edit can affect
 * children or when a parent changes. World setters convert into the parent's space and go through
 * the local setters.
 */
#include "platform/scene/transform.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace cl {

namespace {
// Brings an angle into [0, 360): 750 gives 30, and -30 gives 330, since fmod keeps the sign.
float wrap_degrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 in the addition above, so it
    // must be brought back to 0.
    if (a >= 360.0f) a -= 360.0f;
    if (a == 0.0f) a = 0.0f;  // no negative zero
    return a;
}
}  // namespace

// The rightmost factor acts first. euler_from_quat undoes exactly this order, so the two must
// change together.
glm::quat quat_from_euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Reads the angles off the rotation matrix. asin limits x to -90..90 before wrapping, so a pose
// set with x = 120 comes back as a different triple for the same rotation.
glm::vec3 euler_from_quat(const glm::quat& q) {
    // m = Ry * Rx * Rz; glm is column-major, m[col][row]
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];  // row 1, col 2 = -sin(x)
    float x, y, z;
    if (std::fabs(m12) < 0.9999999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90, y and z turn about the same axis and only their combination is
        // known. z becomes 0 and y takes the whole turn: (90, 30, 10) reads back as about (90, 20,
        // 0).
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)), wrap_degrees(glm::degrees(z))};
}

Transform::Transform(GameObject& owner) : owner_(owner), chain_clock_(owner.engine().chain_clock_) {}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}
int Transform::child_count() const {
    return owner_.child_count();
}
Transform* Transform::child(int index) const {
    GameObject* c = owner_.child(index);
    return c ? &c->transform() : nullptr;
}

// With an own counter of 2 under a root at 5 this gives 7. Callers compare it only for equality
// here, so unsigned wrap-around does no harm.
unsigned Transform::version() const {
    if (sum_at_ != chain_clock_) {
        const Transform* p = parent();
        sum_ = own_version_ + (p ? p->version() : 0u);
        sum_at_ = chain_clock_;
    }
    return sum_;
}
unsigned Transform::turn_version() const {
    if (turn_sum_at_ != chain_clock_) {
        const Transform* p = parent();
        turn_sum_ = own_turn_ + (p ? p->turn_version() : 0u);
        turn_sum_at_ = chain_clock_;
    }
    return turn_sum_;
}

// With children, moving the clock makes the kept sums stale, so descendants notice the edit at
// their next read.
void Transform::changed(bool turned) {
    ++own_version_;
    if (turned) ++own_turn_;
    if (owner_.child_count() > 0) {
        ++chain_clock_;
        return;
    }
    // a leaf's sums move with its own counters; kept sums stay right without walking anything again
    if (sum_at_ == chain_clock_) ++sum_;
    if (turned && turn_sum_at_ == chain_clock_) ++turn_sum_;
}

// world rotations do not depend on positions or scales: a walking crowd keeps them
void Transform::set_local_position(const glm::vec3& p) {
    local_position_ = p;
    changed(false);
}
void Transform::set_local_rotation(const glm::quat& q) {
    // Normalized so that repeated products do not drift away from unit length.
    local_rotation_ = glm::normalize(q);
    changed(true);
}
void Transform::set_local_scale(const glm::vec3& s) {
    local_scale_ = s;
    changed(false);
}
glm::vec3 Transform::local_euler_angles() const {
    return euler_from_quat(local_rotation_);
}
void Transform::set_local_euler_angles(const glm::vec3& d) {
    set_local_rotation(quat_from_euler(d));
}

// Scale acts first, then rotation, then translation, then the parent's matrix. The reference is to
// the cache, so its contents can change at a later call.
const glm::mat4& Transform::local_to_world() const {
    const unsigned v = version();
    if (!world_known_ || world_at_ != v) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                          glm::scale(glm::mat4(1.0f), local_scale_);
        const Transform* p = parent();
        world_ = p ? p->local_to_world() * local : local;
        world_at_ = v;
        world_known_ = true;
    }
    return world_;
}

const glm::mat4& Transform::world_to_local() const {
    const unsigned v = version();
    if (!inverse_known_ || inverse_at_ != v) {
        world_inverse_ = glm::inverse(local_to_world());
        inverse_at_ = v;
        inverse_known_ = true;
    }
    return world_inverse_;
}

glm::vec3 Transform::position() const {
    if (!parent()) return local_position_;
    return glm::vec3(local_to_world()[3]);
}
void Transform::set_position(const glm::vec3& world) {
    const Transform* p = parent();
    set_local_position(p ? p->inverse_transform_point(world) : world);
}
glm::quat Transform::rotation() const {
    const Transform* p = parent();
    // A root's world rotation is its local one, so nothing is cached for it.
    if (!p) return local_rotation_;
    const unsigned v = turn_version();
    if (!rotation_known_ || rotation_at_ != v) {
        world_rotation_ = glm::normalize(p->rotation() * local_rotation_);
        rotation_at_ = v;
        rotation_known_ = true;
    }
    return world_rotation_;
}
const glm::quat& Transform::inverse_rotation() const {
    const unsigned v = turn_version();
    if (!inverse_rotation_known_ || inverse_rotation_at_ != v) {
        inverse_rotation_ = glm::inverse(rotation());
        inverse_rotation_at_ = v;
        inverse_rotation_known_ = true;
    }
    return inverse_rotation_;
}

void Transform::set_rotation(const glm::quat& world) {
    const Transform* p = parent();
    // World is parent times local, so local is the parent's inverse times world: under a parent
    // yawed 90, a world yaw of 120 is stored as 30.
    set_local_rotation(p ? p->inverse_rotation() * world : world);
}
glm::vec3 Transform::euler_angles() const {
    return euler_from_quat(rotation());
}
void Transform::set_euler_angles(const glm::vec3& d) {
    set_rotation(quat_from_euler(d));
}
// Multiplies axis by axis and ignores rotations, so it is exact only while no turned child sits
// under an uneven scale.
glm::vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
    return glm::vec3(local_to_world() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
    return glm::vec3(world_to_local() * glm::vec4(world, 1.0f));
}
// Uses the rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::transform_direction(const glm::vec3& local) const {
    return rotation() * local;
}

void Transform::rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would be the
    // parent's.
    set_local_rotation(local_rotation_ * quat_from_euler(degrees));
}

void Transform::look_at(const glm::vec3& target, const glm::vec3& world_up) {
    const glm::vec3 f = target - position();
    if (glm::dot(f, f) < 1e-12f) return;
    const glm::vec3 fwd = glm::normalize(f);
    glm::vec3 r = glm::cross(world_up, fwd);
    // The cross product vanishes when forward is parallel to world_up, so z stands in. Looking
    // straight up along +y then gives right = -x and up = +z.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), fwd);  // looking straight up or down
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(fwd, r);
    set_rotation(glm::quat_cast(glm::mat3(r, u, fwd)));
}

void Transform::set_parent(Transform* parent, bool world_stays) {
    // The world pose and the sums must be read before attach_to, while the old parent chain is
    // still in place.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossy_scale();
    const unsigned was = version(), was_turned = turn_version();
    owner_.attach_to(parent ? &parent->game_object() : nullptr);
    const Transform* p = this->parent();
    if (world_stays) {
        local_position_ = p ? p->inverse_transform_point(wp) : wp;
        local_rotation_ = p ? glm::normalize(p->inverse_rotation() * wr) : wr;
        // Divides by the new parent's scale, which therefore must have no zero component.
        local_scale_ = p ? ws / p->lossy_scale() : ws;
    }
    // one past the sums under the old parent: nothing cached here or below can match them again
    own_version_ = was + 1u - (p ? p->version() : 0u);
    // If the old sum was 7 and the new parent's is 10, the own counter wraps to the unsigned form
    // of -2, and the new sum is 8.
    own_turn_ = was_turned + 1u - (p ? p->turn_version() : 0u);
    // Needed even without children, because this transform's own kept sums were added up along the
    // old chain.
    ++chain_clock_;
}

}  // namespace cl
