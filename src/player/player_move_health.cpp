// The player's health: hits through armour, the blood overlay, regeneration,
// death with the lose panel, and resurrection followed by a short shield.
#include <algorithm>

#include "manager/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "player/camera_blood.h"
#include "player/player_move.h"

namespace zw {
namespace {

constexpr double regeneration_period_seconds = 10.0;
constexpr double shield_seconds = 5.0;
// The resurrection effect rises from the ground: its cone points up.
constexpr float resurrection_effect_pitch = -90.0f;

}  // namespace

// Damage is divided by armour / 100 and health may go below 0; it stays
// there until a resurrection refills it.
void PlayerMove::GetDamaged(float damage, float angle) {
    // The shield counts while it emits: it stops emitting at the end of its
    // five seconds, whatever its last particles still show.
    if (!PlayerIsAlive) return;
    if (gods_Shield && gods_Shield->is_emitting()) {
        world().trace().write("shielded_hit_ignored", {{"raw", damage}});
        return;
    }
    const float after_armour = (100.0f / Armor) * damage;
    HP_current = HP_current - after_armour;
    world().trace().write("player_damaged", {{"raw", damage}, {"after_armour", after_armour}, {"health_left", HP_current}});
    if (cb) cb->FindNeededMassiv(angle);
    SetTextToBar();
    if (HP_current <= 0.0f) DeathPlayer();
}

void PlayerMove::SetTextToBar() {
    if (!text_hp) return;
    text_hp->current = HP_current;
    text_hp->maximum = HP_max;
}

// The first tick comes at creation, before any wait; ticks at full health
// still show the effect.
Routine PlayerMove::auto_regenarationHP() {
    while (true) {
        if (PlayerIsAlive) {
            const float before = HP_current;
            HP_current = clamp(HP_current + auto_regen_HP_count, 0.0f, HP_max);
            world().trace().write("regeneration_tick", {{"health_before", before}, {"health_after", HP_current}});
            if (autoReger_PS) autoReger_PS->play();
            SetTextToBar();
        }
        co_await wait_seconds(regeneration_period_seconds);
    }
}

// Every routine of the player ends here: footsteps, regeneration, the
// fades, the combo timer, the slow-down. Of them only the shield comes back
// after a resurrection. The handles kept in fields stay set.
void PlayerMove::DeathPlayer() {
    PlayerIsAlive = false;
    world().trace().write("player_died", {{"health", HP_current}});
    stop_all_routines();
    // A pause that was ramping down ended with its ramp; the lose panel
    // takes over and the pause panel closes.
    if (pause_) {
        pause_ = false;
        if (anim_pause_canvas) anim_pause_canvas->set_trigger("Play");
    }
    anim_data[0] = 1.0f;
    if (anim) {
        const int layers = std::min(anim->layer_count(), layer_count_limit);
        for (int i = 1; i < layers; ++i) {
            anim_data[static_cast<std::size_t>(i)] = anim->get_layer_weight(i);
            anim->set_layer_weight(i, 0.0f);
        }
        anim->set_trigger("Death");
    }
}

void PlayerMove::DeathAnimEnd() {
    if (anim_canvas_lose) {
        anim_canvas_lose->set_trigger("Open");
        AudioSource* sound = anim_canvas_lose->game_object().get_component<AudioSource>();
        if (GameManager::audio_in_game && sound != nullptr) sound->play();
    }
    start_time_ramp(StopTimeDeath());
}

void PlayerMove::RewardedRes() {
    if (GameManager* manager = game_manager()) manager->ShowRewardedVideo(AdsReward::ressurect);
}

// An advert that finishes twice, or a listener call while the player lives,
// must not start a second resurrection over the first.
void PlayerMove::Resurrect() {
    if (PlayerIsAlive || resurrecting_) return;
    resurrecting_ = true;
    if (anim_canvas_lose) anim_canvas_lose->set_trigger("Close");
    start_time_ramp(ResumeTimeDeath());
    if (ps_ressurect) {
        GameObject& effect = world().instantiate(*ps_ressurect, transform().position(),
                                                 Quaternion::euler(resurrection_effect_pitch, 0.0f, 0.0f));
        ps_ress_inst = effect.get_component<ParticleSystem>();
    }
    if (anim) anim->set_trigger("Ressurect");
}

void PlayerMove::ResEnd() {
    if (!resurrecting_) return;
    resurrecting_ = false;
    cor_exp = RoutineHandle{};
    if (anim) {
        const int layers = std::min(anim->layer_count(), layer_count_limit);
        for (int i = 0; i < layers; ++i) anim->set_layer_weight(i, anim_data[static_cast<std::size_t>(i)]);
    }
    start_routine(gods_shield());
    end_spit_slow_down_left_by_death();
    HP_current = HP_max;
    SetTextToBar();
    world().trace().write("player_resurrected", {{"health", HP_current}});
    // The clone stays; each resurrection makes its own.
    if (ps_ress_inst) ps_ress_inst->stop();
}

Routine PlayerMove::gods_shield() {
    PlayerIsAlive = true;
    if (gods_Shield) gods_Shield->play();
    world().trace().write("shield_on", {{"seconds", shield_seconds}});
    co_await wait_seconds(shield_seconds);
    if (gods_Shield) gods_Shield->stop();
    world().trace().write("shield_off");
}

}  // namespace zw
