/*
 * Runs whole game sessions on the shipped content and checks how equipment and progress pass
 * between the setup, the save store and the round. The first two tests look into the session's own
 * store: one asks for a weapon and a skin and follows them into a running round, the other asks
 * for nothing and expects no equipment keys. The last test has a session write a real file, ends
 * that session, and reads the file back through SQLite itself, so that a changed key or text
 * cannot hide behind the game's own reading code.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "app/game_session.h"
#include "manager/game_manager.h"
#include "manager/saved_keys.h"
#include "manager/saved_state.h"
#include "menu/menu_script.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

std::shared_ptr<const GameAssets> shipped_assets() {
    // Loaded once per process and shared by the sessions of later tests. The check below runs on
    // every call, so a failed load is reported in each test that needs the assets.
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

TEST(GameSessionEquipment, TheWeaponAndSkinAskedForAreOwnedEquippedHandedOverAndDrawn) {
    SessionSetup setup;
    // The two numbers differ so that swapping them would show. CharacterEquipment takes the skin
    // first: {3, 1} below is skin 3 with weapon 1.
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
    EXPECT_EQ(LoadCharacterData(session.store()), (CharacterEquipment{3, 1}));

    ASSERT_TRUE(session.start_round());
    const GameManager* manager = session.world().find_object_of_type<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->char_data_for_game, (CharacterEquipment{3, 1}));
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

// What the save file holds, read with SQLite itself: key to value as text.
std::map<std::string, std::string> stored_entries(const std::filesystem::path& file) {
    std::map<std::string, std::string> entries;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Stays null if the open or the prepare fails; the loop is then skipped and the map comes back
    // empty. Finalize and close both accept null.
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM entries", -1, &query, nullptr), SQLITE_OK);
    while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
        entries[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return entries;
}

// Earlier saves hold these six keys and these texts; a renamed key would
// lose every player's progress.
TEST(GameSessionStore, KeepsMoneyEquipmentListsHourAndRatingUnderTheirOwnKeys) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zw-stored-keys-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The session lives only in this block, so it is destroyed before the file is opened for
        // reading.
        SessionSetup setup;
        setup.store_file = folder / "save.sqlite";
        setup.weapon = 1;
        setup.skin = 3;
        setup.local_hour = 5;
        GameSession session(shipped_assets(), setup);
        // The menu finishes setting itself up in its first frame, so one frame runs before its
        // button is pressed.
        session.world().run_frame(1.0f / 60.0f);
        session.world().find_object_of_type<MenuScript>()->RateButton();
        GameManager& manager = *session.world().find_object_of_type<GameManager>();
        manager.money_all = 1234;
        manager.SaveMoney(false);
    }
    const std::map<std::string, std::string> entries = stored_entries(folder / "save.sqlite");
    const std::map<std::string, std::string> expected = {
        {"Money", "1234"},
        {"CharacterData", R"({"skin":3,"weapon":1})"},
        {"Weapons", R"({"items":[{"is_bought":true},{"is_bought":true},{"is_bought":false},{"is_bought":false},)"
                    R"({"is_bought":false},{"is_bought":false},{"is_bought":false}]})"},
        {"Skins", R"({"items":[{"is_bought":true},{"is_bought":false},{"is_bought":false},{"is_bought":true},)"
                  R"({"is_bought":false},{"is_bought":false},{"is_bought":false}]})"},
        {"Hours", "5"},
        {"Rate", "1"},
    };
    // Compares the whole map, so an extra key fails as surely as a missing one.
    EXPECT_EQ(entries, expected);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zw::app
