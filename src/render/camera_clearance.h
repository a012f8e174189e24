#pragma once
// A third-person camera whose view of the player is blocked by a wall or a
// prop is drawn from in front of it: the eye slides along the line from the
// object it follows (its parent) towards that object until the line is
// clear. Only the picture moves; the game's camera, and what the game
// judges visible, stay where the game put them.
#include <optional>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/bounds.h"

namespace zw {
class Camera;
class Renderer;
}  // namespace zw

namespace zw::render {

// Where along the segment from `from` to `to` (0 to 1) it first enters the
// box, or nothing when it misses it or starts inside it.
std::optional<float> segment_entry(Vector3 from, Vector3 to, const Bounds& box);

// The eye to draw from, given the solid boxes that may stand in the way.
Vector3 cleared_eye(Vector3 followed, Vector3 eye, const std::vector<Bounds>& solids);

// Boxes big enough to hide the player (walls, props), leaving out the
// followed object's own shapes.
std::vector<Bounds> view_blockers(const std::vector<const Renderer*>& renderers, const Camera& camera);

// The point the camera follows: its parent's position, raised to the chest.
std::optional<Vector3> followed_point(const Camera& camera);

}  // namespace zw::render
