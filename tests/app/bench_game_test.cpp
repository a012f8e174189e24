/*
 * Tests the game benchmark from two sides: real but short runs of the scenario, and the report
 * worked out from figures written by hand. Four tests read one shared run, played by whichever of
 * them asks first; the test of memory readings plays its own. The report tests build figures with
 * measured(), overwrite the fields they are about and pass them to check_game_targets() or
 * game_json(), so they need no game and can expect exact numbers. Timings from the real runs are
 * held to bounds and order alone, since they change with the machine.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

#include "app/bench/game_bench.h"
#include "app/bench/game_report.h"
#include "scenes/game_assets.h"

namespace zw::bench {
namespace {

// The static load happens once, on the first call, and the returned reference points into it, so
// it stays valid for the whole test program.
const std::shared_ptr<const GameAssets>& assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    return load.assets;
}

// A small field run briefly: enough to see every part of the scenario work.
const GameFigures& small_run() {
    // A function-local static: the lambda runs on the first call, and later calls return the same
    // figures. A run that failed therefore fails each test that reads it, which is why they assert
    // ran() before looking at any number.
    static const GameFigures figures = [] {
        GamePlan plan;
        plan.closing_frames = 30;
        plan.settled_frames = 30;
        // 30 settled frames in blocks of 10 make three turns, the count that the paired-block test
        // below expects.
        plan.block_frames = 10;
        plan.longest_settle_seconds = 1.0;
        std::ostringstream progress;
        return run_game_scenario(assets(), 40, 3, plan, progress);
    }();
    return figures;
}

TEST(BenchGame, TheSpawnerKeepsTheFieldFullWithEveryKindOfTheContent) {
    // Asserted before small_run(), which hands these assets to the scenario.
    ASSERT_TRUE(assets());
    const GameFigures& figures = small_run();
    ASSERT_TRUE(figures.ran()) << figures.error;
    // A set, so a kind that the content tunes more than once still counts once.
    std::set<ZombieType> kinds;
    for (const ZombieKindTuning& kind : assets()->content.kinds) kinds.insert(kind.kind);
    EXPECT_EQ(figures.kinds, static_cast<int>(kinds.size()));
    // The first authored wave may add a few more; the autopilot may kill some between top-ups.
    EXPECT_GE(figures.closing.zombies_alive, 39.0);
    EXPECT_GE(figures.settled.zombies_alive, 39.0);
    EXPECT_LE(figures.settled.zombies_alive, 60.0);
    EXPECT_GT(figures.live_objects, 40);
    EXPECT_GT(figures.peak_resident_mib, 0.0);
    // Forty zombies would pack into a disc smaller than the least distance a settled horde is held to.
    EXPECT_DOUBLE_EQ(figures.packed_distance, 6.0);
    EXPECT_GT(figures.settled.horde_spread, 0.0);
    EXPECT_GT(figures.settled.mean_distance, 0.0);
}

TEST(BenchGame, BothStagesAreTimedAndSplitIntoPhases) {
    const GameFigures& figures = small_run();
    ASSERT_TRUE(figures.ran()) << figures.error;
    for (const StageFigures* stage : {&figures.closing, &figures.settled}) {
        // Paused frames are counted apart from the timed ones; together they must account for the
        // 30 frames the plan gives each stage.
        EXPECT_EQ(stage->frames + stage->paused_frames, 30);
        EXPECT_GT(stage->median_ms, 0.0);
        EXPECT_GE(stage->p99_ms, stage->median_ms);
        EXPECT_GT(stage->cpu_median_ms, 0.0);
        EXPECT_GE(stage->cpu_p99_ms, stage->cpu_median_ms);
        EXPECT_GT(stage->shares.triggers, 0.0);
        EXPECT_GT(stage->shares.navigation, 0.0);
        EXPECT_GT(stage->shares.game_logic, 0.0);
        const PhaseShares& s = stage->shares;
        const double placed = s.physics + s.triggers + s.navigation + s.animation + s.game_logic + s.routines +
                              s.visibility;
        // The sum may stay below 1, as a frame can hold work that belongs to none of these phases;
        // the 1e-9 only absorbs rounding.
        EXPECT_LE(placed, 1.0 + 1e-9) << "the phases are parts of the frame";
    }
}

TEST(BenchGame, TheBareCallsCopyTheSettledField) {
    const GameFigures& figures = small_run();
    ASSERT_TRUE(figures.ran()) << figures.error;
    ASSERT_TRUE(figures.bare.ran);
    EXPECT_EQ(figures.bare.frames, 30);
    EXPECT_GT(figures.bare.median_ms, 0.0);
    EXPECT_GT(figures.bare.cpu_median_ms, 0.0);
    // One compound of hit boxes per living zombie, and at least its reach trigger.
    EXPECT_NEAR(figures.bare.hit_box_bodies, figures.settled.zombies_alive, 3.0);
    EXPECT_GE(figures.bare.trigger_volumes, figures.bare.hit_box_bodies);
    EXPECT_GT(figures.game_over_bare(), 0.0);
}

TEST(BenchGame, TheSettledGameAndTheBareCallsTakeTurnsInBlocks) {
    const GameFigures& figures = small_run();
    ASSERT_TRUE(figures.ran()) << figures.error;
    EXPECT_EQ(figures.block_frames, 10);
    // Three turns each; a turn whose game frames were all slowed by a panel has nothing to pair.
    EXPECT_GE(figures.paired.pairs, figures.settled.paused_frames > 0 ? 1 : 3);
    EXPECT_LE(figures.paired.pairs, 3);
    EXPECT_GT(figures.paired_game_over_bare(), 0.0);
    // Not strict: with a single pair the lowest, median and highest are the same number.
    EXPECT_LE(figures.paired.lowest, figures.paired.median);
    EXPECT_GE(figures.paired.highest, figures.paired.median);
}

// Builds a finished run from three CPU medians. Each p99 is twice its median, and the paired ratio
// is plain settled over bare, so bare_ms must not be zero. Memory follows the field size: 4000
// zombies give 400 MiB.
GameFigures measured(int zombies, double closing_ms, double settled_ms, double bare_ms) {
    GameFigures figures;
    figures.zombies = zombies;
    figures.closing.cpu_median_ms = closing_ms;
    figures.closing.cpu_p99_ms = closing_ms * 2;
    figures.settled.cpu_median_ms = settled_ms;
    figures.settled.cpu_p99_ms = settled_ms * 2;
    figures.bare.ran = true;
    figures.bare.cpu_median_ms = bare_ms;
    // Wall time of a busy machine: never what a target reads.
    figures.closing.median_ms = closing_ms * 3;
    figures.settled.median_ms = settled_ms * 3;
    figures.bare.median_ms = bare_ms * 3;
    figures.paired = {4, settled_ms / bare_ms, settled_ms / bare_ms, settled_ms / bare_ms};
    figures.peak_resident_mib = zombies / 10.0;
    return figures;
}

TEST(BenchGameReport, TargetsTakeTheWorseStageAndThePerZombieGrowth) {
    const std::vector<GameFigures> results{measured(500, 2.0, 2.5, 2.0), measured(1000, 8.0, 7.0, 6.0),
                                           measured(2000, 12.0, 16.8, 12.0), measured(4000, 30.0, 30.0, 25.0)};
    // The checks are read by position, so their order matters here. At 2000 zombies the worse
    // stage is max(12, 16.8) = 16.8 ms and its p99 twice that, 33.6.
    const std::vector<TargetCheck> checks = check_game_targets(results);
    ASSERT_EQ(checks.size(), 8u);
    EXPECT_TRUE(checks[0].met) << "8 ms at 1000 is within the limit";
    EXPECT_DOUBLE_EQ(checks[1].value, 16.8);
    EXPECT_FALSE(checks[1].met) << "the settled stage counts even when closing in was faster";
    EXPECT_DOUBLE_EQ(checks[2].value, 33.6);
    EXPECT_FALSE(checks[2].met);
    // The ratio to the bare calls at 1000 zombies, 7 / 6, followed by the one at 2000, 16.8 / 12 =
    // 1.4.
    EXPECT_NEAR(checks[3].value, 7.0 / 6.0, 1e-12);
    EXPECT_NEAR(checks[4].value, 1.4, 1e-12);
    EXPECT_TRUE(checks[4].met);
    // Cost per zombie at 4000 over that at 500: 0.0075 ms / 0.005 ms = 1.5. The 500 run enters
    // with its settled 2.5 ms, the worse of its two stages.
    EXPECT_NEAR(checks[5].value, (30.0 / 4000) / (2.5 / 500), 1e-12);
    EXPECT_TRUE(checks[5].met);
    EXPECT_DOUBLE_EQ(checks[6].value, 400.0);
    EXPECT_FALSE(checks[6].met) << "memory must stay under 400 MiB, not reach it";
    EXPECT_FALSE(checks[7].measured) << "no run played on for half an hour";
}

TEST(BenchGameReport, TheRatioTargetReadsThePairedBlocksNotTheMediansOfAllFrames) {
    GameFigures figures = measured(2000, 10.0, 16.0, 10.0);
    // Pairs, median, lowest, highest. The median is set apart from the 16 / 10 = 1.6 of all
    // frames, so the check shows which of the two it read.
    figures.paired = {10, 1.42, 1.30, 2.05};  // a burst once landed on the game alone
    const std::vector<TargetCheck> checks = check_game_targets({figures});
    EXPECT_DOUBLE_EQ(figures.game_over_bare(), 1.6);
    EXPECT_DOUBLE_EQ(checks[4].value, 1.42);
    EXPECT_TRUE(checks[4].met);
    figures.paired = {};
    EXPECT_FALSE(check_game_targets({figures})[4].measured) << "no pair, no ratio";
    const nlohmann::json document = nlohmann::json::parse(game_json({measured(2000, 10.0, 16.0, 10.0)}, 1));
    EXPECT_DOUBLE_EQ(document["game"][0]["settled_over_bare"].get<double>(), 1.6);
    EXPECT_DOUBLE_EQ(document["game"][0]["settled_over_bare_paired"].get<double>(), 1.6);
    EXPECT_EQ(document["game"][0]["paired"]["pairs"], 4);
}

// A reading a minute for 30 minutes: `warm_up` until the tenth, `after` from the eleventh on.
std::vector<double> readings(double warm_up, double after) {
    std::vector<double> mib(30, after);
    // The switch uses the constant of SoakFigures itself, so these readings change level just
    // where the warm-up ends.
    std::fill(mib.begin(), mib.begin() + SoakFigures::warm_up_minutes, warm_up);
    return mib;
}

TEST(BenchGameReport, MemoryMustNotGrowOverHalfAnHourOfPlayOnceWarmedUp) {
    GameFigures short_soak = measured(500, 1, 1, 1);
    short_soak.soak.game_seconds = 600.0;
    // Growth of half as much again, which would fail the target if this ten-minute run were
    // counted.
    short_soak.soak.resident_mib = {100.0, 150.0};
    GameFigures half_hour = measured(1000, 1, 1, 1);
    half_hour.soak.game_seconds = 1800.0;
    half_hour.soak.resident_mib = readings(100.0, 101.9);
    const TargetCheck flat = check_game_targets({short_soak, half_hour}).back();
    ASSERT_TRUE(flat.measured);
    EXPECT_EQ(flat.agents, 1000) << "a shorter run does not count";
    // The value is in percent: 101.9 over 100.0 is 1.9.
    EXPECT_NEAR(flat.value, 1.9, 1e-9);
    EXPECT_TRUE(flat.met);
    // Raising the last reading alone to 2.1 percent over the warm-up level is enough to miss the
    // target.
    half_hour.soak.resident_mib.back() = 102.1;
    EXPECT_FALSE(check_game_targets({half_hour}).back().met);
}

TEST(BenchGameReport, AStepWhileThePoolsFillAndAFallAfterAreNoGrowth) {
    GameFigures step = measured(1000, 1, 1, 1);
    step.soak.game_seconds = 1800.0;
    step.soak.resident_mib = readings(43.7, 43.7);
    // Measured from the very first reading, this step would be 43.7 / 40.8, about 7 percent of
    // growth.
    std::fill(step.soak.resident_mib.begin(), step.soak.resident_mib.begin() + 3, 40.8);
    const TargetCheck stepped = check_game_targets({step}).back();
    EXPECT_NEAR(stepped.value, 0.0, 1e-9);
    EXPECT_TRUE(stepped.met);
    GameFigures fall = measured(4000, 1, 1, 1);
    fall.soak.game_seconds = 1800.0;
    fall.soak.resident_mib = readings(101.0, 91.0);
    // growth() keeps its sign, here about -0.099, while the check below reports a fall as 0.
    EXPECT_NEAR(fall.soak.growth(), 91.0 / 101.0 - 1.0, 1e-9);
    const TargetCheck fallen = check_game_targets({fall}).back();
    EXPECT_NEAR(fallen.value, 0.0, 1e-9);
    EXPECT_TRUE(fallen.met);
}

TEST(BenchGame, PlayingOnReadsMemoryOnceAGameMinute) {
    GamePlan plan;
    plan.closing_frames = 5;
    plan.settled_frames = 5;
    plan.longest_settle_seconds = 0.5;
    // 125 s hold two whole minutes; the last 5 s bring no third reading.
    plan.soak_seconds = 125.0;
    std::ostringstream progress;
    const GameFigures figures = run_game_scenario(assets(), 10, 4, plan, progress);
    ASSERT_TRUE(figures.ran()) << figures.error;
    EXPECT_NEAR(figures.soak.game_seconds, 125.0, 0.1);
    ASSERT_EQ(figures.soak.resident_mib.size(), 2u);
    EXPECT_GT(figures.soak.resident_mib.front(), 0.0);
    EXPECT_GE(figures.soak.zombies_alive_at_end, 8);
}

TEST(BenchGameReport, AFailedRunIsNotMeasuredAndJsonSaysWhy) {
    GameFigures failed;
    failed.zombies = 1000;
    failed.error = "the round ended during the run";
    const std::vector<TargetCheck> checks = check_game_targets({failed});
    EXPECT_FALSE(checks[0].measured);
    // The failed run keeps its place in the array, so the good one is at index 1.
    const nlohmann::json document = nlohmann::json::parse(game_json({failed, measured(500, 1, 1, 1)}, 9));
    EXPECT_EQ(document["seed"], 9);
    EXPECT_FALSE(document["game"][0]["ran"].get<bool>());
    EXPECT_EQ(document["game"][0]["error"], "the round ended during the run");
    EXPECT_DOUBLE_EQ(document["game"][1]["settled"]["cpu_median_ms"].get<double>(), 1.0);
    // measured() sets wall time to three times CPU time, so 3.0 against 1.0 shows that the two
    // keys are not mixed up.
    EXPECT_DOUBLE_EQ(document["game"][1]["settled"]["median_ms"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(document["game"][1]["settled_over_bare"].get<double>(), 1.0);
}

}  // namespace
}  // namespace zw::bench
