/*
 * Checks the geometry of Vector3 on small inputs whose answers can be worked out by hand. Angles
 * are in degrees, and a turn from forward to right about up counts as positive. Results that must
 * come back untouched or exactly zero are compared for equality, while those that go through
 * rounding use vectors_near or an explicit tolerance. The tests share no state, so they can run in
 * any order.
 */
#include "engine/math/vector3.h"

#include <gtest/gtest.h>

#include "engine/math/math_expect.h"

namespace zw {
namespace {

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vector3 a, b, expected;
    };
    // The last row pins the component formula: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    // The fourth row swaps the operands of the first, which must flip the result.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), Vector3::forward()},
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::forward(), Vector3::right(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::back()},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cross" << ::testing::PrintToString(c.a) << ::testing::PrintToString(c.b));
        EXPECT_EQ(Vector3::cross(c.a, c.b), c.expected);
    }
}

TEST(Vector3, NormalizedGivesZeroForVectorsTooShortToHaveADirection) {
    EXPECT_TRUE(vectors_near(Vector3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f}));
    EXPECT_TRUE(vectors_near(Vector3{0, -1e-3f, 0}.normalized(), Vector3::down()));
    // A length of 1e-3 still has a direction but 1e-6 does not, so the cut-off lies between the
    // two. The result must be exactly zero, not a blown-up unit vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
}

TEST(Vector3, LerpClampsTButLerpUnclampedExtrapolates) {
    const Vector3 a{1, 2, 3};
    const Vector3 b{3, 6, -1};
    EXPECT_TRUE(vectors_near(Vector3::lerp(a, b, 0.5f), {2, 4, 1}));
    EXPECT_EQ(Vector3::lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::lerp(a, b, -1), a);
    // Without the clamp, t = 2 gives a + 2 * (b - a) = {1 + 4, 2 + 8, 3 - 8}.
    EXPECT_TRUE(vectors_near(Vector3::lerp_unclamped(a, b, 2), {5, 10, -5}));
}

TEST(Vector3, MoveTowardsStepsAlongTheLineAndNeverPasses) {
    struct Case {
        float step;
        Vector3 expected;
    };
    const Vector3 from{1, 1, 1};
    const Vector3 to{4, 1, 5};  // 5 away
    // One unit along {3, 0, 4} / 5 adds {0.6, 0, 0.8}. A step equal to or longer than the distance
    // ends on the target, and a negative step stays put instead of backing away.
    const Case cases[] = {
        {1, {1.6f, 1, 1.8f}}, {5, to}, {7, to}, {0, from}, {-1, from},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step);
        EXPECT_TRUE(vectors_near(Vector3::move_towards(from, to, c.step), c.expected));
    }
}

TEST(Vector3, ClampMagnitudeShortensOnlyLongVectors) {
    EXPECT_TRUE(vectors_near(Vector3::clamp_magnitude({3, 0, 4}, 2), {1.2f, 0, 1.6f}));
    EXPECT_EQ(Vector3::clamp_magnitude({3, 0, 4}, 10), Vector3(3, 0, 4));
    EXPECT_EQ(Vector3::clamp_magnitude({3, 0, 4}, 5), Vector3(3, 0, 4));
    EXPECT_EQ(Vector3::clamp_magnitude({3, 0, 4}, 0), Vector3::zero());
    // A negative limit counts as zero; scaling by it would turn the vector round.
    EXPECT_EQ(Vector3::clamp_magnitude({3, 0, 4}, -1), Vector3::zero());
}

struct AngleCase {
    Vector3 from, to, axis;
    float expected;
};

