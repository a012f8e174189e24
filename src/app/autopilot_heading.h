#pragma once
// Where a careful player walks: away from the zombies closing in, never into
// a wall or a prop, not into a corner, and on in the way it was already
// going unless another way is plainly safer.
#include <functional>
#include <optional>
#include <vector>

#include "app/autopilot_awareness.h"
#include "engine/math/vector3.h"

namespace zw::app {

struct HeadingQuestion {
    Vector3 player;
    Vector3 arena_centre;  // where the round began: the open middle of the arena
    Vector3 last_heading;  // zero when standing
    const std::vector<SeenZombie>* zombies = nullptr;
    // How far the way is free in a direction (a ray against walls and props).
    std::function<float(Vector3 direction)> free_distance;
};

// A flat unit direction, or nothing when no way out is free.
std::optional<Vector3> choose_heading(const HeadingQuestion& question);

}  // namespace zw::app
