// The runner's shopping: what a player with money on screen buys.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_session.h"
#include "app/menu_shopper.h"
#include "manager/game_manager.h"
#include "engine/trace/trace_list.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

std::shared_ptr<const GameAssets> shipped_assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

struct Purchase {
    int index;
    int balance;
};

// Shops once with `money` banked and shown; what the trace says was bought.
std::vector<Purchase> bought_with(int money, ShoppingPolicy policy) {
    SessionSetup setup;
    setup.local_hour = 3;
    GameSession session(shipped_assets(), setup);
    TraceList& trace = session.world().trace().listen<TraceList>();
    session.take_gift();
    GameManager& manager = *session.world().find_object_of_type<GameManager>();
    manager.money_all = money;
    manager.SaveMoney(true);
    MenuShopper(session.world()).shop(policy);
    std::vector<Purchase> purchases;
    for (const TraceEvent& event : trace.named("purchase")) purchases.push_back({event.fields["index"].get<int>(), event.fields["balance"].get<int>()});
    return purchases;
}

// The dearest lot the money pays for, one whose price is all the money included.
TEST(MenuShopper, BuysTheDearestLotItCanAffordEvenAtExactlyItsMoney) {
    const auto& weapons = shipped_assets()->menu.weapons;
    ASSERT_GE(weapons.size(), 4u);
    ASSERT_LT(weapons[2].price + 1, weapons[3].price);
    const std::vector<Purchase> exact = bought_with(weapons[3].price, ShoppingPolicy{true, false});
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0].index, 3);
    EXPECT_EQ(exact[0].balance, 0);
    const std::vector<Purchase> short_by_one = bought_with(weapons[3].price - 1, ShoppingPolicy{true, false});
    ASSERT_EQ(short_by_one.size(), 1u);
    EXPECT_EQ(short_by_one[0].index, 2);
    EXPECT_EQ(short_by_one[0].balance, weapons[3].price - 1 - weapons[2].price);
}

}  // namespace
}  // namespace zw::app
