#pragma once
// Which zombie a careful player aims at: the nearest, unless one almost as
// near needs much less turning, since the character turns slowly and a long
// turn leaves the nearest unshot anyway; and the one it already aims at for
// as long as that is almost as near as the nearest, so that two zombies as
// near as each other do not swing the sight from one to the other. A zombie
// pressed against the weapon is passed over: no shot can strike it.
#include <vector>

#include "app/autopilot_awareness.h"
#include "engine/math/vector3.h"

namespace zw::app {

struct TargetQuestion {
    Vector3 sight;   // where the weapon is
    Vector3 facing;  // the way it points
    const std::vector<SeenZombie>* zombies = nullptr;  // nearest first
    const Zombies* aimed_at = nullptr;                 // the target until now, if any
};

// Null when no zombie is seen but those pressed against the weapon.
const SeenZombie* choose_target(const TargetQuestion& question);

// The signed angle in degrees, about the vertical, from the way the sight
// points to the way to `point`.
float turn_to(Vector3 sight, Vector3 facing, Vector3 point);

}  // namespace zw::app
