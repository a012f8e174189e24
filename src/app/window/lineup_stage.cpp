#include "app/window/lineup_stage.h"

#include <algorithm>
#include <map>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/world.h"
#include "engine/visibility/camera_follow.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombie_type.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr float row_distance = 5.0f;  // in front of the player, out of biting reach
constexpr float row_spacing = 1.4f;
// The eye before the row's middle, far enough for the whole row (ahead of
// the player, who would stand in the way), or near one kind alone.
constexpr float row_view_distance = 4.3f;
constexpr float row_view_height = 2.2f;
constexpr float kind_view_distance = 3.2f;
constexpr float kind_view_height = 1.7f;
constexpr float view_look_height = 0.9f;
// Far beyond anything that may reach the player while the row stands, and
// still a whole number the health bar can write (1e30 overflowed it).
constexpr float standing_health = 1e6f;
// Each kind's own attack, by its controller's trigger: a kind without one ignores it.
constexpr const char* attack_triggers[] = {"Attack1", "Shot", "ToxicHarch"};

}  // namespace

// The spawner, switched off, starts no wave and no later batch (its running
// batches are stopped too: switching a component off leaves its routines
// be), and still lends the stage its pools and spawn points.
void LineupStage::on_create() {
    spawner_ = world().find_object_of_type<ZombiePoolTest>();
    if (!spawner_) return;
    spawner_->set_enabled(false);
    spawner_->stop_all_routines();
}

void LineupStage::on_start() {
    player_ = world().find_object_of_type<PlayerMove>();
    camera_ = world().find_object_of_type<CameraFollow>();
    view_ = world().create_object("Lineup view").transform();
    send_back_the_wave();
    call_the_kinds();
}

// The spawner may have sent out its first batch before the stage was there
// to hold it (the round's first frame): back to the pools.
void LineupStage::send_back_the_wave() {
    if (!spawner_) return;
    for (Zombies* zombie : world().find_objects_of_type<Zombies>()) spawner_->Zombie_SetActiveFalse(*zombie);
}

// One zombie of each kind whose template the scene holds, from the spawner.
void LineupStage::call_the_kinds() {
    if (!spawner_) return;
    std::map<ZombieType, ZombiesTypes> by_kind;
    for (GameObject* object : world().templates()) {
        const Zombies* zombie = object->get_component<Zombies>();
        if (zombie == nullptr || by_kind.contains(zombie->zombie_type)) continue;
        if (!only_kind.empty() && only_kind != zombie_type_name(zombie->zombie_type)) continue;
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
            // What the spawner's re-aim, held here, would tell it: a shooter in
            // range takes aim and shoots.
            if (zombie) zombie->SetDestionation();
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
    // The row keeps the place it first took, though the player turns after the pointer.
    if (!row_frame_) {
        const Transform& at = player_->transform();
        row_frame_ = RowFrame{at.position(), at.rotation().forward(), at.rotation().right()};
    }
    const Vector3 forward = row_frame_->forward;
    const Vector3 right = row_frame_->right;
    const float middle = 0.5f * static_cast<float>(row_.size() - 1);
    view_the_row(row_frame_->origin + forward * row_distance, forward);
    for (std::size_t i = 0; i < row_.size(); ++i) {
        Zombies* zombie = row_[i].get();
        if (zombie == nullptr || !zombie->is_active_and_enabled()) continue;
        const Vector3 place = row_frame_->origin + forward * row_distance + right * ((static_cast<float>(i) - middle) * row_spacing);
        if (NavMeshAgent* agent = zombie->game_object().get_component<NavMeshAgent>()) {
            agent->warp(place);
            agent->set_is_stopped(true);
        }
        zombie->transform().set_position(place);
        zombie->transform().set_rotation(Quaternion::look_rotation(forward * -1.0f));
    }
}

void LineupStage::view_the_row(Vector3 middle, Vector3 forward) {
    if (!camera_ || !view_) return;
    view_->set_position(middle);
    const bool alone = row_.size() == 1;
    const float distance = alone ? kind_view_distance : row_view_distance;
    const float height = alone ? kind_view_height : row_view_height;
    camera_->target = view_;
    camera_->rules.offset = forward * -distance + Vector3{0.0f, height, 0.0f};
    camera_->rules.look_height = view_look_height;
}

}  // namespace zw::app
