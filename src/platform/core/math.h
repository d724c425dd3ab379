#pragma once
#include <limits>

#include <glm/glm.hpp>

namespace cl {

// A half-line in world space: screen picks and physics ray casts.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// Critically damped spring toward target; velocity is carried between calls. Seconds throughout.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = std::numeric_limits<float>::infinity());
glm::vec3 smooth_damp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                      float smooth_time, float dt, float max_speed = std::numeric_limits<float>::infinity());
// moves from a toward b by at most d, never past b
float move_towards(float a, float b, float d);
glm::vec3 move_towards(const glm::vec3& a, const glm::vec3& b, float d);
// t clamped to [0, 1]
inline float lerp(float a, float b, float t) {
    return a + (b - a) * glm::clamp(t, 0.0f, 1.0f);
}
inline glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * glm::clamp(t, 0.0f, 1.0f);
}
float lerp_angle(float a, float b, float t);
// equal when closer than 1e-5
inline bool approximately_equal(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
inline float distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}
// signed shortest difference b - a in degrees, in (-180, 180]
float delta_angle(float a, float b);
float clamp01(float v);

}  // namespace cl
