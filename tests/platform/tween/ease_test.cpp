/*
 * Checks the easing curves against a table of hand-computed midpoints, plus their fixed ends at 0
 * and 1. Further tests cover the curves that leave the 0 to 1 range between their ends and the
 * clamping of time outside it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/tween/tween.h"

namespace cl::test {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float half;  // value at t = 0.5, worked out by hand from the formulas
};

// The table can be checked against itself: an Out curve is its In curve mirrored, so the two
// midpoints add up to 1 (InSine 0.2928932 + OutSine 0.7071068), and each InOut curve passes
// through 0.5. A new easing needs a row here to be covered.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},
    {Ease::OutSine, "OutSine", 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(EaseTest, TableAtStartMiddleAndEnd) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ease(c.ease, 0.0f), 0.0f, 1e-6f);
        // Looser than the end checks because the table values are rounded to about seven digits.
        EXPECT_NEAR(ease(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(ease(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, OvershootingEasesLeaveTheRangeInBetween) {
    // Back dips below 0 early; Elastic rings past 1 late; OutBounce stays inside
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0.0f);
    // The mirror image of the InBack check: as far above 1 at 0.8 as InBack is below 0 at 0.2.
    EXPECT_GT(ease(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(ease(Ease::OutElastic, 0.1f), 1.0f);
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(ease(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(ease(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
}

TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
    // Unclamped, 1 - (1 - t)^2 would give -3 at t = -1 and 0 at t = 2.
    EXPECT_EQ(ease(Ease::OutQuad, -1.0f), 0.0f);
    EXPECT_EQ(ease(Ease::OutQuad, 2.0f), 1.0f);
}

}  // namespace
}  // namespace cl::test
