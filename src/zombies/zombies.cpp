#include "zombies/zombies.h"

#include "manager/game_manager.h"
#include "engine/animation/animation_events.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_names.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"

namespace zw {
namespace {

constexpr int attack_layer = 1;
// Degrees per frame at normal speed while turning to face the player; no
// turn while the game stands still.
constexpr float attack_turn_degrees = 2.0f;

}  // namespace

Zombies::Zombies() : hash_walk(animator_name_id("Walk")), tdi(3) {}

void Zombies::register_animation_events() {
    AnimationEvents::register_method<Zombies>("AttackEnd", &Zombies::AttackEnd);
    // Away from the player it joins the re-aim event again.
    AnimationEvents::answer_once_per_play("AttackEnd", {"Attack1", "Attack2"});
}

// Known from the clone call on, not only from the set-up before the first
// frame: a zombie may die in between (a blast on a fresh clone), and an
// exploding zombie's death clip is all that gives it back to the spawner.
void Zombies::on_create() { anim = game_object().get_component<Animator>(); }

// Once per clone, after the spawner has given it the player and its priority.
void Zombies::on_start() {
    if (a_s && sounds_of_zombie) a_s->clip = sounds_of_zombie->GetRandomClipForZombie(world().random());
    player_tr = player_sc ? &player_sc->transform() : nullptr;
    if (nva) {
        nva->avoidance_priority = priority;
        nva->speed = speed;
    }
    cycle_ = world().random().value();
    if (anim) anim->set_float("Cycle", cycle_);
}

// A new life. On a fresh clone the player is not yet known as alive when the
// range flag is cleared, so the chase is joined twice: once by the range
// logic and once here. A zombie from the pool joins once.
void Zombies::on_enable() {
    const std::int64_t frame = world().clock().frame_count();
    shielded_frame_ = death_frame_ == frame ? frame : -1;
    ++life_;
    if (a_s) a_s->stop();
    IN_PLAYER_ATTACK_COLLIDER(false);
    player_is_alive_ = true;
    subscribe();
    if (nva) nva->set_is_stopped(false);
    attack_anim_is_go = false;
    state = ZombieState::Move;
    HP_now = HP_standart + 30.0f * static_cast<float>(ZombiePoolTest::wave_count);
    multipl_fire_damage_ = 0;
    if (fire_ps) fire_ps->stop();
    restart_animation();
}

// Our animators keep their state over a switch-off, so a zombie that died in
// the middle of an attack clip would come back from the pool finishing it,
// and its AttackEnd would act on the new life. It starts walking instead.
void Zombies::restart_animation() {
    if (!anim) return;
    anim->reset();
    anim->set_float("Cycle", cycle_);
}

void Zombies::on_frame() {
    PlayingAudio();
    Povedenie();
}

void Zombies::on_disable() {
    unsubscribe();
    if (a_s) a_s->stop();
    state = ZombieState::Move;
}

void Zombies::Povedenie() {
    if (state == ZombieState::Death || HP_now <= 0.0f) return;
    if (state == ZombieState::Move) {
        walk_quietly();
    } else if (state == ZombieState::Attack) {
        attack_step(attack_turn_degrees * world().clock().time_scale());
    }
}

void Zombies::walk_quietly() {
    if (anim && !anim->get_bool(hash_walk)) anim->set_bool(hash_walk, true);
    if (a_s && a_s->is_playing()) a_s->stop();
}

void Zombies::attack_step(float max_turn_degrees) {
    show_sliding_arms();
    face_player(max_turn_degrees);
    if (!attack_anim_is_go) start_attack_clip();
}

// The arms layer plays while the agent still slides to its stop.
void Zombies::show_sliding_arms() {
    const bool sliding = nva && nva->velocity().magnitude() != 0.0f;
    if (anim) anim->set_layer_weight(attack_layer, sliding ? 1.0f : 0.0f);
}

void Zombies::face_player(float max_degrees) {
    if (!player_tr) return;
    const Vector3 d = (player_tr->position() - transform().position()).normalized();
    const Vector3 flat{d.x, 0.0f, d.z};
    // Straight above or below us there is no way to face.
    if (flat == Vector3::zero()) return;
    const Quaternion target = Quaternion::look_rotation(flat);
    transform().set_rotation(Quaternion::rotate_towards(transform().rotation(), target, max_degrees));
}

void Zombies::start_attack_clip() {
    attack_anim_is_go = true;
    if (anim) anim->set_bool(hash_walk, false);
    const bool first = world().random().range(0, 2) == 0;
    if (anim) anim->set_trigger(first ? "Attack1" : "Attack2");
}

void Zombies::PlayingAudio() {
    if (!in_player_attack_collider_ || !GameManager::audio_in_game || game_is_paused()) return;
    if (!a_s || a_s->is_playing() || !player_is_alive_) return;
    a_s->play();
}

bool Zombies::game_is_paused() const { return zpt && zpt->gm_script && zpt->gm_script->game_is_paused; }

void Zombies::SetDestionation() {
    if (player_tr && nva) nva->set_destination(player_tr->position());
}

void Zombies::IN_PLAYER_ATTACK_COLLIDER(bool value) {
    in_player_attack_collider_ = value;
    if (value) {
        if (player_is_alive_) {
            stand_at_player();
        } else {
            unsubscribe();
            if (anim) anim->set_bool(hash_walk, false);
        }
        return;
    }
    // Leaving while the player lives changes nothing yet: the attack under
    // way runs to its end, and AttackEnd decides.
    if (!player_is_alive_) resume_chase();
}

void Zombies::AttackEnd() {
    attack_anim_is_go = false;
    if (in_player_attack_collider_) {
        if (player_sc) player_sc->GetDamaged(melee_damage, hit_angle());
        return;
    }
    if (HP_now > 0.0f) resume_chase();
}

void Zombies::PlayerState(bool alive) {
    player_is_alive_ = alive;
    if (!alive) return;
    if (in_player_attack_collider_) {
        stand_at_player();
    } else if (HP_now > 0.0f) {
        resume_chase();
    }
}

void Zombies::stand_at_player() {
    if (state != ZombieState::ToxicHarch) state = ZombieState::Attack;
    unsubscribe();
    if (nva) nva->set_is_stopped(true);
}

void Zombies::resume_chase() {
    state = ZombieState::Move;
    if (anim) anim->set_bool(hash_walk, true);
    subscribe();
    SetDestionation();
    if (nva) {
        nva->speed = speed;
        nva->set_is_stopped(false);
    }
}

// Bound to the base so that the event reaches the kind's override.
void Zombies::subscribe() {
    Zombies& self = *this;
    ZombiePoolTest::Set().add(self, &Zombies::SetDestionation);
    ++subscriptions_.count;
}

void Zombies::unsubscribe() {
    if (subscriptions_.count == 0) return;
    Zombies& self = *this;
    ZombiePoolTest::Set().remove(self, &Zombies::SetDestionation);
    --subscriptions_.count;
}

float Zombies::hit_angle() const {
    if (!player_tr) return 0.0f;
    return Vector3::signed_angle(player_tr->forward(), transform().forward(), Vector3::up());
}

void Zombies::remap_clone_links(const CloneMap& map) {
    map(fire_ps);
    map(anim);
    map(nva);
    map(a_s);
}

}  // namespace zw
