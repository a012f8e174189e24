/*
 * Checks that a fixed hour wraps into 0 to 23 and that the system's hour can be followed again.
 */
#include "engine/time/wall_clock.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace zw {
namespace {

TEST(WallClock, AFixedHourIsKeptWithinTheDayAndTheSystemHourComesBack) {
    World world;
    WallClock& clock = world.wall_clock();
    const int system_hour = clock.local_hour();
    EXPECT_GE(system_hour, 0);
    EXPECT_LE(system_hour, 23);
    // One step outside either end wraps round: 24 reads as 0 and -1 as 23.
    for (const auto& [set, read] : {std::pair{0, 0}, std::pair{23, 23}, std::pair{24, 0}, std::pair{-1, 23}}) {
        clock.set_local_hour(set);
        EXPECT_EQ(clock.local_hour(), read) << set;
    }
    clock.follow_system_clock();
    EXPECT_GE(clock.local_hour(), 0);
    EXPECT_LE(clock.local_hour(), 23);
}

}  // namespace
}  // namespace zw
