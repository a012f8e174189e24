/*
 * Turns agent tuning and crowd settings into the plain structs DetourCrowd reads.
 * crowd_agent_params bounds the agent's own values, passes the crowd's ranges through as given and
 * takes the weight and flags from the two helpers above it. crowd_params_differ then compares two
 * such structs. Nothing here touches a live crowd: the results are values for the caller to hand
 * over.
 */
#include "engine/navigation/crowd_params.h"

#include "engine/math/mathf.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace zw {
namespace {

// Clamps before narrowing, since a plain cast would wrap 256 round to 0.
unsigned char as_byte(int value) { return static_cast<unsigned char>(clamp(value, 0, 255)); }

}  // namespace

// Priority 0 gets the important scale, 99 the yielding one, and those between are blended
// linearly. With separation_weight 2 and scales 0.5 and 1.5, priority 0 gives 1 and priority 99
// gives 3.
float separation_weight_for_priority(int avoidance_priority, const CrowdSettings& crowd) {
    const float t = static_cast<float>(clamp(avoidance_priority, 0, 99)) / 99.0f;
    return crowd.separation_weight * lerp(crowd.important_separation_scale, crowd.yielding_separation_scale, t);
}

unsigned char crowd_update_flags(const CrowdSettings& crowd) {
    unsigned char flags = 0;
    if (crowd.anticipate_turns) flags |= DT_CROWD_ANTICIPATE_TURNS;
    if (crowd.avoidance.enabled) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (crowd.separation) flags |= DT_CROWD_SEPARATION;
    if (crowd.optimize_visibility) flags |= DT_CROWD_OPTIMIZE_VIS;
    if (crowd.optimize_topology) flags |= DT_CROWD_OPTIMIZE_TOPO;
    return flags;
}

dtCrowdAgentParams crowd_agent_params(const NavMeshAgent& agent, const CrowdSettings& crowd) {
    dtCrowdAgentParams params{};
    // Written as a greater-than test so that NaN falls to the lower bound along with negative
    // values.
    params.radius = agent.radius > 0.0f ? agent.radius : 0.0f;
    params.height = agent.height > 0.01f ? agent.height : 0.01f;
    params.maxAcceleration = agent.acceleration > 0.0f ? agent.acceleration : 0.0f;
    params.maxSpeed = agent.speed > 0.0f ? agent.speed : 0.0f;
    params.collisionQueryRange = crowd.collision_query_range;
    params.pathOptimizationRange = crowd.path_optimization_range;
    params.separationWeight = separation_weight_for_priority(agent.avoidance_priority, crowd);
    params.updateFlags = crowd_update_flags(crowd);
    // Every agent uses avoidance slot 0 and query filter 0, so the crowd's avoidance settings have
    // to be installed in slot 0 to take effect.
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = nullptr;
    return params;
}

dtObstacleAvoidanceParams obstacle_avoidance_params(const AvoidanceSettings& avoidance) {
    dtObstacleAvoidanceParams params{};
    params.velBias = avoidance.velocity_bias;
    params.weightDesVel = avoidance.weight_desired_velocity;
    params.weightCurVel = avoidance.weight_current_velocity;
    params.weightSide = avoidance.weight_side;
    params.weightToi = avoidance.weight_time_of_impact;
    params.horizTime = avoidance.horizon_time;
    params.gridSize = 33;  // only for grid sampling, which the crowd does not use
    params.adaptiveDivs = as_byte(avoidance.divisions);
    params.adaptiveRings = as_byte(avoidance.rings);
    params.adaptiveDepth = as_byte(avoidance.depth);
    return params;
}

// Exact comparison, field by field. A newly used steering field must be added here too, or a
// change to it goes unnoticed.
bool crowd_params_differ(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius != b.radius || a.height != b.height || a.maxAcceleration != b.maxAcceleration ||
           a.maxSpeed != b.maxSpeed || a.collisionQueryRange != b.collisionQueryRange ||
           a.pathOptimizationRange != b.pathOptimizationRange || a.separationWeight != b.separationWeight ||
           a.updateFlags != b.updateFlags || a.obstacleAvoidanceType != b.obstacleAvoidanceType ||
           a.queryFilterType != b.queryFilterType;
}

}  // namespace zw
