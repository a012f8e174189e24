/*
 * Checks how a flamethrower heats, cools, starts and stops, and what its touches do to zombies and
 * barrels. The fixture hangs a nozzle with flame, sound and gun on the player, and hold_fire
 * presses the fire panel and steps the world. Touches come in two ways: handed straight to
 * on_particle_collision, where the count matters, or made by particles in flight, where layers,
 * triggers and range must work too.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/capsule_collider.h"
#include "engine/ui/progress_bar.h"
#include "scenes/scene_layers.h"
#include "scenes/weapon_builder.h"
#include "weapons/barell_expl.h"
#include "weapons/flame_trow.h"
#include "zombies/zombie_world.h"

namespace zw::testing {
namespace {

// A power of two is exact in binary, so frame times add up without rounding: half a second is
// exactly 32 frames.
constexpr float flame_frame = 1.0f / 64.0f;

// A flamethrower held 1.2 m up at the player, facing +Z, heating at 4
// units a second, drawn after the player's set-up as a draw clip would.
class Flamethrower : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& weapon = z.world.create_object("Flamethrower", &z.player->transform());
        // Kept inactive while the parts are added and wired, so the gun first becomes active with
        // its flame, player and bar already set.
        weapon.set_active(false);
        GameObject& nozzle = z.world.create_object("Nozzle", &weapon.transform());
        nozzle.transform().set_local_position(Vector3{0.0f, 1.2f, 0.5f});
        flame = &nozzle.add_component<ParticleSystem>();
        flame->play_on_enable = false;
        flame->duration = 1.0f;
        flame->emission.rate_over_time = 40.0f;
        flame->start_speed = 9.0f;
        flame->start_lifetime = 0.6f;
        flame->cone_angle = 5.0f;
        flame->collision.enabled = true;
        // Lets particles strike trigger volumes as well as solid colliders; the volume round a
        // zombie is reached this way.
        flame->collision.strikes_triggers = true;
        flame->collision.collides_with = ~layer_bit(0);  // not the floor
        roar = &nozzle.add_component<AudioSource>();
        roar->clip = AudioClip{"flame", 1.0f};
        roar->loop = true;
        gun = &nozzle.add_component<FlameTrow>();
        gun->ps = *flame;
        gun->pm = *z.player;
        gun->pbp = z.world.create_object("Temperature").add_component<ProgressBar>();
        gun->Damage = 10.0f;
        gun->multiple_temp = 4.0f;
        gun->time_betwen_shoots = 0.1f;
        gun->InitializeWeapons();
        weapon.set_active(true);
        z.world.run_frame(flame_frame);
    }

    // Leaves is_shhot set on return, so back-to-back calls are one unbroken burst and a test that
    // wants the fire to stop must clear it.
    void hold_fire(float seconds) {
        z.player->is_shhot = true;
        z.world.run_seconds(seconds, flame_frame);
    }

    ZombieWorld z;
    ParticleSystem* flame = nullptr;
    AudioSource* roar = nullptr;
    FlameTrow* gun = nullptr;
};

// Ten units at 4 a second take 2.5 s for other weapons; the doubled
// routines take half of that.
TEST_F(Flamethrower, OverheatsInHalfTheTimeItsRateSays) {
    // Heat grows by 4 x 2 = 8 a second, so 1.2 s gives 9.6, just under the limit of 10. The
    // further 0.1 s would make 10.4, but the value is held at 10. The tolerance of 0.2 is worth
    // about a frame and a half.
    hold_fire(1.2f);
    EXPECT_FALSE(gun->peregrev);
    EXPECT_NEAR(gun->temp, 1.2f * 4.0f * 2.0f, 0.2f);
    hold_fire(0.1f);
    EXPECT_TRUE(gun->peregrev);
    EXPECT_FLOAT_EQ(gun->temp, 10.0f);
    EXPECT_FALSE(flame->is_emitting()) << "the flame goes out while overheated";
}

TEST_F(Flamethrower, IgnoresTheFireRatePerkHeatingAlike) {
    // The perk works on the player's current weapon, so this gun has to be that weapon for the
    // test to mean anything. The same 1.2 s and 0.1 s as above then show that the heating is
    // unchanged.
    z.player->now_gun_script = *gun;
    z.player->IncreaseSpeedShootingPerk();
    EXPECT_FLOAT_EQ(gun->time_betwen_shoots, 0.1f);
    hold_fire(1.2f);
    EXPECT_FALSE(gun->peregrev);
    hold_fire(0.1f);
    EXPECT_TRUE(gun->peregrev);
}

TEST_F(Flamethrower, TheFirePanelAloneLightsItAndReleasingItStopsFlameAndSoundAtOnce) {
    hold_fire(0.25f);
    EXPECT_TRUE(flame->is_emitting());
    EXPECT_TRUE(roar->is_playing());
    EXPECT_TRUE(z.player->shhot);
    z.player->is_shhot = false;
    z.world.run_frame(flame_frame);
    EXPECT_FALSE(flame->is_emitting());
    EXPECT_FALSE(roar->is_playing());
    EXPECT_FALSE(z.player->shhot);
    EXPECT_FALSE(z.player->is_cast_laser);
    // Heat is still added until 0.1 s has passed without a pending
    // request, and cooling begins then.
    const float released = gun->temp;
    // With the frame already run since the release this makes 6/64 = 0.094 s, still short of 0.1,
    // so heat has gone on rising. Three more frames make 0.141 s, and by then cooling has begun.
    z.world.run_frames(5, flame_frame);
    const float peak = gun->temp;
    EXPECT_GT(peak, released);
    z.world.run_frames(3, flame_frame);
    EXPECT_LT(gun->temp, peak);
}

TEST_F(Flamethrower, SetsAZombieBurningThroughItsOwnObjectOnly) {
    Zombies& zombie = z.clone_alone(Vector3{6.0f, 0.0f, 6.0f});
    // Touches each body part first, while the level is still zero, so any part that could catch
    // fire would show up.
    for (Transform* part : zombie.transform().children()) {
        if (part->game_object().compare_tag("Enemy")) gun->on_particle_collision(part->game_object());
    }
    EXPECT_EQ(zombie.burn_level(), 0) << "body parts do not catch fire";
    gun->on_particle_collision(zombie.game_object());
    EXPECT_EQ(zombie.burn_level(), 1);
}

TEST_F(Flamethrower, ItsParticlesReachTheVolumeRoundAZombieInFront) {
    Zombies& zombie = z.clone_alone(Vector3{0.0f, 0.0f, 3.0f});
    // At speed 9 and a lifetime of 0.6 s a particle flies up to 5.4 m. The zombie starts 2.5 m
    // from the nozzle, roughly 0.3 s of flight, so half a second is enough.
    hold_fire(0.5f);
    EXPECT_GT(zombie.burn_level(), 0);
}

TEST_F(Flamethrower, FiveTouchesExplodeABarrelAndTheFlameWearsOneDown) {
    GameObject& object = z.world.create_object("Barrel");
    object.set_tag("Barrel");
    object.set_layer(scene_layers::barrels);
    // Behind the player and off to the side, so only the touches made by hand count: four take it
    // from 5 to 1, and the fifth sets it off.
    object.transform().set_position(Vector3{-6.0f, 0.6f, -6.0f});
    object.add_component<CapsuleCollider>(0.45f, 1.2f);
    arm_barrels(z.world, {&object}, BarrelTuning{});
    BarellExpl& barrel = *object.get_component<BarellExpl>();
    for (int touch = 0; touch < 4; ++touch) gun->on_particle_collision(object);
    EXPECT_EQ(barrel.hits, 1);
    gun->on_particle_collision(object);
    EXPECT_EQ(barrel.hits, -1);

    GameObject& ahead = z.world.create_object("Barrel ahead");
    ahead.set_tag("Barrel");
    ahead.set_layer(scene_layers::barrels);
    // At nozzle height and straight ahead, in the middle of the cone.
    ahead.transform().set_position(Vector3{0.0f, 1.2f, 2.5f});
    ahead.add_component<CapsuleCollider>(0.45f, 1.2f);
    arm_barrels(z.world, {&ahead}, BarrelTuning{});
    // One second heats the gun to about 8, below the limit, so overheating does not cut the flame
    // short.
    hold_fire(1.0f);
    EXPECT_EQ(ahead.get_component<BarellExpl>()->hits, -1);
}

}  // namespace
}  // namespace zw::testing
