/*
 * Measures how many times faster than real time the headless game plays, and gives the figures as
 * a table or as JSON. The rounds are played twice with the same seeds: first one after another,
 * which fills the list of single rounds, then through the job runner, where only the total times
 * are kept. The ratios are worked out from those stored times whenever they are asked for. The two
 * passes must not overlap, because the processor clock they both read counts the whole process.
 */
#include "app/sim_speed.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "app/parallel_jobs.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"

namespace zw::app {
namespace {

constexpr int rifle = 1;
constexpr int waves_to_clear = 10;
// Game time, not wall time: it ends a round that never gets through its waves.
constexpr double longest_round_seconds = 3600.0;
// The step is fixed, so a slow machine plays the same frames as a fast one and only takes longer.
// At 300 times real time, 18000 of these frames run in one second.
constexpr float frame_seconds = 1.0f / 60.0f;

// Processor time of the whole process, summed over its threads: four busy threads add about four
// seconds for each second on the wall. Only the difference between two readings is of use.
double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Only the frames are timed: loading the content and the menu is not
// what a long run of rounds pays for.
SpeedRound play_speed_round(std::shared_ptr<const GameAssets> assets, std::uint64_t seed) {
    SessionSetup setup;
    setup.seed = seed;
    setup.weapon = rifle;
    GameSession session(std::move(assets), setup);
    SpeedRound round;
    round.seed = seed;
    // A round that cannot start keeps its zeros, and its speed then reads as 0. It still counts in
    // the median.
    if (!session.start_round()) return round;
    install_autopilot(session.world());
    World& world = session.world();
    PlayerMove* player = world.find_object_of_type<PlayerMove>();
    // The round is measured by differences, so whatever the clock and the frame count already show
    // at this point does not matter.
    const double game_start = world.clock().time();
    const std::int64_t frame_start = world.clock().frame_count();
    const auto wall_start = std::chrono::steady_clock::now();
    while (session.in_game() && ZombiePoolTest::wave_count <= waves_to_clear &&
           world.clock().time() - game_start < longest_round_seconds) {
        // Kept alive, so that every round gets through the same waves.
        if (player != nullptr && player->PlayerIsAlive) player->HP_current = player->HP_max;
        world.run_frame(frame_seconds);
    }
    round.wall_seconds = seconds_since(wall_start);
    round.game_seconds = world.clock().time() - game_start;
    round.frames = world.clock().frame_count() - frame_start;
    // The count names the wave being played, so the loop ends when it reaches 11 and 10 waves are
    // reported. A round stopped by the time limit in wave 7 reports 6.
    round.waves_cleared = ZombiePoolTest::wave_count - 1;
    return round;
}

}  // namespace

double SpeedFigures::game_seconds() const {
    double sum = 0.0;
    for (const SpeedRound& r : alone) sum += r.game_seconds;
    return sum;
}

// Total over total, so a long round weighs more here than a short one, unlike in the median.
double SpeedFigures::one_core_times_real_time() const {
    return alone_wall_seconds > 0.0 ? game_seconds() / alone_wall_seconds : 0.0;
}

double SpeedFigures::one_core_times_real_time_by_cpu() const {
    return alone_cpu_seconds > 0.0 ? game_seconds() / alone_cpu_seconds : 0.0;
}

// Sorts a copy of the speeds and leaves `alone` in playing order. With an even number the two
// middle ones are averaged: 100, 200, 300 and 400 give 250. No rounds give 0.
double SpeedFigures::median_round_times_real_time() const {
    std::vector<double> speeds;
    for (const SpeedRound& r : alone) speeds.push_back(r.times_real_time());
    if (speeds.empty()) return 0.0;
    std::sort(speeds.begin(), speeds.end());
    const std::size_t middle = speeds.size() / 2;
    return speeds.size() % 2 == 1 ? speeds[middle] : (speeds[middle - 1] + speeds[middle]) / 2.0;
}

// Both times cover the same rounds, so their quotient is the gain: 60 s alone and 12 s side by
// side make 5.
double SpeedFigures::throughput_ratio() const {
    return side_by_side_wall_seconds > 0.0 ? alone_wall_seconds / side_by_side_wall_seconds : 0.0;
}

SpeedFigures measure_sim_speed(std::shared_ptr<const GameAssets> assets, int rounds, int jobs, std::uint64_t seed,
                               std::ostream& progress) {
    SpeedFigures figures;
    figures.jobs = jobs;
    const double cpu_before_alone = cpu_seconds();
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        figures.alone.push_back(play_speed_round(assets, seed + static_cast<std::uint64_t>(i)));
        // This total is taken around the whole call and so includes setting up the session, which
        // the round's own wall_seconds leaves out.
        figures.alone_wall_seconds += seconds_since(start);
        progress << "sim speed: round " << i + 1 << "/" << rounds << " alone, "
                 << static_cast<int>(figures.alone.back().times_real_time()) << "x real time\n";
    }
    figures.alone_cpu_seconds = cpu_seconds() - cpu_before_alone;
    const double cpu_before_side_by_side = cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    // The single results are dropped here. Using the same seeds as before gives both passes the
    // same rounds to play, which is what makes their times comparable.
    run_in_jobs(
        rounds, jobs, [&](int i) { play_speed_round(assets, seed + static_cast<std::uint64_t>(i)); }, progress);
    figures.side_by_side_wall_seconds = seconds_since(start);
    figures.side_by_side_cpu_seconds = cpu_seconds() - cpu_before_side_by_side;
    return figures;
}

