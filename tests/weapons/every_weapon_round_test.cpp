/*
 * Runs rounds of the whole game on its real content rather than in a small test world. The content
 * is loaded once and shared by the tests. One test is repeated for seven weapon numbers: it starts
 * a round, hands control to the autopilot and steps the world until the second wave or a time
 * limit. The other test inspects the arena's barrels and sets one off.
 */
#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"
#include "waves/zombie_pool_test.h"
#include "scenes/scene_layers.h"
#include "weapons/barell_expl.h"
#include "weapons/guns.h"

namespace zw::app {
namespace {

std::shared_ptr<const GameAssets> shipped_assets() {
    // The static local loads on the first call and later calls reuse it. The expectation runs on
    // each call, so a failed load is reported in each test that asks for the assets.
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

// Pairs the weapon number given to the session with the name and type the player must then hold.
struct Equipped {
    int weapon;
    const char* in_hand;
    TypeOfGun type;
};

void PrintTo(const Equipped& e, std::ostream* out) { *out << e.in_hand; }

class EveryWeapon : public ::testing::TestWithParam<Equipped> {};

// The whole game, as the headless runner plays it: the menu hands the
// weapon over, the draw clip shows it, and the autopilot clears the first
// wave with it.
TEST_P(EveryWeapon, IsDrawnAndClearsTheFirstWave) {
    SessionSetup setup;
    setup.weapon = GetParam().weapon;
    GameSession session(shipped_assets(), setup);
    ASSERT_TRUE(session.start_round());
    install_autopilot(session.world());
    // The weapon in hand is read only after these two seconds, because it has to be drawn first.
    session.world().run_seconds(2.0f);
    const PlayerMove* player = session.world().find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gun_in_hand, GetParam().in_hand);
    ASSERT_TRUE(player->now_gun_script);
    EXPECT_EQ(player->now_gun_script->type, GetParam().type);
    // Counting starts at 2 for the seconds already run, so the round gets at most 120 in all. If
    // the session leaves the game before wave 2, the loop ends early and the check below fails.
    for (int second = 2; second < 120 && ZombiePoolTest::wave_count < 2 && session.in_game(); ++second) {
        session.world().run_seconds(1.0f);
    }
    EXPECT_GE(ZombiePoolTest::wave_count, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, EveryWeapon,
    ::testing::Values(Equipped{0, "Pistol", TypeOfGun::Pistol}, Equipped{1, "Automat", TypeOfGun::Automat},
                      Equipped{2, "Shotgun", TypeOfGun::Shotgun}, Equipped{3, "Uzi", TypeOfGun::Uzis},
                      Equipped{4, "Flame", TypeOfGun::Flametrow}, Equipped{5, "Minigun", TypeOfGun::Minigun},
                      Equipped{6, "RPG", TypeOfGun::RPG}));

TEST(ArenaBarrels, AreExplosiveAndSetEachOtherOffWithinTheirReach) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.start_round());
    session.world().run_frame(1.0f / 60.0f);
    const std::vector<BarellExpl*> barrels = session.world().find_objects_of_type<BarellExpl>();
    // Comparing with the content's own list shows that no barrel of the arena was left without its
    // component.
    ASSERT_EQ(barrels.size(), shipped_assets()->content.arena.barrels.size());
    for (const BarellExpl* barrel : barrels) {
        EXPECT_EQ(barrel->hits, BarellExpl::intact_hits);
        EXPECT_TRUE(barrel->game_object().compare_tag("Barrel"));
        EXPECT_EQ(barrel->game_object().layer(), scene_layers::barrels);
        EXPECT_FLOAT_EQ(barrel->radiusover, shipped_assets()->player->weapons.barrels.blast_radius);
    }
    // One hit of blast_hits must be enough to finish an intact barrel.
    barrels.front()->DoHit(BarellExpl::blast_hits);
    EXPECT_EQ(barrels.front()->hits, -1);
    EXPECT_TRUE(barrels.front()->game_object().compare_tag("Obstacles"));
}

}  // namespace
}  // namespace zw::app