TEST(Vector3, AngleIsUnsignedDegreesAndIgnoresLength) {
    const AngleCase cases[] = {
        {Vector3::forward(), Vector3::right(), {}, 90},
        {Vector3::forward(), Vector3::back(), {}, 180},
        {Vector3::forward(), Vector3::forward() * 3, {}, 0},
        {Vector3::forward(), {2, 0, 2}, {}, 45},
        {Vector3::zero(), Vector3::forward(), {}, 0},
        // 1e-4 rad: a float dot product rounds to exactly 1 here, so acos would read 0.
        {Vector3::forward(), {1e-4f, 0, 1}, {}, 0.00572958f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.from) << " to " << ::testing::PrintToString(c.to));
        // The tolerance grows with the expected angle but is only about 1e-4 for the 0.0057 degree
        // row, so a result of 0 would still fail there.
        EXPECT_NEAR(Vector3::angle(c.from, c.to), c.expected, 1e-4f * (1 + c.expected));
    }
}

TEST(Vector3, SignedAngleIsPositiveTurningForwardToRightAboutUp) {
    // The sign tells whether cross(from, to) points to the same side as the axis. In the last row
    // forward x down is right, which is the axis itself, hence +90.
    const AngleCase cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90},
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90},
        {Vector3::forward(), Vector3::right(), Vector3::down(), -90},
        {Vector3::right(), Vector3::forward(), Vector3::up(), -90},
        {Vector3::forward(), {1, 0, 1}, Vector3::up(), 45},
        {Vector3::forward(), {-1, 0, -1}, Vector3::up(), -135},
        // Only the side of the axis matters, not its length or tilt.
        {Vector3::forward(), Vector3::right(), {0, 3, 1}, 90},
        {Vector3::forward(), Vector3::down(), Vector3::right(), 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.from) << " to " << ::testing::PrintToString(c.to)
                                          << " about " << ::testing::PrintToString(c.axis));
        EXPECT_NEAR(Vector3::signed_angle(c.from, c.to, c.axis), c.expected, 1e-3f);
    }
}

TEST(Vector3, ProjectionsHandleNonUnitAndZeroTargets) {
    const Vector3 v{2, 3, 4};
    EXPECT_TRUE(vectors_near(Vector3::project(v, Vector3::up()), {0, 3, 0}));
    EXPECT_TRUE(vectors_near(Vector3::project(v, {0, -5, 0}), {0, 3, 0}));
    // The dot product 5 over the squared length 2 gives 2.5 times {1, 1, 0}, so the target need
    // not be a unit vector.
    EXPECT_TRUE(vectors_near(Vector3::project(v, {1, 1, 0}), {2.5f, 2.5f, 0}));
    EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(vectors_near(Vector3::project_on_plane(v, {0, 5, 0}), {2, 0, 4}));
    EXPECT_TRUE(vectors_near(Vector3::project_on_plane(v, {1, 1, 0}), {-0.5f, 0.5f, 4}));
    // A zero normal describes no plane, so nothing is taken away from v.
    EXPECT_EQ(Vector3::project_on_plane(v, Vector3::zero()), v);
}

TEST(Vector3, ReflectMirrorsTheNormalComponent) {
    EXPECT_TRUE(vectors_near(Vector3::reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(vectors_near(Vector3::reflect(Vector3::forward(), Vector3::back()), Vector3::back()));
    EXPECT_TRUE(vectors_near(Vector3::reflect({3, 0, 2}, Vector3::up()), {3, 0, 2}));
}

TEST(Vector3, ApproxEqualScalesWithMagnitude) {
    // The differences 0.05 at 1000 and 0.00005 at 1 are the same in proportion. A fixed tolerance
    // wide enough for the first would also accept the 0.001 in the last check.
    EXPECT_TRUE(approx_equal(Vector3(1000, 0, 0), Vector3(1000.05f, 0, 0)));
    EXPECT_FALSE(approx_equal(Vector3(1000, 0, 0), Vector3(1000.5f, 0, 0)));
    EXPECT_TRUE(approx_equal(Vector3(0, 1, 0), Vector3(0, 1.00005f, 0)));
    EXPECT_FALSE(approx_equal(Vector3(0, 1, 0), Vector3(0, 1, 0.001f)));
}

}  // namespace
}  // namespace zw
