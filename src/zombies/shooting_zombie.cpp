#include "zombies/shooting_zombie.h"

#include "manager/game_manager.h"
#include "engine/animation/animation_events.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "zombies/zombie_bullet.h"

namespace zw {
namespace {

// Whatever the game's speed: it turns even while everything else stands.
constexpr float aim_turn_degrees = 1.0f;

}  // namespace

void ShootingZombie::register_animation_events() {
    AnimationEvents::register_method<ShootingZombie>("Shot", &ShootingZombie::Shot);
    // Out of sight it joins the re-aim event again.
    AnimationEvents::answer_once_per_play("Shot", {hash_shot});
}

void ShootingZombie::BULLET_IS_READY(bool value) {
    if (value && anim) anim->set_trigger(hash_shot);
    bullet_is_ready = value;
}

// Its voice is the shot, not a growl. The bullet is cloned here, once.
void ShootingZombie::on_start() {
    // The base goes first, so that a clip it may choose gives way to the shot set below.
    Zombies::on_start();
    if (a_s && sounds_of_zombie) a_s->clip = sounds_of_zombie->clip_for_shoting_zombie;
    BULLET_IS_READY(true);
    if (!prefab_bullet) return;
    GameObject& clone = world().instantiate(*prefab_bullet, transform().position(), Quaternion::identity());
    bullet_this_zombie_ = clone;
    zb_ = clone.get_component<ZombieBullet>();
    if (!zb_) return;
    zb_->pm = player_sc;
    zb_->shoot_zombie_sc = *this;
    zb_->damage = start_damage_bullet;
}

void ShootingZombie::on_enable() {
    Zombies::on_enable();
    // A life that ended between request and release would leave this raised, and Povedenie would
    // then not restore the walk.
    start_shot_ = false;
    // On a switch-on before on_start there is no bullet yet; on_start sets the damage itself.
    if (zb_) zb_->damage = start_damage_bullet;
}

void ShootingZombie::PlayingAudio() {}

// True only within range, 40 units included, and with nothing on the lm layers between muzzle and
// player. Range is measured from the zombie's own position, the line from the muzzle. Either
// failure also sets the walk flag, so asking has a side effect. Without a physics system the line
// counts as clear.
bool ShootingZombie::Check_Distance_And_Raycast() {
    if (!player_tr) return false;
    const Vector3 target = player_tr->position();
    if (Vector3::distance(transform().position(), target) > shot_range) {
        if (anim) anim->set_bool(hash_walk, true);
        return false;
    }
    const Vector3 muzzle = bullet_start_point ? bullet_start_point->position() : transform().position();
    PhysicsSystem* physics = world().system<PhysicsSystem>();
    if (physics != nullptr && physics->linecast(muzzle, target, lm)) {
        if (anim) anim->set_bool(hash_walk, true);
        return false;
    }
    return true;
}

void ShootingZombie::SetDestionation() {
    Zombies::SetDestionation();
    if (Check_Distance_And_Raycast()) {
        state = ZombieState::Attack;
        if (nva) nva->set_is_stopped(true);
        // Shot subscribes again once the player is out of range or behind cover.
        unsubscribe();
    } else {
        if (nva) nva->set_is_stopped(false);
        state = ZombieState::Move;
    }
}

// No health test here: a dead shooter is in Death and does nothing.
void ShootingZombie::Povedenie() {
    if (state == ZombieState::Attack) {
        aim_and_shoot();
    } else if (state == ZombieState::Move && !start_shot_ && anim) {
        // Reached only with no shot under way, so the walk does not cut into a clip that has yet
        // to release its bullet.
        if (!anim->get_bool(hash_walk)) anim->set_bool(hash_walk, true);
        if (anim->get_bool(hash_wait_for_shot)) anim->set_bool(hash_wait_for_shot, false);
    }
}

void ShootingZombie::aim_and_shoot() {
    if (anim) {
        if (!anim->get_bool(hash_wait_for_shot)) anim->set_bool(hash_wait_for_shot, true);
        if (anim->get_bool(hash_walk)) anim->set_bool(hash_walk, false);
    }
    show_sliding_arms();
    if (bullet_is_ready) {
        if (anim) anim->set_trigger(hash_shot);
        start_shot_ = true;
        // Lowered with the request, so later calls keep turning toward the player without asking
        // for the same bullet again.
        bullet_is_ready = false;
    }
    face_player(aim_turn_degrees);
}

// The moment the bullet leaves the muzzle in the shot clip.
void ShootingZombie::Shot() {
    if (shot_ps) shot_ps->play();
    if (GameManager::audio_in_game && a_s && a_s->clip) a_s->play_one_shot(*a_s->clip);
    start_shot_ = false;
    // The trigger can be asked for twice around a bullet's return, and a
    // second shot clip must not pull the bullet in flight back to the muzzle.
    if (bullet_this_zombie_ && !bullet_this_zombie_->active_self()) {
        // Placed and turned while still switched off, so it appears at the muzzle and not where it
        // last vanished.
        Transform& muzzle = bullet_start_point ? *bullet_start_point : transform();
        bullet_this_zombie_->transform().set_position(muzzle.position());
        bullet_this_zombie_->transform().set_rotation(muzzle.rotation());
        bullet_this_zombie_->set_active(true);
    }
    if (zb_) zb_->angle = hit_angle();
    // BULLET_IS_READY(true) sets the trigger and leaves the flag up, so a clip begun that way
    // arrives here with it still raised.
    bullet_is_ready = false;
    // With the player still in reach, Attack stays and the agent remains stopped.
    if (Check_Distance_And_Raycast()) return;
    if (nva) nva->set_is_stopped(false);
    subscribe();
    state = ZombieState::Move;
}

void ShootingZombie::bullet_vanishes() {
    if (zb_) zb_->ZombieDie();
}

void ShootingZombie::Death(int force) {
    bullet_vanishes();
    Zombies::Death(force);
}

void ShootingZombie::DeathFromExplosion(int force, Transform& barrel, float radius) {
    bullet_vanishes();
    Zombies::DeathFromExplosion(force, barrel, radius);
}

void ShootingZombie::remap_clone_links(const CloneMap& map) {
    // The bullet links are not mapped, because on_start gives each zombie a bullet of its own.
    Zombies::remap_clone_links(map);
    map(shot_ps);
    map(bullet_start_point);
}

}  // namespace zw
