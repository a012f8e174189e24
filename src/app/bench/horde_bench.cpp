/*
 * Registers one Google Benchmark run per agent count, variant and stage, runs them all and hands
 * back their figures. Each run builds its own scenario, plays the untimed frames, times the
 * measured ones and stores the summaries as counters. The reporter then finds the run's entry by
 * name and copies the counters into the matching result. The library keeps its list of benchmarks
 * globally, so a call clears it before registering and again after running.
 */
#include "app/bench/horde_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <map>
#include <ostream>

#include "app/bench/frame_stats.h"
#include "app/bench/horde_scenario.h"

namespace zw::bench {
namespace {

constexpr Variant all_variants[] = {Variant::Engine, Variant::Bare, Variant::Naive};
constexpr Variant settled_variants[] = {Variant::Engine, Variant::Bare};

double ms(double seconds) { return seconds * 1000.0; }

std::string format_ms(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Seconds per part, one element per measured frame, so the same index in all four vectors means
// the same frame.
struct PartSamples {
    std::vector<double> crowd, hit_boxes, rays, overlaps;

    void add(const FrameParts& parts) {
        crowd.push_back(parts.crowd);
        hit_boxes.push_back(parts.hit_boxes);
        rays.push_back(parts.rays);
        overlaps.push_back(parts.overlaps);
    }
};

// Turns seconds into milliseconds and tallies into averages per frame. Subtracting the earlier
// snapshot leaves out what the untimed frames added: 500 ray hits before and 1700 after, over 60
// frames, give 20 per frame.
void set_counters(benchmark::State& state, const std::vector<double>& frames, const PartSamples& parts,
                  const QueryTally& before, const QueryTally& after, bool motion_split) {
    const double count = static_cast<double>(frames.size());
    state.counters["median_ms"] = ms(median(frames));
    state.counters["p99_ms"] = ms(percentile(frames, 0.99));
    state.counters["mean_ms"] = ms(mean(frames));
    state.counters["motion_split"] = motion_split ? 1.0 : 0.0;
    state.counters["crowd_ms"] = ms(median(parts.crowd));
    state.counters["hit_boxes_ms"] = ms(median(parts.hit_boxes));
    state.counters["rays_ms"] = ms(median(parts.rays));
    state.counters["overlaps_ms"] = ms(median(parts.overlaps));
    state.counters["rays_on_agents"] = static_cast<double>(after.rays_on_agents - before.rays_on_agents) / count;
    state.counters["hit_boxes_touched"] =
        static_cast<double>(after.hit_boxes_touched - before.hit_boxes_touched) / count;
}

// The order matters: warm-up, then the optional stop and settling frames, then the tally snapshot,
// then the timed loop. A snapshot taken any earlier would count hits from untimed frames in the
// averages.
void run_variant(benchmark::State& state, Variant variant, int agents, std::uint64_t seed, bool settled) {
    std::unique_ptr<HordeScenario> scenario;
    try {
        scenario = make_horde_scenario(variant, agents, seed);
    } catch (const std::exception& failure) {
        // A scenario that cannot be built becomes this run's error, so the remaining benchmarks
        // still get their turn.
        state.SkipWithError(failure.what());
        return;
    }
    const FrameCounts counts = frame_counts_for(agents);
    for (int i = 0; i < counts.warmup; ++i) scenario->run_frame();
    if (settled) {
        scenario->stop_target();
        for (int i = 0; i < counts.settle; ++i) scenario->run_frame();
    }
    const QueryTally before = scenario->tally();
    std::vector<double> frames;
    PartSamples parts;
    for (auto _ : state) {
        Stopwatch watch;
        scenario->run_frame();
        // Read once, before the bookkeeping, so that the library and our own samples get the same
        // time and growing the vectors is not measured.
        const double seconds = watch.seconds();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
        parts.add(scenario->last_parts());
    }
    set_counters(state, frames, parts, before, scenario->tally(), scenario->splits_motion());
}

struct Entry {
    Variant variant;
    int agents;
    bool settled;
};

// The name is also the key that leads a report back to its entry, so it must differ between
// entries. The settled part keeps the two stages of one variant and count apart: horde/X/100 and
// horde/X/settled/100.
std::string benchmark_name(const Entry& entry) {
    return "horde/" + std::string(variant_name(entry.variant)) + (entry.settled ? "/settled/" : "/") +
           std::to_string(entry.agents);
}

double counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found != run.counters.end() ? found->second.value : 0.0;
}

VariantFigures figures_of(const benchmark::BenchmarkReporter::Run& run) {
    VariantFigures figures;
    // A skipped run left before its counters were set, so only the message is kept; ran stays
    // false, which makes the ratios 0.
    if (run.error_occurred) {
        figures.error = run.error_message;
        return figures;
    }
    figures.ran = true;
    figures.median_ms = counter(run, "median_ms");
    figures.p99_ms = counter(run, "p99_ms");
    figures.mean_ms = counter(run, "mean_ms");
    figures.motion_split = counter(run, "motion_split") != 0.0;
    figures.crowd_ms = counter(run, "crowd_ms");
    figures.hit_boxes_ms = counter(run, "hit_boxes_ms");
    figures.rays_ms = counter(run, "rays_ms");
    figures.overlaps_ms = counter(run, "overlaps_ms");
    figures.rays_on_agents = counter(run, "rays_on_agents");
    figures.hit_boxes_touched = counter(run, "hit_boxes_touched");
    return figures;
}

// Keeps the figures instead of printing them; a line per benchmark shows progress.
class CollectingReporter final : public benchmark::BenchmarkReporter {
public:
    CollectingReporter(std::map<std::string, Entry> entries, std::vector<HordeFigures>& results, std::ostream& progress)
        : entries_(std::move(entries)), results_(results), progress_(progress) {}

