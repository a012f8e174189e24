/*
 * Steps a small game world by hand to check the pause and how it shares the clock with death and
 * the perk chooser. Input comes as a scripted Escape key or a button click, and results are read
 * from the player's pause flag, the manager's paused flag and the time scale. On the way down the
 * player's flag changes with the press, while the manager's flag waits for the ramp to end, so the
 * tests check them at different moments. The last tests cover the sensitivity slider and the start
 * bonus the player receives at the weapon hand-over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_codes.h"
#include "engine/ui/slider.h"
#include "engine/visibility/renderer.h"
#include "player/life_test_world.h"

namespace zw::testing {
namespace {

class PlayerPause : public ::testing::Test {
protected:
    void SetUp() override { life.start(); }

    PlayerMove& player() { return life.player(); }
    // Holds the key for exactly one frame. No frame runs after the release, so two calls in a row
    // would leave no frame with the key up between them.
    void press_escape() {
        life.scene.sticks->press(key_escape);
        life.frames();
        life.scene.sticks->release(key_escape);
    }
    // The condition is tested before a frame is stepped, so a game already stopped costs no frame;
    // otherwise the wait gives up after 64 * 30 = 1920 frames.
    bool stopped() {
        return life.frames_until([this] { return life.manager->game_is_paused && life.clock().time_scale() == 0.0f; });
    }
    // Holds at once while the scale is still 1, so it proves a resume only after the scale is
    // known to have dropped.
    bool running() { return life.frames_until([this] { return life.clock().time_scale() == 1.0f; }); }

    LifeWorld life;
};

TEST_F(PlayerPause, EscapePausesThroughTheRampAndResumesAgain) {
    press_escape();
    EXPECT_TRUE(player().pause_);
    EXPECT_LT(life.clock().time_scale(), 1.0f);
    EXPECT_FALSE(life.manager->game_is_paused);
    ASSERT_TRUE(stopped());
    // The pause panel animates on real time, with the game stopped.
    ASSERT_TRUE(life.frames_until([this] { return life.shown("Resume button"); }, 64));

    press_escape();
    EXPECT_FALSE(player().pause_);
    // The manager's flag drops in the same frame as the press, while the scale has made just its
    // first step of 0.04.
    EXPECT_FALSE(life.manager->game_is_paused);
    EXPECT_NEAR(life.clock().time_scale(), 0.04f, 1e-4f);
    ASSERT_TRUE(running());
    EXPECT_TRUE(life.frames_until([this] { return !life.shown("Resume button"); }, 64));
}

TEST_F(PlayerPause, ThePanelsResumeButtonAndThePauseButtonToggleToo) {
    life.button("Pause button").click();
    ASSERT_TRUE(stopped());
    ASSERT_TRUE(life.frames_until([this] { return life.shown("Resume button"); }, 64));
    life.button("Resume button").click();
    ASSERT_TRUE(running());
    EXPECT_FALSE(life.manager->game_is_paused);
}

// A second press while the first ramp still runs takes over from it: the
// game ends up running, not stuck paused with the pause flag off.
TEST_F(PlayerPause, APressDuringTheRampTakesOverFromIt) {
    press_escape();
    life.frames(3);
    press_escape();
    ASSERT_TRUE(running());
    // Gives a leftover first ramp time to pull the scale down again, which the checks below would
    // catch.
    life.frames(64 * 2);
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
    EXPECT_FALSE(life.manager->game_is_paused);
    EXPECT_FALSE(player().pause_);
}

// The hit is 100 * 100 / 100 + 1 = 101 against 100 health. One frame later the scale must still be
// 1.
TEST_F(PlayerPause, EscapeIsRefusedWhileThePlayerIsDead) {
    life.kill();
    press_escape();
    EXPECT_FALSE(player().pause_);
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
}

TEST_F(PlayerPause, EscapeIsRefusedWhileTheChooserIsOpen) {
    life.chooser().NewLevel();
    ASSERT_TRUE(life.frames_until([this] { return life.chooser().is_open(); }));
    press_escape();
    EXPECT_FALSE(player().pause_);
    EXPECT_TRUE(life.chooser().is_open());
}

// A level-up paid while the pause ramps down waits for the pause to end,
// instead of both ramps fighting and the chooser never opening.
TEST_F(PlayerPause, ALevelUpDuringThePauseWaitsForTheGameToResume) {
    press_escape();
    life.chooser().NewLevel();
    ASSERT_TRUE(stopped());
    // More frames on the stopped clock show that the level is held back and not merely slow to
    // open.
    life.frames(64);
    EXPECT_FALSE(player().is_perks_selected);
    EXPECT_FALSE(life.chooser().is_open());
    press_escape();
    ASSERT_TRUE(life.frames_until([this] { return life.chooser().is_open(); }));
    // Paused again, this time by the chooser, since the player's own flag is off.
    EXPECT_TRUE(life.manager->game_is_paused);
    EXPECT_FALSE(player().pause_);
}

TEST_F(PlayerPause, ADeathDuringThePauseRampClosesThePausePanel) {
    press_escape();
    life.frames(2);
    life.kill();
    // Cleared inside the hit itself: no frame has run since kill().
    EXPECT_FALSE(player().pause_);
    ASSERT_TRUE(life.frames_until([this] { return life.manager->game_is_paused; }));
    EXPECT_FALSE(life.shown("Resume button"));
    EXPECT_TRUE(life.shown("Resurrect button"));
}

TEST_F(PlayerPause, TheSliderSetsTheSensitivity) {
    GameObject* object = life.object("Sensitivity slider");
    ASSERT_NE(object, nullptr);
    Slider& slider = *object->get_component<Slider>();
    // The slider starts at the player's present value, and set_value() reaches the player without
    // a frame in between.
    EXPECT_FLOAT_EQ(slider.value(), player().sens);
    slider.set_value(150.0f);
    EXPECT_FLOAT_EQ(player().sens, 150.0f);
}

// A bonus with the figures the player should have after the hand-over, from a base of 100 armour,
// 100 health and speed 5.
struct StartBonusCase {
    StartImprovments bonus;
    float armour;
    float health;
    float speed;
};

class PlayerStartBonus : public PlayerPause, public ::testing::WithParamInterface<StartBonusCase> {};

TEST_P(PlayerStartBonus, AppliesToThePlayerAtTheHandOver) {
    const StartBonusCase c = GetParam();
    life.manager->start_improvemts = c.bonus;
    // Below the maximum, so the refill is visible: 40 becomes 200 with the Health bonus and 100
    // with the others.
    player().HP_current = 40.0f;
    Renderer& body = player().game_object().add_component<Renderer>();
    player().mr_character = body;
    player().FollowDelegats("Pistol", Mesh{"skin_4", Color{0.8f, 0.2f, 0.1f, 1.0f}});
    EXPECT_FLOAT_EQ(player().Armor, c.armour);
    EXPECT_FLOAT_EQ(player().HP_max, c.health);
    EXPECT_FLOAT_EQ(player().HP_current, c.health);
    EXPECT_FLOAT_EQ(life.health_bar->current, c.health);
    EXPECT_FLOAT_EQ(player().speed_character, c.speed);
    EXPECT_FLOAT_EQ(player().start_speed_character, c.speed);
    EXPECT_EQ(body.shared_mesh(), "skin_4");
    EXPECT_EQ(body.color, (Color{0.8f, 0.2f, 0.1f, 1.0f}));
}

// Armour gains 15, health doubles and speed becomes 5 * 1.5 = 7.5. The Damage row equals the
// Nothing row because that bonus changes none of these player figures.
INSTANTIATE_TEST_SUITE_P(
    Bonuses, PlayerStartBonus,
    ::testing::Values(StartBonusCase{StartImprovments::Nothing, 100.0f, 100.0f, 5.0f},
                      StartBonusCase{StartImprovments::Armor, 115.0f, 100.0f, 5.0f},
                      StartBonusCase{StartImprovments::Health, 100.0f, 200.0f, 5.0f},
                      StartBonusCase{StartImprovments::Damage, 100.0f, 100.0f, 5.0f},
                      StartBonusCase{StartImprovments::Speed, 100.0f, 100.0f, 7.5f}));

TEST_F(PlayerPause, WithTheSpeedBonusFootstepsComeEveryFourTenths) {
    life.manager->start_improvemts = StartImprovments::Speed;
    player().FollowDelegats("Pistol", Mesh{"skin_6", {}});
    life.scene.hold_left(1.0f, 0.0f);
    std::vector<double> times;
    // The count is cumulative, so a change after a frame means that a new step was heard in it.
    std::size_t heard = life.clips_started("footstep_");
    for (int i = 0; i < 64 * 3; ++i) {
        life.frames();
        if (life.clips_started("footstep_") != heard) {
            heard = life.clips_started("footstep_");
            times.push_back(life.clock().time());
        }
    }
    // With fewer than three times the loop below would compare nothing and still pass.
    ASSERT_GE(times.size(), 5u);
    // The first wait was begun at speed 5; the later ones at 7.5.
    for (std::size_t i = 2; i < times.size(); ++i) {
        // Steps are noticed only at frame ends, hence the tolerance of two frames, about 0.031 s.
        EXPECT_NEAR(times[i] - times[i - 1], 0.4, 2.0 / 64.0) << i;
    }
}

}  // namespace
}  // namespace zw::testing
