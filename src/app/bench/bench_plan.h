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

struct FrameCounts {
    int warmup = 0;    // run first, not timed: the bake, first paths, the horde closing in
    int measured = 0;  // timed one by one
};

// Fewer measured frames for the big hordes keeps the default run (three
// variants per count) within a few minutes.
inline FrameCounts frame_counts_for(int agents) {
    if (agents <= 1000) return {120, 300};
    if (agents <= 2000) return {120, 200};
    return {120, 120};
}

inline std::vector<int> default_agent_counts() { return {100, 500, 1000, 2000, 4000}; }

}  // namespace zw::bench
