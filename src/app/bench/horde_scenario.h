#pragma once
// One run of the horde benchmark: N agents chasing the circling target, each
// with six hit boxes and a trigger box round its body, the target with a
// trigger ball, and per frame 100 rays and 10 sphere overlaps round the
// horde. Three variants do the same work:
//   Engine: a World with the engine systems; a frame is World::run_frame.
//   Bare:   DetourCrowd and Bullet called directly, set up as the engine
//           sets them up (its crowd settings; one compound per agent in a
//           query-only world, the arena in a world of its own).
//   Naive:  DetourCrowd with its own default avoidance and query ranges, and
//           every hit box a collision object of one ordinary Bullet world.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"

namespace zw::bench {

enum class Variant { Engine, Bare, Naive };

std::string_view variant_name(Variant variant);

// Seconds spent on each part of the last frame. The engine's frame is timed
// whole, apart from its queries, so its motion parts read zero.
struct FrameParts {
    double crowd = 0.0;      // re-aiming and the crowd update, facing included
    double hit_boxes = 0.0;  // bringing the hit boxes and triggers to their agents, trigger pairs
    double rays = 0.0;
    double overlaps = 0.0;
};

// What the queries met, summed over every frame run so far.
struct QueryTally {
    std::int64_t rays = 0;
    std::int64_t rays_on_agents = 0;  // the first thing struck was a hit box
    std::int64_t overlaps = 0;
    std::int64_t hit_boxes_touched = 0;
};

class HordeScenario {
public:
    virtual ~HordeScenario() = default;

    virtual void run_frame() = 0;
    virtual const FrameParts& last_parts() const = 0;
    virtual const QueryTally& tally() const = 0;
    virtual std::vector<Vector3> agent_positions() const = 0;
    virtual bool splits_motion() const { return true; }
    // The target stands where it is from now on and the horde packs round it.
    virtual void stop_target() = 0;
};

// Builds the scenario (arena, navmesh, agents); nothing of it is timed.
std::unique_ptr<HordeScenario> make_horde_scenario(Variant variant, int agents, std::uint64_t seed);

std::unique_ptr<HordeScenario> make_engine_horde(int agents, std::uint64_t seed);
std::unique_ptr<HordeScenario> make_bare_horde(int agents, std::uint64_t seed);
std::unique_ptr<HordeScenario> make_naive_horde(int agents, std::uint64_t seed);

}  // namespace zw::bench
