/*
 * A Detour navmesh, a query and a crowd are built once in the constructor and then driven by two
 * calls: reaim() snaps the target to a polygon and hands it to the agents, and update() steps the
 * crowd and turns the agents. The crowd may step on fewer frames than update() is called, so
 * facings and reported positions are worked out apart from it. One index names an agent in the
 * crowd, in planned_ and in facings_, so the three must grow together.
 */
#include "app/bench/crowd_driver.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <stdexcept>

#include "app/bench/arena_layout.h"
#include "app/bench/chase_script.h"
#include "engine/navigation/crowd_params.h"
#include "engine/navigation/crowd_steering.h"
#include "engine/navigation/nav_bake_input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_bake.h"
#include "engine/navigation/navigation_settings.h"

namespace zw::bench {
namespace {

// NavigationSystem's own query size; placement does not depend on it.
constexpr int query_nodes = 2048;

// The bake, the placement extents and the crowd settings all read this one default-made object, so
// they cannot drift apart.
const NavigationSettings& engine_settings() {
    static const NavigationSettings settings;
    return settings;
}

struct Placement {
    dtPolyRef polygon = 0;
    float point[3] = {0, 0, 0};
};

// Detour reports success even when no polygon lies within the extents, so the polygon is checked
// too. `placed.point` is meaningful only when this returns true.
bool place(const dtNavMeshQuery& query, Vector3 at, Placement& placed) {
    const Vector3 reach = engine_settings().bake.placement_extents;
    const float centre[3] = {at.x, at.y, at.z};
    const float extents[3] = {reach.x, reach.y, reach.z};
    static const dtQueryFilter filter;
    const dtStatus status = query.findNearestPoly(centre, extents, &filter, &placed.polygon, placed.point);
    return dtStatusSucceed(status) && placed.polygon != 0;
}

}  // namespace

CrowdSetup engine_crowd_setup() {
    const CrowdSettings& crowd = engine_settings().crowd;
    return {crowd.max_agent_radius, true, crowd.visibility_shortcut_every, crowd.retarget_reach,
            crowd.steering_interval, crowd_agent_params(NavMeshAgent{}, crowd)};
}

// The pace, shortcut and retarget fields keep CrowdSetup's own defaults. The ranges scale with the
// radius: 0.5 would give 6 and 15.
CrowdSetup naive_crowd_setup() {
    const NavMeshAgent agent;
    CrowdSetup setup;
    setup.max_agent_radius = agent.radius;
    setup.agent.radius = agent.radius;
    setup.agent.height = agent.height;
    setup.agent.maxAcceleration = agent.acceleration;
    setup.agent.maxSpeed = agent.speed;
    setup.agent.collisionQueryRange = agent.radius * 12.0f;
    setup.agent.pathOptimizationRange = agent.radius * 30.0f;
    setup.agent.separationWeight = 2.0f;
    setup.agent.updateFlags = crowd_update_flags(CrowdSettings{});
    setup.agent.obstacleAvoidanceType = 0;  // left as dtCrowd::init sets it
    return setup;
}

CrowdDriver::CrowdDriver(const CrowdSetup& setup, const std::vector<Vector3>& spawns)
    : update_flags_(setup.agent.updateFlags),
      visibility_shortcut_every_(setup.visibility_shortcut_every),
      retarget_reach_(setup.retarget_reach),
      pace_(setup.steering_interval) {
    NavMeshBake bake = bake_nav_mesh(arena_bake_input(), engine_settings().bake);
    if (!bake.mesh) throw std::runtime_error("bench: the arena's navmesh bake failed: " + bake.problem);
    // The query and the crowd keep pointers into this mesh, so mesh_ is declared before them and
    // destroyed after them.
    mesh_ = std::move(bake.mesh);
    query_.reset(dtAllocNavMeshQuery());
    crowd_.reset(dtAllocCrowd());
    // An empty spawn list still asks for room for one agent.
    const int capacity = std::max(static_cast<int>(spawns.size()), 1);
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), query_nodes)) || !crowd_ ||
        !crowd_->init(capacity, setup.max_agent_radius, mesh_.get())) {
        throw std::runtime_error("bench: could not make the navmesh query and crowd");
    }
    if (setup.engine_avoidance) {
        const dtObstacleAvoidanceParams avoidance = obstacle_avoidance_params(engine_settings().crowd.avoidance);
        crowd_->setObstacleAvoidanceParams(0, &avoidance);
    }
    for (const Vector3& spawn : spawns) {
        Placement placed;
        const float raw[3] = {spawn.x, spawn.y, spawn.z};
        // A spawn with no polygon in reach is added at its raw point instead of being skipped,
        // which keeps agent indices in line with the spawn list.
        crowd_->addAgent(place(*query_, spawn, placed) ? placed.point : raw, &setup.agent);
        facings_.push_back(Quaternion::identity());
        planned_.push_back({});
    }
}

void CrowdDriver::reaim(Vector3 target) {
    Placement placed;
    // When the target is off the mesh, no request is made and the agents keep the targets they
    // had.
    if (!place(*query_, target, placed)) return;
    for (int i = 0; i < agent_count(); ++i) {
        request_move_target(*crowd_, *query_, i, placed.polygon, placed.point, retarget_reach_,
                            planned_[static_cast<std::size_t>(i)].data());
    }
}

// A step of 0 leaves the crowd and updates_ alone, while facings still turn by the full `dt`
// toward the last velocity.
void CrowdDriver::update(float dt) {
    const float step = pace_.frame(dt);
    if (step > 0.0f) {
        for (int i = 0; i < agent_count(); ++i) {
            // Flags are set before the step that reads them, and they depend on crowd steps taken,
            // not on frames.
            set_update_flags(*crowd_, i, update_flags_on(update_flags_, visibility_shortcut_every_, i, updates_));
        }
        crowd_->update(step, nullptr);
        ++updates_;
    }
    for (int i = 0; i < agent_count(); ++i) {
        Quaternion& facing = facings_[static_cast<std::size_t>(i)];
        facing = turn_toward_heading(facing, crowd_->getAgent(i)->vel, dt);
    }
}

Vector3 CrowdDriver::position(int agent) const {
    float at[3];
    glided_position(*crowd_->getAgent(agent), pace_.gliding(), at);
    return {at[0], at[1], at[2]};
}

}  // namespace zw::bench
