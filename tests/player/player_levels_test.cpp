/*
 * Checks how kills turn into experience, levels and perk choices. SetExp opens a combo or extends
 * a running one; when its timer runs out, the collected sum times the number of kills is added to
 * exp_current. If that reaches required_exp_for_lvl, the requirement is subtracted, the level
 * rises by one and the perk chooser opens. The waits sit closely around the 1.6 s a single kill
 * keeps the combo open, so a change to the timer breaks them.
 */
#include <gtest/gtest.h>

#include "player/life_test_world.h"

namespace zw::testing {
namespace {

class PlayerLevels : public ::testing::Test {
protected:
    void SetUp() override { life.start(); }

    PlayerMove& player() { return life.player(); }
    // Taps the first perk once the chooser is fully open.
    void choose_a_perk() {
        // The button is tapped only after the chooser reports itself open. A failed ASSERT leaves
        // this helper alone, and the calling test carries on.
        ASSERT_TRUE(life.frames_until([this] { return life.chooser().is_open(); }));
        life.button("Perk button 1").click();
    }

    LifeWorld life;
};

TEST(PlayerLevelCurve, StartsAtFiftyAndAddsTheTwoLevelsBefore) {
    // The index is the level plus one because the loop starts at -1. Levels up to 1 cost 50; after
    // that each is the sum of the two before, so level 2 costs 100, level 3 costs 150 and level 8
    // costs 650 + 1050 = 1700.
    const float expected[] = {50, 50, 50, 100, 150, 250, 400, 650, 1050, 1700};
    for (int level = -1; level <= 8; ++level) {
        EXPECT_FLOAT_EQ(PlayerMove::GetCountExpForCurrentLevel(level), expected[level + 1]) << level;
    }
}

TEST_F(PlayerLevels, AKillPaysItsExperienceWhenTheComboRunsOut) {
    player().SetExp(5.0f);
    EXPECT_TRUE(life.combo_popup->active_self());
    EXPECT_EQ(life.combo_text->text, "1");
    // The timer starts at 1.6 s: 1.55 s must still pay nothing, and 1.65 s must have paid.
    life.game_seconds(1.55f);
    EXPECT_FLOAT_EQ(player().exp_current, 0.0f);
    life.game_seconds(0.1f);
    EXPECT_FLOAT_EQ(player().exp_current, 5.0f);
    EXPECT_EQ(life.exp_popup->text, "+5");
    EXPECT_FALSE(life.combo_popup->active_self());
    // An empty handle marks the combo as over, so the next kill starts a new one.
    EXPECT_FALSE(player().cor_exp);
    EXPECT_FLOAT_EQ(life.experience_bar->current, 5.0f);
    EXPECT_FLOAT_EQ(life.experience_bar->maximum, 50.0f);
    EXPECT_EQ(player().count_zombie_killed, 1);
}

TEST_F(PlayerLevels, ThreeQuickKillsPayTheirSumTimesThree) {
    player().SetExp(5.0f);
    life.game_seconds(0.5f);
    player().SetExp(5.0f);
    player().SetExp(5.0f);
    EXPECT_EQ(life.combo_text->text, "3");
    // 1.6 s, plus 0.99^2 + 0.24 and 0.99^3 + 0.24 for the later kills.
    EXPECT_NEAR(player().how_long_wait, 1.6f - 0.5f + 1.2201f + 1.210299f, 0.02f);
    // About 3.53 s are left in total after the first half second, counted from the first kill's
    // remaining 1.1 s, so 3.4 s is too early and 3.6 s is enough.
    life.game_seconds(3.4f);
    EXPECT_FLOAT_EQ(player().exp_current, 0.0f);
    life.game_seconds(0.2f);
    // (5 + 5 + 5) x 3 = 45 goes to the player, while the popup shows the sum before the
    // multiplication.
    EXPECT_FLOAT_EQ(player().exp_current, 45.0f);
    EXPECT_EQ(life.exp_popup->text, "+15");
    EXPECT_EQ(player().count_zombie_killed, 3);
}

TEST_F(PlayerLevels, TheComboTimerStandsStillWhileTheGameIsPaused) {
    player().SetExp(5.0f);
    life.game_seconds(0.5f);
    life.manager->PauseGame();
    const float left = player().how_long_wait;
    // Frames go on during the pause but game time does not, so the remaining 1.1 s must be
    // untouched. After the resume, 1.2 s is enough to finish it.
    life.frames(64 * 5);
    EXPECT_FLOAT_EQ(player().how_long_wait, left);
    EXPECT_FLOAT_EQ(player().exp_current, 0.0f);
    life.manager->ResumeGame();
    life.game_seconds(1.2f);
    EXPECT_FLOAT_EQ(player().exp_current, 5.0f);
}

TEST_F(PlayerLevels, AComboEndingWhileDeadPaysNothingButHidesThePopup) {
    life.kill();
    // This combo starts after the death, so its routine is not among those the death stopped. It
    // runs to its end, hides the popup and withholds the payout, yet the kill still counts.
    player().SetExp(5.0f);
    EXPECT_TRUE(life.combo_popup->active_self());
    life.game_seconds(1.7f);
    EXPECT_FLOAT_EQ(player().exp_current, 0.0f);
    EXPECT_FALSE(life.combo_popup->active_self());
    EXPECT_EQ(player().count_zombie_killed, 1);
}

TEST_F(PlayerLevels, AComboStalledByDeathIsNeverPaidAndTheNextKillAfterAResurrectionStartsAfresh) {
    player().SetExp(5.0f);
    ASSERT_TRUE(life.reach_lost());
    // Death stops the routine but keeps its handle, so this kill is taken as the second of the old
    // combo. The resurrection clears the handle, and the last kill then pays 3 x 1 without the
    // earlier 5 and 7.
    player().SetExp(7.0f);  // joins the stalled combo
    EXPECT_EQ(player().multiple_exp, 2);
    player().Resurrect();
    ASSERT_TRUE(life.frames_until([this] { return player().PlayerIsAlive; }));
    EXPECT_FALSE(player().cor_exp);
    player().SetExp(3.0f);
    EXPECT_EQ(player().multiple_exp, 1);
    life.game_seconds(1.7f);
    EXPECT_FLOAT_EQ(player().exp_current, 3.0f);
}

TEST_F(PlayerLevels, APayoutRaisesTheLevelOnceAndOpensTheChooser) {
    // 40 + 70 = 110, less the 50 for level 1, leaves 60. That is below the 100 level 2 asks for,
    // so no further level may follow once the chooser has closed.
    player().exp_current = 40.0f;
    player().SetExp(70.0f);
    life.game_seconds(1.7f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 2);
    EXPECT_EQ(life.level_text->text, "2");
    EXPECT_FLOAT_EQ(player().exp_current, 60.0f);
    EXPECT_FLOAT_EQ(player().required_exp_for_lvl, 100.0f);
    EXPECT_FLOAT_EQ(life.experience_bar->maximum, 100.0f);
    EXPECT_TRUE(player().is_perks_selected);
    choose_a_perk();
    ASSERT_TRUE(life.frames_until([this] { return !player().is_perks_selected; }));
    life.game_seconds(1.5f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 2);
}

TEST_F(PlayerLevels, APayoutThatExactlyMeetsTheRequirementRaisesTheLevel) {
    player().exp_current = 40.0f;
    // 40 + 9 = 49 falls one short; the next point makes exactly 50, which is enough and leaves 0.
    player().SetExp(9.0f);
    life.game_seconds(1.7f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 1) << "49 of 50";
    player().SetExp(1.0f);
    life.game_seconds(1.7f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 2);
    EXPECT_FLOAT_EQ(player().exp_current, 0.0f);
    EXPECT_FLOAT_EQ(player().required_exp_for_lvl, 100.0f);
    EXPECT_TRUE(player().is_perks_selected);
}

TEST_F(PlayerLevels, ASurplusOfSeveralLevelsComesOneChooserAtATime) {
    player().SetExp(200.0f);
    life.game_seconds(1.7f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 2);
    // 200 - 50 = 150 already covers the next 100, but the second level has to wait for the
    // chooser.
    EXPECT_FLOAT_EQ(player().exp_current, 150.0f);
    choose_a_perk();
    ASSERT_TRUE(life.frames_until([this] { return !player().is_perks_selected; }));
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
    // The leftover experience is checked about a second after the chooser closes: not yet at 0.95
    // s, done by 1.05 s. 150 - 100 then leaves 50.
    life.game_seconds(0.95f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 2);
    life.game_seconds(0.1f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 3);
    EXPECT_FLOAT_EQ(player().exp_current, 50.0f);
    EXPECT_FLOAT_EQ(player().required_exp_for_lvl, 150.0f);
    EXPECT_TRUE(player().is_perks_selected);
}

TEST_F(PlayerLevels, TheLevelCheckThatTheSceneMayStartLevelsUpOnlyWithEnoughExperience) {
    player().exp_current = 49.0f;
    player().CheckExpForLVLUP();
    // The check takes about a second to act, so each outcome is read after 1.1 s.
    life.game_seconds(1.1f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 1);
    player().exp_current = 50.0f;
    player().CheckExpForLVLUP();
    life.game_seconds(1.1f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 2);
}

}  // namespace
}  // namespace zw::testing
