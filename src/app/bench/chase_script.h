#pragma once
// What happens in every variant of the horde benchmark, frame by frame: where
// the target is, when the horde is re-aimed, where the agents start, and
// where the frame's rays and sphere overlaps go. The query points are drawn
// round agents picked at random, so the draws are the same in every variant
// and only the agents' positions (their own simulation) differ.
#include <cstdint>
#include <vector>

#include "app/bench/bench_plan.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"

namespace zw::bench {

Vector3 target_position(int frame);
// Where the target is at `frame` when it stopped at `stopped_at`.
inline Vector3 target_position(int frame, int stopped_at) {
    return target_position(frame < stopped_at ? frame : stopped_at);
}
inline bool reaims_on(int frame) { return frame % reaim_every_frames == 0; }

// Where the agents are put down, before they are placed on the navmesh.
std::vector<Vector3> spawn_points(Random& random, int agents);

struct RayQuery {
    Vector3 origin;
    Vector3 direction;  // unit length, nearly level
};

struct QueryBatch {
    std::vector<RayQuery> rays;
    std::vector<Vector3> ball_centres;
};

RayQuery draw_ray(Random& random, Vector3 near_agent);
Vector3 draw_ball_centre(Random& random, Vector3 near_agent);

// Fills `batch` with one frame's queries; position_of(i) is agent i's position.
template <class PositionOf>
void plan_queries(Random& random, int agents, const PositionOf& position_of, QueryBatch& batch) {
    batch.rays.clear();
    batch.ball_centres.clear();
    for (int i = 0; i < rays_per_frame; ++i) {
        batch.rays.push_back(draw_ray(random, position_of(random.range(0, agents))));
    }
    for (int i = 0; i < overlaps_per_frame; ++i) {
        batch.ball_centres.push_back(draw_ball_centre(random, position_of(random.range(0, agents))));
    }
}

// How the engine turns an agent toward where it walks (NavMeshAgent's
// default angular speed), for the variants that drive DetourCrowd themselves.
Quaternion turn_toward_heading(Quaternion facing, const float* velocity, float dt);

}  // namespace zw::bench
