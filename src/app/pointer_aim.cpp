#include "app/pointer_aim.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot_target.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"
#include "player/player_move.h"
#include "weapons/guns.h"

namespace zw::app {
namespace {

// Degrees a second one unit of "Mouse X" turns the character per unit of
// sensitivity: standing (the right stick alone) and moving (both sticks).
constexpr float standing_turn_divisor = 3.0f;
constexpr float moving_turn_divisor = 1.7f;
// Each frame closes this share of what is left; with the game's own
// smoothing of the turn it settles without swinging past.
constexpr float turn_share_per_frame = 0.35f;
constexpr float tilt_share_per_frame = 0.25f;
// The vertical aim moves by a hundredth of "Mouse Y" times sensitivity / 1.3
// each frame, as the game smooths it.
constexpr float tilt_per_unit_share = 0.01f / 1.3f;
constexpr float most_turn_axis = 40.0f;
constexpr float most_tilt_axis = 5.0f;
constexpr float nearest_facing = 0.3f;

}  // namespace

Vector2 aim_axes(const PointerAim& aim, float seconds, bool moving) {
    const float sensitivity = std::max(aim.sensitivity, 1.0f);
    const float degrees_per_unit = sensitivity / (moving ? moving_turn_divisor : standing_turn_divisor);
    const float frame = std::max(seconds, 1e-3f);
    const float turn = turn_share_per_frame * aim.yaw_error / (degrees_per_unit * frame);
    const float tilt = tilt_share_per_frame * aim.tilt_error / (tilt_per_unit_share * sensitivity);
    return Vector2{std::clamp(turn, -most_turn_axis, most_turn_axis), std::clamp(tilt, -most_tilt_axis, most_tilt_axis)};
}

const Transform& sight_of(const PlayerMove& player) {
    if (player.now_gun_script) return player.now_gun_script->transform();
    return player.transform();
}

std::optional<PointerAim> aim_at(const PlayerMove& player, Vector3 point) {
    const Transform& gun = sight_of(player);
    const Vector3 to = point - gun.position();
    const float across = std::hypot(to.x, to.z);
    if (across < nearest_facing) return std::nullopt;
    PointerAim aim;
    aim.yaw_error = turn_to(gun.position(), gun.forward(), point);
    aim.tilt_error = std::atan2(to.y, across) * rad_to_deg - player.test_Y;
    aim.sensitivity = player.sens;
    return aim;
}

}  // namespace zw::app
