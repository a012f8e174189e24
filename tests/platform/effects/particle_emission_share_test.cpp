// The effects system's emission share thins decorative effects (the
// graphics levels lower it) and leaves alone those whose particles collide,
// which take part in the game.
#include <gtest/gtest.h>

#include <utility>

#include "platform/effects/particle_test_world.h"

namespace zw {
namespace {

struct ShareCase {
    float share;
    int from_rate;         // 20 a second for 2 s
    int from_burst;        // a burst of 10
    int from_small_burst;  // a burst of 1
};

class EmissionShare : public ParticleWorldTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(EmissionShare, ThinsTheRateAndBurstsButNeverEmptiesABurst) {
    effects.emission_share = GetParam().share;
    system.emission.rate_over_time = 20.0f;
    emitter.set_active(true);
    system.play();
    run_seconds(2.0f);
    EXPECT_EQ(system.particle_count(), GetParam().from_rate) << "rate";

    system.stop();
    system.emission.rate_over_time = 0.0f;
    for (const auto& [count, expected] : {std::pair{10, GetParam().from_burst}, std::pair{1, GetParam().from_small_burst}}) {
        const int before = system.particle_count();
        system.emission.bursts = {{0.0f, count}};
        system.play();
        world.run_frame(particle_frame);
        system.stop();
        EXPECT_EQ(system.particle_count() - before, expected) << "burst of " << count;
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, EmissionShare,
                         ::testing::Values(ShareCase{1.0f, 40, 10, 1}, ShareCase{0.65f, 26, 7, 1},
                                           ShareCase{0.35f, 14, 4, 1}, ShareCase{0.0f, 0, 1, 1},
                                           ShareCase{3.0f, 40, 10, 1}, ShareCase{-1.0f, 0, 1, 1}));

TEST_F(ParticleWorldTest, AnEffectWhoseParticlesCollideEmitsInFullWhateverTheShare) {
    effects.emission_share = 0.35f;
    system.collision.enabled = true;
    system.emission.rate_over_time = 20.0f;
    emitter.set_active(true);
    system.play();
    run_seconds(2.0f);
    EXPECT_EQ(system.particle_count(), 40);
}

}  // namespace
}  // namespace zw
