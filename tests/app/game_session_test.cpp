/*
 * Checks what a session does with a weapon and skin asked for at setup, and what it leaves alone
 * when none is asked for. The first test follows the choice from the saved store to the round's
 * GameManager and then to the gun the player holds. Both tests build their session on the same
 * assets.
 */
#include <gtest/gtest.h>

#include <array>

#include "app/game_session.h"
#include "manager/game_manager.h"
#include "manager/saved_keys.h"
#include "manager/saved_state.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

std::shared_ptr<const GameAssets> shipped_assets() {
    // The static keeps one load for the whole process, so the content is read once however many
    // tests ask for it.
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

TEST(GameSessionEquipment, TheWeaponAndSkinAskedForAreOwnedEquippedHandedOverAndDrawn) {
    SessionSetup setup;
    setup.weapon = 1;
    setup.skin = 3;
    GameSession session(shipped_assets(), setup);
    std::array<bool, 7> weapons{};
    std::array<bool, 7> skins{};
    LoadShopFlags(session.store(), saved_keys::weapons, weapons);
    LoadShopFlags(session.store(), saved_keys::skins, skins);
    EXPECT_TRUE(weapons[0] && weapons[1]) << "the first lot stays owned beside the one asked for";
    EXPECT_TRUE(skins[0] && skins[3]);
    EXPECT_FALSE(weapons[2] || skins[2]);
    // The skin comes first and the weapon second: skin 3 with weapon 1 gives {3, 1}.
    EXPECT_EQ(LoadCharacterData(session.store()), (CharacterEquipment{3, 1}));

    ASSERT_TRUE(session.start_round());
    const GameManager* manager = session.world().find_object_of_type<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->char_data_for_game, (CharacterEquipment{3, 1}));
    // The gun in hand is read after two seconds of game time, while the equipment handed over is
    // checked before any time is run.
    session.world().run_seconds(2.0f);
    const PlayerMove* player = session.world().find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gun_in_hand, "Automat");
}

TEST(GameSessionEquipment, WithoutAskingTheStoreIsLeftAsItIs) {
    GameSession session(shipped_assets(), SessionSetup{});
    EXPECT_FALSE(session.store().has_key(saved_keys::weapons));
    EXPECT_FALSE(session.store().has_key(saved_keys::character_data));
}

}  // namespace
}  // namespace zw::app
