// "Quit to menu" on the pause panel ends the round as giving up after a
// death does: the end-of-round panel over the stopped game, nothing that
// resumes it, and its menu button banks the round's money.
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "manager/game_manager.h"
#include "manager/saved_keys.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"

namespace zw {
namespace {

GameObject* end_panel_content(World& world) {
    for (GameObject* object : world.objects()) {
        if (object->name() == "End of round panel content") return object;
    }
    return nullptr;
}

TEST(QuitRound, FromThePauseOpensTheEndOfRoundPanelAndTheMenuButtonBanksTheMoney) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    app::GameSession session(load.assets, app::SessionSetup{});
    ASSERT_TRUE(session.start_round());
    World& world = session.world();
    world.run_seconds(2.0f);
    PlayerMove* player = world.find_object_of_type<PlayerMove>();
    GameManager* manager = world.find_object_of_type<GameManager>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(manager, nullptr);
    manager->money_for_one_game = 70;

    player->QuitRound();
    world.run_frames(60);
    ASSERT_NE(end_panel_content(world), nullptr);
    EXPECT_FALSE(end_panel_content(world)->active_self()) << "only from the pause";

    player->SetPause();
    world.run_frames(120);
    ASSERT_TRUE(manager->game_is_paused);
    player->QuitRound();
    world.run_frames(60);
    EXPECT_TRUE(end_panel_content(world)->active_self());
    player->SetPause();
    world.run_frames(120);
    EXPECT_TRUE(manager->game_is_paused) << "nothing resumes a round quit";
    EXPECT_EQ(world.clock().time_scale(), 0.0f);

    const int banked = session.store().get_int(saved_keys::money);
    player->MainMenu();
    world.run_frames(30);
    EXPECT_FALSE(session.in_game());
    EXPECT_EQ(session.store().get_int(saved_keys::money), banked + 70);
}

}  // namespace
}  // namespace zw
