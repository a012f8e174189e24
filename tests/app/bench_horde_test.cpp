/*
 * Checks the crowd benchmark from its order statistics through the horde scenario to the report.
 * The horde tests build a new scenario from a variant, a head count and a seed, step it a fixed
 * number of frames and then compare agent positions or query counts, so they rely on a run being
 * repeatable. The report tests read no clock: made-up medians go through check_targets and
 * to_json, so their outcome does not depend on the machine's speed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/bench/bench_plan.h"
#include "app/bench/bench_report.h"
#include "app/bench/chase_script.h"
#include "app/bench/frame_stats.h"
#include "app/bench/horde_scenario.h"

namespace zw::bench {
namespace {

struct OrderCase {
    std::vector<double> samples;
    double p;
    double percentile;
    double median;
};

// Nearest rank is p times the count, rounded up and counted from one in sorted order: 0.5 of four
// samples is rank 2, value 2.0, while the median averages the middle pair, (2 + 3) / 2 = 2.5. No
// samples give 0 for both.
TEST(BenchFrameStats, PercentileTakesTheNearestRankAndMedianTheMiddle) {
    const OrderCase cases[] = {
        {{}, 0.99, 0.0, 0.0},
        {{7.0}, 0.99, 7.0, 7.0},
        {{4.0, 1.0, 3.0, 2.0}, 0.5, 2.0, 2.5},
        {{5.0, 1.0, 4.0, 2.0, 3.0}, 0.99, 5.0, 3.0},
        // 99th of 200: rank 198, so the two slowest frames lie above it.
        {[] {
             std::vector<double> v;
             // Descending input makes the functions do the sorting, and once sorted each value
             // equals its rank.
             for (int i = 200; i >= 1; --i) v.push_back(i);
             return v;
         }(),
         0.99, 198.0, 100.5},
    };
    for (const OrderCase& c : cases) {
        EXPECT_DOUBLE_EQ(percentile(c.samples, c.p), c.percentile) << c.samples.size() << " samples";
        EXPECT_DOUBLE_EQ(median(c.samples), c.median) << c.samples.size() << " samples";
    }
}

constexpr int small_horde = 30;
constexpr int frames_run = 2 * reaim_every_frames + 5;  // three re-aims

std::vector<Vector3> positions_after(Variant variant, int frames, std::uint64_t seed = 7) {
    auto scenario = make_horde_scenario(variant, small_horde, seed);
    for (int i = 0; i < frames; ++i) scenario->run_frame();
    return scenario->agent_positions();
}

// Agents are matched by index up to the shorter list. An empty list gives 0, which reads as
// perfect agreement, so sizes need their own check.
float largest_gap(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    float gap = 0.0f;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) gap = std::max(gap, Vector3::distance(a[i], b[i]));
    return gap;
}

// The bare variant is the engine's configuration without the engine: if its
// crowd were set up or driven differently the two hordes would drift apart.
TEST(BenchHorde, BareVariantWalksTheEnginesHordeStepForStep) {
    const std::vector<Vector3> engine = positions_after(Variant::Engine, frames_run);
    const std::vector<Vector3> bare = positions_after(Variant::Bare, frames_run);
    ASSERT_EQ(engine.size(), static_cast<std::size_t>(small_horde));
    ASSERT_EQ(bare.size(), engine.size());
    EXPECT_LT(largest_gap(engine, bare), 1e-4f);
    // And they did walk: the target pulls everyone off their spawn points.
    EXPECT_GT(largest_gap(engine, positions_after(Variant::Engine, 1)), 1.0f);
}

// The settled stage: the target stops, and both hordes pack round it alike.
TEST(BenchHorde, AStoppedTargetGathersTheHordeAndTheVariantsStillAgree) {
    constexpr int stop_after = 60;
    constexpr int packing_frames = 600;
    std::vector<std::vector<Vector3>> hordes;
    for (Variant variant : {Variant::Engine, Variant::Bare}) {
        auto scenario = make_horde_scenario(variant, small_horde, 7);
        for (int i = 0; i < stop_after; ++i) scenario->run_frame();
        scenario->stop_target();
        for (int i = 0; i < packing_frames; ++i) scenario->run_frame();
        hordes.push_back(scenario->agent_positions());
    }
    EXPECT_LT(largest_gap(hordes[0], hordes[1]), 1e-3f);
    // The target's place follows from the frame number alone, and it stopped after 60 frames, so
    // that number gives its resting point.
    const Vector3 target = target_position(stop_after);
    float total = 0.0f;
    for (const Vector3& at : hordes[0]) total += Vector3::distance(at, target);
    // Judging the mean lets a few agents stand further out: thirty agents may total just under 120
    // units.
    EXPECT_LT(total / static_cast<float>(hordes[0].size()), 4.0f)
        << "thirty agents pack round where the target stopped";
}

TEST(BenchHorde, SameSeedReplaysTheSameHordeAndAnotherSeedDoesNot) {
    for (Variant variant : {Variant::Engine, Variant::Naive}) {
        const auto first = positions_after(variant, frames_run, 7);
        // A replay must match exactly, hence 0 and no tolerance.
        EXPECT_EQ(largest_gap(first, positions_after(variant, frames_run, 7)), 0.0f) << variant_name(variant);
        EXPECT_GT(largest_gap(first, positions_after(variant, frames_run, 8)), 1.0f) << variant_name(variant);
    }
}

QueryTally tally_after(Variant variant, int frames) {
    auto scenario = make_horde_scenario(variant, small_horde, 3);
    for (int i = 0; i < frames; ++i) scenario->run_frame();
    return scenario->tally();
}

class BenchHordeQueries : public ::testing::TestWithParam<Variant> {};

TEST_P(BenchHordeQueries, EveryFrameCastsAndProbesRoundTheHorde) {
    const QueryTally tally = tally_after(GetParam(), frames_run);
    EXPECT_EQ(tally.rays, static_cast<std::int64_t>(frames_run) * rays_per_frame);
    EXPECT_EQ(tally.overlaps, static_cast<std::int64_t>(frames_run) * overlaps_per_frame);
    EXPECT_GT(tally.rays_on_agents, 0);
    EXPECT_LT(tally.rays_on_agents, tally.rays);  // walls and props stop the rest
    EXPECT_GT(tally.hit_boxes_touched, 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, BenchHordeQueries,
                         ::testing::Values(Variant::Engine, Variant::Bare, Variant::Naive),
                         [](const ::testing::TestParamInfo<Variant>& param) {
                             // GoogleTest builds the test name from this, so a variant name may
                             // hold just letters, digits and underscores and must differ from the
                             // others.
                             return std::string(variant_name(param.param));
                         });

// Same agents in the same places: Bullet's own shapes in the bare variant
// must stand where the engine's colliders stand, or the two would strike
// different things. Shape margins and convex casts make small differences.
TEST(BenchHorde, BareBulletHitBoxesMeetWhatTheEnginesMeet) {
    const QueryTally engine = tally_after(Variant::Engine, frames_run);
    const QueryTally bare = tally_after(Variant::Bare, frames_run);
    // The tolerance scales with the engine's count: at 1000 engine hits the bare variant may have
    // 950 to 1050. For hit boxes the band is twice as wide, 900 to 1100.
    EXPECT_NEAR(static_cast<double>(bare.rays_on_agents), static_cast<double>(engine.rays_on_agents),
                0.05 * static_cast<double>(engine.rays_on_agents));
    EXPECT_NEAR(static_cast<double>(bare.hit_boxes_touched), static_cast<double>(engine.hit_boxes_touched),
                0.1 * static_cast<double>(engine.hit_boxes_touched));
}

// Sets the ran flag, which marks a variant as measured, and derives the 99th percentile from the
// median: 2 ms gives 3 ms.
VariantFigures ran(double median_ms) {
    VariantFigures figures;
    figures.ran = true;
    figures.median_ms = median_ms;
    figures.p99_ms = median_ms * 1.5;
    return figures;
}

TEST(BenchReport, TargetsAreJudgedOnlyWhereBothSidesWereMeasured) {
    // After the frame counts come engine, bare and naive, then the settled engine and settled bare
    // runs.
    HordeFigures thousand{1000, frame_counts_for(1000), ran(6.0), ran(6.0), ran(20.0), ran(7.0), ran(5.0)};
    HordeFigures two_thousand{2000, frame_counts_for(2000), ran(30.0), ran(25.0), VariantFigures{}, {}, {}};
    const std::vector<TargetCheck> checks = check_targets({thousand, two_thousand});
    ASSERT_EQ(checks.size(), 5u);
    EXPECT_TRUE(checks[0].measured);
    EXPECT_DOUBLE_EQ(checks[0].value, 1.0);
    EXPECT_TRUE(checks[0].met);
    EXPECT_FALSE(checks[1].measured);  // the naive run at 2000 is missing
    EXPECT_FALSE(checks[1].met);
    EXPECT_TRUE(checks[2].measured);
    EXPECT_TRUE(checks[2].met);
    EXPECT_DOUBLE_EQ(checks[3].value, 1.4) << "the settled horde: 7 / 5";
    EXPECT_FALSE(checks[3].met);
    EXPECT_TRUE(checks[4].met);

    thousand.engine = ran(9.0);
    // The 2000 row is left out altogether here, yet its target keeps index 1 and reads as
    // unmeasured.
    const std::vector<TargetCheck> slower = check_targets({thousand});
    EXPECT_FALSE(slower[0].met);  // 9 / 6 = 1.5 > 1.2
    EXPECT_FALSE(slower[2].met);  // 9 ms > 8 ms
    EXPECT_FALSE(slower[1].measured);
}

TEST(BenchReport, JsonCarriesTheFiguresOfTheTable) {
    // These medians give ratios that are exact in binary: 2 / 4 = 0.5, 2 / 8 = 0.25 and, settled,
    // 3 / 2 = 1.5.
    const HordeFigures figures{500, frame_counts_for(500), ran(2.0), ran(4.0), ran(8.0), ran(3.0), ran(2.0)};
    const nlohmann::json document = nlohmann::json::parse(to_json({figures}, 5));
    EXPECT_EQ(document["seed"], 5);
    // at(0) throws on an empty array and so fails the test, where operator[] would read out of
    // bounds.
    const nlohmann::json& result = document["results"].at(0);
    EXPECT_EQ(result["agents"], 500);
    EXPECT_EQ(result["measured_frames"], frame_counts_for(500).measured);
    EXPECT_DOUBLE_EQ(result["engine"]["median_ms"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(result["engine"]["p99_ms"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(result["engine_over_bare"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(result["engine_over_naive"].get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(result["settled"]["engine"]["median_ms"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(result["settled"]["engine_over_bare"].get<double>(), 1.5);
    EXPECT_EQ(result["settled"]["settle_frames"], frame_counts_for(500).settle);
    // All five targets are listed even though just the 500 row was given.
    EXPECT_EQ(document["targets"].size(), 5u);
}

}  // namespace
}  // namespace zw::bench
