// The player's timed fades of animation layers, the spine return, the hand
// poses and the pause ramps.
#include <utility>

#include "manager/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/math/mathf.h"
#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "player/player_move.h"
#include "player/time_ramp.h"

namespace zw {
namespace {

constexpr double layer_fade_step_seconds = 0.018;
constexpr double spine_return_step_seconds = 0.01;

}  // namespace

Routine PlayerMove::weight_DOWN(float now_weight) {
    while (now_weight > 0.0f) {
        // Read anew at each step, so a hand change moves the fade with it.
        anim->set_layer_weight(runAnim_layer, now_weight);
        now_weight -= 0.1f;
        co_await wait_seconds(layer_fade_step_seconds);
    }
    anim->set_layer_weight(runAnim_layer, 0.0f);
}

Routine PlayerMove::weight_DOWN_dlyaruk(float now_weight, int layer) {
    while (now_weight > 0.0f) {
        anim->set_layer_weight(layer, now_weight);
        now_weight -= 0.1f;
        co_await wait_seconds(layer_fade_step_seconds);
    }
    anim->set_layer_weight(layer, 0.0f);
}

Routine PlayerMove::weight_UP_dlyaruk(float now_weight, int layer) {
    while (now_weight < 1.0f) {
        anim->set_layer_weight(layer, now_weight);
        now_weight += 0.1f;
        co_await wait_seconds(layer_fade_step_seconds);
    }
    anim->set_layer_weight(layer, 1.0f);
}

// Brings the spine bend back to straight in steps of 0.4 whose direction is
// fixed by the sign it started with.
Routine PlayerMove::Cor_anim_To_null(float now_weigth, int hash_anim) {
    cor_pozvon = false;
    const float step = now_weigth > 0.0f ? -0.4f : 0.4f;
    const bool down = now_weigth > 0.0f;
    if (now_weigth != 0.0f) {
        do {
            const float value = lerp(anim->get_float(hash_anim), now_weigth, 0.99f);
            anim->set_float(hash_anim, value);
            save_horiz_right = value;
            now_weigth += step;
            co_await wait_seconds(spine_return_step_seconds);
        } while (down ? now_weigth > 0.0f : now_weigth < 0.0f);
    }
    anim->set_float(hash_anim, 0.0f);
    cor_pozvon = true;
}

void PlayerMove::fade_out_layer(int layer, float from) {
    if (anim->get_layer_weight(layer) != 0.0f) start_routine(weight_DOWN_dlyaruk(from, layer));
}

void PlayerMove::fade_in_layer(int layer) {
    if (anim->get_layer_weight(layer) != 1.0f) start_routine(weight_UP_dlyaruk(0.0f, layer));
}

// Run layers 1-3 and arm layers 5 (one hand) and 6 (two hands).
void PlayerMove::Change_Hand(int layer_number) {
    if (anim) {
        switch (layer_number) {
            case 1:
                anim->set_layer_weight(2, 0.0f);
                anim->set_layer_weight(3, 0.0f);
                fade_out_layer(6, anim->get_layer_weight(6));
                fade_in_layer(5);
                break;
            case 2:
                anim->set_layer_weight(1, 0.0f);
                anim->set_layer_weight(3, 0.0f);
                fade_out_layer(6, anim->get_layer_weight(6));
                fade_out_layer(5, 1.0f);
                break;
            case 3:
                anim->set_layer_weight(1, 0.0f);
                anim->set_layer_weight(2, 0.0f);
                fade_out_layer(5, anim->get_layer_weight(5));
                fade_in_layer(6);
                break;
            default:
                break;
        }
    }
    runAnim_layer = layer_number;
}

void PlayerMove::changeSens(const Slider& slider) { sens = slider.value(); }

// Refused while the perk chooser is open and while the player is dead; the
// chooser and death run their own ramps. A round quit from the pause stays
// stopped under its end-of-round panel.
void PlayerMove::SetPause() {
    if (!PlayerIsAlive || is_perks_selected || round_quit_) return;
    pause_ = !pause_;
    start_time_ramp(pause_ ? StopTimeDeath() : ResumeTimeDeath());
    if (anim_pause_canvas) anim_pause_canvas->set_trigger(pause_ ? "Pause" : "Play");
}

void PlayerMove::start_time_ramp(Routine ramp) {
    stop_routine(time_ramp_);
    time_ramp_ = start_routine(std::move(ramp));
}

// The game slows to a stop over about a quarter of a second of game time,
// each step longer in real time as the scale falls.
Routine PlayerMove::StopTimeDeath() {
    Clock& clock = world().clock();
    clock.set_time_scale(1.0f);
    while (time_ramp::step_down(clock)) co_await wait_seconds(time_ramp::step_seconds);
    if (GameManager* manager = game_manager()) manager->game_is_paused = true;
    clock.set_time_scale(0.0f);
}

Routine PlayerMove::ResumeTimeDeath() {
    Clock& clock = world().clock();
    clock.set_time_scale(0.0f);
    if (GameManager* manager = game_manager()) manager->game_is_paused = false;
    while (time_ramp::step_up(clock)) co_await wait_seconds(time_ramp::step_seconds);
    clock.set_time_scale(1.0f);
}

}  // namespace zw
