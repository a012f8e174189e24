#pragma once
// The horde benchmark on Google Benchmark: one benchmark per (variant, agent
// count), run in that order so that each count's three variants run back to
// back, each a fixed number of frames timed by hand after an untimed
// warm-up. The figures travel as the benchmarks' counters and are read back
// from the reports.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/bench/bench_plan.h"

namespace zw::bench {

struct VariantFigures {
    bool ran = false;
    std::string error;  // why it did not run
    double median_ms = 0.0;
    double p99_ms = 0.0;
    double mean_ms = 0.0;
    bool motion_split = true;  // false: only rays and overlaps are timed apart
    // Medians of the frame's parts.
    double crowd_ms = 0.0;
    double hit_boxes_ms = 0.0;
    double rays_ms = 0.0;
    double overlaps_ms = 0.0;
    // Per measured frame.
    double rays_on_agents = 0.0;
    double hit_boxes_touched = 0.0;
};

struct HordeFigures {
    int agents = 0;
    FrameCounts frames;
    VariantFigures engine;
    VariantFigures bare;
    VariantFigures naive;
    // Once the target has stopped and the horde has packed round it (the
    // naive variant is not run there: its pairs make it far too slow).
    VariantFigures settled_engine;
    VariantFigures settled_bare;

    // Of the medians; 0 when either side is missing.
    double engine_over_bare() const;
    double engine_over_naive() const;
    double settled_engine_over_bare() const;
};

// Runs every count (in the order given) and returns their figures; one
// line per finished benchmark goes to `progress`.
std::vector<HordeFigures> run_horde_bench(const std::vector<int>& agent_counts, std::uint64_t seed,
                                          std::ostream& progress);

}  // namespace zw::bench
