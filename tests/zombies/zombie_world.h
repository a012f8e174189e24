#pragma once
// A small arena for zombie tests: the engine's systems, a floor with its
// navmesh, the game manager, a player at the origin facing +Z with its
// attack-range volume, and the shipped zombie content (kinds, templates and
// animation controllers). Zombies come either from a spawner with a wave
// table (the real hand-over: fresh clones, then the pool) or straight from a
// template, with no spawner at all.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "manager/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/installation/engine_systems.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"
#include "scenes/scene_layers.h"
#include "scenes/zombie_templates.h"
#include "waves/has_spawn_visible.h"
#include "waves/spawn_render_obj.h"
#include "waves/zombie_pool_test.h"
#include "zombies/player_attack_collider.h"
#include "zombies/zombies.h"

namespace zw::testing {

constexpr float frame = 1.0f / 60.0f;
// Room for a shooter to stand beyond its range.
constexpr float floor_side = 100.0f;

inline const GameAssets& shipped_assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return *load.assets;
}

class ZombieWorld {
public:
    explicit ZombieWorld(ZombieType kind = ZombieType::Walking, std::uint64_t seed = 11) : world(seed) {
        ZombiePoolTest::wave_count = 0;
        ZombiePoolTest::Set().clear();
        GameManager::audio_in_game = true;
        install_engine_systems(world);
        build_floor();
        manager = &world.create_object("GameManager").add_component<GameManager>();
        build_player();
        world.run_frame(frame);
        // Plenty of health, no regeneration and a distant level, so that
        // neither death, a health tick nor a level-up gets in the way of
        // counting hits and experience.
        player->HP_max = 100000.0f;
        player->HP_current = 100000.0f;
        player->auto_regen_HP_count = 0.0f;
        player->required_exp_for_lvl = 1.0e9f;
        kind_tuning = *shipped_assets().content.kind(kind);
        zombie_template = &build_zombie_template(world, kind_tuning, kind_tuning.looks.front());
    }

    Zombies& template_zombie() { return *zombie_template->get_component<Zombies>(); }

    // A spawner whose every wave holds `per_wave` zombies of our template in
    // one batch, at a spawn point `distance` ahead of the player. Its first
    // wave is out after the frame this runs.
    ZombiePoolTest& start_waves(int per_wave = 1, int waves = 3, float distance = 8.0f) {
        GameObject& point = world.create_object("Spawn");
        point.transform().set_position(Vector3{0.0f, 0.0f, distance});
        GameObject& marker = world.create_object("Marker", &point.transform());
        point.add_component<HasSpawnVisible>().render = marker.add_component<SpawnRenderObj>();
        GameObject& object = world.create_object("Spawner");
        object.set_active(false);
        spawner = &object.add_component<ZombiePoolTest>();
        for (int i = 0; i < waves; ++i) spawner->WaveConstructor1.push_back(one_kind_wave(per_wave));
        spawner->spawn_points.emplace_back(point);
        spawner->pm = *player;
        spawner->all_animators = shipped_assets().zombie_animators;
        object.set_active(true);
        world.run_frame(frame);
        return *spawner;
    }

    // A zombie with no spawner: it is switched off at its death instead of
    // going back to a pool. Set up after one frame.
    Zombies& clone_alone(Vector3 position = Vector3{0.0f, 0.0f, 8.0f}) {
        GameObject& clone = world.instantiate(*zombie_template, position, Quaternion::identity());
        const int slot = ZombiePoolTest::ReturnArrayIndexOfAnimators(kind_tuning.kind);
        clone.get_component<Animator>()->set_controller(
            shipped_assets().zombie_animators[static_cast<std::size_t>(slot)].animator_controllers.front());
        Zombies& zombie = *clone.get_component<Zombies>();
        zombie.player_sc = *player;
        world.run_frame(frame);
        return zombie;
    }

    std::vector<Zombies*> alive() const { return world.find_objects_of_type<Zombies>(); }
    Zombies& only_zombie() const {
        const std::vector<Zombies*> found = alive();
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }

    template <class T>
    int count_of() const {
        return static_cast<int>(world.find_objects_of_type<T>().size());
    }

    // Runs frames until `done` holds or `seconds` of game time have passed.
    template <class Done>
    bool run_until(Done done, float seconds = 20.0f) {
        for (float t = 0.0f; t < seconds; t += frame) {
            if (done()) return true;
            world.run_frame(frame);
        }
        return done();
    }

    World world;
    GameManager* manager = nullptr;
    PlayerMove* player = nullptr;
    GameObject* attack_range = nullptr;
    GameObject* bullet_hit_box = nullptr;
    ZombieKindTuning kind_tuning;
    GameObject* zombie_template = nullptr;
    ZombiePoolTest* spawner = nullptr;

private:
    void build_floor() {
        GameObject& floor = world.create_object("Floor");
        floor.set_layer(scene_layers::ground);
        floor.transform().set_position(Vector3{0.0f, -0.5f, 0.0f});
        floor.add_component<BoxCollider>(Vector3{floor_side, 1.0f, floor_side});
        floor.add_component<NavMeshGeometry>(NavMeshRole::Walkable, Vector3{floor_side, 1.0f, floor_side});
    }

    void build_player() {
        GameObject& body = world.create_object("Player");
        body.set_tag("Player");
        player = &body.add_component<PlayerMove>();
        attack_range = &world.create_object("Attack range", &body.transform());
        attack_range->set_tag("AttackCollider");
        attack_range->set_layer(scene_layers::player);
        SphereCollider& reach = attack_range->add_component<SphereCollider>(1.0f);
        reach.center = Vector3{0.0f, 1.0f, 0.0f};
        reach.is_trigger = true;
        attack_range->add_component<PlayerAttackCollider>().pm = *player;
        bullet_hit_box = &world.create_object("Bullet hit box", &body.transform());
        bullet_hit_box->set_tag("ColliderBullet");
        bullet_hit_box->set_layer(scene_layers::player_hit_box);
        CapsuleCollider& hit_box = bullet_hit_box->add_component<CapsuleCollider>(0.35f, 1.8f);
        hit_box.center = Vector3{0.0f, 0.9f, 0.0f};
        hit_box.is_trigger = true;
    }

    WaveConstructor one_kind_wave(int count) {
        WaveConstructor wave;
        wave.name = "test wave";
        wave.count_zombies_in_wave = count;
        wave.count_spawns_in_wave = 1;
        TypesData data;
        data.Type_Zombie.zombie_type = kind_tuning.kind;
        data.Type_Zombie.zombie_prefabs.emplace_back(*zombie_template);
        data.count = count;
        wave.types_zombies_in_wave.push_back(std::move(data));
        return wave;
    }
};

}  // namespace zw::testing
