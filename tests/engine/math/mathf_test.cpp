/*
 * Checks the scalar helpers at ordinary values and at their edges: ends of ranges, reversed and
 * empty ranges, negative steps and angles that wrap. Tests that loop over a table put the call
 * into the failure trace, so a failing row names its own arguments.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// Shared by lerp, inverse_lerp and move_towards, which take a, b and c in that order; c is the
// fraction, the value or the step.
struct ThreeArgCase {
    float a, b, c;
    float expected;
};

TEST(Mathf, LerpHoldsAtTheEndsWhenTLeavesZeroToOne) {
    const ThreeArgCase cases[] = {
        {2, 6, 0.25f, 3}, {6, 2, 0.25f, 5}, {2, 6, -1, 2}, {2, 6, 1.5f, 6}, {2, 6, 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lerp(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.c), c.expected);
    }
    // The unclamped form runs on past the ends: 2 + 4 x 1.5 = 8, and 2 - 4 = -2.
    EXPECT_FLOAT_EQ(lerp_unclamped(2, 6, 1.5f), 8);
    EXPECT_FLOAT_EQ(lerp_unclamped(2, 6, -1), -2);
}

TEST(Mathf, ClampKeepsTheTypeItWasGiven) {
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-1, 0, 3), 0);
    EXPECT_EQ(clamp(2, 0, 3), 2);
    EXPECT_FLOAT_EQ(clamp(2.5f, 0.0f, 3.0f), 2.5f);
    EXPECT_FLOAT_EQ(clamp(-0.5f, 0.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(clamp01(1.2f), 1.0f);
    EXPECT_FLOAT_EQ(clamp01(-0.1f), 0.0f);
    EXPECT_FLOAT_EQ(clamp01(0.3f), 0.3f);
}

TEST(Mathf, InverseLerpIsClampedAndSafeOnAnEmptyRange) {
    // 3 lies a quarter of the way from 2 to 6 and three quarters from 6 to 2; with both ends at 4
    // the answer is 0 whatever the value.
    const ThreeArgCase cases[] = {
        {2, 6, 3, 0.25f}, {6, 2, 3, 0.75f}, {2, 6, 10, 1}, {2, 6, -10, 0}, {4, 4, 4, 0}, {4, 4, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "inverse_lerp(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_FLOAT_EQ(inverse_lerp(c.a, c.b, c.c), c.expected);
    }
}

TEST(Mathf, MoveTowardsStepsButNeverPasses) {
    // A step of 12 over a distance of 10 stops at 10, and a negative step stays put rather than
    // backing away.
    const ThreeArgCase cases[] = {
        {0, 10, 3, 3},    {0, 10, 12, 10}, {0, 10, 10, 10}, {10, 0, 3, 7},
        {0, -10, 3, -3},  {5, 5, 1, 5},    {0, 10, 0, 0},   {0, 10, -3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "move_towards(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_FLOAT_EQ(move_towards(c.a, c.b, c.c), c.expected);
    }
}

TEST(Mathf, RepeatWrapsIntoAHalfOpenRange) {
    struct Case {
        float t, length, expected;
    };
    const Case cases[] = {
        {370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {360, 360, 0}, {0, 360, 0}, {2.5f, 1, 0.5f},
        // 360 - 1e-6 rounds to 360 in float; the reading must still stay below length.
        {-1e-6f, 360, 0},
        {5, 0, 0}, {5, -2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "repeat(" << c.t << ", " << c.length << ")");
        const float r = repeat(c.t, c.length);
        EXPECT_FLOAT_EQ(r, c.expected);
        // A length of 0 or less reads 0, and then there is no range to stay below.
        if (c.length > 0) {
            EXPECT_LT(r, c.length);
        }
    }
}

TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float from, to, expected;
    };
    // Results lie above -180 and up to 180, so an exact half turn reads +180 from either side; 10
    // to 350 is 340, read as -20.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20},   {90, 90, 0},    {0, 190, -170}, {-720, 30, 30},
        {0, 540, 180},  {0, 180, 180},   {180, 0, 180},  {0, -180, 180}, {-170, 170, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delta_angle(" << c.from << ", " << c.to << ")");
        EXPECT_NEAR(delta_angle(c.from, c.to), c.expected, 1e-4f);
    }
}

TEST(Mathf, ApproxIsAbsoluteNearZeroAndRelativeFarOut) {
    EXPECT_TRUE(approx(0.0f, 1e-6f));
    EXPECT_FALSE(approx(0.0f, 1e-4f));
    // Near 1000 a gap of 0.005 passes, while near zero even 0.0001 is too much.
    EXPECT_TRUE(approx(1000.0f, 1000.005f));
    EXPECT_FALSE(approx(1000.0f, 1000.1f));
    EXPECT_TRUE(approx(-1000.0f, -1000.005f));
    EXPECT_TRUE(approx(1.0f, 1.05f, 0.1f));
}

}  // namespace
}  // namespace zw
