/*
 * Rates sixteen evenly spaced flat directions by how crowded the place a few metres along each
 * would be, by how far it strays from the middle and by how well it agrees with the last heading.
 * The six best are then tried against the caller's ray, which can reject a way or lower its score.
 * Nothing is kept between calls. The crowding sum relies on the zombie list running nearest first.
 */
#include "app/autopilot_heading.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace zw::app {
namespace {

constexpr int directions = 16;
constexpr float look_ahead = 3.0f;       // metres walked before the danger is judged
constexpr float probe_distance = 4.0f;   // a way free this far counts as open
constexpr float blocked_distance = 1.2f;
constexpr float zombie_reach = 0.8f;     // closer than this counts as touching
constexpr float ignore_beyond = 25.0f;
constexpr float keep_going_weight = 0.15f;
constexpr float open_arena_radius = 14.0f;
constexpr float corner_weight = 0.004f;
constexpr int candidates_probed = 6;

// Index 0 points along +z and the angle turns toward +x: index 4 gives a quarter turn, (1, 0, 0).
Vector3 direction_at(int index) {
    const float angle = static_cast<float>(index) * 2.0f * 3.14159265f / static_cast<float>(directions);
    return Vector3{std::sin(angle), 0.0f, std::cos(angle)};
}

// Crowding by the zombies near the place a step in that direction leads to.
float danger_at(Vector3 place, const std::vector<SeenZombie>& zombies) {
    float danger = 0.0f;
    for (const SeenZombie& seen : zombies) {
        // Stopping here instead of skipping needs the nearest-first order. The distance is from
        // the player, not from the place being judged.
        if (seen.distance > ignore_beyond) break;
        const Vector3 gap{seen.position.x - place.x, 0.0f, seen.position.z - place.z};
        // The floor keeps the division finite and caps one zombie at 1 / 0.09, about 11.1. One 2.8
        // m from the place gives d = 2 and adds 0.25.
        const float d = std::max(gap.magnitude() - zombie_reach, 0.3f);
        danger += 1.0f / (d * d);
    }
    return danger;
}

struct Candidate {
    Vector3 direction;
    float score;
};

}  // namespace

std::optional<Vector3> choose_heading(const HeadingQuestion& q) {
    std::array<Candidate, directions> candidates{};
    for (int i = 0; i < directions; ++i) {
        const Vector3 d = direction_at(i);
        const Vector3 ahead = q.player + d * look_ahead;
        const Vector3 from_centre{ahead.x - q.arena_centre.x, 0.0f, ahead.z - q.arena_centre.z};
        // Free inside 14 m, then growing with the square: 24 m out gives out = 10 and costs 0.4.
        const float out = std::max(from_centre.magnitude() - open_arena_radius, 0.0f);
        candidates[static_cast<std::size_t>(i)] = {
            d, -danger_at(ahead, *q.zombies) - corner_weight * out * out +
                   keep_going_weight * Vector3::dot(d, q.last_heading)};
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    // Rays cost more than sums: only the most promising ways are probed.
    std::optional<Vector3> best;
    float best_score = 0.0f;
    for (int i = 0; i < candidates_probed; ++i) {
        const Candidate& c = candidates[static_cast<std::size_t>(i)];
        const float free = q.free_distance(c.direction);
        if (free < blocked_distance) continue;
        // A way free for 2 m loses (4 - 2) * 0.2 = 0.4.
        const float score = c.score - (free < probe_distance ? (probe_distance - free) * 0.2f : 0.0f);
        if (!best || score > best_score) {
            best = c.direction;
            best_score = score;
        }
        // Later candidates start no higher and can only lose score, so none can beat an open way.
        if (free >= probe_distance) break;
    }
    return best;
}

}  // namespace zw::app
