// The frame step of the player: the two sticks, in four modes by which of
// them are touched.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "player/player_move.h"

namespace zw {

// Sets the agent's speed even for a dead player, then stops there. Escape is read before the pause
// test, because a paused frame returns early and could not otherwise reach SetPause. The shoot
// integer goes back to -1 before the stick modes run, so a value of 1 from Shooting marks a shot
// requested in this very frame.
void PlayerMove::on_frame() {
    if (nva) nva->speed = speed_character;
    if (!PlayerIsAlive) return;
    const Input* sticks = input();
    if (sticks == nullptr || !anim) return;
    if (sticks->get_key_down(key_escape)) SetPause();
    const float s = world().clock().time_scale();
    if (game_is_paused()) return;
    const float dt = world().clock().delta_time();
    if (time_between_shot > 0.0f) time_between_shot -= dt;
    anim->set_integer(hash_shoot, -1);

    const bool left = sticks->get_key(key_left_stick_touched);
    const bool right = sticks->get_key(key_right_stick_touched);
    if (left && !right) {
        left_only_step(*sticks, s, dt);
    } else if (left && right) {
        both_sticks_step(*sticks, s, dt);
    } else if (right) {
        right_only_step(*sticks, s, dt);
    } else {
        no_stick_step();
    }

    if (sticks->get_key_down(key_right_stick_touched)) {
        save_horiz = 0.0f;
        anim->set_float(hash_MouseX, 0.0f);
    }
    // Runs after the mode step, so it picks up the angle the animation holds at release;
    // right_only_step blends from it at the next touch.
    if (sticks->get_key_up(key_right_stick_touched)) save_horiz_right = anim->get_float(hash_pozvon);
}

// Walking without aiming: ends the burst and the laser, and lets the bend left by right_only_step
// return to zero through a routine. The axes kept in save_vert and save_horiz are what
// no_stick_step shows once the stick is released.
void PlayerMove::left_only_step(const Input& sticks, float s, float dt) {
    // Stopped but left set: the handle says a fade was started, not that it runs.
    if (cor_run_layers) world().scheduler().stop(*this, cor_run_layers);
    if (time_shooting != 0.0f) time_shooting = 0.0f;
    is_cast_laser = false;
    const float bend = anim->get_float(hash_pozvon);
    if (bend != 0.0f && cor_pozvon) cor_pozvon_back = start_routine(Cor_anim_To_null(bend, hash_pozvon));
    Js = Joy_State::left;
    anim->set_bool(hash_TwoJoy, false);

    // The forward axis is taken raw here, the sideways one scaled by time.
    const float v = sticks.get_axis(vertical_const);
    vert_Move = v != 0.0f;
    if (vert_Move) {
        vert = v;
        write_stick(hash_Vert, vert);
        save_vert = vert;
    }
    const float h = sticks.get_axis(horizontal_const);
    horiz_Move = h != 0.0f;
    if (horiz_Move) {
        horiz = h * s;
        write_stick(hash_Horiz, horiz);
        save_horiz = horiz;
    }
    if (!vert_Move && !horiz_Move) {
        anim->set_layer_weight(runAnim_layer, 0.0f);
    } else {
        move(s, dt);
    }
}

// Walks and aims at once. The sideways stick turns the whole character here and leaves the
// hash_pozvon bend alone, and the move axes are not saved for no_stick_step as left_only_step
// saves them.
void PlayerMove::both_sticks_step(const Input& sticks, float s, float dt) {
    Js = Joy_State::left_right;
    vertical_aim(sticks, s);
    fire(dt);
    anim->set_layer_weight(4, 1.0f);
    const float a = sticks.get_axis(mouseX_const) * sens / 1.7f;
    if (a != 0.0f) turn(s * a * dt);

    const float v = sticks.get_axis(vertical_const);
    vert_Move = v != 0.0f;
    if (vert_Move) {
        vert = v * s;
        write_stick(hash_Vert, vert);
    }
    const float h = sticks.get_axis(horizontal_const);
    horiz_Move = h != 0.0f;
    if (horiz_Move) {
        horiz = h * s;
        write_stick(hash_Horiz, horiz);
    }
    if (!vert_Move && !horiz_Move) {
        anim->set_layer_weight(runAnim_layer, 0.0f);
    } else {
        move(s, dt);
    }
}

void PlayerMove::right_only_step(const Input& sticks, float s, float dt) {
    move_vector = Vector3::zero();
    fire(dt);
    // A bend still on its way back to zero would fight the angle written below, so its routine is
    // stopped; cor_pozvon then tells left_only_step to start the return again.
    if (cor_pozvon_back) {
        stop_routine(cor_pozvon_back);
        cor_pozvon = true;
    }
    Js = Joy_State::right;
    run_layer_fade_out();
    anim->set_layer_weight(4, 1.0f);

    const float a = sticks.get_axis(mouseX_const) * sens / 3.0f;
    if (a != 0.0f) {
        // Only a hundredth of the stick's change gets through per frame. At normal time, with
        // test_X and save_horiz_right both 10 and a at 5, the blend of 5 and 10 gives 9.95.
        test_X = clamp(lerp(s * (test_X - a), save_horiz_right, 0.99f), -40.0f, 40.0f);
        anim->set_float(hash_pozvon, test_X);
        save_horiz_right = test_X;
    }
    vertical_aim(sticks, s);
    // Also with the stick at rest, which halves the previous turn once more.
    turn(s * a * dt);
}

// Standing still: keeps showing the last saved stick values and ends the burst, so the next one
// counts its time from zero.
void PlayerMove::no_stick_step() {
    move_vector = Vector3::zero();
    if (time_shooting != 0.0f) time_shooting = 0.0f;
    is_cast_laser = false;
    run_layer_fade_out();
    anim->set_float(hash_Horiz, clamp(save_horiz, -1.0f, 1.0f));
    write_stick(hash_Vert, save_vert);
}

// Moves the aim by a hundredth of the stick's change: from 0, a change of 10 gives 0.1 at normal
// time. The result is kept within 65 either way and stored as the base of the next blend.
void PlayerMove::vertical_aim(const Input& sticks, float s) {
    const float a = sticks.get_axis(mouseY_const);
    if (a != 0.0f) test_Y = test_Y + a * sens / 1.3f;
    test_Y = clamp(lerp(s * test_Y, save_vert_mouse, 0.99f), -65.0f, 65.0f);
    anim->set_float(hash_TestUP, test_Y);
    save_vert_mouse = test_Y;
}

// The laser shows whenever the right stick is touched, firing or not. Shooting runs before the
// time is added, so the first request of a burst records a time of 0.
void PlayerMove::fire(float dt) {
    is_cast_laser = true;
    if (is_shhot) {
        Shooting();
        time_shooting += dt;
    } else {
        time_shooting = 0.0f;
    }
}

// Each step turns by the mean of this step and the previous one, which
// smooths a jerky stick.
void PlayerMove::turn(float r) {
    const Vector3 step = Vector3::lerp(rot_right, Vector3{0.0f, r, 0.0f}, 0.5f);
    transform().set_rotation(transform().rotation() * Quaternion::euler(step));
    // Keeps the raw step, not the mean, so a single turn is spent after two calls: 4 followed by 0
    // and 0 turns by 2, 2 and 0.
    rot_right = Vector3{0.0f, r, 0.0f};
}

// Called on every frame without the left stick, yet starts one fade per walk: weight_down is
// cleared here and only move fills it again.
void PlayerMove::run_layer_fade_out() {
    if (weight_down <= 0.0f) return;
    const float w = weight_down;
    weight_down = 0.0f;
    cor_run_layers = start_routine(weight_DOWN(w));
}

// The stick's deflection counts twice, in the direction's length and in m. With vert at 0.5 and
// horiz at 0, both are 0.5, so the player goes at a quarter of speed_character.
void PlayerMove::move(float s, float dt) {
    const float m = clamp(std::fabs(vert) + std::fabs(horiz), 0.0f, 1.0f);
    weight_down = m;
    anim->set_layer_weight(runAnim_layer, m);
    Vector3 direction = Vector3::clamp_magnitude(Vector3{horiz, 0.0f, vert}, 1.0f);
    if (moveForwardRig) direction = moveForwardRig->transform_direction(direction);
    const Vector3 offset = direction * m * speed_character * s * dt;
    move_vector = offset;
    if (nva) nva->move(offset);
}

// The run animation plays faster the faster the character is, and never
// slower than 0.4.
void PlayerMove::write_stick(int hash, float value) {
    anim->set_float(hash, clamp(value, -1.0f, 1.0f));
    // A speed of 5 gives 0.8, 7.5 reaches the cap of 1.5, and a slowed 3 gives 0.4.
    const float d = 4.2f - speed_character;
    const float k = d < 0.0f ? clamp(std::fabs(d), 0.0f, 1.5f) : 0.4f;
    anim->set_float(hash_MultSpeed, k);
}

}  // namespace zw
