#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot_heading.h"
#include "app/autopilot_target.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_system.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/touch_panel.h"
#include "engine/visibility/renderer.h"
#include "player/player_move.h"
#include "scenes/scene_layers.h"
#include "weapons/guns.h"
#include "weapons/is_shoting.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr int game_scene = 1;
// How far the sight may be off before the autopilot holds fire, and how far
// it will shoot; beyond that it only turns.
constexpr float min_fire_cone_degrees = 1.5f;
constexpr float body_half_width = 0.3f;
constexpr float fire_range = 35.0f;
// The flame is seen to reach about this far: its zombies are let come closer.
constexpr float flame_reach = 5.5f;
// A zombie out of reach is walked up to until it is this share of the reach
// away, so that a shot is sure to be in reach when the walk stops.
constexpr float walk_in_share = 0.9f;
// Zombies nearer than this are walked away from; with none so near, the
// autopilot stands and shoots, or fetches a pickup.
constexpr float keep_away_distance = 12.0f;
constexpr float keep_away_from_flame = 3.5f;
constexpr float safe_for_pickups = 14.0f;
// A zombie this near is shot whatever the weapon's heat.
constexpr float arms_length = 3.0f;
// The weapon rests from this heat until it is down to the lower mark.
constexpr float hot_share = 0.85f;
constexpr float cool_share = 0.4f;
constexpr int frames_between_headings = 6;
constexpr int burst_length_frames = 30;
constexpr int frames_between_line_checks = 6;
constexpr double seconds_between_presses = 0.6;
// Stick deflection per degree of error: a proportional aim that settles
// without overshooting the smoothing of the player's own turn.
constexpr float turn_gain = 1.0f / 3.0f;
constexpr float tilt_gain = 1.0f / 10.0f;
constexpr float chest_height = 1.0f;
constexpr float free_way = 1.5f;
// The body's half width and a little room.
constexpr float body_clearance = 0.45f;
constexpr LayerMask obstacle_mask = layer_bit(0) | layer_bit(scene_layers::barrels);

float clamp_unit(float value) { return std::clamp(value, -1.0f, 1.0f); }

Vector3 aim_point(const Zombies& zombie) {
    if (const Renderer* body = zombie.game_object().get_component<Renderer>()) return body->world_bounds().center;
    return zombie.transform().position() + Vector3{0.0f, 1.0f, 0.0f};
}

Vector3 flat(Vector3 v) { return Vector3{v.x, 0.0f, v.z}; }

float yaw_error_to(const Transform& gun, Vector3 point) { return turn_to(gun.position(), gun.forward(), point); }

}  // namespace

// Everything the round's autopilot links is found once, when a scene loads.
void Autopilot::link_scene() {
    linked_load_ = world_.scene_loads();
    player_ = Ref<PlayerMove>();
    fire_panel_ = Ref<TouchPanel>();
    panels_.forget();
    awareness_.forget();
    firing_ = false;
    cooling_ = false;
    line_clear_ = true;
    checked_target_ = Ref<Zombies>();
    aimed_at_ = Ref<Zombies>();
    heading_ = Vector3::zero();
    resurrections_this_round_ = 0;
    if (world_.active_scene() != game_scene) return;
    if (PlayerMove* player = world_.find_object_of_type<PlayerMove>()) {
        player_ = *player;
        panels_.gather(*player);
        arena_centre_ = player->transform().position();
    }
    if (is_shoting* panel = world_.find_object_of_type<is_shoting>()) {
        if (TouchPanel* touch = panel->game_object().get_component<TouchPanel>()) fire_panel_ = *touch;
    }
}

