/*
 * Turns the figures of a benchmark run into a plain-text report and a JSON document. Both outputs
 * read the same list of results, one entry per agent count, and both take their verdicts from
 * check_targets, so the table and the JSON agree on what was met. A ratio of zero or less stands
 * for one that could not be formed: it prints as a dash and becomes null in the JSON. Nothing is
 * kept between calls, and the results are only read.
 */
#include "app/bench/bench_report.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ostream>

#include "app/bench/bench_plan.h"
#include "app/bench/horde_scenario.h"

namespace zw::bench {
namespace {

// The pointer leads into `results`, so it holds only while that vector is left unchanged. Null
// means the count was not part of the run; with duplicates the first entry wins.
const HordeFigures* find(const std::vector<HordeFigures>& results, int agents) {
    for (const HordeFigures& result : results) {
        if (result.agents == agents) return &result;
    }
    return nullptr;
}

TargetCheck check(const std::vector<HordeFigures>& results, std::string what, int agents, double limit,
                  double (*value_of)(const HordeFigures&)) {
    TargetCheck target{std::move(what), agents, limit};
    if (const HordeFigures* result = find(results, agents)) {
        target.value = value_of(*result);
        target.measured = target.value > 0.0;
        target.met = target.measured && target.value <= limit;
    }
    return target;
}

// Pass `known` as false for a variant that did not run, so that its default figures show as a dash
// and not as a time of 0.00. snprintf cuts a text that would overrun the buffer.
std::string cell(double value, bool known = true) {
    if (!known) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Right-aligns each cell, so "1000" in a column of width 7 gets three spaces before it. `widths`
// needs at least as many entries as `cells`, since it is indexed without a check.
void row(std::ostream& out, const std::vector<std::string>& cells, const std::vector<int>& widths) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string& text = cells[i];
        const int pad = widths[i] - static_cast<int>(text.size());
        // A text wider than its column gets no padding and pushes the rest of the line right.
        // Without the clamp a negative pad would turn into a huge unsigned length.
        out << std::string(static_cast<std::size_t>(pad > 0 ? pad : 0), ' ') << text;
    }
    out << '\n';
}

// The two header rows are read together from top to bottom: "engine" over "p99" names one column.
// A new column needs an entry in both headers, in `widths` and in the row below.
void print_frames(std::ostream& out, const std::vector<HordeFigures>& results) {
    const std::vector<int> widths{7, 8, 10, 9, 10, 10, 10, 11};
    row(out, {"agents", "frames", "engine", "engine", "bare", "naive", "engine/", "engine/"}, widths);
    row(out, {"", "", "median", "p99", "median", "median", "bare", "naive"}, widths);
    for (const HordeFigures& r : results) {
        row(out,
            {std::to_string(r.agents), std::to_string(r.frames.measured), cell(r.engine.median_ms, r.engine.ran),
             cell(r.engine.p99_ms, r.engine.ran), cell(r.bare.median_ms, r.bare.ran),
             cell(r.naive.median_ms, r.naive.ran), cell(r.engine_over_bare(), r.engine_over_bare() > 0),
             cell(r.engine_over_naive(), r.engine_over_naive() > 0)},
            widths);
    }
}

// Has no naive column, as the settled horde is compared between the engine and the bare variant
// alone.
void print_settled(std::ostream& out, const std::vector<HordeFigures>& results) {
    const std::vector<int> widths{7, 8, 10, 9, 10, 9, 10};
    row(out, {"agents", "frames", "engine", "engine", "bare", "bare", "engine/"}, widths);
    row(out, {"", "", "median", "p99", "median", "p99", "bare"}, widths);
    for (const HordeFigures& r : results) {
        const VariantFigures& e = r.settled_engine;
        const VariantFigures& b = r.settled_bare;
        row(out,
            {std::to_string(r.agents), std::to_string(r.frames.measured), cell(e.median_ms, e.ran),
             cell(e.p99_ms, e.ran), cell(b.median_ms, b.ran), cell(b.p99_ms, b.ran),
             cell(r.settled_engine_over_bare(), r.settled_engine_over_bare() > 0)},
            widths);
    }
}

// The order crowd, hit boxes, rays, overlaps must match the headings in print_parts, which appends
// these four cells once for bare and once for naive.
std::vector<std::string> motion_cells(const VariantFigures& v) {
    return {cell(v.crowd_ms, v.ran), cell(v.hit_boxes_ms, v.ran), cell(v.rays_ms, v.ran),
            cell(v.overlaps_ms, v.ran)};
}

void print_parts(std::ostream& out, const std::vector<HordeFigures>& results) {
    const std::vector<int> widths{7, 8, 8, 8, 10, 8, 8, 8, 10, 8, 8, 8};
    row(out, {"", "engine", "", "", "bare", "", "", "", "naive", "", "", ""}, widths);
    row(out, {"agents", "rays", "overlap", "rest", "crowd", "hitbox", "rays", "overlap", "crowd", "hitbox", "rays",
              "overlap"},
        widths);
    for (const HordeFigures& r : results) {
        const VariantFigures& e = r.engine;
        // Subtracts medians that were each taken on their own, so this is an estimate and not the
        // median of any real remainder. A frame of 6.00 with 1.50 for rays and 0.40 for overlaps
        // leaves 4.10.
        const double rest = e.median_ms - e.rays_ms - e.overlaps_ms;
        std::vector<std::string> cells{std::to_string(r.agents), cell(e.rays_ms, e.ran), cell(e.overlaps_ms, e.ran),
                                       cell(rest, e.ran)};
        // Four engine cells, then four for each of the other two variants, make the twelve that
        // `widths` provides for.
        for (const auto& part : motion_cells(r.bare)) cells.push_back(part);
        for (const auto& part : motion_cells(r.naive)) cells.push_back(part);
        row(out, cells, widths);
    }
}

// The first three figures are rays and the last three are hit boxes, under the same variant names.
// They are means per frame rather than times, which lets a reader see whether the variants met a
// similar load.
void print_contacts(std::ostream& out, const std::vector<HordeFigures>& results) {
    const std::vector<int> widths{7, 10, 10, 10, 12, 12, 12};
    row(out, {"agents", "engine", "bare", "naive", "engine", "bare", "naive"}, widths);
    for (const HordeFigures& r : results) {
        row(out,
            {std::to_string(r.agents), cell(r.engine.rays_on_agents, r.engine.ran),
             cell(r.bare.rays_on_agents, r.bare.ran), cell(r.naive.rays_on_agents, r.naive.ran),
             cell(r.engine.hit_boxes_touched, r.engine.ran), cell(r.bare.hit_boxes_touched, r.bare.ran),
             cell(r.naive.hit_boxes_touched, r.naive.ran)},
            widths);
    }
}

void print_failures(std::ostream& out, const std::vector<HordeFigures>& results) {
    for (const HordeFigures& r : results) {
        // The settled runs are listed under the same variant names as the chasing ones, so one
        // variant can appear twice for a count.
        const std::pair<Variant, const VariantFigures*> variants[] = {
            {Variant::Engine, &r.engine}, {Variant::Bare, &r.bare}, {Variant::Naive, &r.naive},
            {Variant::Engine, &r.settled_engine}, {Variant::Bare, &r.settled_bare}};
        for (const auto& [variant, figures] : variants) {
            if (!figures->ran) {
                out << "  " << variant_name(variant) << " at " << r.agents << " agents did not run: "
                    << (figures->error.empty() ? "no report" : figures->error) << '\n';
            }
        }
    }
}

// A variant that did not run yields just `ran` and `error`, so a consumer has to look at `ran`
// before it reads any figure. The JSON library turns a braced list of string and value pairs into
// an object.
nlohmann::json variant_json(const VariantFigures& v) {
    if (!v.ran) return {{"ran", false}, {"error", v.error}};
    nlohmann::json parts{{"rays_ms", v.rays_ms}, {"overlaps_ms", v.overlaps_ms}};
    // Without a split the two keys are left out, so that a tool does not take a missing
    // measurement for a zero.
    if (v.motion_split) {
        parts["crowd_ms"] = v.crowd_ms;
        parts["hit_boxes_ms"] = v.hit_boxes_ms;
    }
    return {{"ran", true},
            {"median_ms", v.median_ms},
            {"p99_ms", v.p99_ms},
            {"mean_ms", v.mean_ms},
            {"part_medians", parts},
            {"rays_on_agents_per_frame", v.rays_on_agents},
            {"hit_boxes_touched_per_frame", v.hit_boxes_touched}};
}

// Both branches are wrapped because the conditional operator needs one common type.
nlohmann::json ratio_json(double ratio) { return ratio > 0 ? nlohmann::json(ratio) : nlohmann::json(nullptr); }

}  // namespace

