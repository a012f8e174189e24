#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/game_session.h"
#include "manager/game_manager.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"
#include "scenes/scene_layers.h"
#include "waves/has_spawn_visible.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw {
namespace {

constexpr float frame = 1.0f / 60.0f;

std::shared_ptr<const GameAssets> shipped_assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

// The spawn point a zombie stands on, matched on the ground plane (the
// navigation mesh may lift it a little).
const HasSpawnVisible* point_under(const ZombiePoolTest& spawner, const Zombies& zombie) {
    const Vector3 at = zombie.transform().position();
    for (const Ref<GameObject>& point : spawner.spawn_points) {
        const Vector3 p = point->transform().position();
        if (std::abs(p.x - at.x) < 0.5f && std::abs(p.z - at.z) < 0.5f) return point->get_component<HasSpawnVisible>();
    }
    return nullptr;
}

class GameSceneRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.start_round());
        spawner = session.world().find_object_of_type<ZombiePoolTest>();
        ASSERT_NE(spawner, nullptr);
    }

    std::vector<Zombies*> alive() { return session.world().find_objects_of_type<Zombies>(); }

    app::GameSession session{shipped_assets(), app::SessionSetup{}};
    ZombiePoolTest* spawner = nullptr;
};

TEST_F(GameSceneRun, TheManagerCameFromTheMenuAndTheFirstWaveSpawnsAtHiddenPoints) {
    GameManager* manager = session.world().find_object_of_type<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->pm.get(), spawner->pm.get());
    EXPECT_EQ(spawner->text_wave_count->text, "1");

    int visible_points = 0;
    for (const Ref<GameObject>& point : spawner->spawn_points) {
        visible_points += point->get_component<HasSpawnVisible>()->IsSpawnVisible() ? 1 : 0;
    }
    // The camera above the player sees the middle of the arena; the spawn
    // points stand at its edges, out of sight.
    EXPECT_LT(visible_points, static_cast<int>(spawner->spawn_points.size()));

    session.world().run_seconds(6.0f, frame);
    const std::vector<Zombies*> zombies = alive();
    EXPECT_EQ(static_cast<int>(zombies.size()), spawner->count_now_alive());
    EXPECT_EQ(zombies.size(), 4u);  // the first wave: 4 walkers in two batches
}

TEST_F(GameSceneRun, ZombiesTriggerNoZombieButStillMeetThePlayerAndTheGround) {
    const PhysicsSystem& physics = *session.world().system<PhysicsSystem>();
    EXPECT_FALSE(physics.layers_collide(scene_layers::zombies, scene_layers::zombies));
    EXPECT_TRUE(physics.layers_collide(scene_layers::zombies, scene_layers::player));
    EXPECT_TRUE(physics.layers_collide(scene_layers::zombies, scene_layers::ground));
}

TEST_F(GameSceneRun, NoZombieAppearsWhereTheCameraLooks) {
    // Each zombie is checked in the frame it appears: the points seen at that
    // moment are avoided (later the crowd spreads zombies that share a point).
    std::set<Zombies*> seen;
    int checked = 0;
    for (int i = 0; i < 11 * 60; ++i) {
        for (Zombies* zombie : alive()) {
            if (!seen.insert(zombie).second) continue;
            const HasSpawnVisible* point = point_under(*spawner, *zombie);
            ASSERT_NE(point, nullptr);
            EXPECT_FALSE(point->IsSpawnVisible());
            ++checked;
        }
        session.world().run_frame(frame);
    }
    EXPECT_EQ(checked, 4);  // the first wave's walkers
}

TEST_F(GameSceneRun, KillingTheWavesCountsThemDownAndPaysEachOne) {
    GameManager* manager = session.world().find_object_of_type<GameManager>();
    // The zombies reach the idle player; a death would stop the game.
    spawner->pm->HP_max = spawner->pm->HP_current = 1.0e6f;
    int paid = 0;
    for (int wave = 1; wave <= 3; ++wave) {
        session.world().run_seconds(16.0f, frame);  // every batch of the wave is out
        std::vector<Zombies*> zombies = alive();
        ASSERT_FALSE(zombies.empty()) << "wave " << wave;
        for (Zombies* zombie : zombies) {
            const int before = spawner->count_now_alive();
            spawner->Zombie_SetActiveFalse(*zombie);
            if (before > 1) {
                EXPECT_EQ(spawner->count_now_alive(), before - 1);
            }
        }
        paid += 10 * wave;
        session.world().run_seconds(1.6f, frame);  // the popup pays at its end
        EXPECT_EQ(manager->money_for_one_game, paid) << "after wave " << wave;
        EXPECT_EQ(spawner->text_wave_count->text, std::to_string(wave + 1));
    }
    EXPECT_EQ(spawner->pm->text_roundMoney->text, std::to_string(paid));
}

// The repetitions write their growth into the scene's own table; a new game
// scene builds its table from the content again.
TEST_F(GameSceneRun, ANewGameSceneStartsAgainFromTheAuthoredCounts) {
    const AuthoredWave& authored = shipped_assets()->content.waves.back();
    const int authored_waves = static_cast<int>(shipped_assets()->content.waves.size());
    spawner->pm->HP_max = spawner->pm->HP_current = 1.0e6f;
    while (ZombiePoolTest::wave_count <= authored_waves) {
        session.world().run_seconds(16.0f, frame);
        for (Zombies* zombie : alive()) spawner->Zombie_SetActiveFalse(*zombie);
    }
    ASSERT_GT(spawner->WaveConstructor1.back().count_zombies_in_wave, authored.count_zombies_in_wave);

    session.world().load_scene(1);
    session.world().run_frame(frame);

    ZombiePoolTest* again = session.world().find_object_of_type<ZombiePoolTest>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ZombiePoolTest::wave_count, 1);
    const WaveConstructor& last = again->WaveConstructor1.back();
    EXPECT_EQ(last.count_zombies_in_wave, authored.count_zombies_in_wave);
    ASSERT_EQ(last.types_zombies_in_wave.size(), authored.entries.size());
    for (std::size_t i = 0; i < authored.entries.size(); ++i) {
        EXPECT_EQ(last.types_zombies_in_wave[i].count, authored.entries[i].count) << i;
    }
}

}  // namespace
}  // namespace zw
