/*
 * Checks how the player takes damage, regenerates, dies and comes back, and what those events do
 * to the health bar, the animator layers, the lose panel and the game clock. The fixture starts a
 * LifeWorld, and the tests then act on the player directly or click the lose panel's buttons while
 * they step game time. The longest path runs from a fatal hit through the death clip and the ramp
 * to a stopped clock, then through the resurrection clip back to a living, shielded player. A
 * resurrection has an effect only after reach_lost() has brought the game to the end of the first
 * half of that path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/effects/particle_system.h"
#include "player/life_test_world.h"

namespace zw::testing {
namespace {

class PlayerHealth : public ::testing::Test {
protected:
    void SetUp() override {
        life.start();
        // Written after start(), so each test begins at exactly 100 and can state its expected
        // health as plain numbers.
        life.player().HP_current = 100.0f;
    }

    PlayerMove& player() { return life.player(); }
    bool shield_up() { return player().gods_Shield->is_emitting(); }

    LifeWorld life;
};

struct ArmourCase {
    float armour;
    // Health lost to a hit of 10, that is 10 / (armour / 100): armour 115 gives 10 / 1.15 = 8.696.
    float taken;
};

class PlayerArmour : public PlayerHealth, public ::testing::WithParamInterface<ArmourCase> {};

TEST_P(PlayerArmour, AZombieHitOfTenIsDividedByTheArmour) {
    player().Armor = GetParam().armour;
    player().GetDamaged(10.0f, 90.0f);
    EXPECT_NEAR(100.0f - player().HP_current, GetParam().taken, 1e-3f);
    // No frame has run since the hit, so GetDamaged itself must have updated the bar.
    EXPECT_FLOAT_EQ(life.health_bar->current, player().HP_current);
    EXPECT_FLOAT_EQ(life.health_bar->maximum, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerArmour,
                         ::testing::Values(ArmourCase{100.0f, 10.0f}, ArmourCase{115.0f, 8.696f},
                                           ArmourCase{110.0f, 9.091f}));

TEST_F(PlayerHealth, AHitBleedsOnTheSideItCameFrom) {
    // The second argument decides the side: 180 plays the top group and leaves the bottom one
    // still. Slot 0 stands for its whole group here.
    player().GetDamaged(10.0f, 180.0f);
    EXPECT_TRUE(player().cb->top_blood[0]->is_playing());
    EXPECT_FALSE(player().cb->bottom_blood[0]->is_playing());
}

TEST_F(PlayerHealth, HealthOfExactlyZeroKillsAndLowerStays) {
    player().HP_current = 10.0f;
    // 10 - 10 lands exactly on zero, which must already count as death and not only values below
    // it.
    player().GetDamaged(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(player().HP_current, 0.0f);
    EXPECT_FALSE(player().PlayerIsAlive);
    // Later hits of the same frame, and any after, are dropped.
    player().GetDamaged(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(player().HP_current, 0.0f);
    // PlayerIsAlive is already false when GetDamaged returns, but the animator's state is read
    // only after a frame has run.
    life.frames();
    EXPECT_TRUE(life.scene.animator->is_in_state(0, "Death"));
}

TEST_F(PlayerHealth, DamageTakesHealthBelowZeroAndItStaysThere) {
    player().HP_current = 10.0f;
    player().GetDamaged(15.0f, 0.0f);
    // Health is not clamped at the bottom: 10 - 15 is kept as -5.
    EXPECT_FLOAT_EQ(player().HP_current, -5.0f);
    life.game_seconds(1.5f);  // no regeneration for the dead
    EXPECT_FLOAT_EQ(player().HP_current, -5.0f);
}

TEST_F(PlayerHealth, RegenerationTicksEveryTenSecondsAndShowsItsEffectAtFullHealthToo) {
    // The first tick came with the set-up, at full health.
    EXPECT_TRUE(player().autoReger_PS->is_playing());
    player().HP_current = 50.0f;
    // The two waits bracket the tick: nothing at 9.9 s, then 5 points by 10.1 s. The later waits
    // of 10 s keep that 0.1 s margin behind each tick.
    life.game_seconds(9.9f);
    EXPECT_FLOAT_EQ(player().HP_current, 50.0f);
    life.game_seconds(0.2f);
    EXPECT_FLOAT_EQ(player().HP_current, 55.0f);
    EXPECT_FLOAT_EQ(life.health_bar->current, 55.0f);
    life.game_seconds(10.0f);
    EXPECT_FLOAT_EQ(player().HP_current, 60.0f);
    // A full tick would give 103, so this one shows the cap at 100.
    player().HP_current = 98.0f;
    life.game_seconds(10.0f);
    EXPECT_FLOAT_EQ(player().HP_current, 100.0f);
}

TEST_F(PlayerHealth, DeathStopsEveryRoutineOfThePlayer) {
    // The stick stays pushed through the death, so footsteps would go on sounding if their routine
    // survived it.
    life.scene.hold_left(1.0f, 0.0f);
    player().HP_current = 50.0f;
    player().SetExp(5.0f);
    // Enough frames for the payout routine to be under way but not to pay anything: exp_current
    // still reads 0 at the end, after the death has stopped it.
    life.frames(3);
    const std::size_t steps = life.clips_started("footstep_");
    life.kill();
    // Read after the kill, because the kill itself changes the health; from here on it must not
    // move.
    const float health = player().HP_current;
    EXPECT_TRUE(player().cor_exp);  // stopped, but its handle is kept
    EXPECT_FALSE(player().is_running(player().cor_exp));
    // Under two seconds: the death clip has not ended, time still runs.
    life.game_seconds(1.9f);
    EXPECT_EQ(life.clips_started("footstep_"), steps);
    EXPECT_FLOAT_EQ(player().exp_current, 0.0f);
    EXPECT_FLOAT_EQ(player().HP_current, health);
}

TEST_F(PlayerHealth, DeathSavesTheLayerWeightsAndTheResurrectionRestoresThem) {
    Animator& animator = *life.scene.animator;
    for (int layer = 1; layer < animator.layer_count(); ++layer) {
        // Each layer gets its own weight, for example 0.3 for layer 3, so a value saved or
        // restored under the wrong index would show.
        animator.set_layer_weight(layer, 0.1f * static_cast<float>(layer));
    }
    ASSERT_TRUE(life.reach_lost());
    EXPECT_FLOAT_EQ(player().anim_data[0], 1.0f);
    // Death leaves only the base layer weighted. The old weights must be in anim_data by now,
    // since the animator no longer holds them.
    for (int layer = 1; layer < animator.layer_count(); ++layer) {
        EXPECT_FLOAT_EQ(animator.get_layer_weight(layer), 0.0f) << layer;
        EXPECT_FLOAT_EQ(player().anim_data[static_cast<std::size_t>(layer)], 0.1f * static_cast<float>(layer));
    }
    player().Resurrect();
    // The weights are compared once the player is alive again, at the end of the resurrection
    // clip, not straight after the call.
    ASSERT_TRUE(life.frames_until([this] { return player().PlayerIsAlive; }));
    for (int layer = 0; layer < animator.layer_count(); ++layer) {
        EXPECT_FLOAT_EQ(animator.get_layer_weight(layer), layer == 0 ? 1.0f : 0.1f * static_cast<float>(layer));
    }
}

TEST_F(PlayerHealth, TheDeathClipOpensTheLosePanelAndRampsTheGameToAStop) {
    life.kill();
    life.game_seconds(1.9f);
    EXPECT_FALSE(life.shown("Resurrect button"));
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
    std::vector<float> scales;
    // The predicate samples the scale once a frame. It looks at the pause flag first, so the frame
    // that finds the game paused adds no 0 to the list and the smallest sample is the last step
    // above the bottom.
    ASSERT_TRUE(life.frames_until([&] {
        if (life.manager->game_is_paused) return true;
        scales.push_back(life.clock().time_scale());
        return false;
    }));
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 0.0f);
    // Down in steps of 0.04, never paused before the bottom.
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 0.04f, 1e-4f);
    // 1 - 0.04 = 0.96 is the first step down; seeing it shows a ramp and not a jump.
    EXPECT_TRUE(std::find_if(scales.begin(), scales.end(), [](float s) { return std::abs(s - 0.96f) < 1e-4f; }) !=
                scales.end());
    EXPECT_TRUE(life.shown("Resurrect button"));
    EXPECT_TRUE(life.shown("Give up button"));
    EXPECT_EQ(life.clips_started("lose"), 1u);
}

TEST_F(PlayerHealth, AFinishedAdvertResurrectsWithAFiveSecondShield) {
    // A maximum other than the fixture's 100 shows that the resurrection fills up to HP_max and
    // not to a fixed number.
    player().HP_max = 120.0f;
    ASSERT_TRUE(life.reach_lost());
    life.button("Resurrect button").click();
    life.settle();
    EXPECT_EQ(life.count_named("Resurrection effect"), 1);
    EXPECT_FALSE(player().PlayerIsAlive);  // until the resurrection clip ends
    EXPECT_LE(life.health_bar->current, 0.0f) << "health comes back, and fills the bar, when the clip ends";
    EXPECT_FALSE(life.manager->game_is_paused);
    ASSERT_TRUE(life.frames_until([this] { return player().PlayerIsAlive; }));
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(player().HP_current, 120.0f);
    EXPECT_FLOAT_EQ(life.health_bar->current, 120.0f);
    EXPECT_FALSE(player().ps_ress_inst->is_emitting());
    EXPECT_FALSE(life.shown("Resurrect button"));

    EXPECT_TRUE(shield_up());
    // Under the shield a hit is dropped whole: no health is lost and no blood is shown.
    player().GetDamaged(10.0f, 180.0f);
    EXPECT_FLOAT_EQ(player().HP_current, 120.0f);
    EXPECT_FALSE(player().cb->top_blood[0]->is_playing());
    // 4.9 s is still inside the shield's five seconds, and 0.2 s more is past them, so the last
    // hit counts in full: 120 - 10 = 110.
    life.game_seconds(4.9f);
    player().GetDamaged(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(player().HP_current, 120.0f);
    life.game_seconds(0.2f);
    EXPECT_FALSE(shield_up());
    player().GetDamaged(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(player().HP_current, 110.0f);
}

// Each resurrection's effect is stopped, not destroyed: the first stays
// beside the second's, long after their last particles have died.
TEST_F(PlayerHealth, ASecondResurrectionWorksLikeTheFirstWithItsOwnEffect) {
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(life.reach_lost()) << round;
        life.button("Resurrect button").click();
        life.settle();
        ASSERT_TRUE(life.frames_until([this] { return player().PlayerIsAlive; })) << round;
        EXPECT_EQ(life.count_named("Resurrection effect"), round) << round;
        EXPECT_FALSE(player().ps_ress_inst->is_emitting()) << round;
        // Outlasts the five-second shield, so the next round starts from a player that can be hurt
        // again, and gives the last particles time to die.
        life.game_seconds(5.1f);
        EXPECT_EQ(life.count_named("Resurrection effect"), round) << round;
        EXPECT_EQ(player().ps_ress_inst->particle_count(), 0) << round;
    }
}

TEST_F(PlayerHealth, AfterAResurrectionThereIsNoRegeneration) {
    ASSERT_TRUE(life.reach_lost());
    player().Resurrect();
    ASSERT_TRUE(life.frames_until([this] { return player().PlayerIsAlive; }));
    // The shield must be gone first, or the hit of 50 would be dropped.
    life.game_seconds(5.1f);
    player().GetDamaged(50.0f, 0.0f);
    // Two ten-second ticks fit into 21 s; with regeneration running the health would reach 60
    // instead of staying at 50.
    life.game_seconds(21.0f);
    EXPECT_FLOAT_EQ(player().HP_current, 50.0f);
}

class PlayerAdvertNotFinished : public PlayerHealth, public ::testing::WithParamInterface<AdvertPolicy> {};

TEST_P(PlayerAdvertNotFinished, LeavesTheLosePanelOpen) {
    // The policy has to be in place before the click that asks for the advert.
    life.ads->set_policy(GetParam());
    ASSERT_TRUE(life.reach_lost());
    life.button("Resurrect button").click();
    life.settle();
    // Frames still run while the game clock stands at zero, so a resurrection that came late would
    // show up here.
    life.frames(64);
    EXPECT_FALSE(player().PlayerIsAlive);
    EXPECT_TRUE(life.manager->game_is_paused);
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 0.0f);
    EXPECT_TRUE(life.shown("Resurrect button"));
    EXPECT_EQ(life.count_named("Resurrection effect"), 0);
}

INSTANTIATE_TEST_SUITE_P(Policies, PlayerAdvertNotFinished,
                         ::testing::Values(AdvertPolicy::AlwaysSkip, AdvertPolicy::AlwaysFail, AdvertPolicy::NotReady));

TEST_F(PlayerHealth, AResurrectionCallWhileAliveOrComingBackDoesNothing) {
    player().Resurrect();
    // While the player lives this call is dropped; the same call after reach_lost() below does
    // start a resurrection.
    player().onRewardedVideoClosed(false);
    EXPECT_EQ(life.count_named("Resurrection effect"), 0);
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
    ASSERT_TRUE(life.reach_lost());
    player().onRewardedVideoClosed(false);
    // The resurrection is already under way but the player is not yet alive. A second start would
    // leave two effects instead of one.
    player().Resurrect();
    EXPECT_EQ(life.count_named("Resurrection effect"), 1);
}

}  // namespace
}  // namespace zw::testing
