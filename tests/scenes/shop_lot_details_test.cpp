// What the shop says of the chosen lot: a weapon's figures as bars scaled
// to the best weapon, each skin's start bonus, and how much money is
// missing when a purchase is refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_session.h"
#include "manager/game_manager.h"
#include "menu/shop_lot_details.h"
#include "menu/shop_script.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "scenes/game_assets.h"

namespace zw {
namespace {

struct FiguresCase {
    float damage, time_betwen_shoots, multiple_temp;
    float shots_per_minute, seconds_to_overheat;
};

// The weapon overheats at 10 heat units; heat builds by `multiple_temp` a second of firing.
TEST(WeaponFigures, ShotsAMinuteAndSecondsOfFiringUntilTheWeaponOverheats) {
    for (const FiguresCase& c : {FiguresCase{25, 0.3f, 1.5f, 200, 10.0f / 1.5f}, FiguresCase{14, 0.06f, 2.2f, 1000, 10.0f / 2.2f},
                                 FiguresCase{25, 2, 3, 30, 10.0f / 3}, FiguresCase{30, 0.1f, 0, 600, 0}}) {
        const WeaponFigures figures = weapon_figures(c.damage, c.time_betwen_shoots, c.multiple_temp);
        EXPECT_FLOAT_EQ(figures.damage, c.damage);
        EXPECT_NEAR(figures.shots_per_minute, c.shots_per_minute, 1e-3f);
        EXPECT_NEAR(figures.seconds_to_overheat, c.seconds_to_overheat, 1e-4f);
    }
}

class ShopLotDetailsInMenu : public ::testing::Test {
protected:
    void SetUp() override {
        const GameAssetsLoad load = load_game_assets(default_content_folder());
        ASSERT_TRUE(load.assets) << load.problem;
        session = std::make_unique<app::GameSession>(load.assets, app::SessionSetup{});
        world().run_seconds(1.0f);
        session->take_gift();
        shop = world().find_object_of_type<ShopScript>();
        details = world().find_object_of_type<ShopLotDetails>();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(details, nullptr);
        shop->OpenShopStartAnim();
        world().run_seconds(1.0f);
    }
    World& world() { return session->world(); }
    void step() { world().run_seconds(0.05f); }

    std::unique_ptr<app::GameSession> session;
    ShopScript* shop = nullptr;
    ShopLotDetails* details = nullptr;
};

TEST_F(ShopLotDetailsInMenu, EachWeaponsBarsShowItsFiguresAgainstTheBestOfAllWeapons) {
    shop->SelectScroll(0);
    for (int weapon = 0; weapon < static_cast<int>(details->weapons.size()); ++weapon) {
        shop->OnWeaponButton(weapon);
        step();
        const WeaponFigures& chosen = details->weapons[static_cast<std::size_t>(weapon)];
        EXPECT_FLOAT_EQ(details->damage->current, chosen.damage) << weapon;
        EXPECT_FLOAT_EQ(details->fire_rate->current, chosen.shots_per_minute) << weapon;
        EXPECT_FLOAT_EQ(details->firing_time->current, chosen.seconds_to_overheat) << weapon;
        for (const ProgressBar* bar : {details->damage.get(), details->fire_rate.get(), details->firing_time.get()}) {
            EXPECT_GT(bar->fraction(), 0.0f) << weapon;
            EXPECT_LE(bar->fraction(), 1.0f) << weapon;
        }
    }
    // The minigun fires fastest of all: its bar is full.
    shop->OnWeaponButton(5);
    step();
    EXPECT_FLOAT_EQ(details->fire_rate->fraction(), 1.0f);
}

// Skins 0 and 1 give nothing; skin n of 2 or more gives bonus n - 1.
TEST_F(ShopLotDetailsInMenu, EachSkinShowsItsOwnStartBonusLineAndNoOther) {
    shop->SelectScroll(1);
    const char* expected[] = {"No bonus", "No bonus", "Armour", "Health", "Damage", "Heat", "Speed"};
    for (int skin = 0; skin < 7; ++skin) {
        shop->OnSkinButton(skin);
        step();
        int shown = 0;
        for (const Ref<GameObject>& line : details->bonuses) {
            if (!line->active_self()) continue;
            ++shown;
            EXPECT_EQ(line->name(), expected[skin]) << "skin " << skin;
        }
        EXPECT_EQ(shown, 1) << "skin " << skin;
    }
}

TEST_F(ShopLotDetailsInMenu, TheRefusedPurchaseSaysHowMuchMoneyIsMissing) {
    GameManager* manager = world().find_object_of_type<GameManager>();
    ASSERT_NE(manager, nullptr);
    // The gift may have given a lot away: the dearest lot not owned is tried.
    auto unowned = [](const std::vector<ShopScript::LOT>& lots) {
        int lot = static_cast<int>(lots.size()) - 1;
        while (lot > 0 && lots[static_cast<std::size_t>(lot)].item.is_bought) --lot;
        return lot;
    };
    shop->SelectScroll(0);
    const int weapon = unowned(shop->shop_items_weapons);
    ASSERT_GT(weapon, 0);
    shop->OnWeaponButton(weapon);
    const int price = shop->shop_items_weapons[static_cast<std::size_t>(weapon)].coast;
    for (const int banked : {0, 100, price - 1}) {
        manager->money_all = banked;
        shop->BuyWeapon();
        step();
        ASSERT_TRUE(shop->notEnoughMoneyPanel->active_self()) << banked;
        EXPECT_EQ(details->missing->text, std::to_string(price - banked)) << banked;
        shop->notEnoughMoneyPanel->set_active(false);
    }
    // A skin's price is the one counted while the skins' tab is open.
    shop->SelectScroll(1);
    const int skin = unowned(shop->shop_items_skins);
    ASSERT_GT(skin, 0);
    shop->OnSkinButton(skin);
    manager->money_all = 0;
    shop->BuySkin();
    step();
    ASSERT_TRUE(shop->notEnoughMoneyPanel->active_self());
    EXPECT_EQ(details->missing->text, std::to_string(shop->shop_items_skins[static_cast<std::size_t>(skin)].coast));
}

}  // namespace
}  // namespace zw
