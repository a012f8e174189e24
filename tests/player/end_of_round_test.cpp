/*
 * Plays a round to its lost state and checks the closing panel: the figures it shows, what is
 * banked and when, and how the doubling advert changes both. The fixture sets the wave, kills and
 * money before the player dies, and the tests then press the buttons by name. Banked money is read
 * from the saved store, separately from the figure on the panel, because the two change at
 * different moments.
 */
#include <gtest/gtest.h>

#include "manager/saved_keys.h"
#include "player/life_test_world.h"

namespace zw::testing {
namespace {

// Dying in wave 7 after 52 kills with 340 money earned in the round.
class EndOfRound : public ::testing::Test {
protected:
    void SetUp() override {
        life.start();
        ZombiePoolTest::wave_count = 7;
        // Each call counts as one kill even with no experience given, which is how the panel comes
        // to show 52.
        for (int kill = 0; kill < 52; ++kill) player().SetExp(0.0f);
        life.manager->money_for_one_game = 340;
        ASSERT_TRUE(life.reach_lost());
    }
    // The wave count is static and would otherwise carry over into later tests.
    void TearDown() override { ZombiePoolTest::wave_count = 0; }

    PlayerMove& player() { return life.player(); }
    // Entry 0 is the wave, 1 the kills and 2 the money.
    std::string figure(std::size_t entry) { return player().texts_endGame[entry]->text; }
    bool panel_open() {
        // The panel takes some frames to appear. Its menu button stands for the whole panel, and
        // the wait gives up after 64 frames.
        return life.frames_until([this] { return life.shown("Menu button"); }, 64);
    }
    int banked() { return life.store->get_int(saved_keys::money); }

    LifeWorld life;
};

TEST_F(EndOfRound, GivingUpShowsTheWaveTheKillsAndTheMoney) {
    life.button("Give up button").click();
    ASSERT_TRUE(panel_open());
    EXPECT_FALSE(life.shown("Resurrect button"));
    EXPECT_EQ(figure(0), "7");
    EXPECT_EQ(figure(1), "52");
    EXPECT_EQ(figure(2), "340");
    EXPECT_TRUE(life.shown("Double money button"));
    // Time stays stopped behind the panel.
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 0.0f);
}

TEST_F(EndOfRound, TheDoublingAdvertShowsTwiceTheMoneyAndLeavingBanksItTwice) {
    life.button("Give up button").click();
    ASSERT_TRUE(panel_open());
    life.button("Double money button").click();
    life.settle();
    EXPECT_EQ(figure(2), "680");
    EXPECT_FALSE(life.shown("Double money button"));
    // The finished advert banks the round's money once, and leaving banks it again: 340 + 340 =
    // 680. The panel already shows the total at this point.
    EXPECT_EQ(banked(), 340);
    life.button("Menu button").click();
    EXPECT_EQ(life.manager->GetMoney(), 680);
    EXPECT_EQ(banked(), 680);
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
    // The scene change takes effect in the frames after the click, not during it.
    life.frames();
    EXPECT_EQ(life.world().active_scene(), 0);
}

// Twice the largest round money no longer wraps to a negative figure.
TEST_F(EndOfRound, TheDoubledFigureStopsAtTheLargestAmount) {
    // Twice this is 4294966000, past the 32-bit limit of 2147483647. It is set after the fixture
    // has run but before giving up, so the panel picks it up.
    life.manager->money_for_one_game = 2147483000;
    life.button("Give up button").click();
    ASSERT_TRUE(panel_open());
    life.button("Double money button").click();
    life.settle();
    EXPECT_EQ(figure(2), "2147483647");
}

TEST_F(EndOfRound, LeavingWithoutTheDoublingBanksTheRoundOnce) {
    life.button("Give up button").click();
    ASSERT_TRUE(panel_open());
    life.button("Menu button").click();
    EXPECT_EQ(banked(), 340);
}

// Runs the doubling with adverts that are skipped, fail or are not ready.
class EndOfRoundAdvertNotFinished : public EndOfRound, public ::testing::WithParamInterface<AdvertPolicy> {};

TEST_P(EndOfRoundAdvertNotFinished, LeavesThePanelAsItWas) {
    life.ads->set_policy(GetParam());
    life.button("Give up button").click();
    ASSERT_TRUE(panel_open());
    life.button("Double money button").click();
    life.settle();
    EXPECT_EQ(figure(2), "340");
    EXPECT_TRUE(life.shown("Double money button"));
    // Nothing is banked yet, because without a finished advert the round's money is saved on
    // leaving. The button stays, so the player can try again.
    EXPECT_EQ(banked(), 0);
}

INSTANTIATE_TEST_SUITE_P(Policies, EndOfRoundAdvertNotFinished,
                         ::testing::Values(AdvertPolicy::AlwaysSkip, AdvertPolicy::AlwaysFail, AdvertPolicy::NotReady));

}  // namespace
}  // namespace zw::testing
