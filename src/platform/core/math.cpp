/*
 * Smooths, steps and wraps values, in scalar and vector forms. smooth_damp keeps its state in the
 * caller's velocity, so the same variable must come back on the next call; the other functions
 * carry nothing over.
 */
#include "platform/core/math.h"

#include <cmath>

namespace cl {

float smooth_damp(float c, float g, float& v, float T, float dt, float M) {
    T = std::fmax(0.0001f, T);
    const float omega = 2.0f / T;
    const float x = omega * dt;
    // Approximates exp(-x), which stays bounded for a large dt: x = 1 gives 1 / 2.715, about
    // 0.368.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float delta = c - g;
    const float max_delta = M * T;
    delta = std::fmin(std::fmax(delta, -max_delta), max_delta);
    const float g2 = c - delta;
    const float w = (v + omega * delta) * dt;
    v = (v - omega * w) * k;
    float out = g2 + (delta + w) * k;
    // A result that passed g lands on it and drops the velocity, so the spring does not swing
    // back.
    if ((g - c > 0.0f) == (out > g)) {
        out = g;
        v = 0.0f;
    }
    return out;
}

glm::vec3 smooth_damp(const glm::vec3& c, const glm::vec3& g, glm::vec3& v, float T, float dt, float M) {
    T = std::fmax(0.0001f, T);
    const float omega = 2.0f / T;
    const float x = omega * dt;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 delta = c - g;
    const float max_len = M * T;
    const float len2 = glm::dot(delta, delta);
    // Limits the length, not each component, so the direction is kept.
    if (len2 > max_len * max_len) delta = delta / std::sqrt(len2) * max_len;
    const glm::vec3 g2 = c - delta;
    const glm::vec3 w = (v + omega * delta) * dt;
    v = (v - omega * w) * k;
    glm::vec3 out = g2 + (delta + w) * k;
    if (glm::dot(g - c, out - g) > 0.0f) {
        out = g;
        v = glm::vec3(0.0f);
    }
    return out;
}

float move_towards(float a, float b, float d) {
    if (std::fabs(b - a) <= d) return b;
    return a + (b > a ? d : -d);
}

glm::vec3 move_towards(const glm::vec3& a, const glm::vec3& b, float d) {
    const glm::vec3 diff = b - a;
    const float len = glm::length(diff);
    if (len <= d || len == 0.0f) return b;
    return a + diff / len * d;
}

float delta_angle(float a, float b) {
    // fmod keeps the sign of b - a: from 350 to 10 it gives -340, which wraps to 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float lerp_angle(float a, float b, float t) {
    return a + delta_angle(a, b) * glm::clamp(t, 0.0f, 1.0f);
}

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace cl
