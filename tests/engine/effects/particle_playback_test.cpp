/*
 * Checks when a particle effect counts as emitting, playing and finished, and what its stop action
 * then does to the emitter object. The fixture configures a burst effect while the emitter is
 * switched off, start() switches it on and plays it, and the tests then step the world in frames
 * of 1/16 s. Frame times add up exactly, so particle counts and the frame of the last death are
 * compared without tolerance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/effects/particle_test_world.h"

namespace zw {
namespace {

// An effect that bursts 3 particles living half a second, over a quarter
// second of emission: it plays for three quarters of a second.
class ParticlePlayback : public ParticleWorldTest {
protected:
    void SetUp() override {
        system.loop = false;
        system.duration = 0.25f;
        system.start_lifetime = 0.5f;
        system.emission.bursts = {{0.0f, 3}};
    }
    // The base fixture turns play_on_enable off, so switching the object on starts nothing by
    // itself and play() has to follow.
    void start() {
        emitter.set_active(true);
        system.play();
    }
};

TEST_F(ParticlePlayback, StopEndsEmissionButPlaysOnUntilTheLastParticleDies) {
    system.loop = true;
    system.emission.rate_over_time = 16.0f;
    start();
    world.run_frame(particle_frame);
    const int alive = system.particle_count();
    // One frame holds the burst of 3 plus 16 x 1/16 = 1 particle from the rate.
    ASSERT_EQ(alive, 4);

    system.stop();
    EXPECT_FALSE(system.is_emitting());
    EXPECT_TRUE(system.is_playing());
    run_seconds(0.375f);
    EXPECT_EQ(system.particle_count(), alive) << "no new particles, and the old ones live on";
    EXPECT_TRUE(system.is_playing());
    // Seven frames have run by now; these two reach the ninth, where the particles born in the
    // first turn 0.5 s old.
    run_seconds(0.125f);
    EXPECT_EQ(system.particle_count(), 0);
    EXPECT_FALSE(system.is_playing());
}

TEST_F(ParticlePlayback, PlayAfterStopEmitsAgainBesideTheDyingParticles) {
    start();
    world.run_frame(particle_frame);
    system.stop();
    // The first burst still has time to live after this, so the second play() adds its 3 to the
    // old 3.
    run_seconds(0.25f);
    system.play();
    world.run_frame(particle_frame);
    EXPECT_EQ(system.particle_count(), 6);
}

struct StopCase {
    StopAction action;
    bool object_active_after;
    bool object_exists_after;
};

class ParticleStopAction : public ParticlePlayback, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStopAction, RunsOnceThePlayIsOver) {
    system.stop_action = GetParam().action;
    Ref<GameObject> handle(emitter);
    start();
    // Emitted in the first frame, the burst dies in the ninth, at 0.5625 s.
    run_seconds(0.5f);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(emitter.active_self()) << "still playing";

    world.run_frame(particle_frame);
    ASSERT_EQ(static_cast<bool>(handle), GetParam().object_exists_after);
    // After Destroy the emitter and system references point at a dead object, so they are read
    // only while the handle still holds.
    if (handle) {
        EXPECT_EQ(emitter.active_self(), GetParam().object_active_after);
        EXPECT_FALSE(system.is_playing());
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopAction,
                         ::testing::Values(StopCase{StopAction::None, true, true},
                                           StopCase{StopAction::Disable, false, true},
                                           StopCase{StopAction::Destroy, false, false}));

TEST_F(ParticlePlayback, ASelfDisablingEffectCanBeSwitchedOnAgainAsAPoolSlot) {
    system.stop_action = StopAction::Disable;
    system.play_on_enable = true;
    emitter.set_active(true);
    run_seconds(1.0f);
    ASSERT_FALSE(emitter.active_self());
    EXPECT_TRUE(effects.particle_systems().empty()) << "an effect switched off is no longer stepped";

    emitter.transform().set_position({5, 0, 0});
    emitter.set_active(true);  // taken from the pool again
    EXPECT_TRUE(system.is_playing());
    world.run_frame(particle_frame);
    EXPECT_EQ(system.particle_count(), 3);
    // The emitter faces +Z with a zero cone angle, so flight leaves x alone and it shows where the
    // particle was born.
    EXPECT_EQ(system.particles()[0].position.x, 5.0f);
    run_seconds(1.0f);
    EXPECT_FALSE(emitter.active_self());
}

TEST_F(ParticlePlayback, StoppingALoopAlsoRunsTheStopAction) {
    system.loop = true;
    system.stop_action = StopAction::Disable;
    start();
    run_seconds(2.0f);
    ASSERT_TRUE(emitter.active_self());
    system.stop();
    // Eight frames are one full lifetime, so even a particle emitted in the last frame before the
    // stop is gone.
    run_seconds(0.5f);
    EXPECT_FALSE(emitter.active_self());
}

TEST_F(ParticlePlayback, SwitchingOffClearsTheParticlesWithoutTheStopAction) {
    system.stop_action = StopAction::Destroy;
    Ref<GameObject> handle(emitter);
    start();
    world.run_frame(particle_frame);
    emitter.set_active(false);
    EXPECT_EQ(system.particle_count(), 0);
    EXPECT_FALSE(system.is_playing());
    run_seconds(1.0f);
    EXPECT_TRUE(handle);
}

TEST_F(ParticlePlayback, TimeScaleZeroFreezesEverything) {
    system.loop = true;
    system.emission.rate_over_time = 16.0f;
    system.start_speed = 3.0f;
    system.stop_action = StopAction::Disable;
    start();
    run_seconds(0.25f);
    const std::vector<Particle> before = system.particles();
    ASSERT_FALSE(before.empty());

    world.clock().set_time_scale(0.0f);
    // The stop takes hold while time stands still, but finishing waits until the clock runs again
    // and the particles can age.
    system.stop();
    run_seconds(2.0f);
    ASSERT_EQ(system.particle_count(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system.particles()[i].position, before[i].position);
        EXPECT_EQ(system.particles()[i].age, before[i].age);
    }
    EXPECT_TRUE(emitter.active_self()) << "a paused effect does not finish";

    world.clock().set_time_scale(1.0f);
    run_seconds(1.0f);
    EXPECT_FALSE(emitter.active_self());
}

TEST(ParticleWithoutEffectsSystem, NothingMoves) {
    World world;
    ParticleSystem& system = world.create_object("spray").add_component<ParticleSystem>();
    world.run_seconds(1.0f, particle_frame);
    EXPECT_EQ(system.particle_count(), 0);
    // No play() was called: a default component already counts as emitting, yet without an effects
    // system nothing steps it, so no particle appears.
    EXPECT_TRUE(system.is_emitting());
}

}  // namespace
}  // namespace zw
