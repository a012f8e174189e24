#pragma once
// The frame of the two variants that call DetourCrowd and Bullet directly:
// they differ only in how they keep the hit boxes and ask them questions.
#include <cstdint>
#include <limits>
#include <vector>

#include "app/bench/chase_script.h"
#include "app/bench/crowd_driver.h"
#include "app/bench/horde_scenario.h"
#include "engine/math/random.h"

namespace zw::bench {

class LibraryHorde : public HordeScenario {
public:
    void run_frame() final;
    const FrameParts& last_parts() const final { return parts_; }
    const QueryTally& tally() const final { return tally_; }
    std::vector<Vector3> agent_positions() const final;
    void stop_target() final { stopped_at_ = frame_; }

protected:
    LibraryHorde(const CrowdSetup& setup, int agents, std::uint64_t seed)
        : random_(seed), crowd_(setup, spawn_points(random_, agents)) {}

    virtual void follow_agents() = 0;
    virtual void fire_rays() = 0;
    virtual void probe_spheres() = 0;

    Random random_;
    CrowdDriver crowd_;
    QueryBatch batch_;
    FrameParts parts_;
    QueryTally tally_;

    Vector3 target_now() const { return target_position(frame_, stopped_at_); }

private:
    int frame_ = 0;
    int stopped_at_ = std::numeric_limits<int>::max();
};

}  // namespace zw::bench
