#pragma once
// What the navmesh is baked with and how its crowd steers. Lengths in metres,
// angles in degrees, times in seconds.
#include "engine/math/vector3.h"

namespace zw {

struct NavMeshBakeSettings {
    // Voxel size. 0.2 m erodes exactly two cells for a 0.4 m agent, keeps a
    // 60 m arena at 300 x 300 cells (a bake of a few tens of milliseconds) and
    // still lets agents through a one-metre gap between props.
    float cell_size = 0.2f;
    float cell_height = 0.1f;

    // The agent the mesh is eroded for; agents of another size still walk it.
    float agent_radius = 0.4f;
    float agent_height = 2.0f;
    float max_climb = 0.4f;
    float max_slope = 45.0f;

    // Regions smaller than this (in cells, as a side of a square) are dropped
    // as noise; those smaller than the merge size join a neighbour.
    int min_region_size = 8;
    int merge_region_size = 20;
    float max_edge_length = 12.0f;
    float max_edge_error = 1.3f;
    // Detail mesh sampling, in cells and in cell heights.
    float detail_sample_distance = 6.0f;
    float detail_sample_max_error = 1.0f;

    // How far from a point (half extents of a box) agents and destinations
    // look for the mesh: a spawn point in the eroded strip along a wall, or a
    // target on top of a prop, still lands on it.
    Vector3 placement_extents{2.0f, 2.0f, 2.0f};
};

// The obstacle-avoidance sampler of the crowd. Each agent tries about
// depth x (divisions x rings + 1) candidate velocities per frame against its
// neighbours and walls; this is the largest single cost of a dense horde.
// The defaults are the coarsest useful sampling (11 candidates): 22 cost
// 10-20 % more; DetourCrowd's own 75, with its wider query range, about
// twice as much. Switched off, agents only separate and collide: a quarter
// to a third cheaper again, but they overlap two to three times as much.
struct AvoidanceSettings {
    bool enabled = true;
    int divisions = 5;
    int rings = 2;
    int depth = 1;
    // How candidates are scored: keep to the desired and the current
    // velocity, prefer one side, avoid early contacts within the horizon.
    float velocity_bias = 0.5f;
    float weight_desired_velocity = 2.0f;
    float weight_current_velocity = 0.75f;
    float weight_side = 0.75f;
    float weight_time_of_impact = 2.5f;
    float horizon_time = 2.5f;
};

// The defaults come from timing hordes of 1000, 2000 and 4000 agents on the
// arena, chasing a target that circles at 5 m/s and re-aimed every half
// second: against DetourCrowd's own defaults they cut the cost of a frame by
// 40 to 55 %, while agents still overlap by only millimetres on average.
struct CrowdSettings {
    // Slots made at first; the crowd doubles (re-adding every agent) when
    // they run out, so a benchmark that knows its horde size sets it here.
    int initial_capacity = 256;
    // The largest agent radius expected. It sizes the cells of the neighbour
    // grid (three radii). Cells of 3 m were a third cheaper to search than
    // cells of 1.5 m with no more overlap; 6 m cells were cheaper still but
    // missed close neighbours in a dense horde, and agents overlapped twice
    // as much.
    float max_agent_radius = 1.0f;

    // Neighbours, walls and separation are looked for within this distance.
    // The crowd keeps at most six neighbours per agent whatever the range
    // (DetourCrowd's compiled-in limit, which cannot be set); the range
    // decides how many it sorts through. 1.6 m saved little and doubled the
    // overlap; 3.5 m cost more and gained nothing visible.
    float collision_query_range = 2.5f;
    // How far ahead along the path an agent shortcuts visible corners; on an
    // arena of a hundred polygons 3 m and 12 m cost the same.
    float path_optimization_range = 8.0f;

    AvoidanceSettings avoidance;

    // Separation pushes an agent's desired velocity away from its neighbours.
    // Avoidance priority scales it: priority 0 (most important) uses
    // separation_weight x important_separation_scale and barely gives way,
    // priority 99 uses separation_weight x yielding_separation_scale.
    bool separation = true;
    float separation_weight = 2.0f;
    float important_separation_scale = 0.25f;
    float yielding_separation_scale = 1.75f;

    bool anticipate_turns = true;
    bool optimize_visibility = true;
    bool optimize_topology = true;
    // The visibility shortcut casts a ray along the agent's path to skip the
    // corners it can see past. DetourCrowd casts one for every agent on
    // every update; each agent casting on one update in this many, in turn,
    // finds the same shortcuts a few frames later. At 4 the crowd update of
    // a headless round cost 8 % less.
    int visibility_shortcut_every = 4;
    // Chasing agents ask for the player's place twice a second. While it has
    // moved less than this from where an agent's path was last planned to,
    // and the agent could walk there straight from the path's end, the end
    // slides there instead of a new plan: the path, and the walls gathered
    // round the agent, stay as they are.
    float retarget_reach = 3.0f;
    // The crowd steers at most this often (seconds); between its updates the
    // bodies glide on at the velocities it chose, so they still move every
    // frame. At 30 a second the crowd's update cost a headless round about
    // 40 % less than at every frame, while rounds reached the same waves and
    // the horde packed as closely. 0 steers every frame.
    float steering_interval = 1.0f / 30.0f;
};

struct NavigationSettings {
    NavMeshBakeSettings bake;
    CrowdSettings crowd;
};

}  // namespace zw
