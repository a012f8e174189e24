#include "app/autopilot.h"

#include <cmath>
#include <limits>

#include "platform/input/input_codes.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/touch_panel.h"
#include "platform/visibility/renderer.h"
#include "player/player_move.h"
#include "weapons/guns.h"
#include "weapons/is_shoting.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

// How far the sight may be off before the autopilot holds fire, and how far
// it will shoot; beyond that it only turns.
constexpr float min_fire_cone_degrees = 1.5f;
constexpr float body_half_width = 0.3f;
constexpr float fire_range = 35.0f;
constexpr float keep_away_distance = 7.0f;
constexpr double seconds_between_presses = 0.6;
// Stick deflection per degree of error: a proportional aim that settles
// without overshooting the smoothing of the player's own turn.
constexpr float turn_gain = 1.0f / 15.0f;
constexpr float tilt_gain = 1.0f / 10.0f;

float clamp_unit(float value) { return std::clamp(value, -1.0f, 1.0f); }

Vector3 aim_point(const Zombies& zombie) {
    if (const Renderer* body = zombie.game_object().get_component<Renderer>()) return body->world_bounds().center;
    return zombie.transform().position() + Vector3{0.0f, 1.0f, 0.0f};
}

}  // namespace

bool Autopilot::find_player() {
    if (player_ && fire_panel_) return true;
    player_ = world_.find_object_of_type<PlayerMove>();
    if (is_shoting* panel = world_.find_object_of_type<is_shoting>()) {
        fire_panel_ = panel->game_object().get_component<TouchPanel>();
    }
    firing_ = false;
    return player_ && fire_panel_;
}

Zombies* Autopilot::nearest_zombie() const {
    const Vector3 from = player_->transform().position();
    Zombies* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Zombies* zombie : world_.find_objects_of_type<Zombies>()) {
        if (zombie->state == ZombieState::Death) continue;
        const float d = Vector3::distance(from, zombie->transform().position());
        if (d < best) {
            best = d;
            nearest = zombie;
        }
    }
    return nearest;
}

void Autopilot::set_fire(bool on) {
    if (on == firing_) return;
    firing_ = on;
    if (on) {
        fire_panel_->pointer_enter();
    } else {
        fire_panel_->pointer_leave();
    }
}

// The weapon, not the body, says where a shot goes: the spine twists the
// upper body away from the hips while the aiming stick is held.
Transform& Autopilot::sight() const {
    if (player_->now_gun_script) return player_->now_gun_script->transform();
    return player_->transform();
}

bool Autopilot::press_any(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        GameObject* object = world_.find(name);
        Button* button = object != nullptr ? object->get_component<Button>() : nullptr;
        if (button == nullptr || !button->interactable || !button->is_active_and_enabled()) continue;
        button->click();
        return true;
    }
    return false;
}

// One press at a time, a moment apart, so that each panel has opened before
// the next button on it is looked for.
bool Autopilot::press_panel_buttons() {
    const double now = world_.clock().real_time();
    if (now < next_press_time_) return false;
    bool pressed = false;
    if (press_any({"Perk button 1", "Perk button 2", "Perk button 3"})) {
        ++perks_taken_;
        pressed = true;
    } else if (resurrections_asked_ == 0 && press_any({"Resurrect button"})) {
        ++resurrections_asked_;
        pressed = true;
    } else {
        pressed = press_any({"Give up button", "Double money button", "Menu button"});
    }
    if (pressed) next_press_time_ = now + seconds_between_presses;
    return pressed;
}

void Autopilot::sample(InputFrame& frame) {
    if (!find_player()) return;
    if (press_panel_buttons()) {
        set_fire(false);
        return;
    }
    Zombies* target = nearest_zombie();
    if (target == nullptr) {
        set_fire(false);
        return;
    }
    const Transform& gun = sight();
    const Vector3 to_target = aim_point(*target) - gun.position();
    const Vector3 flat{to_target.x, 0.0f, to_target.z};
    const Vector3 aim{gun.forward().x, 0.0f, gun.forward().z};
    const float yaw_error = Vector3::signed_angle(aim, flat, Vector3::up());
    const float distance = flat.magnitude();
    const float wanted_tilt = std::atan2(to_target.y, std::max(distance, 0.1f)) * rad_to_deg;

    frame.held_keys.insert(key_right_stick_touched);
    frame.axes["Mouse X"] = clamp_unit(yaw_error * turn_gain);
    frame.axes["Mouse Y"] = clamp_unit((wanted_tilt - player_->test_Y) * tilt_gain);
    if (distance < keep_away_distance) {
        // Too close to shoot in peace: step back from it while still aiming.
        frame.held_keys.insert(key_left_stick_touched);
        frame.axes["Vertical"] = -1.0f;
        frame.axes["Horizontal"] = sidestep_;
    }
    // Hold fire while the sight is within the zombie's width of its middle.
    const float half_width_degrees = std::atan2(body_half_width, std::max(distance, 0.1f)) * rad_to_deg;
    const bool on_target = std::abs(yaw_error) < std::max(half_width_degrees, min_fire_cone_degrees) &&
                           distance < fire_range;
    set_fire(on_target);
    if (on_target) ++fire_frames_;
}

Autopilot& install_autopilot(World& world) {
    return world.system<InputSystem>()->input().use_provider<Autopilot>(world);
}

}  // namespace zw::app
