#include "zombies/zombie_bullet.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "player/player_move.h"
#include "weapons/barell_expl.h"
#include "zombies/shooting_zombie.h"

namespace zw {

// Each shot. On the very first one the body is not known yet; the set-up
// right after launches it.
void ZombieBullet::on_enable() {
    cor_life_time_ = start_routine(life_time());
    if (shoot_zombie_sc) shoot_zombie_sc->bullet_is_ready = false;
    if (rg_) launch();
}

void ZombieBullet::on_start() {
    rg_ = game_object().get_component<Rigidbody>();
    if (rg_) launch();
}

void ZombieBullet::launch() { rg_->set_velocity(transform().forward() * flight_speed); }

Routine ZombieBullet::life_time() {
    co_await wait_seconds(life_seconds);
    if (shoot_zombie_sc) shoot_zombie_sc->BULLET_IS_READY(true);
    game_object().set_active(false);
}

// The first collider met ends the flight, whatever it is; only the player's
// bullet hit box is hurt.
void ZombieBullet::on_trigger_enter(Collider& other) {
    if (!game_object().active_in_hierarchy()) return;
    const std::string& tag = other.game_object().tag();
    if (tag == hash_collider_bullet) {
        if (pm) pm->GetDamaged(damage, angle);
    } else if (tag == hash_collider_barrel) {
        if (auto* barrel = other.game_object().get_component<BarellExpl>()) barrel->DoHit(barrel_hits);
    }
    stop_routine(cor_life_time_);
    end_flight();
}

void ZombieBullet::ZombieDie() {
    if (cor_life_time_) stop_routine(cor_life_time_);
    end_flight();
}

void ZombieBullet::end_flight() {
    if (shoot_zombie_sc) shoot_zombie_sc->BULLET_IS_READY(true);
    game_object().set_active(false);
}

}  // namespace zw
