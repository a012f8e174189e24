#include <gtest/gtest.h>

#include "weapons/gun_test_world.h"

namespace zw::testing {
namespace {

// A weapon whose interval (4 frames) is under 0.1 s heats in every frame of
// firing, at multiple_temp (4) units per second.
class GunHeat : public ::testing::Test {
protected:
    void SetUp() override {
        w.gun->time_betwen_shoots = 0.0625f;
        w.start();
    }

    // Fires until the weapon locks; returns the frames it took.
    int fire_until_locked() {
        w.aim_and_fire();
        int frames = 0;
        while (!w.gun->peregrev && frames < 1000) {
            w.scene.frames();
            ++frames;
        }
        return frames;
    }

    GunWorld w;
    PlayerMove& player() { return *w.scene.player; }
};

TEST_F(GunHeat, FiringHeatsAtTheRateAndFillsTheBar) {
    w.aim_and_fire();
    w.scene.frames(64);
    EXPECT_NEAR(w.gun->temp, 4.0f, 0.07f);
    EXPECT_FLOAT_EQ(w.temperature->current, w.gun->temp);
    EXPECT_FLOAT_EQ(w.temperature->maximum, 10.0f);
}

TEST_F(GunHeat, AtTenTheWeaponLocksForExactlyThreeSeconds) {
    const int frames = fire_until_locked();
    EXPECT_NEAR(static_cast<float>(frames) * frame_seconds, 2.5f, 0.05f);
    EXPECT_FLOAT_EQ(w.gun->temp, 10.0f);
    EXPECT_FLOAT_EQ(w.temperature->current, 10.0f);
    EXPECT_TRUE(player().peregrev);
    EXPECT_TRUE(w.gun->peregrev_ps->is_playing());

    const int shots_before = w.gun->shots;
    w.scene.frames(191);  // 3 s is 192 frames
    EXPECT_EQ(w.gun->shots, shots_before);
    EXPECT_TRUE(w.gun->peregrev);
    EXPECT_TRUE(player().peregrev);
    w.scene.frames();
    EXPECT_FALSE(w.gun->peregrev);
    EXPECT_FALSE(player().peregrev);
    EXPECT_FALSE(w.gun->peregrev_ps->is_emitting());
    // It rested through the lock, so it cooled and fires again.
    EXPECT_LT(w.gun->temp, 10.0f);
    w.scene.frames(10);
    EXPECT_GT(w.gun->shots, shots_before);
}

TEST_F(GunHeat, CoolingStartsATenthOfASecondAfterTheLastRequestAndSpeedsUp) {
    w.aim_and_fire();
    w.scene.frames(64);
    // Stop just after a request, so the rest counts from this frame.
    while (!player().shhot) w.scene.frames();
    w.stop_fire();
    float last = w.gun->temp;
    int first_cooling_frame = 0;
    float last_drop = 0.0f;
    for (int frame = 1; frame <= 40; ++frame) {
        w.scene.frames();
        const float now = w.gun->temp;
        if (now < last) {
            if (first_cooling_frame == 0) first_cooling_frame = frame;
            const float drop = last - now;
            EXPECT_NEAR(drop, frame_seconds * w.gun->time_no_shoot, 1e-5f) << "frame " << frame;
            EXPECT_GT(drop, last_drop);
            last_drop = drop;
        } else {
            EXPECT_EQ(first_cooling_frame, 0) << "heat rose again at frame " << frame;
        }
        last = now;
    }
    // 7 frames of 1/64 s are the first rest of at least 0.1 s.
    EXPECT_EQ(first_cooling_frame, 7);
}

TEST_F(GunHeat, CoolingStopsAtZero) {
    w.gun->temp = 0.05f;
    w.scene.frames(64);
    EXPECT_EQ(w.gun->temp, 0.0f);
}

TEST_F(GunHeat, ImprovementsRaiseTheHeatingRatio) {
    w.gun->IncreaseDamageThisGun();  // Damage 26 against a base of 20
    w.aim_and_fire();
    w.scene.frames(64);
    EXPECT_NEAR(w.gun->temp, 4.0f * (0.0625f + 26.0f) / (0.0625f + 20.0f), 0.1f);
}

TEST_F(GunHeat, AWeaponWithoutABarNeverHeats) {
    w.weapon->set_active(false);
    w.gun->pbp = nullptr;
    w.weapon->set_active(true);
    w.aim_and_fire();
    w.scene.frames(200);
    EXPECT_EQ(w.gun->temp, 0.0f);
    EXPECT_FALSE(w.gun->peregrev);
}

TEST_F(GunHeat, TimeSpentSwitchedOffCountsAsRest) {
    w.weapon->set_active(false);
    const float rest_before = w.gun->time_no_shoot;
    w.scene.world.run_frames(128, frame_seconds);
    w.weapon->set_active(true);
    EXPECT_NEAR(w.gun->time_no_shoot, rest_before + 2.0f, 1e-3f);
}

TEST_F(GunHeat, SwitchingOnClearsBothMarksBelowEight) {
    fire_until_locked();
    w.weapon->set_active(false);
    w.gun->temp = 7.5f;
    w.weapon->set_active(true);
    EXPECT_FALSE(w.gun->peregrev);
    EXPECT_FALSE(player().peregrev);
}

// Switching off stops the lock's routine; a weapon still at 8 or more takes
// a fresh three-second lock instead of keeping the player's mark for good.
TEST_F(GunHeat, AHotWeaponSwitchedOnDuringItsLockIsLockedThreeSecondsMore) {
    fire_until_locked();
    w.weapon->set_active(false);
    w.gun->temp = 9.0f;
    w.weapon->set_active(true);
    EXPECT_TRUE(player().peregrev);
    EXPECT_TRUE(w.gun->peregrev);
    w.scene.frames(191);
    EXPECT_TRUE(player().peregrev);
    w.scene.frames();
    EXPECT_FALSE(player().peregrev);
    EXPECT_FALSE(w.gun->peregrev);
}

TEST_F(GunHeat, RequestsMadeWhileOverheatedAreDropped) {
    fire_until_locked();
    player().shhot = true;
    w.scene.frames();
    EXPECT_FALSE(player().shhot);
}

TEST_F(GunHeat, NothingChangesWhileTheGameStandsStill) {
    w.aim_and_fire();
    w.scene.frames(32);
    const float temp = w.gun->temp;
    const int shots = w.gun->shots;
    w.scene.world.clock().set_time_scale(0.0f);
    w.scene.frames(64);
    EXPECT_EQ(w.gun->temp, temp);
    EXPECT_EQ(w.gun->shots, shots);
}

}  // namespace
}  // namespace zw::testing
