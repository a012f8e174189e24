/*
 * The chase is computed here from a frame number or from the caller's Random, and nothing is
 * stored between calls except one cached turning speed. Each drawing function takes its numbers in
 * a fixed order, so adding, removing or swapping a draw shifts every later one for the same seed.
 */
#include "app/bench/chase_script.h"

#include <cmath>
#include <numbers>

#include "engine/navigation/nav_mesh_agent.h"

namespace zw::bench {

// The angle in radians is distance run over radius: at frame 60 that is 5 / 15 = 0.333, which puts
// the target near (14.17, 0, 4.91).
Vector3 target_position(int frame) {
    const float angle = static_cast<float>(frame) * frame_seconds * target_speed / target_circle_radius;
    return {target_circle_radius * std::cos(angle), 0.0f, target_circle_radius * std::sin(angle)};
}

std::vector<Vector3> spawn_points(Random& random, int agents) {
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(agents));
    for (int i = 0; i < agents; ++i) {
        const float x = random.range(-spawn_half_width, spawn_half_width);
        const float z = random.range(-spawn_half_width, spawn_half_width);
        points.push_back({x, 0.0f, z});
    }
    return points;
}

RayQuery draw_ray(Random& random, Vector3 near_agent) {
    const Vector2 offset = random.inside_unit_circle();
    const float heading = random.range(0.0f, 360.0f);
    // This is the y component before normalizing, not an angle: at 0.05 a ray of length 100 climbs
    // about 5.
    const float pitch = random.range(-0.05f, 0.05f);
    const Vector3 origin = near_agent + Vector3{offset.x * ray_scatter, ray_height, offset.y * ray_scatter};
    const float radians = heading * std::numbers::pi_v<float> / 180.0f;
    const Vector3 direction = Vector3{std::sin(radians), pitch, std::cos(radians)}.normalized();
    return {origin, direction};
}

Vector3 draw_ball_centre(Random& random, Vector3 near_agent) {
    const Vector2 offset = random.inside_unit_circle();
    return near_agent + Vector3{offset.x * overlap_scatter, overlap_height, offset.y * overlap_scatter};
}

Quaternion turn_toward_heading(Quaternion facing, const float* velocity, float dt) {
    static const float angular_speed = NavMeshAgent{}.angular_speed;
    const Vector3 heading{velocity[0], 0.0f, velocity[2]};
    // Below a speed of 0.01 the heading is too short to give a direction, so a standing agent
    // keeps its facing.
    if (heading.sqr_magnitude() < 1e-4f) return facing;
    return Quaternion::rotate_towards(facing, Quaternion::look_rotation(heading), angular_speed * dt);
}

}  // namespace zw::bench
