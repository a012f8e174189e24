#include "app/window/lineup_stage.h"

#include <algorithm>
#include <map>

#include "platform/animation/animator.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/scene/world.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr float row_distance = 5.0f;  // in front of the player, out of biting reach
constexpr float row_spacing = 1.4f;
// Far beyond anything that may reach the player while the row stands.
constexpr float standing_health = 1e30f;
// Each kind's own attack, by its controller's trigger: a kind without one ignores it.
constexpr const char* attack_triggers[] = {"Attack1", "Shot", "ToxicHarch"};

}  // namespace

// Created as the round's scene is loaded, before anything in it has started:
// the spawner switched off never starts its waves, and still lends the
// stage its pools and spawn points.
void LineupStage::on_create() {
    spawner_ = world().find_object_of_type<ZombiePoolTest>();
    if (spawner_) spawner_->set_enabled(false);
}

void LineupStage::on_start() {
    player_ = world().find_object_of_type<PlayerMove>();
    call_the_kinds();
}

// One zombie of each kind whose template the scene holds, from the spawner.
void LineupStage::call_the_kinds() {
    if (!spawner_) return;
    std::map<ZombieType, ZombiesTypes> by_kind;
    for (GameObject* object : world().templates()) {
        const Zombies* zombie = object->get_component<Zombies>();
        if (zombie == nullptr || by_kind.contains(zombie->zombie_type)) continue;
        ZombiesTypes& kind = by_kind[zombie->zombie_type];
        kind.zombie_type = zombie->zombie_type;
        kind.zombie_prefabs.emplace_back(*object);
    }
    WaveConstructor batch;
    batch.name = "lineup";
    batch.count_spawns_in_wave = 1;
    batch.count_zombies_in_wave = static_cast<int>(by_kind.size());
    for (auto& [type, kind] : by_kind) batch.types_zombies_in_wave.push_back({kind, 1});
    spawner_->RepeatLastWave(batch);
}

void LineupStage::on_frame() {
    if (player_) player_->HP_max = player_->HP_current = standing_health;
    for (Zombies* zombie : world().find_objects_of_type<Zombies>()) {
        if (!zombie->started() || zombie->state == ZombieState::Death) continue;
        const bool in_row = std::any_of(row_.begin(), row_.end(), [zombie](const Ref<Zombies>& kept) {
            return kept.get() == zombie;
        });
        const bool kind_kept = std::any_of(row_.begin(), row_.end(), [zombie](const Ref<Zombies>& kept) {
            return kept && kept->zombie_type == zombie->zombie_type;
        });
        if (!in_row && !kind_kept && !bitten_) row_.emplace_back(*zombie);
    }
    if (row_.empty()) return;
    if (standing_since_ < 0.0) standing_since_ = world().clock().time();
    const double standing = world().clock().time() - standing_since_;
    if (!bitten_ && standing >= bite_at) {
        bitten_ = true;
        for (const Ref<Zombies>& zombie : row_) {
            if (Animator* animator = zombie ? zombie->game_object().get_component<Animator>() : nullptr) {
                for (const char* trigger : attack_triggers) animator->set_trigger(trigger);
            }
        }
    }
    if (!fallen_ && standing >= fall_at) {
        fallen_ = true;
        for (const Ref<Zombies>& zombie : row_) {
            if (zombie && zombie->state != ZombieState::Death) zombie->GetDamage(standing_health, 0);
        }
    }
}

// After the agents have moved: each in its place, facing the player.
void LineupStage::on_late_frame() { stand_in_row(); }

void LineupStage::stand_in_row() {
    if (!player_ || fallen_) return;
    const Transform& at = player_->transform();
    const Vector3 forward = at.rotation().forward();
    const Vector3 right = at.rotation().right();
    const float middle = 0.5f * static_cast<float>(row_.size() - 1);
    for (std::size_t i = 0; i < row_.size(); ++i) {
        Zombies* zombie = row_[i].get();
        if (zombie == nullptr || !zombie->is_active_and_enabled()) continue;
        const Vector3 place = at.position() + forward * row_distance + right * ((static_cast<float>(i) - middle) * row_spacing);
        if (NavMeshAgent* agent = zombie->game_object().get_component<NavMeshAgent>()) {
            agent->warp(place);
            agent->set_is_stopped(true);
        }
        zombie->transform().set_position(place);
        zombie->transform().set_rotation(Quaternion::look_rotation(forward * -1.0f));
    }
}

}  // namespace zw::app
