/*
 * Turns a fraction of a tween's time into the fraction of the way its value has gone. ease clamps
 * its input first, so every curve below works on 0 to 1, then picks the formula by enumerator. The
 * power and bounce curves go through small helpers, where an "out" curve is its "in" curve turned
 * about the middle and an "in-out" curve joins the two at 0.5. Back and elastic curves leave the 0
 * to 1 range on the way, so callers must not take the result as bounded.
 */
#include <cmath>

#include "platform/tween/tween.h"

namespace cl {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// t^n by multiplication: the power eases run for every tween every frame
float ipow(float t, int n) {
    // Starts from t, not 1, so n must be at least 1.
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float power_in(float t, int n) {
    return ipow(t, n);
}
float power_out(float t, int n) {
    // The "in" curve read backwards: t = 0.5 with n = 2 gives 1 - 0.25 = 0.75.
    return 1.0f - ipow(1.0f - t, n);
}
float power_in_out(float t, int n) {
    // The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5, the left gives 4 * 0.125 =
    // 0.5 and the right 1 - 1/2 = 0.5.
    return t < 0.5f ? ipow(2.0f, n - 1) * ipow(t, n) : 1.0f - ipow(2.0f - 2.0f * t, n) / 2.0f;
}

// Four parabolas of equal steepness, each shifted to its own lowest point. Since n equals d
// squared, neighbours meet at exactly 1: at t = 1/d the first gives 1 and the second 0.25 + 0.75.
float bounce_out(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float ease(Ease e, float t) {
    // The circular curves rely on this clamp, as a t above 1 would put a negative number under
    // their square roots.
    if (t <= 0.0f) t = 0.0f;
    if (t >= 1.0f) t = 1.0f;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(kPi * t)) / 2.0f;
        case Ease::InQuad:
            return power_in(t, 2);
        case Ease::OutQuad:
            return power_out(t, 2);
        case Ease::InOutQuad:
            return power_in_out(t, 2);
        case Ease::InCubic:
            return power_in(t, 3);
        case Ease::OutCubic:
            return power_out(t, 3);
        case Ease::InOutCubic:
            return power_in_out(t, 3);
        case Ease::InQuart:
            return power_in(t, 4);
        case Ease::OutQuart:
            return power_out(t, 4);
        case Ease::InOutQuart:
            return power_in_out(t, 4);
        case Ease::InQuint:
            return power_in(t, 5);
        case Ease::OutQuint:
            return power_out(t, 5);
        case Ease::InOutQuint:
            return power_in_out(t, 5);
        case Ease::InExpo:
            // The power alone gives about 0.001 at t = 0, so the exact end is returned by hand;
            // the other exponential and elastic curves do the same.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, 10.0f - 20.0f * t)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float s2 = kBack * 1.525f;
            const float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((s2 + 1.0f) * u - s2) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((s2 + 1.0f) * v + s2) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            if (t == 0.0f || t == 1.0f) return t;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * 2.0f * kPi / 3.0f);
        case Ease::OutElastic:
            if (t == 0.0f || t == 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * 2.0f * kPi / 3.0f) + 1.0f;
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float s = std::sin((20.0f * t - 11.125f) * 2.0f * kPi / 4.5f);
            return t < 0.5f ? -std::pow(2.0f, 20.0f * t - 10.0f) * s / 2.0f
                            : std::pow(2.0f, 10.0f - 20.0f * t) * s / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - bounce_out(1.0f - t);
        case Ease::OutBounce:
            return bounce_out(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - bounce_out(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + bounce_out(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

}  // namespace cl
