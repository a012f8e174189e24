#pragma once
// What stands between the eye and the player it follows. Walls and props on
// that line are drawn see-through instead of hiding the player; the eye
// itself never moves here: the camera's follow keeps it inside the arena
// and out of the walls, and what the game judges visible is what is drawn.
#include <optional>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/bounds.h"

namespace zw {
class Camera;
class Renderer;
class Transform;
}  // namespace zw

namespace zw::render {

// Where along the segment from `from` to `to` (0 to 1) it first enters the
// box, or nothing when it misses it or starts inside it.
std::optional<float> segment_entry(Vector3 from, Vector3 to, const Bounds& box);

// The object the camera follows: its follow's target, or else its parent.
const Transform* followed_object(const Camera& camera);

// The point the camera follows: that object's position, raised to the chest.
std::optional<Vector3> followed_point(const Camera& camera);

// The shapes big enough to hide the player (walls, props; not the followed
// object's own) that the line from the eye to the followed point passes
// through.
std::vector<const Renderer*> view_blockers(const std::vector<const Renderer*>& renderers, const Camera& camera,
                                           Vector3 eye, Vector3 followed);

}  // namespace zw::render
