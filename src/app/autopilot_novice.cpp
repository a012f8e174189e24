// The novice's play in a round (see autopilot.h): the way a first-timer
// with a mouse and keyboard plays, to measure whether the first wave gives
// such a player time to learn.
#include <cmath>

#include "app/autopilot.h"
#include "app/pointer_aim.h"
#include "engine/input/input_codes.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

// A zombie nearer than this is walked away from, straight.
constexpr float novice_reach = 4.0f;
// The aim counts as on the zombie this near its middle: a novice fires
// once it is roughly there.
constexpr float novice_fire_cone_degrees = 8.0f;
constexpr float novice_fire_range = 35.0f;
constexpr float body_height = 1.0f;

}  // namespace

void Autopilot::play_as_novice(InputFrame& frame) {
    // A mouse always points somewhere: the aiming stick is always held.
    frame.held_keys.insert(key_right_stick_touched);
    if (awareness_.zombies().empty()) {
        set_fire(false);
        return;
    }
    const SeenZombie& nearest = awareness_.zombies().front();
    novice_walk(frame, nearest);
    const std::optional<PointerAim> aim = aim_at(*player_, nearest.position + Vector3{0.0f, body_height, 0.0f});
    if (!aim) {
        set_fire(false);
        return;
    }
    const bool moving = frame.held_keys.contains(key_left_stick_touched);
    const Vector2 axes = aim_axes(*aim, world_.clock().unscaled_delta_time(), moving);
    frame.axes["Mouse X"] = axes.x;
    frame.axes["Mouse Y"] = axes.y;
    const bool on_it = std::abs(aim->yaw_error) < novice_fire_cone_degrees && nearest.distance < novice_fire_range;
    set_fire(on_it);
    if (on_it) ++fire_frames_;
}

void Autopilot::novice_walk(InputFrame& frame, const SeenZombie& nearest) {
    if (nearest.distance >= novice_reach) return;
    const Vector3 away = player_->transform().position() - nearest.position;
    const Vector3 flat_away{away.x, 0.0f, away.z};
    if (flat_away.magnitude() < 0.01f) return;
    hold_moving_stick(frame, flat_away.normalized());
}

}  // namespace zw::app
