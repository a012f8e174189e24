#pragma once
// The game side of the engine variant, in one component: it re-aims the
// horde at the circling target and fires the frame's rays and sphere
// overlaps through the PhysicsSystem, timing those queries on the way.
#include <cstdint>
#include <limits>
#include <vector>

#include "app/bench/chase_script.h"
#include "app/bench/horde_scenario.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {
class PhysicsSystem;
}

namespace zw::bench {

class HordeDirector : public Cloneable<HordeDirector> {
public:
    explicit HordeDirector(std::uint64_t seed) : random_(seed) {}

    // Drawn from the same seed as the other variants' spawn points.
    std::vector<Vector3> draw_spawn_points(int agents) { return spawn_points(random_, agents); }
    void add_agent(NavMeshAgent& agent) { agents_.emplace_back(agent); }
    // Follows the target's position every frame.
    void set_target(GameObject& target) { target_ = target; }
    void stop_target() { stopped_at_ = frame_; }

    const std::vector<Ref<NavMeshAgent>>& agents() const { return agents_; }
    const FrameParts& last_parts() const { return parts_; }
    const QueryTally& tally() const { return tally_; }

    void on_start() override;
    void on_frame() override;

private:
    void reaim();
    void fire_rays();
    void probe_spheres();

    Random random_;
    std::vector<Ref<NavMeshAgent>> agents_;
    PhysicsSystem* physics_ = nullptr;
    int frame_ = 0;
    int stopped_at_ = std::numeric_limits<int>::max();
    Ref<GameObject> target_;
    QueryBatch batch_;
    FrameParts parts_;
    QueryTally tally_;
};

}  // namespace zw::bench
