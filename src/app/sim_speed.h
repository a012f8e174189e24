#pragma once
// How fast the headless game runs: rounds through the first ten waves with
// the rifle, the autopilot playing and the player kept alive by the
// benchmark, timed first one after another on one thread, then the same
// rounds side by side on several.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zw {
struct GameAssets;
}

namespace zw::app {

struct SpeedRound {
    std::uint64_t seed = 0;
    double game_seconds = 0.0;
    double wall_seconds = 0.0;
    long long frames = 0;
    int waves_cleared = 0;
    double times_real_time() const { return wall_seconds > 0.0 ? game_seconds / wall_seconds : 0.0; }
};

struct SpeedFigures {
    int jobs = 1;
    std::vector<SpeedRound> alone;      // one thread, one round after another
    double alone_wall_seconds = 0.0;
    double side_by_side_wall_seconds = 0.0;  // the same rounds on `jobs` threads
    // Processor time of the two runs: on a machine busy with other work the
    // wall clock says little of what the rounds themselves cost.
    double alone_cpu_seconds = 0.0;
    double side_by_side_cpu_seconds = 0.0;
    double game_seconds() const;
    double one_core_times_real_time() const;   // all rounds alone: game time over wall time
    double median_round_times_real_time() const;
    double throughput_ratio() const;  // side by side against alone, for the same rounds
    double one_core_times_real_time_by_cpu() const;
};

inline constexpr double one_core_target = 300.0;
inline constexpr double throughput_target = 5.0;

SpeedFigures measure_sim_speed(std::shared_ptr<const GameAssets> assets, int rounds, int jobs, std::uint64_t seed,
                               std::ostream& progress);
void print_speed(std::ostream& out, const SpeedFigures& figures);
std::string speed_json(const SpeedFigures& figures);

}  // namespace zw::app
