/*
 * Checks, in a real round, where crosshair_of puts the crosshair and whether it reports a zombie
 * under it. The fixture lets the round run, keeps one zombie active and places it on the gun's
 * line; the test then aims at points of that same line, and once at no point, and measures the
 * crosshair's distance from the gun.
 */
#include "app/window/pointer_target.h"

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "app/pointer_aim.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

// A round with the weapon drawn and one walker standing on the gun's line
// 6 m out; the others sent away.
class CrosshairOfTheGun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(load.assets) << load.problem;
        ASSERT_TRUE(session.start_round());
        session.world().run_seconds(4.0f);
        player = session.world().find_object_of_type<PlayerMove>();
        ASSERT_NE(player, nullptr);
        player->HP_max = player->HP_current = 1.0e7f;
        std::vector<Zombies*> zombies = session.world().find_objects_of_type<Zombies>();
        ASSERT_FALSE(zombies.empty());
        zombie = zombies.front();
        for (Zombies* other : zombies) {
            // Inactive, so that no other zombie can stand in the shot's way and be met first.
            if (other != zombie) other->game_object().set_active(false);
        }
        const Transform& gun = sight_of(*player);
        // Height is dropped and the length made 1 again, so that the 6 m below is measured along
        // the ground even if the gun tilts.
        const Vector3 flat = Vector3{gun.forward().x, 0.0f, gun.forward().z}.normalized();
        on_line = Vector3{gun.position().x, player->transform().position().y, gun.position().z} + flat * 6.0f;
        ASSERT_TRUE(zombie->game_object().get_component<NavMeshAgent>()->warp(on_line));
        // A frame of zero length after the warp gives the walker no time to leave the line.
        session.world().run_frame(0.0f);
    }

    // The point of the gun's line `metres` out.
    Vector3 along(float metres) const {
        const Transform& gun = sight_of(*player);
        return gun.position() + gun.forward() * metres;
    }

    GameAssetsLoad load = load_game_assets(default_content_folder());
    // Declared after load, because members are built in that order and this one reads load.assets.
    GameSession session{load.assets, SessionSetup{}};
    PlayerMove* player = nullptr;
    Zombies* zombie = nullptr;
    Vector3 on_line;
};

TEST_F(CrosshairOfTheGun, SitsOnWhatTheShotMeetsBeforeThePointAimedAtElseOnTheLineAsFarAsThatPoint) {
    struct Case {
        const char* aimed;
        std::optional<float> metres;  // out along the gun's line
        bool on_zombie;
        float at;  // the crosshair's distance out along the line
    };
    const Case cases[] = {{"at the zombie", 6.0f, true, 6.0f},
                          {"past it: the shot meets it first", 10.0f, true, 6.0f},
                          {"short of it: the shot has met nothing there yet", 3.0f, false, 3.0f},
                          {"at nothing (no pointer): the first thing met", std::nullopt, true, 6.0f}};
    for (const Case& c : cases) {
        const std::optional<Vector3> aimed = c.metres ? std::optional<Vector3>(along(*c.metres)) : std::nullopt;
        const Crosshair crosshair = crosshair_of(session.world(), *player, aimed);
        EXPECT_EQ(crosshair.on_zombie, c.on_zombie) << c.aimed;
        // The 0.6 m leaves room for a shot that stops at the body's surface rather than its
        // centre: for 6 m, 5.4 to 6.6 passes, while the 10 m aimed at would not.
        EXPECT_NEAR(Vector3::distance(sight_of(*player).position(), crosshair.point), c.at, 0.6f) << c.aimed;
    }
}

}  // namespace
}  // namespace zw::app
