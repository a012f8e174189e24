// What a shot ray does to what it strikes, and the impact effects it shows.
#include "engine/effects/particle_system.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "weapons/barell_expl.h"
#include "weapons/guns.h"
#include "zombies/damaged_collider.h"

namespace zw {
namespace {

// Dust sits off the surface so that it is not half buried in it.
constexpr float dust_lift = 0.2f;

}  // namespace

void Guns::WhatHit(const RaycastHit& hit) {
    if (hit.collider == nullptr) return;
    const GameObject& struck = hit.collider->game_object();
    if (struck.compare_tag(obstacles)) {
        HitObstacles(hit);
    } else if (struck.compare_tag(enemy)) {
        HitEnemy(hit);
    } else if (struck.compare_tag(ragdoll)) {
        HitRagDoll(hit);
    } else if (struck.compare_tag(barrel)) {
        HitBarrel(hit);
    }
}

void Guns::HitObstacles(const RaycastHit& hit) {
    SetPoofPool(hit.point + hit.normal * dust_lift, impact_rotation(hit));
    pm->shhot = false;
}

// The blood shows before the damage lands, so a killing shot still bleeds.
void Guns::HitEnemy(const RaycastHit& hit) {
    SetBloodPool(hit.point, impact_rotation(hit));
    if (auto* part = hit.collider->game_object().get_component<DamagedCollider>()) part->SetDamage(Damage, force);
    pm->shhot = false;
}

// The push runs along the struck body's own forward, not along the shot.
void Guns::HitRagDoll(const RaycastHit& hit) {
    if (auto* body = hit.collider->game_object().get_component<Rigidbody>()) {
        const Transform& struck = hit.transform != nullptr ? *hit.transform : hit.collider->transform();
        const float push = static_cast<float>(force / 3);
        body->add_force(struck.forward() * push, ForceMode::Impulse);
    }
    SetBloodPool(hit.point, impact_rotation(hit));
    pm->shhot = false;
}

// The barrel is hit last, so one that explodes now has its dust already.
void Guns::HitBarrel(const RaycastHit& hit) {
    SetPoofPool(hit.point + hit.normal * dust_lift, impact_rotation(hit));
    pm->shhot = false;
    if (auto* worn = hit.collider->game_object().get_component<BarellExpl>()) worn->DoHit(1);
}

// Facing out of the surface, with a random whole-degree roll.
Quaternion Guns::impact_rotation(const RaycastHit& hit) {
    const Vector3 facing = Quaternion::look_rotation(hit.normal).euler_angles();
    const int roll = world().random().range(0, 360);
    return Quaternion::euler(facing.x, facing.y, static_cast<float>(roll));
}

void Guns::SetBloodPool(Vector3 point, Quaternion rotation) { place_from_pool(ps_bloods_pool, i_pool_blood, point, rotation); }

void Guns::SetPoofPool(Vector3 point, Quaternion rotation) { place_from_pool(ps_poofs_pool, i_pool_poof, point, rotation); }

// A slot is free while its effect is switched off; a busy slot drops the
// effect and is tried again by the next hit.
void Guns::place_from_pool(std::vector<Ref<ParticleSystem>>& pool, int& slot, Vector3 point, Quaternion rotation) {
    if (slot > count_blood_pool - 1) slot = 0;
    const auto index = static_cast<std::size_t>(slot);
    if (index >= pool.size() || !pool[index]) return;
    GameObject& effect = pool[index]->game_object();
    if (effect.active_self()) return;
    effect.transform().set_position_and_rotation(point, rotation);
    effect.set_active(true);
    pool[index]->play();
    slot += 1;
    if (slot > count_blood_pool - 1) slot = 0;
}

}  // namespace zw
