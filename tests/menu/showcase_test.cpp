// The menu's showcase character and the graphics levels that the menu
// hands to the game scene, through the real scenes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "manager/saved_keys.h"
#include "menu/guns_on_character_menu.h"
#include "engine/animation/animator.h"
#include "engine/ui/dropdown.h"
#include "support/menu_session.h"

namespace zw::testing {
namespace {

// Collects the index of each gun object whose own active switch is on. Returning the whole list,
// not the first hit, makes a comparison fail when two guns show at once or none does.
std::vector<int> guns_shown(MenuSession& game) {
    std::vector<int> shown;
    const GunsOnCharacterMenu* showcase = game.world().find_object_of_type<GunsOnCharacterMenu>();
    for (std::size_t i = 0; i < showcase->guns.size(); ++i) {
        if (showcase->guns[i]->active_self()) shown.push_back(static_cast<int>(i));
    }
    return shown;
}

TEST(Showcase, HoldsExactlyTheGunOfTheWeaponOnShow) {
    MenuSession game;
    game.frames();
    EXPECT_EQ(guns_shown(game), std::vector<int>{0});
    for (int weapon : {3, 6, 1}) {
        game.menu()->TryOnWeapon(weapon);
        game.frames();
        EXPECT_EQ(guns_shown(game), std::vector<int>{weapon}) << "weapon " << weapon;
    }
}

TEST(Showcase, DrawsANewChangeEveryFiveSecondsAndKeepsItsGun) {
    MenuSession game;
    game.session.take_gift();
    game.menu()->SetWeapon(3);
    Animator& animator = *game.menu()->anim_character;
    int last = animator.get_integer("Change");
    int changes = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        game.frames();
        const int now = animator.get_integer("Change");
        // A draw that repeats the previous number cannot be seen from here, so the loop counts
        // only visible changes and the test asks for no exact total.
        if (now == last) continue;
        ++changes;
        last = now;
        // The menu was built at time 0; a change lands in the frame that
        // reaches a multiple of 5 seconds from then.
        const double since = game.world().clock().time();
        // Adding 0.01 before the remainder accepts times from just under 0.01 s before a multiple
        // of 5 to just under 0.02 s after it. At 9.995 the remainder is 0.005 and passes; at 9.98
        // it is 4.99 and fails.
        EXPECT_LT(std::fmod(since + 0.01, 5.0), 0.03) << "changed at " << since;
        // The remainder alone would also accept a change right at the start, near time 0, so the
        // first full interval is required separately.
        EXPECT_GE(since, 5.0 - 0.02);
        game.frames();
        EXPECT_EQ(guns_shown(game), std::vector<int>{3});
    }
    // Without this the test would pass even if nothing ever changed, as all other checks sit
    // behind the continue.
    EXPECT_GT(changes, 1);
}

// Pairs a dropdown entry with what should survive in the game scene. The levels nest: entry 0
// loses both lists, entry 1 loses only off_medium, and entry 2 keeps everything.
struct GraphicsCase {
    int entry;
    bool low_list_kept;
    bool medium_list_kept;
};

class GraphicsLevels : public ::testing::TestWithParam<GraphicsCase> {};

TEST_P(GraphicsLevels, RemoveTheirListsFromTheGameScene) {
    MenuSession game;
    game.session.take_gift();
    // The level has to be chosen in the menu before the round starts, because the objects are
    // looked up afterwards in the game scene.
    game.object("Graphics")->get_component<Dropdown>()->set_value(GetParam().entry);
    ASSERT_TRUE(game.start_round());
    const ArenaLayout& arena = shipped_game_assets()->content.arena;
    for (const std::string& name : arena.off_low) EXPECT_EQ(game.object(name) != nullptr, GetParam().low_list_kept) << name;
    for (const std::string& name : arena.off_medium) {
        EXPECT_EQ(game.object(name) != nullptr, GetParam().medium_list_kept) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GraphicsLevels,
                         ::testing::Values(GraphicsCase{0, false, false}, GraphicsCase{1, true, false},
                                           GraphicsCase{2, true, true}));

class QuitWithAFileStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Clearing the folder first removes leftovers from an earlier process that had the same
        // id.
        folder_ = std::filesystem::temp_directory_path() / ("zw-menu-quit-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path file() const { return folder_ / "save.sqlite"; }

    std::filesystem::path folder_;
};

TEST_F(QuitWithAFileStore, TheStoreReadAfterQuittingHoldsTheMoneyAndEquipmentOfTheLastMoment) {
    // Declared outside the block because the session ends with the block, before the file is
    // opened again, and the balance is still needed for comparison.
    int left = 0;
    {
        app::SessionSetup setup;
        setup.store_file = file();
        MenuSession game(setup);
        game.session.take_gift();
        game.manager()->money_all = 5000;  // not stored yet
        game.press("Shop button");
        game.press("Skins tab");
        game.press("Skin lot 2");
        game.press("Buy skin button");
        game.press("Close shop button");
        left = game.manager()->GetMoney();
        ASSERT_EQ(left, 5000 - shipped_game_assets()->menu.skins[2].lot.price);
        // Quitting comes after the shop has closed, so skin 2 is already equipped and must appear
        // in the stored character data next to the untouched weapon 0.
        game.world().quit_application();
    }
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::open(file()).store;
    ASSERT_TRUE(store);
    EXPECT_EQ(store->get_int(saved_keys::money), left);
    EXPECT_EQ(store->get_string(saved_keys::character_data), R"({"skin":2,"weapon":0})");
}

}  // namespace
}  // namespace zw::testing
