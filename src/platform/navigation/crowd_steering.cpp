/*
 * Spreads visibility work over crowd updates, and passes flags and targets to DetourCrowd only
 * when they differ from what the agent holds.
 */
#include "platform/navigation/crowd_steering.h"

namespace zw {

unsigned char update_flags_on(unsigned char flags, int visibility_every, int index, std::uint64_t update) {
    // Adding the index staggers the agents: at an interval of 4, agent 3 has its turn on updates 1
    // and 5, agent 2 on 2 and 6. An interval of 0 never reaches the modulo.
    if (visibility_every <= 1 || (update + static_cast<std::uint64_t>(index)) % static_cast<std::uint64_t>(visibility_every) == 0) {
        return flags;
    }
    return static_cast<unsigned char>(flags & ~DT_CROWD_OPTIMIZE_VIS);
}

void set_update_flags(dtCrowd& crowd, int index, unsigned char flags) {
    const dtCrowdAgent* agent = crowd.getAgent(index);
    if (agent == nullptr || agent->params.updateFlags == flags) return;
    dtCrowdAgentParams params = agent->params;
    params.updateFlags = flags;
    crowd.updateAgentParameters(index, &params);
}

void request_move_target(dtCrowd& crowd, int index, dtPolyRef polygon, const float* point) {
    const dtCrowdAgent* agent = crowd.getAgent(index);
    if (agent == nullptr) return;
    // In these three states the agent follows no target position, so even a request identical to
    // the stored one must go through.
    const bool on_its_way = agent->targetState != DT_CROWDAGENT_TARGET_NONE &&
                            agent->targetState != DT_CROWDAGENT_TARGET_FAILED &&
                            agent->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    const bool same_target = agent->targetRef == polygon && agent->targetPos[0] == point[0] &&
                             agent->targetPos[1] == point[1] && agent->targetPos[2] == point[2];
    if (!on_its_way || !same_target) crowd.requestMoveTarget(index, polygon, point);
}

}  // namespace zw
