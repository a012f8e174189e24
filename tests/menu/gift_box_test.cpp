// The gift box through the real menu scene: what the draw hands out with
// the store's bought flags and a seeded random source, the doubling of a
// money gift, and a won lot showing in the shop.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "manager/saved_keys.h"
#include "manager/saved_state.h"
#include "menu/gift_box.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/menu_session.h"

namespace zw::testing {
namespace {

// Sets which lots are owned, offers and opens the box, and reads the outcome from the session's
// trace, so the tests need not work out the gift from the screen.
class Gift : public ::testing::Test {
protected:
    GiftBox& box() { return *game.menu()->box; }
    // Overwrites the stored flags: the first lots are owned and the rest are not, so own(key, 1)
    // leaves lots 1 to 6 to be won and also undoes earlier wins. The count must not exceed the
    // seven lots of the array.
    void own(const char* key, std::size_t lots_owned_from_the_start) {
        std::array<bool, 7> bought{};
        for (std::size_t lot = 0; lot < lots_owned_from_the_start; ++lot) bought[lot] = true;
        SaveShopFlags(game.store(), key, bought);
    }
    // Offers the box, opens it and returns what the gift was.
    TraceEvent draw() {
        // The box has to be closed when this is called. One button both opens and closes it, so on
        // a box left open the press below would close it instead of drawing.
        box().GetGift();
        game.press("Open gift button");
        // The trace keeps the gifts of earlier draws too; the last one belongs to this press.
        return game.trace->named("gift").back();
    }
    void close() {
        game.press("Open gift button");
        ASSERT_FALSE(game.reachable("Open gift button"));
    }

