/*
 * Checks rockets in flight, their blast and the launcher that sends them. The Rocket tests copy a
 * template straight into a zombie world, run time and then look results up by object name,
 * component type or lost health, because a rocket is gone once it has burst. The launcher tests
 * use the weapon world instead, where the rocket comes from a fired request and the loaded one
 * stays hidden until the next is ready.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/capsule_collider.h"
#include "scenes/scene_layers.h"
#include "scenes/weapon_builder.h"
#include "weapons/barell_expl.h"
#include "weapons/gun_rpg.h"
#include "weapons/gun_test_world.h"
#include "weapons/rocket_sound_play.h"
#include "weapons/rpg_rocket.h"
#include "zombies/zombie_world.h"

namespace zw::testing {
namespace {

constexpr RocketTuning tuning{20.0f, 3.0f, 10};
// Clear of the player's attack range at the origin.
constexpr Vector3 launch_point{1.5f, 1.2f, 0.0f};

class Rocket : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::audio_in_game = true;
        rocket_template = &build_rocket_template(z.world, tuning);
    }
    void TearDown() override {
        // Runs even when an assertion has ended the test early, so a muted flag or a wave count
        // does not reach the next one.
        GameManager::audio_in_game = true;
        ZombiePoolTest::wave_count = 0;
    }

    RPGRocket& launch(Vector3 from, float yaw, float damage = 50.0f) {
        // The flight sound is settled while the copy is made, so audio_in_game has to be set
        // before this call; damage is set only afterwards.
        GameObject& flying = z.world.instantiate(*rocket_template, from, Quaternion::euler(0.0f, yaw, 0.0f));
        RPGRocket& rocket = *flying.get_component<RPGRocket>();
        rocket.damage = damage;
        return rocket;
    }
    int count_named(const std::string& prefix) const {
        int count = 0;
        // rfind from position 0 tests for a leading match, so "Rocket explosion" also counts
        // "Rocket explosion sound".
        for (const GameObject* object : z.world.objects()) count += object->name().rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
    GameObject& wall_at(float x, float z_at) {
        GameObject& wall = z.world.create_object("Wall");
        wall.set_tag("Obstacles");
        wall.transform().set_position(Vector3{x, 1.5f, z_at});
        // Reaches 0.25 m either side of x, 3 m either side of z_at and from height 0 to 3 m, so a
        // rocket flying at 1.2 m meets it.
        wall.add_component<BoxCollider>(Vector3{0.5f, 3.0f, 6.0f});
        return wall;
    }

    ZombieWorld z;
    GameObject* rocket_template = nullptr;
};

TEST_F(Rocket, FliesStraightAlongItsForwardAtItsSpeed) {
    RPGRocket& rocket = launch(Vector3{0.0f, 5.0f, 0.0f}, 90.0f);
    EXPECT_TRUE(rocket.game_object().get_component<AudioSource>()->is_playing());
    z.world.run_seconds(0.5f, frame);
    const Vector3 at = rocket.transform().position();
    // A yaw of 90 degrees turns forward to +X; 20 m/s for 0.5 s gives 10 m, and the slack is 0.025
    // s of flight.
    EXPECT_NEAR(at.x, 10.0f, 0.5f);
    EXPECT_NEAR(at.y, 5.0f, 1e-3f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
}

TEST_F(Rocket, OneThatMeetsNothingIsRemovedAfterFiveSecondsWithoutABlastAndLeavesItsTrail) {
    // The Ref turns false once the rocket is destroyed, which a plain reference could not show.
    const Ref<GameObject> rocket(launch(Vector3{0.0f, 5.0f, 0.0f}, 90.0f).game_object());
    z.world.run_seconds(4.95f, frame);
    ASSERT_TRUE(rocket);
    z.world.run_seconds(0.1f, frame);
    EXPECT_FALSE(rocket);
    EXPECT_EQ(count_named("Rocket explosion"), 0) << "no effect and no sound";
    EXPECT_EQ(z.count_of<RocketSoundPlay>(), 0);
    GameObject* trail = z.world.find("Smoke trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->transform().parent(), nullptr);
    EXPECT_FALSE(trail->get_component<ParticleSystem>()->is_emitting());
    z.world.run_seconds(1.5f, frame);
    EXPECT_EQ(z.world.find("Smoke trail"), nullptr) << "the trail goes once its smoke has faded";
}

TEST_F(Rocket, ExplodesOnTheFirstThingItMeetsWithItsEffectAndSound) {
    wall_at(6.0f, 0.0f);
    const Ref<GameObject> rocket(launch(launch_point, 90.0f).game_object());
    z.world.run_seconds(0.5f, frame);
    EXPECT_FALSE(rocket);
    GameObject* blast = z.world.find("Rocket explosion");
    ASSERT_NE(blast, nullptr);
    // The wall's near face is at 6 - 0.25 = 5.75, inside the accepted 5.10 to 6.00.
    EXPECT_NEAR(blast->transform().position().x, 5.55f, 0.45f) << "where the rocket met the wall";
    EXPECT_EQ(count_named("Rocket explosion sound"), 1);
    EXPECT_EQ(count_named("Rocket explosion"), 2) << "the effect and the sound";
    z.world.run_seconds(2.0f, frame);
    EXPECT_EQ(z.count_of<RocketSoundPlay>(), 0) << "the sound object goes when its sound has played";
}

TEST_F(Rocket, WithTheSoundOffItFliesSilentlyAndTheBlastMakesNoSoundObject) {
    GameManager::audio_in_game = false;
    wall_at(6.0f, 0.0f);
    RPGRocket& rocket = launch(launch_point, 90.0f);
    EXPECT_FALSE(rocket.game_object().get_component<AudioSource>()->is_playing());
    z.world.run_seconds(0.5f, frame);
    EXPECT_EQ(count_named("Rocket explosion sound"), 0);
    EXPECT_EQ(count_named("Rocket explosion"), 1) << "the effect is still shown";
}

// A walker beside the rocket's path, in reach of the blast, and a barrel.
TEST_F(Rocket, TheBlastHitsEveryBodyPartInReachOnceAndSetsBarrelsOff) {
    Zombies& zombie = z.clone_alone(Vector3{5.0f, 0.0f, 2.0f});
    // Enough health to outlive the blast, so the loss can be read off afterwards.
    zombie.HP_now = 1.0e6f;
    GameObject& drum = z.world.create_object("Barrel");
    drum.set_tag("Barrel");
    drum.set_layer(scene_layers::barrels);
    drum.transform().set_position(Vector3{5.0f, 0.6f, -2.0f});
    drum.add_component<CapsuleCollider>(0.45f, 1.2f);
    arm_barrels(z.world, {&drum}, BarrelTuning{0.5f, 0});
    // Two walls met in the same step still make one blast.
    wall_at(6.0f, 0.0f);
    wall_at(6.1f, 0.0f);
    launch(launch_point, 90.0f, 40.0f);
    z.world.run_seconds(0.5f, frame);
    // Three parts take 2, 1 and 0.5 times the damage: 40 x 3.5 = 140. A second blast or a part
    // struck twice would take more.
    EXPECT_FLOAT_EQ(1.0e6f - zombie.HP_now, 40.0f * (2.0f + 1.0f + 0.5f));
    EXPECT_EQ(drum.get_component<BarellExpl>()->hits, -1);
    EXPECT_EQ(count_named("Rocket explosion sound"), 1);
}

TEST_F(Rocket, CoverStopsTheBlast) {
    Zombies& zombie = z.clone_alone(Vector3{5.0f, 0.0f, 2.0f});
    zombie.HP_now = 1.0e6f;
    GameObject& cover = z.world.create_object("Cover");
    // Fills z 0.9 to 1.1, between the rocket's path at z 0 and the walker at z 2, so it shields
    // the walker without stopping the rocket.
    cover.transform().set_position(Vector3{4.5f, 1.5f, 1.0f});
    cover.add_component<BoxCollider>(Vector3{3.0f, 3.0f, 0.2f});
    wall_at(6.0f, 0.0f);
    launch(launch_point, 90.0f);
    z.world.run_seconds(0.5f, frame);
    EXPECT_FLOAT_EQ(zombie.HP_now, 1.0e6f);
}

// The launcher sends a rocket from the loaded one's pose with its damage,
// and shows the loaded one again when the next is ready.
TEST(RocketLauncher, LaunchesFromTheLoadedRocketAndReloadsAfterItsInterval) {
    GunWorldOf<Probe<GunRPG>> w;
    GameObject& loaded = w.scene.world.create_object("Loaded rocket", &w.weapon->transform());
    loaded.transform().set_local_position(laser_position + Vector3{0.0f, 0.1f, 0.2f});
    w.gun->rocket = loaded;
    w.gun->rocket_prefab = build_rocket_template(w.scene.world, tuning);
    w.gun->Damage = 75.0f;
    w.gun->time_betwen_shoots = 0.5f;
    w.start();
    // Turned after the start, so a rocket sent along world +Z instead of the aim would fail the
    // check on forward.
    w.scene.body->transform().set_rotation(Quaternion::euler(0.0f, 90.0f, 0.0f));
    w.aim_and_fire();
    w.scene.frames(2);
    // Stopped within the 0.5 s interval, so that no second rocket hides the loaded one again.
    w.stop_fire();
    ASSERT_EQ(w.gun->shots, 1);
    EXPECT_TRUE(w.gun->hits.empty()) << "the launcher casts no hit ray";
    RPGRocket* rocket = w.scene.world.find_object_of_type<RPGRocket>();
    ASSERT_NE(rocket, nullptr);
    EXPECT_FLOAT_EQ(rocket->damage, 75.0f);
    EXPECT_GT(rocket->transform().forward().x, 0.99f);
    EXPECT_FALSE(loaded.active_self());
    // 0.45 s and then 0.1 s more bracket the 0.5 s reload.
    w.scene.world.run_seconds(0.45f, frame_seconds);
    EXPECT_FALSE(loaded.active_self());
    w.scene.world.run_seconds(0.1f, frame_seconds);
    EXPECT_TRUE(loaded.active_self());
}

TEST(RocketLauncher, PutAwayWhileReloadingItIsLoadedWhenDrawnAgain) {
    GunWorldOf<Probe<GunRPG>> w;
    GameObject& loaded = w.scene.world.create_object("Loaded rocket", &w.weapon->transform());
    w.gun->rocket = loaded;
    w.gun->rocket_prefab = build_rocket_template(w.scene.world, tuning);
    w.gun->time_betwen_shoots = 0.5f;
    w.start();
    w.aim_and_fire();
    w.scene.frames(2);
    ASSERT_FALSE(loaded.active_self());
    w.weapon->set_active(false);
    w.scene.world.run_seconds(1.0f, frame_seconds);
    // No frame runs before the check, so switching on has to show the loaded rocket by itself,
    // before the fire still held can launch another.
    w.weapon->set_active(true);
    EXPECT_TRUE(loaded.active_self());
}

}  // namespace
}  // namespace zw::testing