// Each target is tied to one agent count, so a run without 1000 or 2000 agents leaves the targets
// for that count unmeasured. The order here is the order in the table and in the JSON.
std::vector<TargetCheck> check_targets(const std::vector<HordeFigures>& results) {
    return {
        check(results, "engine / bare median", 1000, 1.2, [](const HordeFigures& r) { return r.engine_over_bare(); }),
        check(results, "engine / naive median", 2000, 0.5, [](const HordeFigures& r) { return r.engine_over_naive(); }),
        check(results, "engine median frame, ms", 1000, 8.0,
              [](const HordeFigures& r) { return r.engine.ran ? r.engine.median_ms : 0.0; }),
        check(results, "settled engine / bare median", 1000, 1.2,
              [](const HordeFigures& r) { return r.settled_engine_over_bare(); }),
        check(results, "settled engine median frame, ms", 1000, 8.0,
              [](const HordeFigures& r) { return r.settled_engine.ran ? r.settled_engine.median_ms : 0.0; }),
    };
}

void print_table(std::ostream& out, const std::vector<HordeFigures>& results, std::uint64_t seed) {
    out << "Horde chase on the arena: seed " << seed << ", one thread, " << rays_per_frame << " rays and "
        << overlaps_per_frame << " sphere overlaps a frame; times in ms\n\n";
    print_frames(out, results);
    // Quotes the settle count of the first entry for all of them; frame_counts_for gives the same
    // 600 for every agent count.
    out << "\nThe settled horde: the target stopped after the warm-up and the horde packed round it for "
        << (results.empty() ? 0 : results.front().frames.settle) << " frames first\n\n";
    print_settled(out, results);
    out << "\nMedian of each part of the frame (engine: the queries timed inside the frame, rest = median frame\n"
           "less those; crowd includes re-aiming):\n\n";
    print_parts(out, results);
    out << "\nWhat the queries met, per frame: rays whose first hit was a hit box, hit boxes inside the spheres\n\n";
    print_contacts(out, results);
    out << "\nTargets:\n";
    for (const TargetCheck& target : check_targets(results)) {
        out << "  " << target.what << " at " << target.agents << " agents <= " << cell(target.limit) << ": ";
        if (!target.measured) {
            out << "not measured in this run\n";
            continue;
        }
        out << cell(target.value) << (target.met ? "  met" : "  MISSED") << '\n';
    }
    // Comes last and prints nothing when every variant ran.
    print_failures(out, results);
}

