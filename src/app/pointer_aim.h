#pragma once
// Aiming at a point through the aiming stick: how far the gun is off the
// point, and the "Mouse X" and "Mouse Y" that bring it round, so that the
// game's own turn, spine and shot rules decide the rest. The window's mouse
// pointer aims this way, and so does the novice autopilot, as a player with
// a mouse would.
#include <optional>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace zw {
class PlayerMove;
class Transform;
}  // namespace zw

namespace zw::app {

// How far the gun is off the point aimed at.
struct PointerAim {
    float yaw_error = 0.0f;      // degrees about the up axis; positive turns right
    float tilt_error = 0.0f;     // degrees; positive raises the aim
    float sensitivity = 100.0f;  // the player's, which scales what the stick does
};

// The aiming stick's axes that close a share of that error in a frame of
// `seconds`; `moving` is true while the moving stick is held too (the game
// turns faster per unit then).
Vector2 aim_axes(const PointerAim& aim, float seconds, bool moving);

// The weapon in hand, where its shots start and go; the body without one.
const Transform& sight_of(const PlayerMove& player);

// Nothing when the point is right at the gun, where no way is facing it.
std::optional<PointerAim> aim_at(const PlayerMove& player, Vector3 point);

}  // namespace zw::app
