#include <gtest/gtest.h>

#include "app/game_session.h"
#include "manager/game_manager.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

std::shared_ptr<const GameAssets> shipped_assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

TEST(GameSessionWeapon, TheWeaponChosenInTheMenuIsHandedOverAndDrawn) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.choose_weapon(1));
    ASSERT_TRUE(session.start_round());
    const GameManager* manager = session.world().find_object_of_type<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->char_data_for_game.weapon, 1);
    session.world().run_seconds(2.0f);
    const PlayerMove* player = session.world().find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gun_in_hand, "Automat");
}

TEST(GameSessionWeapon, NoWeaponCanBeChosenOnceTheRoundHasStarted) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.start_round());
    EXPECT_FALSE(session.choose_weapon(1));
}

}  // namespace
}  // namespace zw::app
