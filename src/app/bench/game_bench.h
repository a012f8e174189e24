#pragma once
// The game benchmark: the real game scene, headless on the virtual clock,
// with the autopilot playing and the real spawner keeping N zombies of every
// kind alive. Each count is timed twice, while the horde closes in and once
// it has settled round the player; the same work (the crowd, the hit boxes
// and trigger volumes, the frame's queries) is timed as bare DetourCrowd and
// Bullet calls on a copy of the settled field, in blocks taking turns with
// the settled game's, so that both sides meet the same load on the machine.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/bench/paired_blocks.h"

namespace zw {
struct GameAssets;
}

namespace zw::bench {

// Shares of the frame, summed over a stage's timed frames.
struct PhaseShares {
    double physics = 0.0;     // pushing transforms in, the simulation, writing bodies back
    double triggers = 0.0;    // trigger overlaps and their enter and leave calls
    double navigation = 0.0;  // the crowd and the agents' transforms
    double animation = 0.0;
    double game_logic = 0.0;  // the components' own steps, starts and destruction
    double routines = 0.0;
    double visibility = 0.0;
    double other = 0.0;       // input (the autopilot), effects, sound
};

struct StageFigures {
    int frames = 0;          // timed
    int paused_frames = 0;   // run but not timed: a panel had slowed the game down
    double median_ms = 0.0;  // wall time
    double p99_ms = 0.0;
    double mean_ms = 0.0;
    double cpu_median_ms = 0.0;  // the thread's processor time
    double cpu_p99_ms = 0.0;
    PhaseShares shares;
    double zombies_alive = 0.0;    // mean over the timed frames
    double mean_distance = 0.0;    // of the living zombies to the player, at the stage's end
    // Of the living zombies to their own centre, at the stage's end: small
    // with mean_distance large when the horde is packed but the player keeps
    // running round it instead of being caught.
    double horde_spread = 0.0;
    double rays_per_frame = 0.0;
    double overlaps_per_frame = 0.0;
};

// The settled field's work done by the libraries alone.
struct BareFigures {
    bool ran = false;
    int frames = 0;
    double median_ms = 0.0;  // wall time
    double p99_ms = 0.0;
    double cpu_median_ms = 0.0;  // the thread's processor time
    double crowd_ms = 0.0;    // medians of the parts
    double bullet_ms = 0.0;
    int trigger_volumes = 0;
    int hit_box_bodies = 0;
};

// Resident memory while the settled field plays on, read once a game minute.
struct SoakFigures {
    // Growth is judged from the reading at the end of the warm-up: in the
    // first minutes the pools still reach their size. At 1000 zombies kept
    // alive the pools pass 1024 zombies made (alive, dying or pooled) within
    // a few minutes, the systems' per-zombie arrays double, and resident
    // memory steps up some 3 MiB once, flat after.
    static constexpr int warm_up_minutes = 10;

    double game_seconds = 0.0;
    std::vector<double> resident_mib;  // anonymous resident memory; the first reading comes a minute in
    int zombies_alive_at_end = 0;
    int live_objects_at_end = 0;

    // Of the last reading over the one at the end of the warm-up, minus one;
    // 0 without a reading past the warm-up.
    double growth() const;
};

struct GameFigures {
    int zombies = 0;
    std::string error;  // why it did not run; empty when it did
    int kinds = 0;
    StageFigures closing;
    StageFigures settled;
    double settle_seconds = 0.0;  // game time from a full field to the settled stage
    // The mean distance a disc packed with the horde would give; settling
    // waits for the mean distance to the player to come within 1.5 times it.
    double packed_distance = 0.0;
    double peak_resident_mib = 0.0;
    int live_objects = 0;
    BareFigures bare;
    int block_frames = 0;  // of each turn the settled game and the bare calls take
    PairedRatio paired;    // of the settled game's blocks over the bare blocks after them
    SoakFigures soak;

    bool ran() const { return error.empty(); }
    // The settled game frame over the bare calls' frame, medians of
    // processor time over all their frames; 0 when either is missing.
    double game_over_bare() const;
    // The median over the block pairs of each pair's ratio: the one the
    // targets read, since each pair met the same load; 0 when missing.
    double paired_game_over_bare() const { return ran() && bare.ran ? paired.median : 0.0; }
    double settled_ms_per_zombie() const { return zombies > 0 ? settled.cpu_median_ms / zombies : 0.0; }
};

struct GamePlan {
    int closing_frames = 240;
    int settled_frames = 240;   // the bare calls run as many, in turns with them
    int block_frames = 24;      // a turn: long enough for caches to warm, a multiple of the 6-frame physics beat
    double longest_settle_seconds = 90.0;
    double soak_seconds = 0.0;  // none by default
};

GamePlan game_plan_for(int zombies);

GameFigures run_game_scenario(const std::shared_ptr<const GameAssets>& assets, int zombies, std::uint64_t seed,
                              const GamePlan& plan, std::ostream& progress);

}  // namespace zw::bench
