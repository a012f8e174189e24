// The way from the menu into a round and back, through the real scenes: the
// equipment and its start bonus reach the player, one manager survives, and
// the end of a round banks what the panel promised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/saved_keys.h"
#include "engine/log/log.h"
#include "engine/storage/records.h"
#include "engine/ui/text.h"
#include "engine/visibility/renderer.h"
#include "player/player_move.h"
#include "support/menu_session.h"
#include "weapons/guns.h"

namespace zw::testing {
namespace {

// The figures a player should have at the first moment of a round, for the skin with this index.
struct SkinBonusCase {
    int skin;
    float armour;
    float health;
    float speed;
    float pistol_damage;
};

class SkinStartBonus : public ::testing::TestWithParam<SkinBonusCase> {};

TEST_P(SkinStartBonus, ReachesThePlayerAndTheWeaponOfARoundStartedFromTheMenu) {
    const SkinBonusCase c = GetParam();
    MenuSession game;
    // The equipment has to be in the store before the menu is entered, because the round takes
    // what the menu loaded. The second number is the weapon; 0 keeps the pistol, so damage can
    // differ through the skin alone.
    game.store().set_string(saved_keys::character_data, to_json(CharacterEquipment{c.skin, 0}));
    game.enter_menu();
    ASSERT_TRUE(game.start_round());
    PlayerMove* player = game.world().find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->Armor, c.armour);
    EXPECT_FLOAT_EQ(player->HP_max, c.health);
    // Current health must match the raised maximum: skin 3 starts with 200 of 200, not 100 of 200.
    EXPECT_FLOAT_EQ(player->HP_current, c.health);
    EXPECT_FLOAT_EQ(player->speed_character, c.speed);
    ASSERT_TRUE(player->now_gun_script);
    EXPECT_FLOAT_EQ(player->now_gun_script->Damage, c.pistol_damage);
    // The round's character wears the skin chosen in the menu.
    const MenuSkin& skin = shipped_game_assets()->menu.skins[static_cast<std::size_t>(c.skin)];
    ASSERT_TRUE(player->mr_character);
    EXPECT_EQ(player->mr_character->shared_mesh(), skin.mesh.name);
    EXPECT_EQ(player->mr_character->color, skin.mesh.color);
}

// Skins 0 and 1 give the plain figures the others are measured against. Skin 2 adds 15 armour,
// skin 3 doubles health, skin 4 makes damage 25 x 1.5 = 37.5 and skin 6 makes speed 5 x 1.5 = 7.5.
// Skin 5 has no row: its bonus concerns heat, which none of these fields shows.
INSTANTIATE_TEST_SUITE_P(Skins, SkinStartBonus,
                         ::testing::Values(SkinBonusCase{0, 100.0f, 100.0f, 5.0f, 25.0f},
                                           SkinBonusCase{1, 100.0f, 100.0f, 5.0f, 25.0f},
                                           SkinBonusCase{2, 115.0f, 100.0f, 5.0f, 25.0f},
                                           SkinBonusCase{3, 100.0f, 200.0f, 5.0f, 25.0f},
                                           SkinBonusCase{4, 100.0f, 100.0f, 5.0f, 37.5f},
                                           SkinBonusCase{6, 100.0f, 100.0f, 7.5f, 25.0f}));

struct BadEquipmentCase {
    CharacterEquipment stored;
    CharacterEquipment equipped;
};

class StoredEquipmentOutsideTheLots : public ::testing::TestWithParam<BadEquipmentCase> {};

// With seven skins and seven weapons the valid indices are 0 to 6. A bad index becomes 0 by itself
// and the good one beside it is kept: {7, 2} turns into {0, 2}, and {5, 7} into {5, 0}.
TEST_P(StoredEquipmentOutsideTheLots, FallsBackToTheFirstLotWithALogLine) {
    MenuSession game;
    game.store().set_string(saved_keys::character_data, to_json(GetParam().stored));
    std::vector<std::string> warnings;
    const log::Sink previous = log::set_sink([&](log::Level level, std::string_view text) {
        if (level == log::Level::Warning) warnings.emplace_back(text);
    });
    game.enter_menu();
    // The sink writes into a local vector, so it must be taken out before the test returns. Doing
    // it here also keeps messages from the round's start out of the count below.
    log::set_sink(previous);
    EXPECT_EQ(game.menu()->char_equip, GetParam().equipped);
    EXPECT_EQ(warnings.size(), 1u);
    ASSERT_TRUE(game.start_round());
    // The round must receive the corrected pair, not the one still written in the store at the
    // start.
    EXPECT_EQ(game.manager()->char_data_for_game, GetParam().equipped);
}

INSTANTIATE_TEST_SUITE_P(Indices, StoredEquipmentOutsideTheLots,
                         ::testing::Values(BadEquipmentCase{{7, 2}, {0, 2}}, BadEquipmentCase{{-1, 3}, {0, 3}},
                                           BadEquipmentCase{{5, 7}, {5, 0}}, BadEquipmentCase{{2, -4}, {2, 0}}));

TEST(MenuReturn, ComingBackFromAGameKeepsTheManagerThatCameThroughIt) {
    MenuSession game;
    ASSERT_TRUE(game.start_round());
    const Ref<GameManager> survivor(game.manager());
    // Worked out before the round earns anything: the old balance plus the 120 that returning to
    // the menu should bank.
    const int banked = survivor->GetMoney() + 120;
    survivor->settings = GraphicsSettings::Low;
    survivor->IncreaseMoneyForRound(120, nullptr);
    PlayerMove* player = game.world().find_object_of_type<PlayerMove>();
    player->MainMenu();
    game.frames(2);
    ASSERT_EQ(game.world().active_scene(), menu_scene_number);

    EXPECT_EQ(game.count_managers(), 1);
    // Stops the test if the reference no longer leads to an object, before the lines below read
    // through it.
    ASSERT_TRUE(survivor);
    EXPECT_EQ(game.manager(), survivor.get());
    EXPECT_EQ(game.menu()->gm_script.get(), survivor.get());
    EXPECT_EQ(survivor->settings, GraphicsSettings::Low);
    // The new balance has to agree in three places: the manager, the saved record and the menu's
    // label.
    EXPECT_EQ(survivor->GetMoney(), banked);
    EXPECT_EQ(game.store().get_int(saved_keys::money), banked);
    EXPECT_EQ(game.menu()->text_money->text, std::to_string(banked));

    // The surviving manager knows a game has been played: the next one
    // begins with an advert.
    const int adverts_before = game.session.adverts().default_shows();
    ASSERT_TRUE(game.start_round());
    EXPECT_EQ(game.session.adverts().default_shows(), adverts_before + 1);
}

// The round's 120 is paid in two separate steps: the finished advert adds 120 to the bank at once,
// and the menu button later banks the round's own 120.
TEST(EndOfRoundFromTheMenu, TheDoublingButtonPressedTwiceBeforeTheAdvertReportsPaysOnce) {
    MenuSession game;
    ASSERT_TRUE(game.start_round());
    GameManager* manager = game.manager();
    PlayerMove* player = game.world().find_object_of_type<PlayerMove>();
    const int banked = manager->GetMoney();
    manager->IncreaseMoneyForRound(120, nullptr);
    // Far more than armour and health can absorb, so the player falls at once and the end-of-round
    // panels follow after some frames.
    player->GetDamaged(1.0e6f, 0.0f);
    ASSERT_TRUE(game.frames_until([&] { return game.shown("Give up button"); }));
    game.button("Give up button").click();
    ASSERT_TRUE(game.frames_until([&] { return game.shown("Double money button"); }));
    game.button("Double money button").click();
    // No frame runs between the two clicks, so the second one arrives while the first advert is
    // still unreported. Paying for both would leave banked + 240 after settling.
    game.button("Double money button").click();
    game.settle();
    EXPECT_EQ(manager->GetMoney(), banked + 120);
    EXPECT_FALSE(game.shown("Double money button"));
    ASSERT_TRUE(game.frames_until([&] { return game.shown("Menu button"); }));
    game.button("Menu button").click();
    // Banked + 120 from the advert + 120 from the round itself. The check follows the click
    // directly, so the money and its saved record must be updated without waiting for a frame.
    EXPECT_EQ(manager->GetMoney(), banked + 240);
    EXPECT_EQ(game.store().get_int(saved_keys::money), banked + 240);
}

// The same button is pressed under two advert policies: a skipped advert pays nothing and keeps
// the button, a finished one pays and removes it.
TEST(EndOfRoundFromTheMenu, ASkippedDoublingAdvertLeavesTheButtonForAnotherTry) {
    app::SessionSetup setup;
    setup.adverts = AdvertPolicy::AlwaysSkip;
    MenuSession game(setup);
    ASSERT_TRUE(game.start_round());
    GameManager* manager = game.manager();
    const int banked = manager->GetMoney();
    manager->IncreaseMoneyForRound(70, nullptr);
    game.world().find_object_of_type<PlayerMove>()->GetDamaged(1.0e6f, 0.0f);
    ASSERT_TRUE(game.frames_until([&] { return game.shown("Give up button"); }));
    game.button("Give up button").click();
    ASSERT_TRUE(game.frames_until([&] { return game.shown("Double money button"); }));
    game.button("Double money button").click();
    game.settle();
    // Unchanged although the round has earned 70: round money stays apart from the bank until it
    // is paid out.
    EXPECT_EQ(manager->GetMoney(), banked);
    ASSERT_TRUE(game.shown("Double money button"));
    game.session.adverts().set_policy(AdvertPolicy::AlwaysFinish);
    game.button("Double money button").click();
    game.settle();
    // This 70 is the doubling payment alone, since the menu button that banks the round's own 70
    // is not pressed here.
    EXPECT_EQ(manager->GetMoney(), banked + 70);
    EXPECT_FALSE(game.shown("Double money button"));
}

}  // namespace
}  // namespace zw::testing