void Autopilot::set_fire(bool on) {
    if (on == firing_ || !fire_panel_) return;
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

// One press at a time, a moment apart, so that each panel has opened before
// the next button on it is looked for.
bool Autopilot::press_panel_buttons() {
    const double now = world_.clock().real_time();
    if (now < next_press_time_) return false;
    Button* press = panels_.preferred_perk();
    if (press != nullptr) {
        ++perks_taken_;
    } else if (resurrections_this_round_ == 0 && (press = panels_.ready("resurrect")) != nullptr) {
        ++resurrections_this_round_;
        ++resurrections_asked_;
    } else {
        for (const char* words : {"give up", "double", "menu"}) {
            if ((press = panels_.ready(words)) != nullptr) break;
        }
    }
    if (press == nullptr) return false;
    press->click();
    next_press_time_ = now + seconds_between_presses;
    return true;
}

const SeenZombie* Autopilot::pick_target(const Transform& gun) {
    TargetQuestion question;
    question.sight = gun.position();
    question.facing = gun.forward();
    question.zombies = &awareness_.zombies();
    question.aimed_at = aimed_at_.get();
    const SeenZombie* target = choose_target(question);
    aimed_at_ = target != nullptr ? Ref<Zombies>(*target->zombie) : Ref<Zombies>();
    return target;
}

// Hot weapons rest until they are cool again, and an overheated one is
// locked anyway; a zombie at arm's length is shot all the same.
bool Autopilot::weapon_may_fire(float nearest) {
    const Guns* gun = player_->now_gun_script.get();
    if (gun == nullptr) return true;
    if (gun->peregrev) return false;
    const float heat = gun->temp / Guns::top_temperature;
    if (heat >= hot_share) cooling_ = true;
    if (heat <= cool_share) cooling_ = false;
    return !cooling_ || nearest < arms_length;
}

void Autopilot::aim_and_fire(InputFrame& frame, const SeenZombie* target) {
    frame.held_keys.insert(key_right_stick_touched);
    if (target == nullptr) {
        set_fire(false);
        return;
    }
    const Transform& gun = sight();
    const Vector3 to_target = aim_point(*target->zombie) - gun.position();
    const float yaw_error = yaw_error_to(gun, target->position);
    const float distance = flat(to_target).magnitude();
    const float wanted_tilt = std::atan2(to_target.y, std::max(distance, 0.1f)) * rad_to_deg;
    frame.axes["Mouse X"] = clamp_unit(yaw_error * turn_gain);
    frame.axes["Mouse Y"] = clamp_unit((wanted_tilt - player_->test_Y) * tilt_gain);
    // Fire while the sight is within the zombie's width of its middle.
    const float half_width_degrees = std::atan2(body_half_width, std::max(distance, 0.1f)) * rad_to_deg;
    // Looked at whatever the aim: an answer kept from before a sidestep, while
    // the sight still lags behind, would keep the autopilot stepping aside.
    const bool line_clear = line_of_fire_clear(gun, *target->zombie);
    const bool on_target = (std::abs(yaw_error) < std::max(half_width_degrees, min_fire_cone_degrees) &&
                            distance < reach() && line_clear) ||
                           (awareness_.zombies().front().distance < arms_length && sight_crosses_a_zombie(gun));
    // Short bursts: the spread grows with every second of continuous fire
    // and starts again from nothing after a pause.
    const bool burst_over = firing_ && ++burst_frames_ > burst_length_frames;
    const bool fire = on_target && !burst_over && weapon_may_fire(awareness_.zombies().front().distance);
    if (!fire) burst_frames_ = 0;
    set_fire(fire);
    if (fire) ++fire_frames_;
}

// Hemmed in, the sight swings across zombies too near to settle on any one
// of them (the weapon, held at the body's side, swings round with the body):
// whichever zombie it crosses is shot.
bool Autopilot::sight_crosses_a_zombie(const Transform& gun) const {
    PhysicsSystem* physics = world_.system<PhysicsSystem>();
    if (physics == nullptr) return false;
    const std::optional<RaycastHit> hit = physics->raycast(gun.position(), gun.forward(), reach());
    return hit && hit->collider->game_object().get_component_in_parent<Zombies>() != nullptr;
}

// A player sees when a crate stands between the gun and the zombie. Looked
// at now and then: the answer holds for a moment.
bool Autopilot::line_of_fire_clear(const Transform& gun, Zombies& target) {
    if (--frames_to_line_check_ > 0 && checked_target_.get() == &target) return line_clear_;
    frames_to_line_check_ = frames_between_line_checks;
    checked_target_ = Ref<Zombies>(target);
    PhysicsSystem* physics = world_.system<PhysicsSystem>();
    const Vector3 to = aim_point(target) - gun.position();
    const std::optional<RaycastHit> hit =
        physics != nullptr ? physics->raycast(gun.position(), to.normalized(), to.magnitude() + 1.0f) : std::nullopt;
    line_clear_ = !hit || hit->collider->game_object().get_component_in_parent<Zombies>() != nullptr;
    return line_clear_;
}

// Along the middle and both flanks of the body: a way the middle passes but
// a shoulder does not (past a crate's corner) holds the player where it is.
float Autopilot::free_distance(Vector3 direction) const {
    PhysicsSystem* physics = world_.system<PhysicsSystem>();
    if (physics == nullptr) return 100.0f;
    const Vector3 middle = player_->transform().position() + Vector3{0.0f, chest_height, 0.0f};
    const Vector3 flank = Vector3{direction.z, 0.0f, -direction.x}.normalized() * body_clearance;
    constexpr float probe = 6.0f;
    float free = probe;
    for (Vector3 from : {middle, middle + flank, middle - flank}) {
        if (const std::optional<RaycastHit> hit = physics->raycast(from, direction, probe, obstacle_mask)) {
            free = std::min(free, hit->distance);
        }
    }
    return free;
}

bool Autopilot::flame_in_hand() const {
    const Guns* gun = player_->now_gun_script.get();
    return gun != nullptr && gun->type == TypeOfGun::Flametrow;
}

float Autopilot::reach() const { return flame_in_hand() ? flame_reach : fire_range; }

// Straight on when the way is free, else the nearest turn off it that is.
Vector3 Autopilot::way_round_obstacles(Vector3 way) const {
    if (way.magnitude() <= 0.3f) return Vector3::zero();
    const Vector3 straight = way.normalized();
    for (float turn : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f}) {
        const Vector3 option = Quaternion::euler(0.0f, turn, 0.0f) * straight;
        if (free_distance(option) >= free_way) return option;
    }
    return Vector3::zero();
}

