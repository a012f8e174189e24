/*
 * Checks how a drawn weapon turns requests to fire into shots: their cadence, spread, beam and
 * sound. Each test starts with the weapon already in hand and one frame run, then sets the
 * player's input, runs frames and reads what the probe recorded. A shot needs both a pending shhot
 * mark and the aim held on the right.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "manager/game_manager.h"
#include "engine/math/mathf.h"
#include "weapons/gun_test_world.h"

namespace zw::testing {
namespace {

class GunFire : public ::testing::Test {
protected:
    void SetUp() override { w.start(); }

    GunWorld w;
    PlayerMove& player() { return *w.scene.player; }
};

TEST_F(GunFire, SwitchingOnMakesItTheWeaponInHandWithItsInterval) {
    EXPECT_EQ(player().now_gun_script.get(), w.gun);
    EXPECT_FLOAT_EQ(player().time_beetwen_guns, 0.125f);
    EXPECT_FALSE(w.beam->enabled());
    // Set to 1 at the set-up, then one frame of rest.
    EXPECT_FLOAT_EQ(w.gun->time_no_shoot, 1.0f + frame_seconds);
}

TEST_F(GunFire, HoldingFireShootsAtTheCadence) {
    w.aim_and_fire();
    // At 1/64 s a frame this is one second, or 1 / 0.125 = 8 requests.
    w.scene.frames(64);
    // Requests every 8 frames; the last one is still waiting for its step.
    EXPECT_GE(w.gun->shots, 7);
    EXPECT_LE(w.gun->shots, 8);
    w.scene.frames(64);
    EXPECT_GE(w.gun->shots, 15);
    EXPECT_LE(w.gun->shots, 16);
    // Ends the test here if nothing was hit, as front() on an empty vector is undefined.
    ASSERT_FALSE(w.gun->hits.empty());
    EXPECT_TRUE(w.gun->hits.front().collider->game_object().compare_tag("Obstacles"));
}

TEST_F(GunFire, TheFirstShotHasNoSpreadAndLaterOnesSpreadUpToTheLimit) {
    w.aim_and_fire();
    w.scene.frames(64 * 5);
    ASSERT_GT(w.gun->hits.size(), 10u);
    const Vector3 muzzle = w.gun->transform().position();
    const Vector3 first = w.gun->hits.front().point;
    EXPECT_FLOAT_EQ(first.x, muzzle.x);
    EXPECT_FLOAT_EQ(first.y, muzzle.y);
    float widest = 0.0f;
    for (const RaycastHit& hit : w.gun->hits) {
        const Vector3 off = hit.point - Vector3{muzzle.x, muzzle.y, hit.point.z};
        widest = std::fmax(widest, off.magnitude());
    }
    // Both angles stay within max_razbros, so the hit within its diagonal.
    const float limit = std::tan(3.0f * std::sqrt(2.0f) * deg_to_rad) * (10.0f - muzzle.z);
    // With 3 degrees a side the diagonal is about 4.24 degrees, which over 9.5 m is about 0.70 m.
    EXPECT_GT(widest, 0.01f);
    EXPECT_LE(widest, limit + 1e-3f);
}

TEST_F(GunFire, WithoutSpreadEveryShotGoesStraight) {
    w.gun->max_razbros = 0.0f;
    w.aim_and_fire();
    w.scene.frames(64 * 3);
    ASSERT_GT(w.gun->hits.size(), 10u);
    const Vector3 muzzle = w.gun->transform().position();
    for (const RaycastHit& hit : w.gun->hits) {
        EXPECT_FLOAT_EQ(hit.point.x, muzzle.x);
        EXPECT_FLOAT_EQ(hit.point.y, muzzle.y);
    }
}

TEST_F(GunFire, ARequestWaitsForAStepWithTheLaserOn) {
    // Only one request is made, since is_shhot is not set here; it must outlast 10 frames without
    // aim and then give exactly one shot.
    player().shhot = true;
    w.scene.hold_left(0.5f, 0.0f);
    w.scene.frames(10);
    EXPECT_EQ(w.gun->shots, 0);
    EXPECT_TRUE(player().shhot);
    w.scene.release_left();
    w.scene.hold_right(0.0f, 0.0f);
    w.scene.frames(3);
    EXPECT_EQ(w.gun->shots, 1);
    EXPECT_FALSE(player().shhot);
}

TEST_F(GunFire, TheBeamShowsWhileAimingAndReachesTheFirstObstacle) {
    w.gun->laser_dist = 2.0f;
    w.scene.hold_right(0.0f, 0.0f);
    w.scene.frames(2);
    EXPECT_TRUE(w.beam->enabled());
    EXPECT_NEAR(w.gun->transform().local_scale().z, 9.5f * 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w.gun->transform().local_scale().x, 1.0f);

    w.scene.world.destroy(*w.wall);
    w.scene.frames(2);
    // With the wall gone the beam takes its full 100 m, doubled by laser_dist to 200.
    EXPECT_NEAR(w.gun->transform().local_scale().z, 100.0f * 2.0f, 1e-3f);

    w.scene.release_right();
    w.scene.frames(2);
    EXPECT_FALSE(w.beam->enabled());
}

TEST_F(GunFire, TheShotSoundsOnlyWithGameSound) {
    w.aim_and_fire();
    w.scene.frames(2);
    ASSERT_EQ(w.gun->shots, 1);
    EXPECT_TRUE(w.sound->is_playing());

    // The 20 frames outlast the 0.25 s clip of 16 frames, and the two later shots must not start
    // it again.
    GameManager::audio_in_game = false;
    w.scene.frames(20);
    // The flag is static and would carry over into later tests.
    GameManager::audio_in_game = true;
    EXPECT_EQ(w.gun->shots, 3);
    EXPECT_FALSE(w.sound->is_playing());
}

}  // namespace
}  // namespace zw::testing