    // Returning false here would make the library stop before running anything.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The full run name also carries the iteration count and the time type; function_name
            // is the name as registered, which is what the map is keyed by.
            const auto entry = entries_.find(run.run_name.function_name);
            if (entry == entries_.end() || run.run_type != Run::RT_Iteration) continue;
            const VariantFigures figures = figures_of(run);
            slot(entry->second) = figures;
            progress_ << "bench: " << entry->first << ": "
                      << (figures.ran ? format_ms(figures.median_ms) + " ms median" : "failed: " + figures.error)
                      << std::endl;
        }
    }

private:
    // Settled entries are picked out before the switch, which would otherwise write them over the
    // figures of the moving stage. The spare gives an unmatched entry somewhere to go, since a
    // reference must be returned.
    VariantFigures& slot(const Entry& entry) {
        for (HordeFigures& result : results_) {
            if (result.agents != entry.agents) continue;
            if (entry.settled) return entry.variant == Variant::Engine ? result.settled_engine : result.settled_bare;
            switch (entry.variant) {
                case Variant::Engine: return result.engine;
                case Variant::Bare: return result.bare;
                case Variant::Naive: return result.naive;
            }
        }
        return spare_;
    }

    std::map<std::string, Entry> entries_;
    std::vector<HordeFigures>& results_;
    std::ostream& progress_;
    VariantFigures spare_;
};

void initialise_library() {
    static bool done = false;
    if (done) return;
    // Its own flags stay at their defaults; ours were read already.
    static char program[] = "zombie-waves";
    // Static, because the library keeps the pointer to the program name after Initialize returns.
    static char* arguments[] = {program, nullptr};
    int count = 1;
    benchmark::Initialize(&count, arguments);
    done = true;
}

}  // namespace

// Below 1 the engine has the smaller median: 4 ms against 5 ms gives 0.8. Checking the divisor
// keeps a zero median from producing infinity.
double HordeFigures::engine_over_bare() const {
    return engine.ran && bare.ran && bare.median_ms > 0 ? engine.median_ms / bare.median_ms : 0.0;
}

double HordeFigures::engine_over_naive() const {
    return engine.ran && naive.ran && naive.median_ms > 0 ? engine.median_ms / naive.median_ms : 0.0;
}

double HordeFigures::settled_engine_over_bare() const {
    return settled_engine.ran && settled_bare.ran && settled_bare.median_ms > 0
               ? settled_engine.median_ms / settled_bare.median_ms
               : 0.0;
}

std::vector<HordeFigures> run_horde_bench(const std::vector<int>& agent_counts, std::uint64_t seed,
                                          std::ostream& progress) {
    initialise_library();
    benchmark::ClearRegisteredBenchmarks();
    std::vector<HordeFigures> results;
    std::map<std::string, Entry> entries;
    for (int agents : agent_counts) {
        const FrameCounts frames = frame_counts_for(agents);
        // Every count gets its result here, before any benchmark runs; the reporter later fills
        // these in place through its reference.
        results.push_back({agents, frames, {}, {}, {}, {}, {}});
        std::vector<Entry> runs;
        for (Variant variant : all_variants) runs.push_back({variant, agents, false});
        for (Variant variant : settled_variants) runs.push_back({variant, agents, true});
        for (const Entry& entry : runs) {
            const std::string name = benchmark_name(entry);
            entries[name] = entry;
            // Entry and seed are captured by value: runs is gone at the end of this pass, while
            // the lambda is first called from RunSpecifiedBenchmarks.
            benchmark::RegisterBenchmark(name.c_str(),
                                         [entry, seed](benchmark::State& state) {
                                             run_variant(state, entry.variant, entry.agents, seed, entry.settled);
                                         })
                ->Iterations(frames.measured)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    CollectingReporter reporter(std::move(entries), results, progress);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    return results;
}

}  // namespace zw::bench