std::string to_json(const std::vector<HordeFigures>& results, std::uint64_t seed) {
    nlohmann::json runs = nlohmann::json::array();
    for (const HordeFigures& r : results) {
        runs.push_back({{"agents", r.agents},
                        {"warmup_frames", r.frames.warmup},
                        {"measured_frames", r.frames.measured},
                        {"engine", variant_json(r.engine)},
                        {"bare", variant_json(r.bare)},
                        {"naive", variant_json(r.naive)},
                        {"engine_over_bare", ratio_json(r.engine_over_bare())},
                        {"engine_over_naive", ratio_json(r.engine_over_naive())},
                        {"settled",
                         {{"settle_frames", r.frames.settle},
                          {"engine", variant_json(r.settled_engine)},
                          {"bare", variant_json(r.settled_bare)},
                          {"engine_over_bare", ratio_json(r.settled_engine_over_bare())}}}});
    }
    nlohmann::json targets = nlohmann::json::array();
    for (const TargetCheck& target : check_targets(results)) {
        // An unmeasured target has `met` false and `value` null, so `measured` is what tells it
        // from a missed one.
        targets.push_back({{"what", target.what},
                           {"agents", target.agents},
                           {"limit", target.limit},
                           {"measured", target.measured},
                           {"value", target.measured ? nlohmann::json(target.value) : nlohmann::json(nullptr)},
                           {"met", target.met}});
    }
    nlohmann::json document{{"scenario", "horde_chase"},
                            {"seed", seed},
                            {"frame_seconds", frame_seconds},
                            {"rays_per_frame", rays_per_frame},
                            {"overlaps_per_frame", overlaps_per_frame},
                            {"results", runs},
                            {"targets", targets}};
    // Indents by two spaces. dump throws if a string is not valid UTF-8, which matters for the
    // error texts carried in the results.
    return document.dump(2);
}

}  // namespace zw::bench
