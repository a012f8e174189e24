/*
 * Checks how spit and toxic puddles slow the player and when the speed returns. Each source adds
 * to count_decleration; the speed drops from 5 to 3 with the first source and comes back when the
 * count reaches zero. A puddle counts from its Increase call to the matching Decrease call, while
 * a spit ends by itself on a timer in game time. The last tests add death and resurrection, which
 * must clear the spit's share of the count and leave the puddle's.
 */
#include <gtest/gtest.h>

#include "engine/effects/particle_system.h"
#include "player/life_test_world.h"

namespace zw::testing {
namespace {

class PlayerSlowdown : public ::testing::Test {
protected:
    void SetUp() override { life.start(); }

    PlayerMove& player() { return life.player(); }

    LifeWorld life;
};

TEST_F(PlayerSlowdown, SpitSlowsForFiveSecondsAndAnotherHitAddsFive) {
    player().IncreaseDeclerationFromHarch();
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
    EXPECT_EQ(player().count_decleration, 1);
    life.game_seconds(2.5f);
    // The second spit lengthens the running one instead of adding a source, so the count stays at
    // 1 and the end moves from 5 s to 10 s.
    player().IncreaseDeclerationFromHarch();
    EXPECT_EQ(player().count_decleration, 1);
    // 2.5 + 7.0 = 9.5 s is still inside the ten seconds; 0.6 s more makes 10.1 s and is past them.
    // A timer that merely restarted at the second hit would have ended at 7.5 s.
    life.game_seconds(7.0f);
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
    life.game_seconds(0.6f);
    EXPECT_FLOAT_EQ(player().speed_character, 5.0f);
    EXPECT_EQ(player().count_decleration, 0);
    EXPECT_FALSE(player().toxicHarch);
}

TEST_F(PlayerSlowdown, TheSpeedComesBackOnlyWhenTheLastSourceEnds) {
    player().IncreaseCountDeclerationFromToxicTrigger();
    player().IncreaseDeclerationFromHarch();
    // The spit has run out by 5.5 s and the count falls from 2 to 1, but the puddle alone keeps
    // the speed at 3.
    life.game_seconds(5.5f);
    EXPECT_EQ(player().count_decleration, 1);
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
    player().DecreaseCountDeclerationFromToxicTrigger();
    EXPECT_FLOAT_EQ(player().speed_character, 5.0f);
    EXPECT_FALSE(player().ps_decleration->is_emitting());
}

// A spit and a puddle overlap; whichever ends first, the speed comes back
// only with the other.
struct OverlapCase {
    const char* name;
    bool puddle_first;      // the player steps into the puddle before the spit hits
    // True when the player leaves the puddle before the spit's five seconds are over.
    bool puddle_ends_first;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverlapCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class PlayerSlowdownOverlap : public PlayerSlowdown, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PlayerSlowdownOverlap, SlowedUntilBothSourcesHaveEnded) {
    const OverlapCase c = GetParam();
    if (c.puddle_first) player().IncreaseCountDeclerationFromToxicTrigger();
    player().IncreaseDeclerationFromHarch();
    if (!c.puddle_first) player().IncreaseCountDeclerationFromToxicTrigger();
    // Two sources count as 2, but the slow-down does not stack: the speed is 3, as with one.
    EXPECT_EQ(player().count_decleration, 2);
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);

    if (c.puddle_ends_first) {
        life.game_seconds(2.5f);
        player().DecreaseCountDeclerationFromToxicTrigger();
        EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
        // 2.5 + 3.0 = 5.5 s, so the spit ends during this wait and takes the last source with it.
        life.game_seconds(3.0f);
    } else {
        life.game_seconds(5.5f);
        EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
        player().DecreaseCountDeclerationFromToxicTrigger();
    }
    EXPECT_EQ(player().count_decleration, 0);
    EXPECT_FLOAT_EQ(player().speed_character, 5.0f);
}

// The case names become part of the test names, so each must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Orders, PlayerSlowdownOverlap,
                         ::testing::Values(OverlapCase{"puddle_then_spit_puddle_ends_first", true, true},
                                           OverlapCase{"puddle_then_spit_spit_ends_first", true, false},
                                           OverlapCase{"spit_then_puddle_puddle_ends_first", false, true},
                                           OverlapCase{"spit_then_puddle_spit_ends_first", false, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PlayerSlowdown, TwoPuddlesCountTwoSourcesAndLeavingOneKeepsThePlayerSlowed) {
    player().IncreaseCountDeclerationFromToxicTrigger();
    player().IncreaseCountDeclerationFromToxicTrigger();
    player().DecreaseCountDeclerationFromToxicTrigger();
    // Puddles are counted and not just flagged, so leaving one of two must not give the speed
    // back.
    EXPECT_EQ(player().count_decleration, 1);
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
    EXPECT_TRUE(player().ps_decleration->is_emitting());
    player().DecreaseCountDeclerationFromToxicTrigger();
    EXPECT_FLOAT_EQ(player().speed_character, 5.0f);
}

TEST_F(PlayerSlowdown, ASpitShowsTheSlowedEffectFromTheEndOfItsFirstSecond) {
    player().IncreaseDeclerationFromHarch();
    // 0.9 s is before the end of the first second and 1.1 s after it. The speed itself drops at
    // once; only the effect is late.
    life.game_seconds(0.9f);
    EXPECT_FALSE(player().ps_decleration->is_emitting());
    life.game_seconds(0.2f);
    EXPECT_TRUE(player().ps_decleration->is_emitting());
}

// Death stops the spit's routine with its source still counted.
TEST_F(PlayerSlowdown, AResurrectionGivesTheSpeedBackThatADeathInTheSpitLeftTaken) {
    player().IncreaseDeclerationFromHarch();
    ASSERT_TRUE(life.reach_lost());
    // The routine that would have given the speed back is dead, so only the resurrection can do
    // it.
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
    player().Resurrect();
    ASSERT_TRUE(life.frames_until([this] { return player().PlayerIsAlive; }));

    EXPECT_FLOAT_EQ(player().speed_character, 5.0f);
    EXPECT_EQ(player().count_decleration, 0);
    EXPECT_FALSE(player().toxicHarch);
    // Time left over here would be added to the next spit and make it last longer than its own
    // five seconds.
    EXPECT_FLOAT_EQ(player().time_decleration_HARCH, 0.0f);
    // A new spit slows again, for its own five seconds.
    player().IncreaseDeclerationFromHarch();
    EXPECT_EQ(player().count_decleration, 1);
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
}

TEST_F(PlayerSlowdown, AResurrectionInAPuddleKeepsThePuddlesSlowDown) {
    player().IncreaseCountDeclerationFromToxicTrigger();
    player().IncreaseDeclerationFromHarch();
    ASSERT_TRUE(life.reach_lost());
    player().Resurrect();
    ASSERT_TRUE(life.frames_until([this] { return player().PlayerIsAlive; }));
    // The count goes from 2 to 1: the spit's source is dropped, while the puddle's stays until the
    // player leaves it.
    EXPECT_EQ(player().count_decleration, 1);
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
}

}  // namespace
}  // namespace zw::testing
