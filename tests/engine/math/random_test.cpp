#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zw {
namespace {

// Statistical checks below use fixed seeds, so they are deterministic; the
// bounds are still several standard deviations wide so that changing a seed
// would not make them fail by chance.
constexpr int kDraws = 100000;

// First outputs computed apart from this code, with the published splitmix64
// seeding and xoshiro256** step; a change here replays different waves.
TEST(Random, MatchesTheReferenceStream) {
    struct Case {
        std::uint64_t seed;
        std::array<std::uint64_t, 4> first;
    };
    const Case cases[] = {
        {1, {0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull, 0x92f89756082a4514ull, 0x642e1c7bc266a3a7ull}},
        {42, {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull, 0xecb8ad4703b360a1ull}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed);
        Random random(c.seed);
        for (std::uint64_t expected : c.first) EXPECT_EQ(random.next_u64(), expected);
    }
}

TEST(Random, SameSeedGivesTheSameSequenceAndReseedStartsOver) {
    Random a(7);
    Random b(7);
    Random other(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int n = a.range(0, 1000);
        ASSERT_EQ(n, b.range(0, 1000));
        ASSERT_EQ(a.range(-1.0f, 1.0f), b.range(-1.0f, 1.0f));
        differs = differs || n != other.range(0, 1000);
        other.range(-1.0f, 1.0f);
    }
    EXPECT_TRUE(differs);

    a.reseed(7);
    Random fresh(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next_u64(), fresh.next_u64());
}

TEST(Random, IntRangeNeverDrawsTheUpperBound) {
    Random random(3);
    std::array<int, 6> seen{};
    for (int i = 0; i < 10000; ++i) {
        const int n = random.range(-3, 3);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 3);
        ++seen[static_cast<std::size_t>(n + 3)];
    }
    for (int count : seen) EXPECT_GT(count, 0);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random.range(4, 5), 4);
}

TEST(Random, IntRangeGivesTheLowerBoundWhenEmptyOrReversed) {
    Random random(3);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, IntRangeSpansTheWholeIntWithoutOverflow) {
    Random random(9);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int n = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(n, INT_MAX);
        negative = negative || n < 0;
        positive = positive || n > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
    EXPECT_EQ(random.range(INT_MIN, INT_MIN + 1), INT_MIN);
}

TEST(Random, IntRangeFillsEveryBucketEvenly) {
    Random random(21);
    std::array<int, 10> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(random.range(0, 10))];
    // Expected 10000 each with a standard deviation near 95.
    for (int count : counts) {
        EXPECT_GT(count, 9000);
        EXPECT_LT(count, 11000);
    }
}

// These seeds were found by search: their first draw is the lowest or the
// highest of the evenly spaced steps, so both ends of a float range are shown
// to be reachable without drawing millions of times.
constexpr std::uint64_t kSeedFirstDrawLowest = 19211250;
constexpr std::uint64_t kSeedFirstDrawHighest = 74288162;

TEST(Random, FloatRangesReachBothEnds) {
    EXPECT_EQ(Random(kSeedFirstDrawLowest).value(), 0.0f);
    EXPECT_EQ(Random(kSeedFirstDrawHighest).value(), 1.0f);
    EXPECT_EQ(Random(kSeedFirstDrawLowest).range(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(Random(kSeedFirstDrawHighest).range(2.0f, 5.0f), 5.0f);
    EXPECT_EQ(Random(kSeedFirstDrawLowest).range(5.0f, 2.0f), 5.0f);
    EXPECT_EQ(Random(kSeedFirstDrawHighest).range(5.0f, 2.0f), 2.0f);
    EXPECT_EQ(Random(kSeedFirstDrawHighest).range(-FLT_MAX, FLT_MAX), FLT_MAX);
}

TEST(Random, FloatRangeStaysInsideInEitherOrder) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{-2.5f, 4.0f}, {4.0f, -2.5f}, {0.0f, 1e-6f}, {-FLT_MAX, FLT_MAX}, {3.0f, 3.0f}};
    Random random(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "range(" << c.a << ", " << c.b << ")");
        const float lo = std::fmin(c.a, c.b);
        const float hi = std::fmax(c.a, c.b);
        for (int i = 0; i < 10000; ++i) {
            const float v = random.range(c.a, c.b);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(Random, ValueIsSpreadEvenlyOverZeroToOne) {
    Random random(17);
    double sum = 0;
    int below_quarter = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        below_quarter += v < 0.25f;
    }
    // Standard deviations: about 0.0009 for the mean, 0.0014 for the fraction.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(below_quarter) / kDraws, 0.25, 0.01);
}

TEST(Random, InsideUnitCircleCoversTheDiscUniformly) {
    Random random(23);
    int inner = 0;
    std::array<int, 4> quadrants{};
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 p = random.inside_unit_circle();
        ASSERT_LE(p.magnitude(), 1.0f);
        inner += p.magnitude() < 0.5f;
        ++quadrants[static_cast<std::size_t>((p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0))];
    }
    // The inner half radius holds a quarter of the area; a uniformly drawn
    // radius would put half the points there.
    EXPECT_NEAR(static_cast<double>(inner) / kDraws, 0.25, 0.02);
    for (int count : quadrants) EXPECT_NEAR(static_cast<double>(count) / kDraws, 0.25, 0.02);
}

TEST(Random, SpherePointsAreInsideOrOnTheSphereAndUnbiased) {
    Random random(29);
    int inner = 0;
    int upper = 0;
    Vector3 sum;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = random.inside_unit_sphere();
        ASSERT_LE(p.magnitude(), 1.0f);
        inner += p.magnitude() < 0.5f;
        const Vector3 d = random.on_unit_sphere();
        ASSERT_NEAR(d.magnitude(), 1.0f, 1e-5f);
        upper += d.y > 0;
        sum += d;
    }
    EXPECT_NEAR(static_cast<double>(inner) / kDraws, 0.125, 0.015);  // an eighth of the volume
    EXPECT_NEAR(static_cast<double>(upper) / kDraws, 0.5, 0.02);
    EXPECT_LT((sum / kDraws).magnitude(), 0.02f);
}

}  // namespace
}  // namespace zw
