/*
 * Runs the benchmarks the options ask for and turns their outcome into an exit code. run_bench
 * hands over to run_sim_speed when that is asked for; otherwise it settles the two lists of sizes,
 * runs the horde scenarios, then the game scenarios, and prints only once both are done. Results
 * go to standard output as tables or one JSON document, while problems go to standard error.
 */
#include <algorithm>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/bench/bench_plan.h"
#include "app/bench/bench_report.h"
#include "app/bench/game_bench.h"
#include "app/bench/game_report.h"
#include "app/bench/horde_bench.h"
#include "app/runners.h"
#include "app/sim_speed.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

// In the order asked, each once.
std::vector<int> distinct(const std::vector<int>& asked) {
    std::vector<int> counts;
    for (int count : asked) {
        // The linear search keeps the order given: 500,100,500 becomes 500,100, so no size is
        // measured twice.
        if (std::find(counts.begin(), counts.end(), count) == counts.end()) counts.push_back(count);
    }
    return counts;
}

bool all_ran(const std::vector<bench::HordeFigures>& results) {
    // True for an empty list, so a benchmark that was not asked for does not spoil the exit code.
    return std::all_of(results.begin(), results.end(), [](const bench::HordeFigures& r) {
        return r.engine.ran && r.bare.ran && r.naive.ran;
    });
}

bool all_ran(const std::vector<bench::GameFigures>& results) {
    return std::all_of(results.begin(), results.end(), [](const bench::GameFigures& r) { return r.ran(); });
}

// When loading fails only the problem is filled in and the results stay empty; run_bench tells the
// two outcomes apart by the problem text.
struct GameRuns {
    std::vector<bench::GameFigures> results;
    std::string problem;  // the content could not be loaded
};

GameRuns run_game_bench(const std::vector<int>& counts, std::uint64_t seed, double soak_seconds) {
    GameRuns runs;
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    if (!load.assets) {
        runs.problem = load.problem;
        return runs;
    }
    for (int zombies : counts) {
        // The plan depends on the zombie count, so each size gets its own; only the soak time is
        // the same for all.
        bench::GamePlan plan = bench::game_plan_for(zombies);
        plan.soak_seconds = soak_seconds;
        runs.results.push_back(bench::run_game_scenario(load.assets, zombies, seed, plan, std::cerr));
    }
    return runs;
}

int run_sim_speed(const Options& options) {
    const GameAssetsLoad load = load_game_assets(options.content_dir.value_or(default_content_folder()));
    if (!load.assets) {
        std::cerr << "zombie-waves bench: the content cannot be used: " << load.problem << "\n";
        return 1;
    }
    // The one option sets both the number of rounds and the number of threads.
    const SpeedFigures figures = measure_sim_speed(load.assets, options.speed_jobs, options.speed_jobs, options.seed, std::cerr);
    if (options.json) {
        std::cout << speed_json(figures) << '\n';
    } else {
        print_speed(std::cout, figures);
    }
    return 0;
}

}  // namespace

int run_bench(const Options& options) {
    if (options.sim_speed) return run_sim_speed(options);
    // Naming one kind of size leaves the other list empty and so skips that benchmark; the
    // defaults come in only when both are empty.
    const bool neither = options.agent_counts.empty() && options.zombie_counts.empty();
    const std::vector<int> horde_counts =
        neither ? bench::default_agent_counts() : distinct(options.agent_counts);
    const std::vector<int> game_counts = neither ? bench::default_agent_counts() : distinct(options.zombie_counts);
    std::vector<bench::HordeFigures> horde;
    if (!horde_counts.empty()) horde = bench::run_horde_bench(horde_counts, options.seed, std::cerr);
    const GameRuns game = run_game_bench(game_counts, options.seed, options.soak_seconds);
    if (!game.problem.empty()) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << game.problem << "\n";
        return 1;
    }
    if (options.json) {
        nlohmann::json document;
        // The reports arrive as JSON text and are parsed again, so that they nest as objects
        // instead of quoted strings.
        if (!horde_counts.empty()) document["horde"] = nlohmann::json::parse(bench::to_json(horde, options.seed));
        if (!game_counts.empty()) document["game"] = nlohmann::json::parse(bench::game_json(game.results, options.seed));
        std::cout << document.dump(2) << '\n';
    } else {
        if (!horde_counts.empty()) {
            std::cout << '\n';
            bench::print_table(std::cout, horde, options.seed);
        }
        if (!game_counts.empty()) {
            std::cout << '\n';
            bench::print_game_tables(std::cout, game.results, options.seed);
        }
    }
    // One scenario that did not run is enough for exit code 1, even though the results have been
    // printed.
    return all_ran(horde) && all_ran(game.results) ? 0 : 1;
}

}  // namespace zw::app
