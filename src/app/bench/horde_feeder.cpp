#include "app/bench/horde_feeder.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/scene/world.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw::bench {
namespace {

// Far beyond any horde's bite in one frame, and still a number the HUD can
// print as a whole one.
constexpr float standing_health = 1e9f;

}  // namespace

void HordeFeeder::on_start() {
    spawner_ = world().find_object_of_type<ZombiePoolTest>();
    player_ = world().find_object_of_type<PlayerMove>();
    gather_kinds();
}

// Every zombie template of the scene, grouped by kind: whatever kinds the
// content defines join the horde without the bench naming them.
void HordeFeeder::gather_kinds() {
    std::map<ZombieType, ZombiesTypes> by_kind;
    for (GameObject* object : world().templates()) {
        const Zombies* zombie = object->get_component<Zombies>();
        if (zombie == nullptr) continue;
        ZombiesTypes& kind = by_kind[zombie->zombie_type];
        kind.zombie_type = zombie->zombie_type;
        kind.zombie_prefabs.emplace_back(*object);
    }
    kinds_.clear();
    for (auto& [type, kind] : by_kind) kinds_.push_back(std::move(kind));
}

int HordeFeeder::alive() const { return spawner_ ? spawner_->count_now_alive() : 0; }

void HordeFeeder::on_frame() {
    keep_player_standing();
    if (!spawner_ || kinds_.empty()) return;
    const int missing = std::min(wanted_alive - alive(), most_per_frame);
    if (missing <= 0) return;
    WaveConstructor batch;
    batch.name = "bench top-up";
    batch.count_spawns_in_wave = 1;
    batch.count_zombies_in_wave = missing;
    // One zombie per entry, kinds taken in turn, so that every kind is fed
    // evenly whatever the batch size.
    for (int i = 0; i < missing; ++i) {
        batch.types_zombies_in_wave.push_back({kinds_[static_cast<std::size_t>(next_kind_)], 1});
        next_kind_ = (next_kind_ + 1) % static_cast<int>(kinds_.size());
    }
    spawner_->RepeatLastWave(batch);
}

void HordeFeeder::keep_player_standing() {
    if (!player_) return;
    player_->HP_max = standing_health;
    player_->HP_current = standing_health;
}

}  // namespace zw::bench
