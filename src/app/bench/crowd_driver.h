#pragma once
// DetourCrowd driven by hand, the way NavigationSystem drives it, for the
// variants without a World: agents placed on the navmesh and added in
// order, the target placed once per re-aim and handed to every agent, the
// crowd updated at its pace, and the agents turned toward where they walk.
#include <DetourCrowd.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/navigation/detour_handles.h"
#include "engine/navigation/steering_pace.h"

namespace zw::bench {

struct CrowdSetup {
    float max_agent_radius = 0.0f;
    bool engine_avoidance = false;  // the engine's sampling; else DetourCrowd's own default
    int visibility_shortcut_every = 1;  // in updates; 1 is DetourCrowd's own way
    float retarget_reach = 0.0f;        // 0: every moved target is planned anew, DetourCrowd's own way
    float steering_interval = 0.0f;     // seconds; 0 steers every frame, DetourCrowd's own way
    dtCrowdAgentParams agent{};
};

// The engine's defaults: NavigationSettings and a NavMeshAgent as made.
CrowdSetup engine_crowd_setup();
// DetourCrowd's defaults, with the query ranges its samples give an agent.
CrowdSetup naive_crowd_setup();

class CrowdDriver {
public:
    // Bakes the arena as the engine does; throws std::runtime_error when that fails.
    CrowdDriver(const CrowdSetup& setup, const std::vector<Vector3>& spawns);

    void reaim(Vector3 target);
    void update(float dt);

    int agent_count() const { return static_cast<int>(facings_.size()); }
    Vector3 position(int agent) const;
    Quaternion facing(int agent) const { return facings_[static_cast<std::size_t>(agent)]; }

private:
    NavMeshHandle mesh_;
    NavQueryHandle query_;
    CrowdHandle crowd_;
    unsigned char update_flags_;
    int visibility_shortcut_every_;
    std::uint64_t updates_ = 0;
    float retarget_reach_;
    SteeringPace pace_;
    std::vector<std::array<float, 3>> planned_;  // per agent: where its path was last planned to
    std::vector<Quaternion> facings_;
};

}  // namespace zw::bench