    MenuSession game;
};

TEST_F(Gift, OpeningShowsTheOpenBoxAndTheSecondPressGivesTheMenuBack) {
    const MenuContent& content = shipped_game_assets()->menu;
    // A new session already offers the gift, so this test needs no draw() to bring the box up.
    ASSERT_TRUE(game.reachable("Open gift button"));
    EXPECT_FALSE(game.shown("Main menu"));
    EXPECT_FALSE(game.shown("Money for advert button"));
    EXPECT_EQ(game.object("Gift picture")->get_component<Image>()->sprite, content.closed_box_picture);
    EXPECT_EQ(game.object("Caption")->get_component<Text>()->text, "Open");
    EXPECT_TRUE(game.shown("Gift sparkle"));
    EXPECT_FALSE(game.shown("Reward panel"));
    game.press("Open gift button");
    EXPECT_EQ(game.object("Gift picture")->get_component<Image>()->sprite, content.open_box_picture);
    EXPECT_EQ(game.object("Caption")->get_component<Text>()->text, "Ok!");
    EXPECT_TRUE(game.shown("Reward panel"));
    close();
    EXPECT_TRUE(game.shown("Main menu"));
    EXPECT_TRUE(game.shown("Money for advert button"));
    EXPECT_FALSE(game.shown("Gift sparkle"));
}

TEST_F(Gift, WithEveryLotOwnedTheGiftIsAlwaysMoneyFrom200To349) {
    own(saved_keys::skins, 7);
    own(saved_keys::weapons, 7);
    // Both start outside the range of gifts, so the first draw replaces them.
    int lowest = 1000;
    int highest = 0;
    for (int offer = 0; offer < 600; ++offer) {
        const int before = game.manager()->GetMoney();
        const TraceEvent gift = draw();
        ASSERT_EQ(gift.fields["kind"], "money");
        const int amount = gift.fields["amount"];
        lowest = std::min(lowest, amount);
        highest = std::max(highest, amount);
        EXPECT_EQ(game.manager()->GetMoney(), before + amount);
        EXPECT_EQ(game.store().get_int(saved_keys::money), before + amount);
        EXPECT_EQ(game.object("Money gift amount")->get_component<Text>()->text, std::to_string(amount));
        EXPECT_EQ(game.menu()->text_money->text, std::to_string(before + amount));
        close();
    }
    // The 600 draws over 150 possible amounts must reach both ends exactly, which catches a range
    // that is off by one.
    EXPECT_EQ(lowest, 200);
    EXPECT_EQ(highest, 349);
}

TEST_F(Gift, WithUnownedSkinsOnlyAboutThreeGiftsInTenAreSkinsAndNoneIsAWeapon) {
    own(saved_keys::weapons, 7);
    int skins = 0;
    constexpr int offers = 1000;
    for (int offer = 0; offer < offers; ++offer) {
        // Reset before each draw, because a won skin is stored as owned and would leave fewer
        // skins to win in later draws.
        own(saved_keys::skins, 1);
        const TraceEvent gift = draw();
        ASSERT_NE(gift.fields["kind"], "weapon");
        if (gift.fields["kind"] == "skin") {
            ++skins;
            const int index = gift.fields["index"];
            // Lot 0 is owned, so it must never be the gift.
            EXPECT_GE(index, 1);
            EXPECT_TRUE(game.shown("Skin gift"));
            EXPECT_EQ(game.object("Skin gift")->get_component<Image>()->sprite,
                      shipped_game_assets()->menu.skins[static_cast<std::size_t>(index)].lot.picture);
        }
        close();
    }
    // Three in ten of 1000 offers is 300, so 255 to 345 skins pass.
    EXPECT_NEAR(skins, offers * 3 / 10, 45);
}

TEST_F(Gift, WithBothListsUnownedAHitIsASkinOrAWeaponHalfAndHalf) {
    int skins = 0;
    int weapons = 0;
    constexpr int offers = 2000;
    for (int offer = 0; offer < offers; ++offer) {
        own(saved_keys::skins, 1);
        own(saved_keys::weapons, 1);
        const TraceEvent gift = draw();
        skins += gift.fields["kind"] == "skin" ? 1 : 0;
        weapons += gift.fields["kind"] == "weapon" ? 1 : 0;
        close();
    }
    // The chance of a lot stays three in ten with both lists open, 600 of 2000 offers give or take
    // 60; it does not add up to six in ten. Skins and weapons then share those hits, about 300
    // each.
    EXPECT_NEAR(skins + weapons, offers * 3 / 10, 60);
    EXPECT_NEAR(skins, weapons, 60);
}

TEST_F(Gift, DoublingAMoneyGiftOf250Shows500AndTheButtonGoes) {
    own(saved_keys::skins, 7);
    own(saved_keys::weapons, 7);
    bool found = false;
    for (int offer = 0; offer < 5000 && !found; ++offer) {
        found = draw().fields["amount"] == 250;
        // The box stays open once 250 is drawn, because the button that doubles the gift belongs
        // to the open box.
        if (!found) close();
    }
    ASSERT_TRUE(found);
    // Read after the gift itself was paid, so doubling must add exactly one more 250, even with
    // the button pressed twice.
    const int before = game.manager()->GetMoney();
    ASSERT_TRUE(game.reachable("Double gift button"));
    game.press("Double gift button");
    game.press("Double gift button");  // again before the advert reports
    game.settle();
    EXPECT_EQ(game.manager()->GetMoney(), before + 250);
    EXPECT_EQ(game.store().get_int(saved_keys::money), before + 250);
    EXPECT_EQ(game.menu()->text_money->text, std::to_string(before + 250)) << "the menu's balance";
    EXPECT_EQ(game.object("Money gift amount")->get_component<Text>()->text, "500");
    EXPECT_FALSE(game.shown("Double gift button"));
}

TEST_F(Gift, AWeaponWonFromTheGiftShowsAsOwnedInTheShop) {
    // With every skin owned, the only lots left to win are weapons. At about three hits in ten, a
    // hundred offers are ample to win one.
    own(saved_keys::skins, 7);
    int won = -1;
    for (int offer = 0; offer < 100 && won < 0; ++offer) {
        const TraceEvent gift = draw();
        if (gift.fields["kind"] == "weapon") won = gift.fields["index"];
        close();
    }
    ASSERT_GE(won, 1);
    // Owned, not equipped.
    EXPECT_EQ(game.menu()->char_equip.weapon, 0);
    game.press("Shop button");
    game.press("Weapon lot " + std::to_string(won));
    EXPECT_FALSE(game.shown("Buy weapon button"));
    // Picks a neighbouring lot that was not won: 2 if lot 1 was won, otherwise 1. Its buy button
    // must show, which proves that the button was hidden above because of ownership and is not
    // simply missing.
    game.press("Weapon lot " + std::to_string(won == 1 ? 2 : 1));
    EXPECT_TRUE(game.shown("Buy weapon button"));
}

}  // namespace
}  // namespace zw::testing
