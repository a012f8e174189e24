// Zombies: damage, burning, death and the drop.
#include <algorithm>
#include <string>

#include "engine/effects/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/visibility/renderer.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"
#include "zombies/item_script.h"
#include "zombies/rag_doll.h"
#include "zombies/zombies.h"

namespace zw {
namespace {

constexpr float crawler_ragdoll_tilt = 55.0f;

float wave_number() { return static_cast<float>(ZombiePoolTest::wave_count); }

}  // namespace

float Zombies::experience_for_shot() { return ZombiePoolTest::wave_count == 1 ? 5.0f : 4.0f * wave_number() - 2.0f; }

float Zombies::experience_for_blast() {
    return ZombiePoolTest::wave_count == 1 ? 5.0f : 5.0f * wave_number() - 2.0f;
}

void Zombies::GetDamage(float damage, int force) {
    if (!takes_fatal_damage(damage)) return;
    Death(force);
}

void Zombies::GetDamage(float damage, int force, Transform& barrel, float radius) {
    if (!takes_fatal_damage(damage)) return;
    DeathFromExplosion(force, barrel, radius);
}

// A dead zombie ignores damage, so the death comes once per life even when a
// blast or a spread of rays strikes several hit boxes at once.
bool Zombies::takes_fatal_damage(float damage) {
    if (HP_now <= 0.0f || shielded()) return false;
    HP_now -= damage;
    if (HP_now > 0.0f || state == ZombieState::Death) return false;
    unsubscribe();
    state = ZombieState::Death;
    death_frame_ = world().clock().frame_count();
    return true;
}

bool Zombies::shielded() const { return shielded_frame_ == world().clock().frame_count(); }

void Zombies::CheckFire(float damage) {
    if (state == ZombieState::Death || shielded()) return;
    if (multipl_fire_damage_ == 0) {
        multipl_fire_damage_ = 1;
        start_routine(Fire());
    } else {
        multipl_fire_damage_ = std::clamp(multipl_fire_damage_ + 1, 0, most_burn_level);
    }
    damage_from_fire_ = damage;
}

// Each flame hit adds a second of burning; each second deals a fifth of the
// latest flame hit for every second still pending.
Routine Zombies::Fire() {
    const int life = life_;
    if (fire_ps) fire_ps->play();
    while (multipl_fire_damage_ >= 1) {
        co_await wait_seconds(1.0);
        const float burn = damage_from_fire_ * static_cast<float>(multipl_fire_damage_) / 5.0f;
        burning_now_ = true;
        GetDamage(burn, 0);
        burning_now_ = false;
        log::debug("a burning zombie loses " + std::to_string(burn));
        if (life != life_) co_return;
        --multipl_fire_damage_;
    }
    if (fire_ps) fire_ps->stop();
}

void Zombies::Death(int force) {
    if (a_s) a_s->stop();
    RagDoll* body = spawn_ragdoll();
    give_experience(experience_for_shot(), burning_now_ ? "fire" : "shot");
    if (body) {
        const Vector3 look = player_tr ? player_tr->forward() : Vector3::zero();
        body->SetPlayerLook(look, static_cast<float>(force), fire_ps && fire_ps->is_emitting());
        dress_ragdoll(*body);
    }
    unsubscribe();
    GetItem();
    leave_for_pool();
}

// An explosion death pushes the ragdoll away from the blast and never sets it
// burning.
void Zombies::DeathFromExplosion(int force, Transform& barrel, float radius) {
    RagDoll* body = spawn_ragdoll();
    give_experience(experience_for_blast(), "explosion");
    if (body) {
        body->Exl(static_cast<float>(force), barrel.position(), radius);
        dress_ragdoll(*body);
    }
    unsubscribe();
    GetItem();
    leave_for_pool();
}

// A crawler's body lies tilted forward about its x axis.
RagDoll* Zombies::spawn_ragdoll() {
    if (!ragdoll) return nullptr;
    Quaternion rotation = transform().rotation();
    if (zombie_type == ZombieType::Crawling) {
        const Vector3 euler = rotation.euler_angles();
        rotation = Quaternion::euler(crawler_ragdoll_tilt, euler.y, euler.z);
    }
    GameObject& body = world().instantiate(*ragdoll, transform().position(), rotation);
    return body.get_component<RagDoll>();
}

void Zombies::dress_ragdoll(RagDoll& body) {
    if (const Renderer* mesh = game_object().get_component_in_children<Renderer>(true)) body.target_mesh = mesh->color;
}

void Zombies::give_experience(float count, const char* cause) {
    world().trace().write("zombie_killed",
                          {{"zombie", serial},
                           {"kind", zombie_type_name(zombie_type)},
                           {"cause", cause},
                           {"experience", count}});
    if (player_sc) player_sc->SetExp(count);
}

// Without a spawner there is no pool to return to; the zombie still leaves.
void Zombies::leave_for_pool() {
    if (zpt) {
        zpt->Zombie_SetActiveFalse(*this);
    } else {
        game_object().set_active(false);
    }
}

// Half the kills draw an entry of the table; an allowed entry then drops
// half the time. With three allowed entries a kill drops one time in four.
void Zombies::GetItem() {
    Random& random = world().random();
    if (random.range(0, 2) != 0 || tdi.empty()) return;
    const TypesDroppedItems& entry = tdi[static_cast<std::size_t>(random.range(0, static_cast<int>(tdi.size())))];
    if (!entry.has_dropped || random.range(0, 2) != 0 || !item) return;
    GameObject& drop = world().instantiate(*item, transform().position(), Quaternion::identity());
    if (ItemScript* pickup = drop.get_component<ItemScript>()) pickup->InitializeItem(entry.type);
}

}  // namespace zw
