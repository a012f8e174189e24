#include "app/autopilot_target.h"

#include <algorithm>
#include <cmath>

namespace zw::app {
namespace {

// Another zombie is taken instead of the nearest when it is at most this
// much farther and needs this much less turning.
constexpr float target_slack = 1.25f;
constexpr float turn_saved_degrees = 60.0f;

// A zombie pressed against the weapon cannot be shot: the shot starts inside
// its body and passes out of it without striking it.
constexpr float point_blank = 0.6f;

Vector3 flat(Vector3 v) { return Vector3{v.x, 0.0f, v.z}; }

bool shootable(const TargetQuestion& q, const SeenZombie& seen) {
    return flat(seen.position - q.sight).magnitude() >= point_blank;
}

}  // namespace

float turn_to(Vector3 sight, Vector3 facing, Vector3 point) {
    return Vector3::signed_angle(flat(facing), flat(point - sight), Vector3::up());
}

const SeenZombie* choose_target(const TargetQuestion& q) {
    if (q.zombies == nullptr) return nullptr;
    const std::vector<SeenZombie>& zombies = *q.zombies;
    const auto first = std::find_if(zombies.begin(), zombies.end(),
                                    [&](const SeenZombie& seen) { return shootable(q, seen); });
    if (first == zombies.end()) return nullptr;
    const SeenZombie& nearest = *first;
    const float near_enough = nearest.distance * target_slack;
    const auto candidates = [&](auto&& consider) -> const SeenZombie* {
        for (auto it = first; it != zombies.end() && it->distance <= near_enough; ++it) {
            if (shootable(q, *it) && consider(*it)) return &*it;
        }
        return nullptr;
    };
    if (q.aimed_at != nullptr) {
        if (const SeenZombie* kept = candidates([&](const SeenZombie& seen) { return seen.zombie == q.aimed_at; })) {
            return kept;
        }
    }
    const float nearest_turn = std::abs(turn_to(q.sight, q.facing, nearest.position));
    const SeenZombie* easier = candidates([&](const SeenZombie& seen) {
        return std::abs(turn_to(q.sight, q.facing, seen.position)) < nearest_turn - turn_saved_degrees;
    });
    return easier != nullptr ? easier : &nearest;
}

}  // namespace zw::app
