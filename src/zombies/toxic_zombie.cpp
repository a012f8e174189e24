#include "zombies/toxic_zombie.h"

#include "engine/animation/animation_events.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "zombies/toxic_harch.h"

namespace zw {
namespace {

// Whatever the game's speed, as for the shooter's aim.
constexpr float spit_turn_degrees = 1.0f;

}  // namespace

void ToxicZombie::register_animation_events() {
    AnimationEvents::register_method<ToxicZombie>("InstantiaiteToxic", &ToxicZombie::InstantiaiteToxic);
    AnimationEvents::register_method<ToxicZombie>("HarchToxicEnd", &ToxicZombie::HarchToxicEnd);
    // One makes a spit, the other joins the re-aim event again.
    AnimationEvents::answer_once_per_play("InstantiaiteToxic", {hash_toxic});
    AnimationEvents::answer_once_per_play("HarchToxicEnd", {hash_toxic});
}

// Each life draws its own cooldown, so no spit comes in the first 8 seconds.
void ToxicZombie::on_enable() {
    Zombies::on_enable();
    IN_PLAYER_ATTACK_COLLIDER(false);
    if (a_s) a_s->stop();
    toxic_harch_Is_ready_ = false;
    state = ZombieState::Move;
    random_KD_toxic_harch = world().random().range(shortest_cooldown, longest_cooldown);
    restart_cooldown();
}

void ToxicZombie::restart_cooldown() {
    stop_routine(cooldown_);
    cooldown_ = start_routine(wait_KD());
}

Routine ToxicZombie::wait_KD() {
    toxic_harch_Is_ready_ = false;
    co_await wait_seconds(random_KD_toxic_harch);
    toxic_harch_Is_ready_ = true;
}

bool ToxicZombie::Check_Distance_And_Raycast() {
    if (player_tr) {
        const Vector3 target = player_tr->position();
        const float distance = Vector3::distance(transform().position(), target);
        const Vector3 mouth = harch_start_point ? harch_start_point->position() : transform().position();
        PhysicsSystem* physics = world().system<PhysicsSystem>();
        if (distance <= spit_range && (physics == nullptr || !physics->linecast(mouth, target, lm))) {
            distance_last_ = distance;
            return true;
        }
    }
    if (anim) anim->set_bool(hash_walk, true);
    return false;
}

// The sight test runs only while a spit is ready.
void ToxicZombie::SetDestionation() {
    Zombies::SetDestionation();
    if (toxic_harch_Is_ready_ && Check_Distance_And_Raycast()) state = ZombieState::ToxicHarch;
}

void ToxicZombie::Povedenie() {
    if (state == ZombieState::Death || HP_now <= 0.0f) return;
    switch (state) {
        case ZombieState::Move: walk_quietly(); break;
        case ZombieState::Attack: attack_step(spit_turn_degrees); break;
        case ZombieState::ToxicHarch:
            if (nva) nva->set_is_stopped(true);
            if (toxic_harch_Is_ready_) Toxic_Harch();
            face_player(spit_turn_degrees);
            break;
        case ZombieState::Death: break;
    }
}

// A re-aim can still reach a spitter that bites (a fresh clone joins the
// event twice and leaves it once), and the spit clip then cuts the bite's
// clip short: that bite's end never comes, so it counts as over here, or the
// spitter would never bite again nor chase a player who stepped away.
void ToxicZombie::Toxic_Harch() {
    unsubscribe();
    attack_anim_is_go = false;
    if (anim && anim->get_bool(hash_walk)) anim->set_bool(hash_walk, false);
    restart_cooldown();
    if (anim) anim->set_trigger(hash_toxic);
}

// The moment the spit leaves the mouth: along the mouth's heading, pitched
// up, fast enough for the distance of the last sight test.
void ToxicZombie::InstantiaiteToxic() {
    if (!prefab_toxic_harch) return;
    Transform& mouth = harch_start_point ? *harch_start_point : transform();
    const Vector3 heading = mouth.rotation().euler_angles();
    GameObject& spit = world().instantiate(*prefab_toxic_harch, mouth.position(),
                                           Quaternion::euler(spit_pitch, heading.y, heading.z));
    ToxicHarch* harch = spit.get_component<ToxicHarch>();
    if (harch == nullptr) return;
    harch->pm = player_sc;
    harch->damage = spit_damage;
    harch->angle = hit_angle();
    harch->speed = distance_last_ + spit_speed_over_distance;
}

// The end of the spit clip: bite if the player came close, else chase again.
void ToxicZombie::HarchToxicEnd() {
    if (IN_PLAYER_ATTACK_COLLIDER()) {
        state = ZombieState::Attack;
        return;
    }
    state = ZombieState::Move;
    subscribe();
    if (anim) anim->set_bool(hash_walk, true);
    if (nva) nva->set_is_stopped(false);
}

void ToxicZombie::remap_clone_links(const CloneMap& map) {
    Zombies::remap_clone_links(map);
    map(harch_start_point);
}

}  // namespace zw
