#include <gtest/gtest.h>

#include "platform/effects/particle_system.h"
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
    player().IncreaseDeclerationFromHarch();
    EXPECT_EQ(player().count_decleration, 1);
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
    life.game_seconds(5.5f);
    EXPECT_EQ(player().count_decleration, 1);
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
    player().DecreaseCountDeclerationFromToxicTrigger();
    EXPECT_FLOAT_EQ(player().speed_character, 5.0f);
    EXPECT_FALSE(player().ps_decleration->is_emitting());
}

}  // namespace
}  // namespace zw::testing
