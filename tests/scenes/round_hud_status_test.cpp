// The round's HUD beyond the game's own texts: the wave banner for its
// seconds at each wave's start, what the running combo pays, and the
// overheat warning with the heat bar in red exactly while the weapon is locked.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_session.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "player/player_move.h"
#include "player/round_hud_status.h"
#include "scenes/game_assets.h"
#include "waves/zombie_pool_test.h"

namespace zw {
namespace {

class RoundHud : public ::testing::Test {
protected:
    void SetUp() override {
        const GameAssetsLoad load = load_game_assets(default_content_folder());
        ASSERT_TRUE(load.assets) << load.problem;
        session = std::make_unique<app::GameSession>(load.assets, app::SessionSetup{});
        session->world().run_seconds(1.0f);
        ASSERT_TRUE(session->start_round());
        session->world().run_seconds(0.1f);
        status = session->world().find_object_of_type<RoundHudStatus>();
        player = session->world().find_object_of_type<PlayerMove>();
        ASSERT_NE(status, nullptr);
        ASSERT_NE(player, nullptr);
    }
    World& world() { return session->world(); }
    bool banner_shown() const { return status->wave_banner->game_object().active_self(); }

    std::unique_ptr<app::GameSession> session;
    RoundHudStatus* status = nullptr;
    PlayerMove* player = nullptr;
};

TEST_F(RoundHud, TheBannerNamesEachNewWaveForItsSecondsOfGameTime) {
    for (int frames = 0; frames < 60 * 20 && ZombiePoolTest::wave_count < 1; ++frames) world().run_frame(1.0f / 60.0f);
    ASSERT_EQ(ZombiePoolTest::wave_count, 1);
    EXPECT_TRUE(banner_shown());
    EXPECT_EQ(status->wave_banner->text, "1");
    // Paused, the banner waits.
    world().clock().set_time_scale(0.0f);
    world().run_seconds(RoundHudStatus::banner_seconds * 2);
    EXPECT_TRUE(banner_shown());
    world().clock().set_time_scale(1.0f);
    world().run_seconds(RoundHudStatus::banner_seconds - 0.2f);
    EXPECT_TRUE(banner_shown());
    world().run_seconds(0.3f);
    EXPECT_FALSE(banner_shown());
    // The next wave shows it again, with its own number.
    ZombiePoolTest::wave_count = 2;
    world().run_frame(1.0f / 60.0f);
    EXPECT_TRUE(banner_shown());
    EXPECT_EQ(status->wave_banner->text, "2");
}

// A combo of 4 kills worth 15 in all pays 4 x 15.
TEST_F(RoundHud, TheComboSaysItsSumTimesItsKills) {
    player->summ_increased_exp = 15.0f;
    player->multiple_exp = 4;
    world().run_frame(1.0f / 60.0f);
    EXPECT_EQ(status->combo_pay->text, "60");
    player->multiple_exp = 1;
    world().run_frame(1.0f / 60.0f);
    EXPECT_EQ(status->combo_pay->text, "15");
}

TEST_F(RoundHud, OverheatedShowsAndTheHeatBarIsRedOnlyWhileTheWeaponIsLocked) {
    for (const bool locked : {true, false, true, false}) {
        player->peregrev = locked;
        world().run_frame(1.0f / 60.0f);
        EXPECT_EQ(status->overheated->active_self(), locked);
        const Color fill = status->heat->fill_color;
        if (locked) {
            EXPECT_GT(fill.a, 0.0f);
            EXPECT_GT(fill.r, 0.8f);
            EXPECT_LT(fill.g, 0.2f);
        } else {
            EXPECT_EQ(fill.a, 0.0f) << "the painter's own heat colours come back";
        }
    }
}

}  // namespace
}  // namespace zw
