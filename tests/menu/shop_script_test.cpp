// The shop through the real menu scene: trying lots on, buying, and what
// closing the shop equips and stores.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "manager/saved_keys.h"
#include "manager/saved_state.h"
#include "menu/shop_script.h"
#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "engine/visibility/renderer.h"
#include "support/menu_session.h"

namespace zw::testing {
namespace {

class Shop : public ::testing::Test {
protected:
    // This runs before every test body, so whatever a test writes with own() or sets as money
    // comes after the gift has been taken.
    void SetUp() override { game.session.take_gift(); }

    void open_shop() {
        game.press("Shop button");
        ASSERT_TRUE(game.reachable("Close shop button"));
    }
    // Closing is not finished when the press returns. Running frames until the button is out of
    // reach lets callers check equipment, showcase and store straight afterwards.
    void close_shop() {
        game.press("Close shop button");
        ASSERT_TRUE(game.frames_until([&] { return !game.reachable("Close shop button"); }));
    }
    // Writes the ownership flags of one list straight to the store, replacing the idea of buying.
    // All seven start as false and the listed lots become true, so {0, 2, 5} stores true, false,
    // true, false, false, true, false. Lots must lie in 0 to 6, since the index is not checked.
    // The tests call it before they open the shop or ask it anything.
    void own(const char* key, std::initializer_list<std::size_t> lots) {
        std::array<bool, 7> bought{};
        for (std::size_t lot : lots) bought[lot] = true;
        SaveShopFlags(game.store(), key, bought);
    }
    ShopScript& shop() { return *game.world().find_object_of_type<ShopScript>(); }
    MenuScript& menu() { return *game.menu(); }
    const std::string& showcase_mesh() { return menu().characterMesh->shared_mesh(); }
    int showcase_weapon() { return menu().anim_character->get_integer("Weapon"); }
    // Expected names and prices are read from the shipped assets instead of being written out, so
    // a changed price or mesh needs no edit in the tests.
    const std::string& skin_name(std::size_t skin) { return shipped_game_assets()->menu.skins[skin].mesh.name; }
    int skin_price(std::size_t skin) { return shipped_game_assets()->menu.skins[skin].lot.price; }

