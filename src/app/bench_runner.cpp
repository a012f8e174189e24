#include <algorithm>
#include <iostream>

#include "app/bench/bench_plan.h"
#include "app/bench/bench_report.h"
#include "app/bench/horde_bench.h"
#include "app/runners.h"

namespace zw::app {
namespace {

// In the order asked, each once.
std::vector<int> agent_counts(const Options& options) {
    if (options.agent_counts.empty()) return bench::default_agent_counts();
    std::vector<int> counts;
    for (int count : options.agent_counts) {
        if (std::find(counts.begin(), counts.end(), count) == counts.end()) counts.push_back(count);
    }
    return counts;
}

bool all_ran(const std::vector<bench::HordeFigures>& results) {
    return std::all_of(results.begin(), results.end(), [](const bench::HordeFigures& r) {
        return r.engine.ran && r.bare.ran && r.naive.ran;
    });
}

}  // namespace

int run_bench(const Options& options) {
    const std::vector<bench::HordeFigures> results =
        bench::run_horde_bench(agent_counts(options), options.seed, std::cerr);
    if (options.json) {
        std::cout << bench::to_json(results, options.seed) << '\n';
    } else {
        std::cout << '\n';
        bench::print_table(std::cout, results, options.seed);
    }
    return all_ran(results) ? 0 : 1;
}

}  // namespace zw::app
