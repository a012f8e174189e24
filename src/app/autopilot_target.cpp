#include "app/autopilot_target.h"

#include <cmath>

namespace zw::app {
namespace {

// Another zombie is taken instead of the nearest when it is at most this
// much farther and needs this much less turning.
constexpr float target_slack = 1.25f;
constexpr float turn_saved_degrees = 60.0f;

Vector3 flat(Vector3 v) { return Vector3{v.x, 0.0f, v.z}; }

}  // namespace

float turn_to(Vector3 sight, Vector3 facing, Vector3 point) {
    return Vector3::signed_angle(flat(facing), flat(point - sight), Vector3::up());
}

const SeenZombie* choose_target(const TargetQuestion& q) {
    if (q.zombies == nullptr || q.zombies->empty()) return nullptr;
    const std::vector<SeenZombie>& zombies = *q.zombies;
    const float near_enough = zombies.front().distance * target_slack;
    for (const SeenZombie& seen : zombies) {
        if (seen.distance > near_enough) break;
        if (q.aimed_at != nullptr && seen.zombie == q.aimed_at) return &seen;
    }
    const SeenZombie& nearest = zombies.front();
    const float nearest_turn = std::abs(turn_to(q.sight, q.facing, nearest.position));
    for (const SeenZombie& seen : zombies) {
        if (seen.distance > near_enough) break;
        if (std::abs(turn_to(q.sight, q.facing, seen.position)) < nearest_turn - turn_saved_degrees) return &seen;
    }
    return &nearest;
}

}  // namespace zw::app
