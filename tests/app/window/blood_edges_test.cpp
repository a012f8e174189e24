// The game's blood overlay reddens the side of the picture its playing
// group stands for, fading as its drops die, and no other side.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_session.h"
#include "app/window/blood_edges.h"
#include "engine/scene/world.h"
#include "player/camera_blood.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

TEST(BloodEdges, AHeadOnHitReddensTheTopAloneAndFadesWithItsDrops) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    GameSession session(load.assets, SessionSetup{});
    session.world().run_seconds(1.0f);
    ASSERT_TRUE(session.start_round());
    session.world().run_seconds(0.1f);
    CameraBlood* blood = session.world().find_object_of_type<CameraBlood>();
    ASSERT_NE(blood, nullptr);
    for (float strength : blood_strengths(*blood)) EXPECT_EQ(strength, 0.0f);
    blood->FindNeededMassiv(180.0f);
    session.world().run_frame(1.0f / 60.0f);
    const BloodStrengths fresh = blood_strengths(*blood);
    EXPECT_GT(fresh[0], 0.9f);
    for (std::size_t side = 1; side < fresh.size(); ++side) EXPECT_EQ(fresh[side], 0.0f) << side;
    session.world().run_seconds(0.3f);
    EXPECT_LT(blood_strengths(*blood)[0], fresh[0]);
    EXPECT_GT(blood_strengths(*blood)[0], 0.0f);
    session.world().run_seconds(1.0f);
    EXPECT_EQ(blood_strengths(*blood)[0], 0.0f);
}

}  // namespace
}  // namespace zw::app