    MenuSession game;
};

TEST_F(Shop, TryingOnChangesOnlyTheShowcaseAndClosingKeepsTheEquipmentThatWasOn) {
    open_shop();
    game.press("Skins tab");
    game.press("Skin lot 3");
    game.press("Weapons tab");
    game.press("Weapon lot 4");
    EXPECT_EQ(showcase_mesh(), skin_name(3));
    EXPECT_EQ(showcase_weapon(), 4);
    // Two states are kept apart: char_equip is what the player has on, while the mesh and the
    // animator's "Weapon" integer are what the showcase displays. Trying on moves only the second.
    EXPECT_EQ(menu().char_equip, (CharacterEquipment{0, 0}));
    EXPECT_EQ(menu().start_improvemnts, StartImprovments::Nothing);
    EXPECT_TRUE(game.reachable("Buy weapon button"));
    EXPECT_EQ(game.object("Weapon price")->get_component<Text>()->text,
              std::to_string(shipped_game_assets()->menu.weapons[4].price));
    close_shop();
    // Closing brings the showcase back to char_equip: skin 3 and weapon 4 give way to 0 and 0.
    EXPECT_EQ(menu().char_equip, (CharacterEquipment{0, 0}));
    EXPECT_EQ(showcase_mesh(), skin_name(0));
    EXPECT_EQ(showcase_weapon(), 0);
}

// Each list remembers its own last owned choice. The skins pressed are 5, 2, 6 and lot 6 is not
// owned, so 2 stays; the weapons pressed are 3, 1 and lot 1 is not owned, so 3 stays. Closing
// therefore equips {2, 3}.
TEST_F(Shop, ClosingEquipsTheLastOwnedChoiceOfEachList) {
    own(saved_keys::skins, {0, 2, 5});
    own(saved_keys::weapons, {0, 3});
    open_shop();
    game.press("Skins tab");
    game.press("Skin lot 5");
    game.press("Skin lot 2");
    game.press("Skin lot 6");  // not owned: only tried on
    // Lots of the list that is not open cannot be pressed, so a test has to switch tabs before
    // choosing from the other list.
    EXPECT_FALSE(game.reachable("Weapon lot 3"));
    game.press("Weapons tab");
    game.press("Weapon lot 3");
    EXPECT_FALSE(game.reachable("Buy weapon button"));
    game.press("Weapon lot 1");
    close_shop();
    EXPECT_EQ(menu().char_equip, (CharacterEquipment{2, 3}));
    EXPECT_EQ(menu().start_improvemnts, StartImprovments::Armor);
    EXPECT_EQ(showcase_mesh(), skin_name(2));
    EXPECT_EQ(showcase_weapon(), 3);
}

// The first lots are free; these cost money, and owning them already still debits nothing.
TEST_F(Shop, BuyingAnOwnedLotThatCostsMoneyDebitsNothing) {
    own(saved_keys::skins, {0, 1});
    own(saved_keys::weapons, {0, 3});
    // Both prices must be above zero, or an unchanged balance would prove nothing.
    ASSERT_GT(skin_price(1), 0);
    ASSERT_GT(shipped_game_assets()->menu.weapons[3].price, 0);
    game.manager()->money_all = 50000;
    open_shop();
    game.press("Skins tab");
    game.press("Skin lot 1");
    // The buy button is not offered for an owned lot, so the method is called directly to reach
    // its own ownership check.
    shop().BuySkin();
    EXPECT_EQ(game.manager()->GetMoney(), 50000);
    game.press("Weapons tab");
    game.press("Weapon lot 3");
    shop().BuyWeapon();
    EXPECT_EQ(game.manager()->GetMoney(), 50000);
    // Without this check, a purchase refused for lack of money would also leave the balance at
    // 50000 and look like a pass.
    EXPECT_FALSE(game.shown("Not enough money panel"));
}

TEST_F(Shop, BuyingAtExactlyTheBalanceLeavesNothingAndEquipsTheLotAtClosing) {
    // This is the lower edge of what is affordable: a balance equal to the price buys the lot and
    // leaves 0. One less is refused, as the not-enough-money test shows.
    game.manager()->money_all = skin_price(1);
    open_shop();
    game.press("Skins tab");
    game.press("Skin lot 1");
    game.press("Buy skin button");
    EXPECT_EQ(game.manager()->GetMoney(), 0);
    EXPECT_EQ(game.menu()->text_money->text, "0");
    EXPECT_FALSE(game.shown("Buy skin button"));
    EXPECT_FALSE(game.shown("Not enough money panel"));
    game.press("Skin lot 4");  // chosen afterwards, not owned
    // The purchase stays in memory until the shop closes.
    EXPECT_FALSE(game.store().has_key(saved_keys::skins));
    close_shop();
    // Buying lot 1 made it the last owned choice. Lot 4 was pressed later but is not owned, so it
    // does not take its place.
    EXPECT_EQ(menu().char_equip.skin, 1);
    // The stored list has one entry per lot in lot order. Lot 0 counts as owned without a purchase
    // here, and lot 1 is the one just bought.
    EXPECT_EQ(game.store().get_string(saved_keys::skins),
              R"({"items":[{"is_bought":true},{"is_bought":true},{"is_bought":false},{"is_bought":false},)"
              R"({"is_bought":false},{"is_bought":false},{"is_bought":false}]})");
    // Closing stores the weapon list as well, although only a skin was bought.
    EXPECT_NE(game.store().get_string(saved_keys::weapons).find(R"({"is_bought":true})"), std::string::npos);
}

TEST_F(Shop, NotEnoughMoneyShowsThePanelAndChangesNothing) {
    game.manager()->money_all = skin_price(1) - 1;
    open_shop();
    game.press("Skins tab");
    game.press("Skin lot 1");
    game.press("Buy skin button");
    EXPECT_TRUE(game.shown("Not enough money panel"));
    EXPECT_EQ(game.manager()->GetMoney(), skin_price(1) - 1);
    EXPECT_FALSE(shop().shop_items_skins[1].item.is_bought);
    EXPECT_TRUE(game.shown("Buy skin button"));
    game.press("Not enough money close button");
    EXPECT_FALSE(game.shown("Not enough money panel"));
    close_shop();
    EXPECT_EQ(menu().char_equip.skin, 0);
    // The pattern needs an owned entry directly followed by an unowned one, which is what lot 0
    // and the refused lot 1 give.
    EXPECT_NE(game.store().get_string(saved_keys::skins).find(R"(true},{"is_bought":false)"), std::string::npos);
}

TEST_F(Shop, BuyingAnOwnedLotDoesNothingAndDebitsNothing) {
    game.manager()->money_all = 5000;
    open_shop();
    game.press("Weapons tab");
    game.press("Weapon lot 0");
    shop().BuyWeapon();
    EXPECT_EQ(game.manager()->GetMoney(), 5000);
    EXPECT_FALSE(game.shown("Not enough money panel"));
}

TEST_F(Shop, TheTabsShowOneListAtATimeAndTheOpenTabIsLarger) {
    EXPECT_TRUE(game.shown("Weapon lots"));
    EXPECT_FALSE(game.shown("Skin lots"));
    EXPECT_FLOAT_EQ(game.object("Weapons tab")->transform().local_scale().x, 1.5f);
    EXPECT_FLOAT_EQ(game.object("Skins tab")->transform().local_scale().x, 1.0f);
    // The shop stays closed in this test, so SelectScroll is called directly and the lists are
    // checked with shown() rather than reachable(). Argument 2 brings up the skins.
    shop().SelectScroll(2);
    EXPECT_FALSE(game.shown("Weapon lots"));
    EXPECT_TRUE(game.shown("Skin lots"));
    EXPECT_FLOAT_EQ(game.object("Skins tab")->transform().local_scale().z, 1.5f);
    EXPECT_FLOAT_EQ(game.object("Weapons tab")->transform().local_scale().z, 1.0f);
}

TEST_F(Shop, TheMenuHidesWhileTheShopIsOpenAndComesBackAfter) {
    open_shop();
    EXPECT_FALSE(game.shown("Rate button"));
    // The Rate button is gone at once, but the Start button leaves only as frames run, hence the
    // wait.
    ASSERT_TRUE(game.frames_until([&] { return !game.reachable("Start button"); }));
    // The end of the menu's closing clip switches its animation off.
    EXPECT_TRUE(game.frames_until([&] { return !shop().Menu_Anim->enabled(); }));
    close_shop();
    // The animation had been switched off, so closing has to enable it again; the Start button
    // then returns over the following frames.
    EXPECT_TRUE(shop().Menu_Anim->enabled());
    EXPECT_TRUE(game.frames_until([&] { return game.reachable("Start button"); }));
    EXPECT_TRUE(game.reachable("Rate button"));
}

TEST_F(Shop, AfterTheGiftTakesTheLastUnownedWeaponNoneRemains) {
    // With only lot 5 left out, the random draw has a single candidate and its result can be
    // checked exactly.
    own(saved_keys::weapons, {0, 1, 2, 3, 4, 6});
    EXPECT_TRUE(shop().IsExistNotBuyedWeapons());
    EXPECT_EQ(shop().GetRandomWeaponNotBuyed(), 5);
    // Drawing a weapon also marks it as bought and stores the list: nothing unowned remains, and
    // the saved text no longer holds a "false".
    EXPECT_FALSE(shop().IsExistNotBuyedWeapons());
    EXPECT_EQ(game.store().get_string(saved_keys::weapons).find("false"), std::string::npos);
}

}  // namespace
}  // namespace zw::testing
