/*
 * Checks the random generator's range rules and its repeatability by drawing many values from
 * fixed seeds, so a failure shows up again on each run. Integer arguments select the range that
 * leaves out max, float arguments the one that spans both bounds.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace cl {
namespace {

TEST(RandomTest, IntegerRangesFollowTheEngineRules) {
    struct Case {
        int min, max;
        std::set<int> values;
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2}},       // max excluded
        {-2, -5, {-2, -3, -4}},  // reversed: (max, min]
        {4, 4, {4}},             // min == max gives min
        {5, 2, {5, 4, 3}},
        {-1, 1, {-1, 0}},
    };
    Random r(99);
    for (const Case& c : cases) {
        std::set<int> seen;
        // Comparing whole sets catches a value outside the range as well as one that is missing;
        // with at most three values, 2000 draws make a chance miss negligible.
        for (int i = 0; i < 2000; ++i) seen.insert(r.range(c.min, c.max));
        EXPECT_EQ(seen, c.values) << c.min << ", " << c.max;
    }
}

TEST(RandomTest, FloatRangesIncludeBothEndsAndSwapReversedBounds) {
    Random r(7);
    // Both start outside the range on the far side, so the first draw replaces them.
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(3.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // A band of 0.01 is 1/200 of the range, so about 100 of the 20000 even draws should land in
    // it.
    EXPECT_LT(lo, 1.01f);
    EXPECT_GT(hi, 2.99f);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, OneSeedOneSequence) {
    Random a(123), b(123), c(124);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.next_u32();
        EXPECT_EQ(x, b.next_u32());
        // Drawn every round to keep c in step; a single difference in 100 is enough.
        differs |= x != c.next_u32();
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace cl