// A zombie behind cover is shot at from one side of it or the other, the
// side it already steps to while that is free, a little nearer if neither
// side is; never from farther away, which may take it out of reach, and the
// walk back in brings the cover back.
Vector3 Autopilot::step_aside(Vector3 to_zombie) const {
    if (to_zombie.magnitude() <= 0.3f) return Vector3::zero();
    const Vector3 ahead = to_zombie.normalized();
    Vector3 side{ahead.z, 0.0f, -ahead.x};
    if (Vector3::dot(side, heading_) < 0.0f) side = -side;
    for (Vector3 option : {side, -side, (side + ahead).normalized(), (ahead - side).normalized()}) {
        if (free_distance(option) >= free_way) return option;
    }
    return Vector3::zero();
}

// Away from the zombies near, or to a pickup when none is near; standing
// still otherwise, which keeps the aim steady.
Vector3 Autopilot::wanted_heading() {
    const Vector3 at = player_->transform().position();
    const std::vector<SeenZombie>& zombies = awareness_.zombies();
    const float nearest = zombies.empty() ? 1e9f : zombies.front().distance;
    if (nearest >= (flame_in_hand() ? keep_away_from_flame : keep_away_distance)) {
        const ItemScript* pickup = nearest >= safe_for_pickups ? awareness_.nearest_pickup(at) : nullptr;
        if (pickup != nullptr) {
            const Vector3 way = flat(pickup->transform().position() - at);
            return way.magnitude() > 0.3f ? way.normalized() : Vector3::zero();
        }
        // A zombie beyond the weapon's reach may never come nearer: a gunner
        // stops to shoot from up to 40 units, beyond the rifle's 35, and the
        // flame reaches only a few metres. It is walked up to, round what is
        // in the way, until it is well inside the reach.
        if (!zombies.empty() && nearest > walk_in_share * reach()) {
            return way_round_obstacles(flat(zombies.front().position - at));
        }
        if (!line_clear_ && !zombies.empty()) return step_aside(flat(zombies.front().position - at));
        return Vector3::zero();
    }
    HeadingQuestion question;
    question.player = at;
    question.arena_centre = arena_centre_;
    question.last_heading = heading_;
    question.zombies = &zombies;
    question.free_distance = [this](Vector3 direction) { return free_distance(direction); };
    return choose_heading(question).value_or(Vector3::zero());
}

void Autopilot::walk(InputFrame& frame) {
    if (--frames_to_new_heading_ <= 0) {
        heading_ = wanted_heading();
        frames_to_new_heading_ = frames_between_headings;
    }
    hold_moving_stick(frame, heading_);
}

// The moving stick is read in the axes of the player's move rig.
void Autopilot::hold_moving_stick(InputFrame& frame, Vector3 heading) const {
    frame.held_keys.insert(key_left_stick_touched);
    const Quaternion rig = player_->moveForwardRig ? player_->moveForwardRig->rotation() : player_->transform().rotation();
    const Vector3 local = Quaternion::inverse(rig) * heading;
    frame.axes["Horizontal"] = clamp_unit(local.x);
    frame.axes["Vertical"] = clamp_unit(local.z);
}

void Autopilot::sample(InputFrame& frame) {
    if (world_.scene_loads() != linked_load_) link_scene();
    if (!player_ || !fire_panel_) return;
    if (press_panel_buttons() || !player_->PlayerIsAlive || player_->is_perks_selected) {
        set_fire(false);
        return;
    }
    awareness_.update(world_, player_->transform().position());
    if (style_ == AutopilotStyle::Novice) return play_as_novice(frame);
    walk(frame);
    aim_and_fire(frame, pick_target(sight()));
}

Autopilot& install_autopilot(World& world, AutopilotStyle style) {
    return world.system<InputSystem>()->input().use_provider<Autopilot>(world, style);
}

}  // namespace zw::app
