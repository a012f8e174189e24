#pragma once
// The fixed numbers of the horde benchmark: how long each run is, what the
// horde chases and what the guns ask of the physics every frame. Every
// variant of the scenario reads them from here, so all three do the same work.
#include <vector>

namespace zw::bench {

inline constexpr float frame_seconds = 1.0f / 60.0f;

// The target runs round a circle through the open middle of the arena,
// clear of the props, faster than the horde can walk.
inline constexpr float target_circle_radius = 15.0f;
inline constexpr float target_speed = 5.0f;
inline constexpr int reaim_every_frames = 30;  // half a second

inline constexpr int rays_per_frame = 100;
inline constexpr float ray_length = 100.0f;
inline constexpr int overlaps_per_frame = 10;
inline constexpr float overlap_radius = 5.0f;
// Query origins are drawn this far round a randomly picked agent, at chest
// height: shots and blasts go off where the horde is.
inline constexpr float ray_scatter = 5.0f;
inline constexpr float ray_height = 1.2f;
inline constexpr float overlap_scatter = 3.0f;
inline constexpr float overlap_height = 1.0f;

// Agents start anywhere on this square and walk to the target from there.
inline constexpr float spawn_half_width = 28.0f;
inline constexpr int agent_layer = 8;

// Triggers like the game's: a box round each agent's body on the agents'
// layer, which does not meet itself, and a ball round the target on a layer
// of its own that meets the agents.
inline constexpr int target_layer = 10;
inline constexpr float reach_height = 0.9f;  // of the box's centre above the feet
inline constexpr float reach_width = 0.7f;
inline constexpr float reach_tall = 1.8f;
inline constexpr float reach_deep = 0.5f;
inline constexpr float target_reach_radius = 1.5f;

struct FrameCounts {
    int warmup = 0;    // run first, not timed: the bake, first paths, the horde closing in
    int measured = 0;  // timed one by one
    // For the settled horde: after the warm-up the target stops, these run
    // untimed while the horde packs round it, then `measured` more are timed.
    int settle = 600;
};

// Fewer measured frames for the big hordes keeps the default run (three
// variants per count) within a few minutes.
inline FrameCounts frame_counts_for(int agents) {
    if (agents <= 1000) return {120, 300, 600};
    if (agents <= 2000) return {120, 200, 600};
    return {120, 120, 600};
}

inline std::vector<int> default_agent_counts() { return {100, 500, 1000, 2000, 4000}; }

}  // namespace zw::bench
