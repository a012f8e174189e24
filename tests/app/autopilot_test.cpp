#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "manager/game_manager.h"
#include "scenes/game_assets.h"
#include "waves/zombie_pool_test.h"

namespace zw::app {
namespace {

std::shared_ptr<const GameAssets> shipped_assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

TEST(AutopilotRound, ShootsTheFirstWaveDeadAndTheRoundGetsItsMoney) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.start_round());
    Autopilot& pilot = install_autopilot(session.world());
    const GameManager* manager = session.world().find_object_of_type<GameManager>();
    ASSERT_NE(manager, nullptr);

    // The popup pays 1.5 s after the wave is cleared.
    for (int second = 0; second < 90 && manager->money_for_one_game < 10; ++second) {
        session.world().run_seconds(1.0f);
    }
    EXPECT_GT(pilot.shots_held_frames(), 0);
    EXPECT_GE(ZombiePoolTest::wave_count, 2);
    EXPECT_GE(manager->money_for_one_game, 10);
}

}  // namespace
}  // namespace zw::app

namespace zw::app {
namespace {

TEST(AutopilotRound, TakesAPerkAtALevelUpSoThatTheGameGoesOn) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.start_round());
    Autopilot& pilot = install_autopilot(session.world());
    World& world = session.world();
    // Real time bounds the loop: while the chooser is open game time stands still.
    while (pilot.perks_taken() == 0 && world.clock().real_time() < 300.0) world.run_frame(1.0f / 60.0f);
    ASSERT_EQ(pilot.perks_taken(), 1);
    const double taken_at = world.clock().time();
    world.run_seconds(3.0f);
    EXPECT_GT(world.clock().time(), taken_at + 1.0) << "the game runs again after the chooser closed";
    EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

}  // namespace
}  // namespace zw::app
