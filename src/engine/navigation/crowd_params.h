#pragma once
// How an agent's tuning and the crowd settings become DetourCrowd's
// parameters. DetourCrowd has no avoidance priority; it is emulated through
// the separation weight, the one steering input DetourCrowd lets each agent
// weigh for itself: an agent with a larger weight steps aside from its
// neighbours more, so less important agents make room for more important
// ones. Collisions are still resolved half and half, so an important agent
// in a dense crowd is slowed, only less so.
#include <DetourCrowd.h>
#include <DetourObstacleAvoidance.h>

#include "engine/navigation/navigation_settings.h"

namespace zw {

class NavMeshAgent;

float separation_weight_for_priority(int avoidance_priority, const CrowdSettings& crowd);
unsigned char crowd_update_flags(const CrowdSettings& crowd);
dtCrowdAgentParams crowd_agent_params(const NavMeshAgent& agent, const CrowdSettings& crowd);
dtObstacleAvoidanceParams obstacle_avoidance_params(const AvoidanceSettings& avoidance);

// True when the steering-relevant values differ (userData aside).
bool crowd_params_differ(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b);

}  // namespace zw
