/*
 * Checks when the player asks for a shot, with fire_for playing the weapon's part. While fire is
 * held and the right stick aims, time_between_shot counts down and shhot is raised at its end,
 * unless peregrev or okolo_steni is set. Releasing either control sets time_shooting back to zero.
 */
#include <gtest/gtest.h>

#include "player/player_test_world.h"

namespace zw::testing {
namespace {

// The player's side of firing, without a weapon: requests are counted and
// taken away each frame as a weapon's release would.
class PlayerShooting : public ::testing::Test {
protected:
    void SetUp() override {
        scene.start();
        scene.player->time_beetwen_guns = 0.125f;  // 8 frames
    }

    // Runs `count` frames with fire held while aiming; returns the requests.
    int fire_for(int count) {
        scene.player->is_shhot = true;
        scene.hold_right(0.0f, 0.0f);
        int requests = 0;
        for (int i = 0; i < count; ++i) {
            scene.frames();
            // The flag is cleared after it is counted; left standing, it would be counted again on
            // the next frame. The animator's Shoot value has to be 1 on request frames and -1 on
            // the others.
            if (scene.player->shhot) {
                ++requests;
                EXPECT_EQ(scene.animator->get_integer("Shoot"), 1);
                scene.player->shhot = false;
            } else {
                EXPECT_EQ(scene.animator->get_integer("Shoot"), -1);
            }
        }
        return requests;
    }

    PlayerWorld scene;
};

TEST_F(PlayerShooting, RequestsComeAtTheWeaponsCadence) {
    // 64 frames at 8 frames a shot make 8 requests, over one second of fire.
    EXPECT_EQ(fire_for(64), 8);
    EXPECT_NEAR(scene.player->time_shooting, 1.0f, 1e-5f);
    EXPECT_TRUE(scene.player->is_cast_laser);
}

TEST_F(PlayerShooting, AnOverheatedWeaponRestartsTheCountdownWithoutARequest) {
    scene.player->peregrev = true;
    EXPECT_EQ(fire_for(20), 0);
    // 20 frames are two and a half intervals, so the check falls in the middle of a restarted
    // countdown.
    EXPECT_GT(scene.player->time_between_shot, 0.0f);
}

TEST_F(PlayerShooting, AGunAgainstAWallMakesNoRequestAndLeavesTheCountdown) {
    scene.player->okolo_steni = true;
    EXPECT_EQ(fire_for(20), 0);
    // Here the countdown has run out and is not started again, unlike with overheating.
    EXPECT_LE(scene.player->time_between_shot, 0.0f);
}

TEST_F(PlayerShooting, ReleasingFireOrAimingResetsTheFireTime) {
    fire_for(10);
    ASSERT_GT(scene.player->time_shooting, 0.0f);
    scene.player->is_shhot = false;
    scene.frames();
    EXPECT_EQ(scene.player->time_shooting, 0.0f);

    // The second half keeps fire held and lets go of the aim instead, which must reset the time
    // just the same and also end the laser.
    fire_for(10);
    scene.release_right();
    scene.hold_left(0.5f, 0.0f);
    scene.frames();
    EXPECT_EQ(scene.player->time_shooting, 0.0f);
    EXPECT_FALSE(scene.player->is_cast_laser);
}

TEST_F(PlayerShooting, FireWithoutAimingMakesNoRequest) {
    scene.player->is_shhot = true;
    scene.frames(20);
    EXPECT_FALSE(scene.player->shhot);
}

}  // namespace
}  // namespace zw::testing
