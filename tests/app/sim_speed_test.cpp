/*
 * Checks the speed figures against hand-worked numbers, and that figures with nothing measured
 * come out as zero.
 */
#include "app/sim_speed.h"

#include <gtest/gtest.h>

namespace zw::app {
namespace {

TEST(SimSpeedFigures, CompareTheSameRoundsAloneAndSideBySide) {
    SpeedFigures f;
    f.jobs = 4;
    // The rounds add up to 600 + 900 + 300 = 1800 game seconds: 300 times real time over 6 wall
    // seconds, 360 over 5 CPU seconds. Singly they run at 300, 360 and 200, so the median is 300.
    // The throughput ratio is 6 / 2 = 3.
    f.alone = {{1, 600.0, 2.0, 36000, 10}, {2, 900.0, 2.5, 54000, 10}, {3, 300.0, 1.5, 18000, 10}};
    f.alone_wall_seconds = 6.0;
    f.side_by_side_wall_seconds = 2.0;
    f.alone_cpu_seconds = 5.0;
    EXPECT_DOUBLE_EQ(f.game_seconds(), 1800.0);
    EXPECT_DOUBLE_EQ(f.one_core_times_real_time(), 300.0);
    EXPECT_DOUBLE_EQ(f.one_core_times_real_time_by_cpu(), 360.0);
    EXPECT_DOUBLE_EQ(f.median_round_times_real_time(), 300.0);
    EXPECT_DOUBLE_EQ(f.throughput_ratio(), 3.0);
}

TEST(SimSpeedFigures, NothingMeasuredGivesZerosNotDivisionsByZero) {
    const SpeedFigures f;
    EXPECT_EQ(f.one_core_times_real_time(), 0.0);
    EXPECT_EQ(f.median_round_times_real_time(), 0.0);
    EXPECT_EQ(f.throughput_ratio(), 0.0);
}

}  // namespace
}  // namespace zw::app
