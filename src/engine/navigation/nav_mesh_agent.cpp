/*
 * Passes one agent's orders on to the NavigationSystem it is registered with and answers questions
 * about its motion. Enabling registers the agent; disabling or destroying it takes it out again.
 * While state_.system is null, a destination or stop flag is only kept in state_, and offsets and
 * warps are refused. Queries read the crowd's own record through crowd_agent and fall back on the
 * transform or on zero when there is none.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/log/log.h"
#include "engine/navigation/navigation_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

Vector3 from_dt(const float* v) { return {v[0], v[1], v[2]}; }

// Along the corners DetourCrowd keeps (the next few of the path), then
// straight on when the last of them is not the end.
float distance_along_corners(const dtCrowdAgent& agent, Vector3 goal) {
    // Needs at least one corner, because the last flag is read at ncorners - 1; remaining_distance
    // checks this before calling.
    float total = 0.0f;
    Vector3 previous = from_dt(agent.npos);
    for (int i = 0; i < agent.ncorners; ++i) {
        const Vector3 corner = from_dt(&agent.cornerVerts[i * 3]);
        total += Vector3::distance(previous, corner);
        previous = corner;
    }
    // With the agent at 0, corners at 3 and 7 and the goal at 12 on one line, the sum is 7, and
    // the missing 5 is added only if the last corner is not the path's end.
    if ((agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
        total += Vector3::distance(previous, goal);
    }
    return total;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (state_.system != nullptr) state_.system->remove_agent(*this);
}

void NavMeshAgent::on_enable() {
    NavigationSystem* navigation = world().system<NavigationSystem>();
    if (navigation == nullptr) {
        log::warning("NavMeshAgent on '" + game_object().name() +
                     "': the world has no NavigationSystem, so the agent stays where it is");
        return;
    }
    navigation->add_agent(*this);
}

void NavMeshAgent::on_disable() {
    if (state_.system != nullptr) state_.system->remove_agent(*this);
}

bool NavMeshAgent::set_destination(Vector3 target) {
    if (state_.system != nullptr) return state_.system->request_destination(*this, target);
    state_.has_destination = true;
    state_.requested_destination = target;
    // Nothing can be checked against a mesh yet, so the call succeeds and destination() reports
    // the raw target until it has been placed.
    state_.destination_placed = false;
    return true;
}

Vector3 NavMeshAgent::destination() const {
    if (!state_.has_destination) return transform().position();
    return state_.destination_placed ? state_.placed_destination : state_.requested_destination;
}

void NavMeshAgent::set_is_stopped(bool stopped) {
    if (state_.system != nullptr) {
        state_.system->set_agent_stopped(*this, stopped);
    } else {
        state_.stopped = stopped;
    }
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* agent = state_.system ? state_.system->crowd_agent(*this) : nullptr;
    return agent != nullptr ? from_dt(agent->vel) : Vector3::zero();
}

float NavMeshAgent::remaining_distance() const {
    if (!state_.has_destination) return 0.0f;
    const Vector3 goal = destination();
    const dtCrowdAgent* agent = state_.system ? state_.system->crowd_agent(*this) : nullptr;
    if (agent == nullptr) return Vector3::distance(transform().position(), goal);
    const bool path_known = agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->ncorners > 0;
    // The corners count only while the crowd follows a valid path; a holding or stopped agent gets
    // the straight line from its crowd position instead.
    if (!path_known || state_.holding || state_.stopped) return Vector3::distance(from_dt(agent->npos), goal);
    return distance_along_corners(*agent, goal);
}

void NavMeshAgent::move(Vector3 offset) {
    if (state_.system != nullptr) state_.system->move_agent(*this, offset);
}

bool NavMeshAgent::warp(Vector3 position) {
    return state_.system != nullptr && state_.system->warp_agent(*this, position);
}

bool NavMeshAgent::is_on_navmesh() const {
    const dtCrowdAgent* agent = state_.system ? state_.system->crowd_agent(*this) : nullptr;
    return agent != nullptr && agent->state == DT_CROWDAGENT_STATE_WALKING;
}

}  // namespace zw
