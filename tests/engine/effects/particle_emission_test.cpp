/*
 * Checks when particles are emitted, how many, and how they move afterwards. Most tests configure
 * the fixture's emitter while its object is off, switch it on, call play and step the world, since
 * play on an inactive system does nothing. A new particle appears at the end of a frame's step and
 * starts to move and age in the next, so tests of motion run one frame before they measure. The
 * last part compares whole sprays from worlds with equal and different seeds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/math_expect.h"
#include "engine/effects/particle_test_world.h"

namespace zw {
namespace {

// One rate held for some seconds, and the number of particles that must exist afterwards.
struct RateCase {
    float rate;
    float seconds;
    int expected;
};

class ParticleRate : public ParticleWorldTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRate, EmitsRateTimesTime) {
    system.emission.rate_over_time = GetParam().rate;
    emitter.set_active(true);
    system.play();
    run_seconds(GetParam().seconds);
    EXPECT_EQ(system.particle_count(), GetParam().expected);
}

// Only whole particles are emitted: 0.5 x 3 = 1.5 gives 1. A rate of zero or below gives none.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleRate,
                         ::testing::Values(RateCase{10.0f, 1.0f, 10}, RateCase{4.0f, 2.0f, 8},
                                           RateCase{0.5f, 3.0f, 1}, RateCase{0.0f, 2.0f, 0},
                                           RateCase{-5.0f, 1.0f, 0}));

class ParticleEmission : public ParticleWorldTest {};

TEST_F(ParticleEmission, BurstsFireAtTheirTimesOnce) {
    system.loop = false;
    system.duration = 1.0f;
    system.emission.bursts = {{0.0f, 5}, {0.5f, 3}};
    emitter.set_active(true);
    system.play();

    world.run_frame(particle_frame);
    EXPECT_EQ(system.particle_count(), 5) << "a burst at 0 fires in the first frame";
    run_seconds(0.4375f);
    EXPECT_EQ(system.particle_count(), 5);
    world.run_frame(particle_frame);
    EXPECT_EQ(system.particle_count(), 8);
    // Runs well past the duration: without looping, neither burst may fire a second time.
    run_seconds(2.0f);
    EXPECT_EQ(system.particle_count(), 8);
}

TEST_F(ParticleEmission, ANonLoopingPlayEndsItsEmissionAfterTheDuration) {
    system.loop = false;
    system.duration = 1.0f;
    system.emission.rate_over_time = 10.0f;
    emitter.set_active(true);
    system.play();

    run_seconds(0.9375f);
    EXPECT_TRUE(system.is_emitting());
    world.run_frame(particle_frame);
    EXPECT_FALSE(system.is_emitting());
    // Two more seconds must add nothing to the 10 x 1 = 10 particles of the single cycle.
    run_seconds(2.0f);
    EXPECT_EQ(system.particle_count(), 10);
    EXPECT_TRUE(system.is_playing()) << "its particles still live";
}

TEST_F(ParticleEmission, ALoopFiresItsBurstsEveryCycle) {
    system.duration = 1.0f;
    system.emission.bursts = {{0.0f, 4}};
    emitter.set_active(true);
    system.play();

    // Cycles begin at 0, 1, 2 and 3 s. The checks fall at 0.5, 1.5 and 3.5 s, after one, two and
    // four bursts of 4.
    run_seconds(0.5f);
    EXPECT_EQ(system.particle_count(), 4);
    run_seconds(1.0f);
    EXPECT_EQ(system.particle_count(), 8);
    run_seconds(2.0f);
    EXPECT_EQ(system.particle_count(), 16);
    EXPECT_TRUE(system.is_emitting());
}

TEST_F(ParticleEmission, AFrameLongerThanACycleFiresEveryCyclesBurst) {
    system.duration = 0.125f;
    system.emission.bursts = {{0.0f, 1}};
    emitter.set_active(true);
    system.play();
    // Each 0.25 s frame spans two cycles of 0.125 s, so four frames must fire 8 bursts. Firing at
    // most one per frame would give 4.
    world.run_frames(4, 0.25f);
    EXPECT_EQ(system.particle_count(), 8);
}

TEST_F(ParticleEmission, PlayWhileEmittingDoesNotRestartTheCycle) {
    system.loop = false;
    system.duration = 1.0f;
    system.emission.bursts = {{0.0f, 2}};
    emitter.set_active(true);
    system.play();
    run_seconds(0.5f);
    // A restart here would fire the burst at 0 again and leave 4 particles instead of 2.
    system.play();
    run_seconds(0.25f);
    EXPECT_EQ(system.particle_count(), 2);
}

TEST_F(ParticleEmission, PlayOnEnableStartsByItselfAndPlayNeedsAnActiveSystem) {
    system.play();
    EXPECT_FALSE(system.is_playing()) << "the object is off";

    // The play refused above is not remembered; it is this flag that starts the system when the
    // object comes on.
    system.play_on_enable = true;
    emitter.set_active(true);
    EXPECT_TRUE(system.is_emitting());

    // Disabling the component alone, with its object still on, must also end the play and refuse a
    // new one.
    system.set_enabled(false);
    system.play();
    EXPECT_FALSE(system.is_playing());
}

TEST_F(ParticleEmission, EmissionStopsAtTheParticleCap) {
    system.emission.rate_over_time = 1000.0f;
    system.max_particles = 50;
    emitter.set_active(true);
    system.play();
    // The rate asks for 1000 particles in this second, twenty times the cap.
    run_seconds(1.0f);
    EXPECT_EQ(system.particle_count(), 50);
}

TEST_F(ParticleEmission, ParticlesFlyAlongTheEmittersForwardInWorldSpace) {
    system.start_speed = 4.0f;
    system.emission.bursts = {{0.0f, 1}};
    emitter.transform().set_position({1, 2, 3});
    emitter.transform().set_euler_angles({0, 90, 0});  // forward is now +X
    emitter.set_active(true);
    system.play();

    world.run_frame(particle_frame);  // emitted at the end of this frame's step
    ASSERT_EQ(system.particle_count(), 1);
    EXPECT_TRUE(vectors_near(system.particles()[0].position, {1, 2, 3}));
    emitter.transform().set_position({50, 50, 50});  // moving the emitter leaves its particles be
    // Half a second at 4 m/s is 2 m along +X, from x = 1 to 3. Position and age both show that the
    // frame of emission added nothing.
    run_seconds(0.5f);
    EXPECT_TRUE(vectors_near(system.particles()[0].position, {3, 2, 3}));
    EXPECT_NEAR(system.particles()[0].age, 0.5f, 1e-5f);
}

TEST_F(ParticleEmission, GravityPullsInProportionToTheFactor) {
    system.start_speed = 0.0f;
    system.gravity_factor = 0.5f;
    system.emission.bursts = {{0.0f, 1}};
    effects.gravity = {0, -10, 0};
    emitter.set_active(true);
    system.play();
    world.run_frame(particle_frame);
    // Velocity after one second is -10 x 0.5 x 1 = -5. The fall is about 2.5 m but depends on how
    // steps are summed, so the position gets only a loose bound.
    run_seconds(1.0f);
    ASSERT_EQ(system.particle_count(), 1);
    EXPECT_NEAR(system.particles()[0].velocity.y, -5.0f, 1e-4f);
    EXPECT_LT(system.particles()[0].position.y, -2.0f);
}

TEST_F(ParticleEmission, DirectionsSpreadInsideTheCone) {
    system.cone_angle = 30.0f;
    system.start_speed = 1.0f;
    // Enough directions to test both sides: none may leave the cone, and the widest must pass 25
    // degrees, so a narrow beam fails too.
    system.emission.bursts = {{0.0f, 300}};
    emitter.set_active(true);
    system.play();
    world.run_frame(particle_frame);

    float widest = 0.0f;
    for (const Particle& particle : system.particles()) {
        const float off_axis = Vector3::angle(particle.velocity, Vector3::forward());
        EXPECT_LE(off_axis, 30.01f);
        EXPECT_NEAR(particle.velocity.magnitude(), 1.0f, 1e-4f);
        widest = std::max(widest, off_axis);
    }
    EXPECT_GT(widest, 25.0f);
}

TEST_F(ParticleEmission, ACloneOfAPlayingEffectStartsWithoutItsParticles) {
    system.emission.bursts = {{0.0f, 3}};
    emitter.set_active(true);
    system.play();
    world.run_frame(particle_frame);
    ASSERT_EQ(system.particle_count(), 3);

    // The source is active and has three live particles; the copy takes its settings but neither
    // the particles nor the running play.
    GameObject& copy = world.instantiate(emitter);
    ParticleSystem& cloned = *copy.get_component<ParticleSystem>();
    EXPECT_EQ(cloned.particle_count(), 0);
    EXPECT_FALSE(cloned.is_playing()) << "the template's play_on_enable is off";
}

// Two worlds from one seed emit the same spray; another seed does not.
std::vector<Particle> spray(std::uint64_t seed) {
    World world(seed);
    world.add_system<EffectsSystem>();
    // Nothing calls play here, so the system has to start by itself when it is added to an active
    // object.
    ParticleSystem& system = world.create_object("spray").add_component<ParticleSystem>();
    // An open cone makes directions depend on the world's random numbers; without it the seeds
    // could not be told apart.
    system.cone_angle = 40.0f;
    system.emission.rate_over_time = 30.0f;
    world.run_seconds(1.0f, particle_frame);
    return system.particles();
}

TEST(ParticleDeterminism, TheSameSeedGivesTheSameSpray) {
    const std::vector<Particle> first = spray(7);
    const std::vector<Particle> second = spray(7);
    const std::vector<Particle> other = spray(8);
    // Equal sizes keep the shared index below in range for all three sprays.
    ASSERT_EQ(first.size(), second.size());
    ASSERT_EQ(first.size(), other.size());
    // One differing velocity is enough to clear this. It would stay true for empty sprays, so the
    // last check also proves that something was emitted.
    bool all_same_as_other = true;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, not within a tolerance: the same seed must repeat the same arithmetic.
        EXPECT_EQ(first[i].position, second[i].position) << "particle " << i;
        EXPECT_EQ(first[i].velocity, second[i].velocity) << "particle " << i;
        all_same_as_other = all_same_as_other && first[i].velocity == other[i].velocity;
    }
    EXPECT_FALSE(all_same_as_other);
}

}  // namespace
}  // namespace zw
