/*
 * Pins down the numeric rules of the smoothing, stepping, interpolation and angle helpers, for
 * floats and in part for vectors. The smoothing calls pass a velocity by reference that carries
 * over from step to step, so it is reset or set on purpose before each new run.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace cl {
namespace {

TEST(MathTest, SmoothDampFollowsTheSpringAndNeverOvershoots) {
    // speed 5 of the doll's turn: T = 5 x dt, so k = 1 / (1 + 0.4 + 0.48*0.16 + 0.235*0.064) every frame
    float v = 0.0f;
    const float dt = 1.0f / 60.0f;
    // With dt 1/60 omega is 24 and omega * dt is 0.4, so k is about 0.670 and w is -4. That gives
    // 10 - 14 * 0.670, about 0.62, and a velocity of 96 * 0.670, about 64.3.
    const float out = smooth_damp(0.0f, 10.0f, v, 5.0f * dt, dt);
    const float x = 0.4f;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float omega = 2.0f / (5.0f * dt);
    const float w = (omega * -10.0f) * dt;
    EXPECT_NEAR(out, 10.0f + (-10.0f + w) * k, 1e-4f);
    EXPECT_NEAR(v, (0.0f - omega * w) * k, 1e-3f);

    // many steps converge on the target and never pass it
    float c = 0.0f;
    // Otherwise the velocity left by the single step above would push this run from its start.
    v = 0.0f;
    for (int i = 0; i < 600; ++i) {
        c = smooth_damp(c, 10.0f, v, 0.3f, dt);
        ASSERT_LE(c, 10.0f);
    }
    EXPECT_NEAR(c, 10.0f, 1e-3f);

    // dt 0: nothing moves and the velocity is kept
    v = 3.0f;
    EXPECT_EQ(smooth_damp(2.0f, 10.0f, v, 0.5f, 0.0f), 2.0f);
    EXPECT_EQ(v, 3.0f);

    // max speed bounds the step
    v = 0.0f;
    const float capped = smooth_damp(0.0f, 100.0f, v, 1.0f, dt, 1.0f);
    EXPECT_LT(capped, 0.1f);
    EXPECT_GT(capped, 0.0f);

    glm::vec3 vv(0.0f);
    glm::vec3 p(0.0f);
    for (int i = 0; i < 600; ++i) p = smooth_damp(p, glm::vec3(3, 0, 4), vv, 0.3f, dt);
    EXPECT_NEAR(glm::length(p - glm::vec3(3, 0, 4)), 0.0f, 1e-3f);
}

TEST(MathTest, MoveTowardsAndLerpRules) {
    struct Case {
        float a, b, d, out;
    };
    // A step longer than the distance stops at the target (0 to 10 by 15 gives 10), and a negative
    // step moves away from it (by -2 gives -2).
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 15, 10}, {10, 0, 3, 7}, {0, 10, -2, -2}, {5, 5, 1, 5}, {0, 1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(move_towards(c.a, c.b, c.d), c.out) << c.a << " " << c.b << " " << c.d;
    EXPECT_EQ(move_towards(glm::vec3(0), glm::vec3(3, 4, 0), 10.0f), glm::vec3(3, 4, 0));
    // The distance is 5, so a step of 2.5 ends halfway along the line.
    const glm::vec3 m = move_towards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f);
    EXPECT_NEAR(m.x, 1.5f, 1e-6f);
    EXPECT_NEAR(m.y, 2.0f, 1e-6f);

    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // The factor is held to 0..1, so -1 gives the start and 7 the end.
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 7.0f), 4.0f);
    EXPECT_EQ(lerp(glm::vec3(0), glm::vec3(2), 3.0f), glm::vec3(2));

    // The two differences, about 0.000009 and 0.00002, lie on either side of the tolerance.
    EXPECT_TRUE(approximately_equal(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.000009f)));
    EXPECT_FALSE(approximately_equal(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.00002f)));
    // The shorter way round with its sign: from 350 to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(delta_angle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(delta_angle(10.0f, 350.0f), -20.0f);
}

}  // namespace
}  // namespace cl
