// The graphics level chosen in the menu removes the listed objects of the
// arena and does nothing else to the round: an effect emits every particle
// it is made to, at Low as at High.
#include <gtest/gtest.h>

#include "menu/menu_script.h"
#include "engine/effects/particle_system.h"
#include "support/menu_session.h"

namespace zw::testing {
namespace {

class GraphicsLevel : public ::testing::TestWithParam<int> {};

// 30 particles a second for one second, and a burst of 10 at its start.
TEST_P(GraphicsLevel, LeavesEveryEffectOfTheRoundEmittingInFull) {
    MenuSession game;
    game.menu()->ChangeGraphicsSettings(GetParam());
    ASSERT_TRUE(game.start_round());
    game.frames(2);
    GameObject& object = game.world().create_object("Probe effect");
    ParticleSystem& effect = object.add_component<ParticleSystem>();
    effect.play_on_enable = false;
    effect.loop = true;
    effect.duration = 2.0f;
    effect.start_lifetime = 5.0f;
    effect.emission.rate_over_time = 30.0f;
    effect.emission.bursts = {ParticleBurst{0.0f, 10}};
    effect.play();
    game.frames(60);
    EXPECT_NEAR(effect.particle_count(), 30 + 10, 1) << "no more than a frame's rounding short";
}

INSTANTIATE_TEST_SUITE_P(LowMediumHigh, GraphicsLevel, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace zw::testing
