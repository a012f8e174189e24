/*
 * Checks rotations against directions that can be worked out by hand, and against rules that must
 * hold over many random or swept inputs. Rotations are mostly compared by the angle between them,
 * since q and -q are the same turn; rotate_towards must also match to the bit. The tests lean on
 * each other: euler builds expected values and angle underlies rotations_near, so a fault in
 * either shows up widely. The last fixture swaps the log sink to see that zero input is reported
 * and ordinary input is not.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/math/math_expect.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"

namespace zw {
namespace {

Quaternion negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

TEST(Quaternion, EulerTurnsTheAxesTheDocumentedWay) {
    struct Case {
        Vector3 euler, in, out;
    };
    // In the {90, 90, 0} row, X first takes up to forward and Y then takes forward to right; the
    // other way round, up would end at forward.
    const Case cases[] = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{0, 45, 0}, Vector3::forward(), {0.70710678f, 0, 0.70710678f}},
        // Two angles at once pin the order Z, then X, then Y; any other order
        // sends these somewhere else.
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler" << ::testing::PrintToString(c.euler) << " * "
                                          << ::testing::PrintToString(c.in));
        EXPECT_TRUE(vectors_near(Quaternion::euler(c.euler) * c.in, c.out));
    }
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::euler(0, 90, 0);
    const Quaternion pitch = Quaternion::euler(90, 0, 0);
    // Pitch takes forward to down, and yaw about the vertical leaves it there. In the next line
    // yaw goes first and takes forward to right, which is the pitch axis and stays put.
    EXPECT_TRUE(vectors_near((yaw * pitch) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(vectors_near((pitch * yaw) * Vector3::forward(), Vector3::right()));
    // Spells out the euler order as a product: Z stands rightmost and acts first, then X, then Y.
    EXPECT_TRUE(rotations_near(Quaternion::euler(30, 40, 50),
                               Quaternion::euler(0, 40, 0) * Quaternion::euler(30, 0, 0) * Quaternion::euler(0, 0, 50)));
}

// euler goes in and reading is what euler_angles() should give back; they differ where one
// orientation has several sets of angles.
struct ReadingCase {
    Vector3 euler, reading;
};

void expect_reading(Vector3 got, Vector3 want) {
    const float got_parts[] = {got.x, got.y, got.z};
    const float want_parts[] = {want.x, want.y, want.z};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "component " << i << " of " << ::testing::PrintToString(got));
        EXPECT_GE(got_parts[i], 0.0f);
        EXPECT_LT(got_parts[i], 360.0f);
        // Compared round the circle, so a reading of 359.999 agrees with a wanted 0; the two
        // checks above hold the range to 0 <= angle < 360.
        EXPECT_NEAR(delta_angle(got_parts[i], want_parts[i]), 0.0f, 2e-3f);
    }
}

TEST(Quaternion, EulerAnglesReadEachAngleInZeroTo360) {
    // Angles come back wrapped: -30 reads as 330, 720 as 0 and 405 as 45. At a pitch of 90, yaw 30
    // and roll 20 act about the same line and read as yaw 10, roll 0.
    const ReadingCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{30, 200, -45}, {30, 200, 315}},
        {{-30, 720, 405}, {330, 0, 45}},
        {{0, 180, 0}, {0, 180, 0}},
        // Past vertical, the same orientation is read with X back inside +-90.
        {{100, 0, 0}, {80, 180, 180}},
        // Straight up or down, roll folds into yaw (y - z looking down, y + z up).
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler" << ::testing::PrintToString(c.euler));
        expect_reading(Quaternion::euler(c.euler).euler_angles(), c.reading);
    }
}

// Whatever the reading, feeding it back must give the same orientation. The
// pitches near vertical are where yaw and roll are hardest to tell apart.
TEST(Quaternion, EulerAnglesRebuildTheSameRotation) {
    std::vector<float> pitches = {89.9f, 89.95f, 89.99f, 89.999f, -89.95f, -89.999f, 90.01f, 269.97f};
    // -180 + 36 x 7.5 = 90, so the sweep also lands exactly on straight up and straight down.
    for (float x = -180; x <= 180; x += 7.5f) pitches.push_back(x);
    for (float x : pitches) {
        for (float y = -180; y < 360; y += 25) {
            for (float z = -180; z < 360; z += 25) {
                const Quaternion q = Quaternion::euler(x, y, z);
                const Vector3 reading = q.euler_angles();
                ASSERT_TRUE(rotations_near(Quaternion::euler(reading), q, 5e-3f))
                    << "euler(" << x << ", " << y << ", " << z << ") read as " << ::testing::PrintToString(reading);
                // Rebuilding alone would accept -10 as readily as 350, so the range is checked as
                // well.
                ASSERT_TRUE(reading.x >= 0 && reading.x < 360 && reading.y >= 0 && reading.y < 360 && reading.z >= 0 &&
                            reading.z < 360)
                    << ::testing::PrintToString(reading);
            }
        }
    }
}

TEST(Quaternion, AngleAxisNormalisesTheAxis) {
    // An axis of length 5 must give the same turn as a unit one. In the next line both the angle
    // and the axis change sign, which cancels out.
    EXPECT_TRUE(rotations_near(Quaternion::angle_axis(90, {0, 5, 0}), Quaternion::euler(0, 90, 0)));
    EXPECT_TRUE(rotations_near(Quaternion::angle_axis(-90, Vector3::down()), Quaternion::euler(0, 90, 0)));
}

TEST(Quaternion, InverseUndoesEvenANonUnitQuaternion) {
    const Quaternion q = Quaternion::euler(20, -75, 130);
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(vectors_near(Quaternion::inverse(q) * (q * v), v));
    EXPECT_TRUE(rotations_near(q * Quaternion::inverse(q), Quaternion::identity(), 1e-3f));
    // Twice a unit quaternion has squared length 4. Flipping only the signs of x, y and z would
    // give a product with w = 4, so the inverse must also divide by that; checking the components
    // makes the scale visible.
    const Quaternion doubled{2 * q.x, 2 * q.y, 2 * q.z, 2 * q.w};
    const Quaternion product = doubled * Quaternion::inverse(doubled);
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3(product.x, product.y, product.z).magnitude(), 0.0f, 1e-5f);
}

TEST(Quaternion, AngleCountsTheShortWayAndTreatsNegatedAsEqual) {
    const Quaternion q = Quaternion::euler(10, 20, 30);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 90, 0)), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 270, 0)), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(180, 0, 0)), 180, 1e-3f);
    // acos of the dot product reads a few hundredths of a degree here.
    EXPECT_LT(Quaternion::angle(q, q), 1e-3f);
    EXPECT_LT(Quaternion::angle(q, negated(q)), 1e-3f);
    EXPECT_TRUE(approx_equal(q, negated(q)));
    EXPECT_FALSE(approx_equal(q, Quaternion::euler(10, 20, 31)));
}

TEST(Quaternion, FromToRotationTakesTheShortestArc) {
    struct Case {
        Vector3 from, to;
        Quaternion expected;
    };
    // Lengths do not count, as the scaled rows show, and a zero vector has no direction to turn,
    // so it gives identity.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Quaternion::euler(0, 90, 0)},
        {Vector3::forward(), Vector3::down() * 3, Quaternion::euler(90, 0, 0)},
        {Vector3::right() * 2, Vector3::up(), Quaternion::euler(0, 0, 90)},
        {Vector3::up(), Vector3::up(), Quaternion::identity()},
        {Vector3::zero(), Vector3::up(), Quaternion::identity()},
        {Vector3::up(), Vector3::zero(), Quaternion::identity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.from) << " to " << ::testing::PrintToString(c.to));
        EXPECT_TRUE(rotations_near(Quaternion::from_to_rotation(c.from, c.to), c.expected));
    }
}

TEST(Quaternion, FromToRotationTurnsOppositeDirectionsHalfWayRound) {
    const Vector3 directions[] = {Vector3::forward(), Vector3::right(), Vector3::up(), {1, 2, 3}, {-0.3f, 0, 0.1f}};
    for (const Vector3 d : directions) {
        SCOPED_TRACE(::testing::PrintToString(d));
        const Quaternion q = Quaternion::from_to_rotation(d, -d);
        // Opposite directions leave the axis open, as any one at right angles will do. So the
        // checks are where d lands and that the turn is 180 degrees, not one particular
        // quaternion.
        EXPECT_TRUE(vectors_near(q * d.normalized(), -d.normalized()));
        EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), 180, 1e-3f);
    }
}

TEST(Quaternion, LookRotationMatchesHandBuiltOrientations) {
    struct Case {
        Vector3 forward, up;
        Quaternion expected;
    };
    // Only directions matter, not the lengths 5 and 2. {0, -1, 1} looks 45 degrees down, a pitch
    // of +45, and asking for up to point right while looking along +Z is a roll of -90.
    const Case cases[] = {
        {Vector3::forward() * 5, Vector3::up() * 2, Quaternion::identity()},
        {Vector3::right(), Vector3::up(), Quaternion::euler(0, 90, 0)},
        {Vector3::back(), Vector3::up(), Quaternion::euler(0, 180, 0)},
        {{0, -1, 1}, Vector3::up(), Quaternion::euler(45, 0, 0)},
        {Vector3::forward(), Vector3::right(), Quaternion::euler(0, 0, -90)},
        // Up along the view: the shortest arc from +Z is used.
        {Vector3::down(), Vector3::up(), Quaternion::euler(90, 0, 0)},
        {Vector3::up(), Vector3::up(), Quaternion::euler(-90, 0, 0)},
        {Vector3::right(), Vector3::zero(), Quaternion::euler(0, 90, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "look " << ::testing::PrintToString(c.forward) << " up "
                                          << ::testing::PrintToString(c.up));
        EXPECT_TRUE(rotations_near(Quaternion::look_rotation(c.forward, c.up), c.expected));
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpOnTheUpSide) {
    Random random(11);
    for (int i = 0; i < 500; ++i) {
        const Vector3 forward = random.on_unit_sphere() * random.range(0.1f, 10.0f);
        const Vector3 up = random.on_unit_sphere();
        // up has length 1, so this is the sine of the angle between the two; below 0.01, about 0.6
        // degrees, up says too little about the roll to test it.
        if (Vector3::cross(up, forward.normalized()).magnitude() < 1e-2f) continue;
        const Quaternion q = Quaternion::look_rotation(forward, up);
        ASSERT_TRUE(vectors_near(q.forward(), forward.normalized()));
        // The given up need not be square to the view, so q.up() can differ from it. What must
        // hold is that right is square to it and that q.up() leans to its side.
        ASSERT_NEAR(Vector3::dot(q.right(), up), 0.0f, 1e-4f);
        ASSERT_GT(Vector3::dot(q.up(), up), 0.0f);
    }
}

TEST(Quaternion, RotateTowardsStepsByTheGivenAngle) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::euler(0, 90, 0);
    // On a turn of 90, a step of 30 gives 30, steps of 90 and 120 both end on the target, and zero
    // or negative steps do not move.
    EXPECT_TRUE(rotations_near(Quaternion::rotate_towards(from, to, 30), Quaternion::euler(0, 30, 0)));
    EXPECT_TRUE(rotations_near(Quaternion::rotate_towards(from, to, 90), to));
    EXPECT_TRUE(rotations_near(Quaternion::rotate_towards(from, to, 120), to));
    EXPECT_TRUE(rotations_near(Quaternion::rotate_towards(from, to, 0), from));
    EXPECT_TRUE(rotations_near(Quaternion::rotate_towards(from, to, -5), from));
    // 270 to the right is 90 to the left.
    EXPECT_TRUE(rotations_near(Quaternion::rotate_towards(from, Quaternion::euler(0, 270, 0), 30),
                               Quaternion::euler(0, -30, 0)));
    EXPECT_TRUE(rotations_near(Quaternion::rotate_towards(from, negated(to), 30), Quaternion::euler(0, 30, 0)));
}

TEST(Quaternion, RotateTowardsNeverTurnsMoreThanAskedOrPastTheTarget) {
    Random random(5);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion from = Quaternion::euler(random.range(0.0f, 360.0f), random.range(0.0f, 360.0f),
                                                  random.range(0.0f, 360.0f));
        const Quaternion to = Quaternion::euler(random.range(0.0f, 360.0f), random.range(0.0f, 360.0f),
                                                random.range(0.0f, 360.0f));
        // One round in four uses a step below 2 degrees, which the wide range would seldom draw.
        const float step = i % 4 == 0 ? random.range(0.0f, 2.0f) : random.range(0.0f, 200.0f);
        const float total = Quaternion::angle(from, to);
        const Quaternion turned = Quaternion::rotate_towards(from, to, step);
        ASSERT_LE(Quaternion::angle(from, turned), std::min(step, total) + 1e-3f) << "step " << step;
        // The rest of the turn must remain: 50 degrees less a step of 30 leaves 20, and a step of
        // 80 leaves 0, not -30.
        ASSERT_NEAR(Quaternion::angle(turned, to), std::max(total - step, 0.0f), 1e-2f) << "step " << step;
    }
}

// Compares the bytes, which is stricter than comparing numbers: 0.0 and -0.0 differ here.
bool same_bits(Quaternion a, Quaternion b) {
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}

// rotate_towards settles most small turns without working out the angle;
// whatever way it takes, the answer must be the one the angle gives, to the
// bit, and most of all for steps a hair either side of the turn's own angle.
TEST(Quaternion, RotateTowardsGivesTheTargetExactlyWhenTheAngleIsWithinTheStep) {
    Random random(11);
    for (int i = 0; i < 4000; ++i) {
        const Quaternion from = Quaternion::euler(random.range(0.0f, 360.0f), random.range(0.0f, 360.0f),
                                                  random.range(0.0f, 360.0f));
        // Even rounds turn by at most 3 degrees per angle and odd rounds by up to 180, so near and
        // far pairs are both covered.
        const float spread = i % 2 == 0 ? 3.0f : 180.0f;
        const Quaternion to = from * Quaternion::euler(random.range(-spread, spread), random.range(-spread, spread),
                                                       random.range(-spread, spread));
        const float total = Quaternion::angle(from, to);
        // For a turn of 10 degrees these are 10, the floats just below and above it, 9.995, 10.005
        // and a random step up to 21.
        const float steps[] = {total,
                               std::nextafter(total, 0.0f),
                               std::nextafter(total, 1000.0f),
                               total * 0.9995f,
                               total * 1.0005f,
                               random.range(0.0f, 2.0f * total + 1.0f)};
        for (const float step : steps) {
            // Steps of zero or less leave the rotation where it is, which the formula below does
            // not describe.
            if (step <= 0.0f) continue;
            // The target itself once the step covers the turn, else the matching fraction: 10 of
            // 40 degrees blends at 0.25. With <=, a step equal to the turn gives the target's own
            // bits.
            const Quaternion expected = total <= step ? to : Quaternion::slerp_unclamped(from, to, step / total);
            ASSERT_TRUE(same_bits(Quaternion::rotate_towards(from, to, step), expected))
                << "turn " << total << " step " << step;
        }
    }
}

TEST(Quaternion, SlerpClampsTAndTakesTheShortWay) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::euler(0, 90, 0);
    EXPECT_TRUE(rotations_near(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, 45, 0)));
    EXPECT_TRUE(rotations_near(Quaternion::slerp(a, b, 0.25f), Quaternion::euler(0, 22.5f, 0)));
    // t is held to 0..1, so 2 gives b and -1 gives a, while the unclamped form below carries on:
    // 1.5 x 90 = 135.
    EXPECT_TRUE(rotations_near(Quaternion::slerp(a, b, 2), b));
    EXPECT_TRUE(rotations_near(Quaternion::slerp(a, b, -1), a));
    // Taken by its signs alone, this target lies the long way round, and halfway would be -135
    // degrees instead of 45.
    EXPECT_TRUE(rotations_near(Quaternion::slerp(a, negated(b), 0.5f), Quaternion::euler(0, 45, 0)));
    EXPECT_TRUE(rotations_near(Quaternion::slerp_unclamped(a, b, 1.5f), Quaternion::euler(0, 135, 0)));
    // Close enough together for the straight blend.
    EXPECT_TRUE(rotations_near(Quaternion::slerp(a, Quaternion::euler(0, 2, 0), 0.25f), Quaternion::euler(0, 0.5f, 0),
                               1e-3f));
}

// Records what the code reports so a test can check that bad input is named.
class QuaternionReports : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = log::set_sink([this](log::Level level, std::string_view text) {
            // Only messages of exactly Warning level are kept, so a report at another level does
            // not satisfy warned_about().
            if (level == log::Level::Warning) warnings_.emplace_back(text);
        });
    }
    // The sink captures this fixture, so it has to go before the fixture does.
    void TearDown() override { log::set_sink(std::move(previous_)); }

    bool warned_about(const std::string& name) const {
        return std::any_of(warnings_.begin(), warnings_.end(),
                           [&](const std::string& w) { return w.find(name) != std::string::npos; });
    }

    std::vector<std::string> warnings_;

private:
    log::Sink previous_;
};

TEST_F(QuaternionReports, ZeroInputsWarnAndFallBackToIdentity) {
    EXPECT_TRUE(rotations_near(Quaternion::angle_axis(45, Vector3::zero()), Quaternion::identity()));
    // Warnings are not cleared between the steps, so each check looks for the name of its own
    // function.
    EXPECT_TRUE(warned_about("angle_axis"));
    EXPECT_TRUE(rotations_near(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity()));
    EXPECT_TRUE(warned_about("normalized"));
    EXPECT_TRUE(rotations_near(Quaternion::inverse({0, 0, 0, 0}), Quaternion::identity()));
    EXPECT_TRUE(warned_about("inverse"));
    EXPECT_TRUE(rotations_near(Quaternion::look_rotation(Vector3::zero()), Quaternion::identity()));
    EXPECT_TRUE(warned_about("look_rotation"));
}

TEST_F(QuaternionReports, OrdinaryUseReportsNothing) {
    Quaternion::look_rotation({1, 2, 3});
    Quaternion::euler(10, 20, 30).euler_angles();
    Quaternion::rotate_towards(Quaternion::identity(), Quaternion::euler(0, 90, 0), 10);
    // Exactly opposite vectors are a supported case and must stay silent too. The results are
    // dropped, as only the log matters here.
    Quaternion::from_to_rotation(Vector3::up(), Vector3::down());
    EXPECT_TRUE(warnings_.empty());
}

}  // namespace
}  // namespace zw
