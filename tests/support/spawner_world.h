/*
 * Builds the scene in code and wires its parts together, so a test can drive waves without the
 * shipped content. The constructor makes everything except the spawner, and start() then hands the
 * points, the texts, the bar and the wave table to a new spawner and runs one frame. Points and
 * visibility marks that should count for the first wave must therefore be arranged before start().
 * After that a test moves time through the world and gives zombies back with kill(), which is what
 * ends waves.
 */
#pragma once
// A small game scene for the wave loop: a player, a few spawn points, one
// zombie template per kind, the popup, and a spawner switched on last with
// the wave table the test gives.
#include <memory>
#include <string>
#include <vector>

#include "manager/game_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "player/player_move.h"
#include "waves/has_spawn_visible.h"
#include "waves/money_for_rouind.h"
#include "waves/zombie_pool_test.h"
#include "zombies/simple_zombie.h"

namespace zw::testing {

// The kind and the template are given separately, so a test can list a template under a kind that
// is not its own.
inline TypesData entry(GameObject& zombie_template, ZombieType kind, int count) {
    TypesData data;
    data.Type_Zombie.zombie_type = kind;
    data.Type_Zombie.zombie_prefabs.emplace_back(zombie_template);
    data.count = count;
    return data;
}

// The total is taken as given and not summed from the entries, so the caller keeps the two in
// step. The batches divide the counts: 10 zombies in 3 batches come 3 at a time.
inline WaveConstructor wave(int total, int batches, std::vector<TypesData> entries) {
    WaveConstructor w;
    w.name = "test wave";
    w.count_zombies_in_wave = total;
    w.count_spawns_in_wave = batches;
    w.types_zombies_in_wave = std::move(entries);
    return w;
}

class SpawnerWorld {
public:
    explicit SpawnerWorld(std::uint64_t seed = 7, int spawn_point_count = 4) : world(seed) {
        GameObject& manager_object = world.create_object("GameManager");
        manager = &manager_object.add_component<GameManager>();
        GameObject& player_object = world.create_object("Player");
        player = &player_object.add_component<PlayerMove>();
        round_money = &world.create_object("RoundMoney").add_component<Text>();
        player->text_roundMoney = *round_money;
        // Puts the points on the x axis at 10, 20, 30 and so on, which gives each its own distance
        // from the player.
        for (int i = 0; i < spawn_point_count; ++i) add_spawn_point(Vector3{10.0f * static_cast<float>(i + 1), 0, 0});
        // Made in the order of the kinds' numbers, because template_of() uses the kind as an
        // index.
        for (int kind = 0; kind < zombie_type_count; ++kind) make_template(static_cast<ZombieType>(kind));
        wave_text = &world.create_object("WaveText").add_component<Text>();
        progress = &world.create_object("WaveProgress").add_component<ProgressBar>();
        GameObject& popup_object = world.create_object("MoneyPopup");
        popup_text = &world.create_object("MoneyPopupText").add_component<Text>();
        popup = &popup_object.add_component<MoneyForRouind>();
        popup->moneyText = *popup_text;
    }

    // The marker at an index belongs to the point at the same index, and tests set its is_visible
    // to put that point on or off screen. A point added after start() is not passed to the
    // spawner.
    GameObject& add_spawn_point(Vector3 position) {
        GameObject& point = world.create_object("Spawn " + std::to_string(points.size()));
        point.transform().set_position(position);
        GameObject& marker = world.create_object("Marker", &point.transform());
        SpawnRenderObj& render = marker.add_component<SpawnRenderObj>();
        point.add_component<HasSpawnVisible>().render = render;
        points.push_back(&point);
        markers.push_back(&render);
        return point;
    }

    GameObject& template_of(ZombieType kind) { return *templates[static_cast<std::size_t>(kind)]; }

    // Switches the spawner on with this table; its first wave starts at the
    // next frame's set-up.
    ZombiePoolTest& start(std::vector<WaveConstructor> table) {
        GameObject& object = world.create_object("Spawner");
        // Off while the fields are filled, so that its set-up does not run before the wave table
        // and the references are in place.
        object.set_active(false);
        spawner = &object.add_component<ZombiePoolTest>();
        spawner->WaveConstructor1 = std::move(table);
        for (GameObject* point : points) spawner->spawn_points.emplace_back(*point);
        spawner->pm = *player;
        spawner->text_wave_count = *wave_text;
        spawner->pbp_count_zombies = *progress;
        spawner->mfR = *popup;
        // Popup and spawner refer to each other; this half has to wait until the spawner exists.
        popup->zpt = *spawner;
        object.set_active(true);
        // This frame runs the spawner's set-up, so the first batch is already alive when start()
        // returns.
        world.run_frame(1.0f / 60.0f);
        return *spawner;
    }

    std::vector<Zombies*> alive() const {
        std::vector<Zombies*> found = world.find_objects_of_type<Zombies>();
        return found;
    }
    int alive_count() const { return static_cast<int>(alive().size()); }
    std::size_t pooled(ZombieType kind) { return spawner->dictionary_poll[kind].size(); }

    void kill(Zombies& zombie) { spawner->Zombie_SetActiveFalse(zombie); }
    // alive() returns a list of its own, made before the first kill. Giving back the last zombie
    // can start the next wave at once, and those newcomers are not in the list, so one call clears
    // one wave.
    void kill_all() {
        for (Zombies* zombie : alive()) kill(*zombie);
    }

    // Every zombie ever made (live and pooled), templates excluded.
    int zombies_made() const {
        int made = 0;
        // Goes through all objects, since pooled zombies are switched off and alive() does not
        // report them.
        for (GameObject* object : world.objects()) {
            if (object->get_component<Zombies>() != nullptr) ++made;
        }
        return made;
    }

    // Owns every object; the pointers below only borrow from it and end with it. An object
    // destroyed during a test leaves its old pointer in the lists.
    World world;
    GameManager* manager = nullptr;
    PlayerMove* player = nullptr;
    Text* round_money = nullptr;
    Text* wave_text = nullptr;
    ProgressBar* progress = nullptr;
    MoneyForRouind* popup = nullptr;
    Text* popup_text = nullptr;
    // Null until start(), so pooled() and the kill helpers need start() first.
    ZombiePoolTest* spawner = nullptr;
    std::vector<GameObject*> points;
    std::vector<SpawnRenderObj*> markers;

private:
    void make_template(ZombieType kind) {
        GameObject& t = world.create_template("Zombie template " + std::to_string(static_cast<int>(kind)));
        t.add_component<SimpleZombie>().zombie_type = kind;
        templates.push_back(&t);
    }
    std::vector<GameObject*> templates;
};

}  // namespace zw::testing
