/*
 * Carries a shot from request to ray. While the player's `is_cast_laser` is on, a physics step
 * runs CastLaser, Raycast_Laser and, if `shhot` is pending, Shot, which clears the request and
 * hands its ray's strike to WhatHit. The frame hook counts rest time and drops requests during an
 * overheat lock. Shot uses `pm` unchecked, relying on Raycast_Laser to have tested it.
 */
#include "weapons/guns.h"

#include "manager/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "engine/visibility/renderer.h"
#include "player/player_move.h"

namespace zw {

// Runs once, after the first switch-on.
void Guns::on_start() {
    a_s = game_object().get_component<AudioSource>();
    if (pm) pm->is_cast_laser = false;
    mr = game_object().get_component<Renderer>();
    if (mr) mr->set_enabled(false);
    // Above the rest threshold of 0.1, so the weapon begins at rest: Freeze may run while Hot
    // waits.
    time_no_shoot = 1.0f;
    if (blood_ps) make_pools();
}

// One more effect of each kind than authored; made once and reused for the
// rest of the scene, so a shot never clones anything.
void Guns::make_pools() {
    // The raised count is also the wrap limit in place_from_pool: 3 authored gives slots 0 to 3.
    count_blood_pool += 1;
    ps_bloods_pool.assign(static_cast<std::size_t>(count_blood_pool), {});
    ps_poofs_pool.assign(static_cast<std::size_t>(count_blood_pool), {});
    const Vector3 here = transform().position();
    for (int i = 0; i < count_blood_pool; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        GameObject& blood = world().instantiate(blood_ps->game_object(), here, Quaternion::identity());
        // An active effect counts as a busy slot, so each one must start switched off.
        blood.set_active(false);
        ps_bloods_pool[slot] = blood.get_component<ParticleSystem>();
        if (poof_ps) {
            GameObject& poof = world().instantiate(poof_ps->game_object(), here, Quaternion::identity());
            poof.set_active(false);
            ps_poofs_pool[slot] = poof.get_component<ParticleSystem>();
        }
    }
    i_pool_blood = 0;
    i_pool_poof = 0;
}

void Guns::on_physics_step() {
    if (pm) CastLaser(pm->is_cast_laser);
}

void Guns::on_enable() {
    if (!pm) return;
    pm->now_gun_script = this;
    if (pbp) {
        start_routine(Freeze());
        start_routine(Hot());
        peregrev = false;
    }
    pm->time_beetwen_guns = time_betwen_shoots;
    pm->shhot = false;
    if (mr) mr->set_enabled(false);
    pm->is_cast_laser = false;
    // Time spent switched off counts as rest, and Freeze cools faster the longer the rest: off at
    // 20 s and on at 50 s adds 30. On the first switch-on no such time is stored yet, and on_start
    // then overwrites the sum.
    time_no_shoot += static_cast<float>(world().clock().real_time()) - time_to_continue;
    // The player's mark is shared between weapons, so one at 7.9 clears a mark left by another. At
    // 8 or more the mark stays and leads to the fresh lock below.
    if ((peregrev || pm->peregrev) && temp < 8.0f) {
        peregrev = false;
        pm->peregrev = false;
    }
    // Switching off stopped the lock that would have lifted the player's
    // mark; a weapon still this hot takes a fresh lock, which ends.
    if (pm->peregrev && pbp) start_routine(WaitFreeze());
}

void Guns::on_disable() { time_to_continue = static_cast<float>(world().clock().real_time()); }

void Guns::on_frame() {
    Time_No_Shoot();
    if (peregrev && pm) pm->shhot = false;
}

void Guns::CastLaser(bool is_cast) {
    if (mr) mr->set_enabled(is_cast);
    if (is_cast) Raycast_Laser();
}

// The beam's local z scale is its length: the first obstacle within range,
// or the whole range.
void Guns::Raycast_Laser() {
    PhysicsSystem* physics = world().system<PhysicsSystem>();
    const Vector3 scale = transform().local_scale();
    // `laser_dist` is beam scale per unit of distance: at 0.5, a clear path gives 50 and a hit at
    // 12 gives 6.
    float length = laser_dist * shot_range;
    if (physics != nullptr) {
        if (auto hit = physics->raycast(transform().position(), transform().forward(), shot_range)) {
            length = hit->distance * laser_dist;
        }
    }
    transform().set_local_scale(Vector3{scale.x, scale.y, length});
    if (pm && pm->shhot && !peregrev) Shot();
}

// The spread grows by a degree per second of continuous fire, counted up to
// the request, so the first shot goes straight.
void Guns::Shot() {
    if (shot_ps) shot_ps->play();
    pm->shhot = false;
    if (bullet_ps) bullet_ps->play();
    if (a_s && GameManager::audio_in_game) a_s->play();
    const float s = spread();
    const Vector2 first = world().random().inside_unit_circle();
    const Vector2 second = world().random().inside_unit_circle();
    Vector3 direction = transform().forward();
    if (fire_empty) direction = spread_direction(*fire_empty, s * first.x, s * second.y);
    send_along(shot_ps, direction);
    send_along(bullet_ps, direction);
    fire_ray(direction);
}

float Guns::spread() const { return clamp(pm->fire_time_of_request, -max_razbros, max_razbros); }

float Guns::spread_at_shot() const { return clamp(pm->time_shooting, -max_razbros, max_razbros); }

Vector3 Guns::spread_direction(Transform& fire_point, float pitch, float yaw) {
    // Setting the local rotation outright, not adding to it, keeps the spread of successive shots
    // from building up.
    fire_point.set_local_rotation(Quaternion::euler(pitch, yaw, 0.0f));
    const Vector3 direction = fire_point.forward();
    fire_point.set_rotation(Quaternion::euler(0.0f, 0.0f, 0.0f));
    return direction;
}

void Guns::send_along(const Ref<ParticleSystem>& effect, Vector3 direction) {
    if (effect) effect->transform().set_rotation(Quaternion::look_rotation(direction));
}

void Guns::fire_ray(Vector3 direction) { fire_ray_from(transform().position(), direction); }

void Guns::fire_ray_from(Vector3 origin, Vector3 direction) {
    PhysicsSystem* physics = world().system<PhysicsSystem>();
    if (physics == nullptr) return;
    if (auto hit = physics->raycast(origin, direction, shot_range)) WhatHit(*hit);
}

// Stores the baseline that Hot and IncreaseDamageThisGun measure from. With damage 10 and interval
// 0.2 unchanged, Hot's ratio is 1; raising damage to 13 makes it 13.2 / 10.2, about 1.29.
void Guns::InitializeWeapons() {
    start_damage = Damage;
    start_time_betweenShots = time_betwen_shoots;
}

void Guns::remap_clone_links(const CloneMap& map) {
    map(shot_ps);
    map(bullet_ps);
    map(peregrev_ps);
    map(fire_empty);
    map(a_s);
    map(mr);
}

}  // namespace zw
