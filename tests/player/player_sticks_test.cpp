/*
 * Checks how the two sticks drive the player's movement, turning, spine bend, aim and animator
 * layers, and what death or a pause cuts off. Each test sets the sticks, runs frames and then
 * reads the player's fields, the animator's parameters or the body's transform. Many results
 * depend on the frames before: axes and saved values are remembered, and fades and turns are
 * spread over several frames, so the frame counts are part of what is tested. The stick mode Js is
 * static, shared by all players and not held in the fixture. A second fixture adds a game manager
 * for the pause tests.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "manager/game_manager.h"
#include "engine/math/mathf.h"
#include "player/player_test_world.h"
#include "waves/zombie_pool_test.h"

namespace zw::testing {
namespace {

class PlayerSticks : public ::testing::Test {
protected:
    void SetUp() override { scene.start(); }

    PlayerWorld scene;
    PlayerMove& player() { return *scene.player; }
};

TEST_F(PlayerSticks, LeftOnlyTakesTheForwardAxisRawAndScalesTheSidewaysOne) {
    scene.world.clock().set_time_scale(0.5f);
    // hold_left takes the forward axis first and the sideways one second; hold_right takes them
    // the other way round.
    scene.hold_left(0.6f, 0.4f);
    scene.frames();

    EXPECT_EQ(PlayerMove::Js, Joy_State::left);
    EXPECT_FLOAT_EQ(player().vert, 0.6f);
    // 0.4 × the time scale of 0.5 = 0.2, while the forward 0.6 above is used as it is.
    EXPECT_FLOAT_EQ(player().horiz, 0.2f);
    EXPECT_FLOAT_EQ(scene.parameter("Vert"), 0.6f);
    EXPECT_FLOAT_EQ(scene.parameter("Horiz"), 0.2f);
    EXPECT_FLOAT_EQ(player().save_vert, 0.6f);
    EXPECT_FLOAT_EQ(player().save_horiz, 0.2f);
    EXPECT_FALSE(scene.animator->get_bool("TwoJoy"));
    EXPECT_FALSE(player().is_cast_laser);
    // m = 0.8 and the frame time is already halved by the scale.
    const float dt = 0.5f * frame_seconds;
    // The factors are the direction, m, the speed of 5, the time scale and the frame time. The
    // scale therefore counts twice: once by itself and once inside dt.
    const Vector3 expected = Vector3{0.2f, 0.0f, 0.6f} * 0.8f * 5.0f * 0.5f * dt;
    EXPECT_TRUE(approx_equal(player().move_vector, expected, 1e-6f));
    // The run layer carries m, the sum of both axis values capped at 1: 0.6 + 0.2 = 0.8.
    EXPECT_FLOAT_EQ(scene.run_layer_weight(), 0.8f);
}

TEST_F(PlayerSticks, BothSticksScaleBothAxesAndLeaveTheSavedValues) {
    // A left-only frame at full time scale fills the saved values with 0.5 each, so the frame with
    // both sticks has something to leave alone or to reset.
    scene.hold_left(0.5f, 0.5f);
    scene.frames();
    scene.world.clock().set_time_scale(0.5f);
    scene.hold_left(0.6f, 0.4f);
    scene.hold_right(0.0f, 0.0f);
    scene.frames();

    EXPECT_EQ(PlayerMove::Js, Joy_State::left_right);
    // With both sticks held the forward axis is scaled too: 0.6 × 0.5 = 0.3, where the left stick
    // alone would give 0.6.
    EXPECT_FLOAT_EQ(player().vert, 0.3f);
    EXPECT_FLOAT_EQ(player().horiz, 0.2f);
    EXPECT_FLOAT_EQ(player().save_vert, 0.5f);
    // Touching the right stick resets the sideways memory.
    EXPECT_FLOAT_EQ(player().save_horiz, 0.0f);
    EXPECT_TRUE(player().is_cast_laser);
    EXPECT_FLOAT_EQ(scene.animator->get_layer_weight(4), 1.0f);
}

TEST_F(PlayerSticks, AnAxisThatReadsZeroKeepsItsLastValue) {
    scene.hold_left(1.0f, 0.0f);
    scene.frames();
    scene.hold_left(0.0f, 1.0f);
    scene.frames();

    // The flags tell which axis moved in this frame; the values below do not, since vert is still
    // the 1 of the frame before.
    EXPECT_FALSE(player().vert_Move);
    EXPECT_TRUE(player().horiz_Move);
    EXPECT_FLOAT_EQ(player().vert, 1.0f);
    EXPECT_FLOAT_EQ(player().horiz, 1.0f);
    // Diagonal: the old forward part and the new sideways part.
    const Vector3 expected = Vector3::clamp_magnitude(Vector3{1.0f, 0.0f, 1.0f}, 1.0f) * 5.0f * frame_seconds;
    // Without the clamp the diagonal (1, 1) would be 1.41 times as long as a straight step.
    EXPECT_TRUE(approx_equal(player().move_vector, expected, 1e-6f));
}

TEST_F(PlayerSticks, TouchingWithoutDeflectionDropsTheRunLayerButKeepsTheLastStep) {
    scene.hold_left(1.0f, 0.0f);
    scene.frames();
    const Vector3 step = player().move_vector;
    ASSERT_GT(step.magnitude(), 0.0f);
    scene.hold_left(0.0f, 0.0f);
    scene.frames();

    EXPECT_FLOAT_EQ(scene.run_layer_weight(), 0.0f);
    // A stick held at rest leaves move_vector unchanged; it is letting go of the stick that sets
    // it to zero.
    EXPECT_EQ(player().move_vector, step);
    // Still the weight of the deflected frame: the run layer has dropped to 0, but the weight a
    // later fade would start from has not.
    EXPECT_FLOAT_EQ(player().weight_down, 1.0f);
}

struct DeflectionCase {
    float vertical;
    float horizontal;
    float m;
    // m times the length of the direction, limited to 1. For (0.3, 0) that is 0.3 × 0.3 = 0.09, so
    // a small deflection counts twice; for (0.7, 0.7) m is capped at 1 and the length is 0.98995.
    float offset_length;  // in units of speed × frame time
};

class PlayerDeflection : public PlayerSticks, public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(PlayerDeflection, OffsetFollowsTheDeflectionAndItsLimitedDirection) {
    const DeflectionCase c = GetParam();
    scene.hold_left(c.vertical, c.horizontal);
    scene.frames();
    EXPECT_NEAR(scene.run_layer_weight(), c.m, 1e-6f);
    EXPECT_NEAR(player().move_vector.magnitude(), c.offset_length * 5.0f * frame_seconds, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, PlayerDeflection,
                         ::testing::Values(DeflectionCase{0.7f, 0.7f, 1.0f, 0.98995f},
                                           DeflectionCase{0.3f, 0.0f, 0.3f, 0.09f},
                                           DeflectionCase{-1.0f, 0.0f, 1.0f, 1.0f}));

// The samples below 5 give 0.4, exactly 5 gives 0.8, and above it the value is speed / 5 up to a
// limit of 1.5: 5.25 gives 1.05, while 12 is held at 1.5 instead of 2.4.
struct SpeedCase {
    float speed;
    float mult_speed;
};

class PlayerRunSpeed : public PlayerSticks, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PlayerRunSpeed, MultSpeedFollowsTheCharacterSpeed) {
    player().speed_character = GetParam().speed;
    scene.hold_left(0.5f, 0.0f);
    scene.frames();
    EXPECT_NEAR(scene.parameter("MultSpeed"), GetParam().mult_speed, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, PlayerRunSpeed,
                         ::testing::Values(SpeedCase{5.0f, 0.8f}, SpeedCase{3.0f, 0.4f}, SpeedCase{4.2f, 0.4f},
                                           SpeedCase{5.25f, 1.05f}, SpeedCase{7.5f, 1.5f}, SpeedCase{12.0f, 1.5f}));

TEST_F(PlayerSticks, ReleasingBothSticksKeepsJsFadesTheRunLayerAndShowsTheLastLeftValues) {
    // 0.8 + 0.5 is over 1, so the run layer stands at its full weight when the stick is let go.
    scene.hold_left(0.8f, -0.5f);
    scene.frames();
    scene.release_left();
    scene.frames();

    // With no stick touched the mode is not reset, so Js alone does not tell whether a stick is
    // held.
    EXPECT_EQ(PlayerMove::Js, Joy_State::left);
    EXPECT_FLOAT_EQ(scene.parameter("Vert"), 0.8f);
    EXPECT_FLOAT_EQ(scene.parameter("Horiz"), -0.5f);
    EXPECT_EQ(player().move_vector, Vector3::zero());
    EXPECT_FALSE(player().is_cast_laser);
    // The fade starts from the last weight and steps down by 0.1.
    EXPECT_FLOAT_EQ(scene.run_layer_weight(), 1.0f);
    EXPECT_FLOAT_EQ(player().weight_down, 0.0f);
    scene.frames(2);
    EXPECT_NEAR(scene.run_layer_weight(), 0.9f, 1e-5f);
    // Ample time for the remaining nine steps of 0.1, which come about two frames apart.
    scene.frames(40);
    EXPECT_FLOAT_EQ(scene.run_layer_weight(), 0.0f);
}

TEST_F(PlayerSticks, ReleasingTheRightStickAloneKeepsJsAtRight) {
    scene.hold_right(0.2f, 0.0f);
    scene.frames();
    scene.release_right();
    // Js still names the right stick several frames after it was let go, but the laser flag is
    // off.
    scene.frames(3);
    EXPECT_EQ(PlayerMove::Js, Joy_State::right);
    EXPECT_FALSE(player().is_cast_laser);
}

TEST_F(PlayerSticks, NoStickModeShowsTheSavedLeftValues) {
    scene.hold_left(0.4f, -0.3f);
    scene.frames();
    scene.release_left();
    scene.frames();
    EXPECT_FLOAT_EQ(scene.parameter("Vert"), 0.4f);
    EXPECT_FLOAT_EQ(scene.parameter("Horiz"), -0.3f);
}

TEST_F(PlayerSticks, SpineBendAndVerticalAimStopAtTheirLimits) {
    // Far beyond a real deflection, so both limits are reached well within the run. The bend takes
    // the opposite sign of the stick, the vertical aim the same sign.
    scene.hold_right(1000.0f, 1000.0f);
    scene.frames(200);
    EXPECT_FLOAT_EQ(player().test_X, -40.0f);
    EXPECT_FLOAT_EQ(scene.parameter("Pozvon"), -40.0f);
    EXPECT_FLOAT_EQ(player().test_Y, 65.0f);
    EXPECT_FLOAT_EQ(scene.parameter("TestUP"), 65.0f);

    scene.hold_right(-1000.0f, -1000.0f);
    // More frames than before, because each value now has to cross its whole range, from -40 to 40
    // and from 65 to -65.
    scene.frames(400);
    EXPECT_FLOAT_EQ(player().test_X, 40.0f);
    EXPECT_FLOAT_EQ(player().test_Y, -65.0f);
}

TEST_F(PlayerSticks, VerticalAimMovesByAHundredthOfTheStepPerFrame) {
    scene.hold_right(0.0f, 0.13f);
    scene.frames();
    // 0.13 × sens 100 / 1.3 = 10, of which the 0.99 smoothing lets 1 % through.
    EXPECT_NEAR(player().test_Y, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(player().save_vert_mouse, player().test_Y);
}

TEST_F(PlayerSticks, RightOnlyTurnAlsoRunsWithTheStickAtRest) {
    scene.hold_right(0.3f, 0.0f);
    scene.frames();
    // r = 0.3 × 100 / 3 × dt; the first step turns by half of it.
    const float r = 10.0f * frame_seconds;
    EXPECT_EQ(PlayerMove::Js, Joy_State::right);
    EXPECT_NEAR(scene.body->transform().euler_angles().y, r / 2.0f, 1e-4f);
    scene.hold_right(0.0f, 0.0f);
    scene.frames();
    // The stick reads 0, but the second half of the first frame's turn is still made. After that
    // rot_right is zero and the third frame turns no further.
    EXPECT_NEAR(scene.body->transform().euler_angles().y, r, 1e-4f);
    EXPECT_EQ(player().rot_right, Vector3::zero());
    scene.frames();
    EXPECT_NEAR(scene.body->transform().euler_angles().y, r, 1e-4f);
}

TEST_F(PlayerSticks, BothSticksTurnOnlyWhileTheAimAxisMoves) {
    scene.hold_left(0.0f, 0.0f);
    scene.hold_right(0.17f, 0.0f);
    scene.frames();
    // The divisor differs from the right-only case: 0.17 × 100 / 1.7 gives the same 10 degrees per
    // second as 0.3 × 100 / 3 there.
    const float r = 0.17f * 100.0f / 1.7f * frame_seconds;
    EXPECT_NEAR(scene.body->transform().euler_angles().y, r / 2.0f, 1e-4f);
    scene.hold_right(0.0f, 0.0f);
    scene.frames();
    // Unlike in right-only mode, the other half of the turn is not made up once the aim axis is at
    // rest.
    EXPECT_NEAR(scene.body->transform().euler_angles().y, r / 2.0f, 1e-4f);
}

TEST_F(PlayerSticks, TouchingTheRightStickClearsMouseXAndReleasingItKeepsTheBend) {
    scene.animator->set_float("MouseX", 3.0f);
    scene.hold_right(0.6f, 0.0f);
    scene.frames(10);
    EXPECT_FLOAT_EQ(scene.parameter("MouseX"), 0.0f);
    const float bend = scene.parameter("Pozvon");
    ASSERT_LT(bend, 0.0f);
    // Cleared by hand, so the value found after the release must have been written by the release
    // frame.
    player().save_horiz_right = 0.0f;
    scene.release_right();
    scene.frames();
    EXPECT_FLOAT_EQ(player().save_horiz_right, bend);
}

TEST_F(PlayerSticks, TheLeftStickReturnsTheSpineInStepsAndEndsAtZero) {
    scene.animator->set_float("Pozvon", 20.0f);
    scene.hold_left(0.5f, 0.0f);
    // With 0.01 s frames the spine returns by 0.4 a frame, which gives the loop below round
    // numbers: 20 becomes 19.6, then 19.2.
    const float step_frame = 0.01f;
    scene.world.run_frame(step_frame);
    // cor_pozvon is false while the return is running and true once it has ended or been stopped.
    EXPECT_FALSE(player().cor_pozvon);
    float previous = scene.parameter("Pozvon");
    // The first frame only starts the return; the bend begins to change with the next one.
    EXPECT_FLOAT_EQ(previous, 20.0f);
    for (int step = 1; step <= 10; ++step) {
        scene.world.run_frame(step_frame);
        const float now = scene.parameter("Pozvon");
        EXPECT_NEAR(now, 20.0f - 0.4f * static_cast<float>(step), 0.01f) << "step " << step;
        EXPECT_LT(now, previous);
        EXPECT_FLOAT_EQ(player().save_horiz_right, now);
        previous = now;
    }
    // 16 is left after the ten steps, or 40 more frames at 0.4, so 60 are enough.
    scene.world.run_frames(60, step_frame);
    // Compared exactly: the return has to finish on zero and not merely close to it.
    EXPECT_EQ(scene.parameter("Pozvon"), 0.0f);
    EXPECT_TRUE(player().cor_pozvon);
}

TEST_F(PlayerSticks, TheRightStickStopsTheSpineReturn) {
    scene.animator->set_float("Pozvon", 20.0f);
    scene.hold_left(0.5f, 0.0f);
    scene.frames(3);
    ASSERT_FALSE(player().cor_pozvon);
    scene.release_left();
    // Touching the right stick without deflection is enough to stop the return; the bend then
    // stays where it was.
    scene.hold_right(0.0f, 0.0f);
    scene.frames();
    EXPECT_TRUE(player().cor_pozvon);
    const float held = scene.parameter("Pozvon");
    scene.frames(10);
    EXPECT_FLOAT_EQ(scene.parameter("Pozvon"), held);
}

TEST_F(PlayerSticks, TheAimLayerFadesInAtCreation) {
    EXPECT_FLOAT_EQ(scene.animator->get_layer_weight(7), 0.0f);
    scene.frames(2);
    EXPECT_NEAR(scene.animator->get_layer_weight(7), 0.1f, 1e-5f);
    // The fade moves by 0.1 about every two frames, so ten steps are over well before frame 32.
    scene.frames(30);
    EXPECT_FLOAT_EQ(scene.animator->get_layer_weight(7), 1.0f);
    EXPECT_EQ(player().runAnim_layer, 2);
    EXPECT_EQ(scene.animator->get_integer("DirRun"), 0);
}

TEST_F(PlayerSticks, TheLeftStickWalksTheAgentOverTheMesh) {
    scene.hold_left(1.0f, 0.0f);
    scene.frames(64);
    // 64 frames are one second, and at a speed of 5 that is 5 units along z. The tolerance leaves
    // room for the agent's own way of moving.
    EXPECT_NEAR(scene.body->transform().position().z, 5.0f, 0.2f);
    EXPECT_NEAR(scene.body->transform().position().x, 0.0f, 0.05f);
}

TEST_F(PlayerSticks, ADeadPlayerOnlyKeepsItsAgentSpeed) {
    player().PlayerIsAlive = false;
    player().speed_character = 7.0f;
    scene.hold_left(1.0f, 0.0f);
    scene.frames();
    // The agent's speed is set before the check for life, so it follows speed_character even for a
    // dead player; the stick is not read at all.
    EXPECT_FLOAT_EQ(scene.agent->speed, 7.0f);
    EXPECT_EQ(player().move_vector, Vector3::zero());
    EXPECT_EQ(player().vert, 0.0f);
}

class PlayerPaused : public ::testing::Test {
protected:
    void SetUp() override {
        manager = &scene.world.create_object("Manager").add_component<GameManager>();
        GameObject& spawner = scene.world.create_object("Spawner");
        // Switched off before the pool is added: the pool serves here only as the player's link to
        // the manager.
        spawner.set_active(false);
        ZombiePoolTest& pool = spawner.add_component<ZombiePoolTest>();
        pool.gm_script = *manager;
        // The player reaches the pause flag through the pool, so both links are made before the
        // scene starts.
        scene.player->zpt = pool;
        scene.start();
    }

    PlayerWorld scene;
    GameManager* manager = nullptr;
};

TEST_F(PlayerPaused, APausedGameStopsTheStepAfterTheAgentSpeed) {
    manager->game_is_paused = true;
    scene.player->time_between_shot = 0.5f;
    scene.player->speed_character = 6.0f;
    scene.hold_left(1.0f, 0.0f);
    scene.frames();
    // The order inside the frame step shows here: the agent speed is already copied, while the
    // shot timer and the sticks come after the pause check and keep their values.
    EXPECT_FLOAT_EQ(scene.agent->speed, 6.0f);
    EXPECT_FLOAT_EQ(scene.player->time_between_shot, 0.5f);
    EXPECT_EQ(scene.player->vert, 0.0f);

    manager->game_is_paused = false;
    scene.frames();
    EXPECT_EQ(scene.player->vert, 1.0f);
}

TEST_F(PlayerPaused, EscapePausesWithARampAndResumesAgain) {
    scene.sticks->press(key_escape);
    scene.frames();
    // Released after one frame, so that each press is a fresh one and toggles the pause once.
    scene.sticks->release(key_escape);
    EXPECT_TRUE(scene.player->pause_);
    EXPECT_LT(scene.world.clock().time_scale(), 1.0f);
    scene.frames(200);
    EXPECT_TRUE(manager->game_is_paused);
    EXPECT_EQ(scene.world.clock().time_scale(), 0.0f);

    // The frame step stops at the pause check, which comes after Escape.
    scene.sticks->press(key_escape);
    scene.frames();
    scene.sticks->release(key_escape);
    EXPECT_FALSE(scene.player->pause_);
    // The flag must be clear after the single frame; the clock is given 200 more to climb back to
    // 1.
    EXPECT_FALSE(manager->game_is_paused);
    scene.frames(200);
    EXPECT_EQ(scene.world.clock().time_scale(), 1.0f);
}

}  // namespace
}  // namespace zw::testing
