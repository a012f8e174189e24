/*
 * Steers a dtCrowd between its updates by changing agents' flags and targets, and works out where
 * agents glide to meanwhile. For a new target, request_move_target picks the cheapest of three
 * courses: leave the agent alone, slide the end of its path, or request a new plan. The caller's
 * planned point carries over from call to call and decides when sliding has gone far enough.
 */
#include "engine/navigation/crowd_steering.h"

#include <DetourCommon.h>

namespace zw {

// Adding the index staggers the agents' turns, spreading the cost over updates. With
// visibility_every 4, agent 1 has its turn on updates 3, 7 and 11, agent 2 on 2, 6 and 10.
unsigned char update_flags_on(unsigned char flags, int visibility_every, int index, std::uint64_t update) {
    if (visibility_every <= 1 || (update + static_cast<std::uint64_t>(index)) % static_cast<std::uint64_t>(visibility_every) == 0) {
        return flags;
    }
    return static_cast<unsigned char>(flags & ~DT_CROWD_OPTIMIZE_VIS);
}

void set_update_flags(dtCrowd& crowd, int index, unsigned char flags) {
    const dtCrowdAgent* agent = crowd.getAgent(index);
    if (agent == nullptr || agent->params.updateFlags == flags) return;
    // updateAgentParameters replaces the whole set, so start from a copy to keep the other values.
    dtCrowdAgentParams params = agent->params;
    params.updateFlags = flags;
    crowd.updateAgentParameters(index, &params);
}

namespace {

bool on_its_way(const dtCrowdAgent& agent) {
    return agent.targetState != DT_CROWDAGENT_TARGET_NONE && agent.targetState != DT_CROWDAGENT_TARGET_FAILED &&
           agent.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

bool same_point(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Height is left out, so reach is a horizontal distance even on slopes.
float flat_distance_sqr(const float* a, const float* b) {
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return dx * dx + dz * dz;
}

// The corridor's own way of following a target that moved: its end slides
// along the surface, through the polygons close to the way between, which
// join the path. False when the slide stops short (a wall with no way round
// close by, the edge of the floor); the path is then planned anew anyway.
bool slide_path_end(dtCrowd& crowd, dtNavMeshQuery& query, dtCrowdAgent& agent, dtPolyRef polygon,
                    const float* point) {
    dtPathCorridor& corridor = agent.corridor;
    if (!corridor.moveTargetPosition(point, &query, crowd.getFilter(agent.params.queryFilterType))) return false;
    if (corridor.getLastPoly() != polygon || !same_point(corridor.getTarget(), point)) return false;
    // Keep the agent's target in step with the corridor: the next request compares against both
    // fields.
    agent.targetRef = polygon;
    dtVcopy(agent.targetPos, point);
    return true;
}

}  // namespace

void request_move_target(dtCrowd& crowd, dtNavMeshQuery& query, int index, dtPolyRef polygon, const float* point,
                         float reach, float* planned) {
    dtCrowdAgent* agent = crowd.getEditableAgent(index);
    if (agent == nullptr) return;
    const bool same_target = agent->targetRef == polygon && same_point(agent->targetPos, point);
    if (on_its_way(*agent) && same_target) return;
    // A partial path ends on some other polygon than the target's, so sliding its end would not
    // lead there.
    const bool path_reaches_target = agent->state == DT_CROWDAGENT_STATE_WALKING &&
                                     agent->targetState == DT_CROWDAGENT_TARGET_VALID &&
                                     agent->corridor.getLastPoly() == agent->targetRef;
    if (path_reaches_target && flat_distance_sqr(planned, point) <= reach * reach &&
        slide_path_end(crowd, query, *agent, polygon, point)) {
        // planned stays put here, so small moves add up. With reach 2 and a target moving 0.5 a
        // call in a straight line, four calls can slide and the fifth, at 2.5, plans anew.
        return;
    }
    crowd.requestMoveTarget(index, polygon, point);
    dtVcopy(planned, point);
}

void glided_position(const dtCrowdAgent& agent, float seconds, float* out) {
    glided_position(agent.npos, agent.vel, seconds, out);
}

void glided_position(const float* position, const float* velocity, float seconds, float* out) {
    dtVmad(out, position, velocity, seconds);
}

}  // namespace zw