// The widths below (6, 8, 9, 8, 7, 13) match the heading's columns and must change with it. Fixed
// notation with one decimal stays set on `out` afterwards.
void print_speed(std::ostream& out, const SpeedFigures& f) {
    out << std::fixed << std::setprecision(1);
    out << "headless speed: " << f.alone.size() << " rounds with the rifle through the first " << waves_to_clear
        << " waves, the player kept alive\n";
    out << "  seed  game s   wall s  frames  waves  x real time\n";
    for (const SpeedRound& r : f.alone) {
        out << std::setw(6) << r.seed << std::setw(8) << r.game_seconds << std::setw(9) << r.wall_seconds
            << std::setw(8) << r.frames << std::setw(7) << r.waves_cleared << std::setw(13) << r.times_real_time()
            << '\n';
    }
    out << "  one core: " << f.one_core_times_real_time() << "x real time (median round "
        << f.median_round_times_real_time() << "x; " << f.one_core_times_real_time_by_cpu()
        << "x by processor time; target " << one_core_target << "x)\n";
    out << "  " << f.jobs << " jobs: " << f.throughput_ratio() << " times the throughput of one (target "
        << throughput_target << "x); processor seconds alone " << f.alone_cpu_seconds << ", side by side "
        << f.side_by_side_cpu_seconds << "\n";
}

std::string speed_json(const SpeedFigures& f) {
    // Made as an array from the start, so that no rounds at all are written as [] and not as null.
    nlohmann::json rounds = nlohmann::json::array();
    for (const SpeedRound& r : f.alone) {
        rounds.push_back({{"seed", r.seed}, {"game_seconds", r.game_seconds}, {"wall_seconds", r.wall_seconds},
                          {"frames", r.frames}, {"waves_cleared", r.waves_cleared},
                          {"times_real_time", r.times_real_time()}});
    }
    return nlohmann::json{{"rounds", rounds},
                          {"jobs", f.jobs},
                          {"one_core_times_real_time", f.one_core_times_real_time()},
                          {"median_round_times_real_time", f.median_round_times_real_time()},
                          {"throughput_ratio", f.throughput_ratio()},
                          {"one_core_times_real_time_by_cpu", f.one_core_times_real_time_by_cpu()},
                          {"alone_cpu_seconds", f.alone_cpu_seconds},
                          {"side_by_side_cpu_seconds", f.side_by_side_cpu_seconds},
                          {"one_core_target", one_core_target},
                          {"throughput_target", throughput_target}}
        .dump(2);
}

}  // namespace zw::app
