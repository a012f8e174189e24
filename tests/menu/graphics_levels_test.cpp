// The graphics level chosen in the menu thins the round's decorative
// effects: Low emits the fewest particles, High all of them.
#include <gtest/gtest.h>

#include "menu/menu_script.h"
#include "menu/runtime_baking_nma.h"
#include "platform/effects/effects_system.h"
#include "support/menu_session.h"

namespace zw::testing {
namespace {

float share_in_a_round_at(int menu_entry) {
    MenuSession game;
    game.menu()->ChangeGraphicsSettings(menu_entry);
    EXPECT_TRUE(game.start_round());
    game.frames(2);
    return game.world().system<EffectsSystem>()->emission_share;
}

TEST(GraphicsLevels, LowEmitsTheFewestParticlesAndHighAll) {
    const float low = share_in_a_round_at(0);
    const float medium = share_in_a_round_at(1);
    const float high = share_in_a_round_at(2);
    EXPECT_FLOAT_EQ(low, RuntimeBakingNMA::emission_share(GraphicsSettings::Low));
    EXPECT_FLOAT_EQ(medium, RuntimeBakingNMA::emission_share(GraphicsSettings::Medium));
    EXPECT_FLOAT_EQ(high, 1.0f);
    EXPECT_GT(low, 0.0f);
    EXPECT_LT(low, medium);
    EXPECT_LT(medium, high);
}

}  // namespace
}  // namespace zw::testing
