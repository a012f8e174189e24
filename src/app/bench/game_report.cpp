/*
 * Turns the figures of the runs into text tables, a JSON document and a list of checked targets.
 * Both outputs work from the results they are given and call check_game_targets() themselves, so
 * for the same results the printed verdicts and the JSON ones agree. A failed run is named with
 * its error in the wall time table and in the JSON, while the other tables and the targets pass it
 * over. Table columns are matched to their headings by position alone.
 */
#include "app/bench/game_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace zw::bench {
namespace {

// The first run of that count that did not fail, or null. The pointer leads into `results` and is
// good only as long as the vector is left alone.
const GameFigures* find(const std::vector<GameFigures>& results, int zombies) {
    for (const GameFigures& result : results) {
        if (result.zombies == zombies && result.ran()) return &result;
    }
    return nullptr;
}

// A second less than half an hour, so a soak that stops just short, say at 1799.5 s, still counts.
constexpr double soak_for_memory_target = 30.0 * 60.0 - 1.0;

// Takes the slower of the two stages, so a target met on it is met by both. With 7 ms closing and
// 9 ms settled the median is 9, over a limit of 8.
double worse_median(const GameFigures& r) { return std::max(r.closing.cpu_median_ms, r.settled.cpu_median_ms); }
double worse_p99(const GameFigures& r) { return std::max(r.closing.cpu_p99_ms, r.settled.cpu_p99_ms); }

// `below`: the value must stay under the limit rather than reach at most it.
TargetCheck check(const std::vector<GameFigures>& results, std::string what, int zombies, double limit,
                  double (*value_of)(const GameFigures&), bool below = false) {
    TargetCheck target{std::move(what), zombies, limit};
    if (const GameFigures* result = find(results, zombies)) {
        target.value = value_of(*result);
        // The figures use 0 for a missing value, so a 0 must not pass as being under the limit.
        target.measured = target.value > 0.0;
        // At the limit itself the two modes differ: 8.0 against 8.0 is met, while 400.0 against
        // 400.0 with `below` is not.
        target.met = target.measured && (below ? target.value < limit : target.value <= limit);
    }
    return target;
}

// Compares milliseconds per zombie, so a cost that grows in step with the count gives 1. With 1 ms
// at 500 and 10 ms at 4000 it is 0.0025 over 0.002, or 1.25, within the limit of 1.5. Both counts
// must have run.
TargetCheck per_zombie_growth(const std::vector<GameFigures>& results) {
    TargetCheck target{"settled cost per zombie at 4000 over that at 500", 4000, 1.5};
    const GameFigures* small = find(results, 500);
    const GameFigures* large = find(results, 4000);
    if (small != nullptr && large != nullptr && small->settled_ms_per_zombie() > 0.0) {
        target.value = large->settled_ms_per_zombie() / small->settled_ms_per_zombie();
        target.measured = true;
        target.met = target.value <= target.limit;
    }
    return target;
}

// The first run that played on for half an hour of game time. Memory that
// falls back after the warm-up (the allocator giving pages back) is no leak.
TargetCheck memory_flat(const std::vector<GameFigures>& results) {
    TargetCheck target{"resident memory growth after the warm-up, over 30 game minutes (%)", 0, 2.0};
    for (const GameFigures& r : results) {
        if (!r.ran() || r.soak.game_seconds < soak_for_memory_target) continue;
        // The count is that of whichever run played on long enough; it stays 0 when none did.
        target.agents = r.zombies;
        // growth() is a fraction and the limit a percentage: 0.015 becomes 1.5. A fall counts as
        // 0, which is a real result here, so `measured` is set outright and not read off the value
        // as in check().
        target.value = std::max(r.soak.growth(), 0.0) * 100.0;
        target.measured = true;
        target.met = target.value <= target.limit;
        break;
    }
    return target;
}

// `format` must take exactly one double. Text past 31 characters is cut by snprintf, not written
// beyond the buffer.
std::string cell(double value, bool known = true, const char* format = "%.2f") {
    if (!known) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Sets each cell flush right in its column. A cell as wide as the column or wider is written whole
// and shifts the ones after it.
void row(std::ostream& out, const std::vector<std::string>& cells, int width) {
    for (const std::string& text : cells) {
        // Worked out as a signed number: in size_t a cell longer than the width would wrap round
        // to a huge padding.
        const int pad = width - static_cast<int>(text.size());
        out << std::string(static_cast<std::size_t>(pad > 0 ? pad : 0), ' ') << text;
    }
    out << '\n';
}

std::string pair_range(const PairedRatio& paired) {
    if (paired.pairs == 0) return "-";
    return cell(paired.lowest) + "-" + cell(paired.highest);
}

// Two heading rows and the cells below hold ten entries each, so a new column has to go into all
// three lists at the same place.
void print_processor_time(std::ostream& out, const std::vector<GameFigures>& results) {
    row(out, {"zombies", "closing", "closing", "settled", "settled", "bare", "settled/", "paired", "pairs", "pair"},
        10);
    row(out, {"", "median", "p99", "median", "p99", "median", "bare", "ratio", "", "range"}, 10);
    for (const GameFigures& r : results) {
        if (!r.ran()) continue;
        // Without a pair there is no ratio, and a dash says so where a 0.00 would read as a
        // result.
        const bool paired = r.bare.ran && r.paired.pairs > 0;
        row(out,
            {std::to_string(r.zombies), cell(r.closing.cpu_median_ms), cell(r.closing.cpu_p99_ms),
             cell(r.settled.cpu_median_ms), cell(r.settled.cpu_p99_ms), cell(r.bare.cpu_median_ms, r.bare.ran),
             cell(r.game_over_bare(), r.bare.ran), cell(r.paired_game_over_bare(), paired),
             std::to_string(r.paired.pairs), pair_range(r.paired)},
            10);
    }
    out << "settled/bare: the two medians over all their frames. paired ratio (what the target reads): the\n"
        << "settled game and the bare calls take turns in blocks of equal length; each pair's ratio is its game\n"
        << "block's median over the median of the bare block after it, and this is the median over the pairs\n"
        << "(each turn's first frame runs untimed, while the caches warm again after the other side's turn)\n";
}

void print_frames(std::ostream& out, const std::vector<GameFigures>& results) {
    row(out, {"zombies", "closing", "closing", "settled", "settled", "bare", "peak", "live"}, 10);
    row(out, {"", "median", "p99", "median", "p99", "median", "MiB", "objects"}, 10);
    for (const GameFigures& r : results) {
        if (!r.ran()) {
            // Pads the count by hand to the column width of 10. The min keeps the unsigned
            // subtraction from wrapping.
            out << std::string(10 - std::min<std::size_t>(10, std::to_string(r.zombies).size()), ' ') << r.zombies
                << "  failed: " << r.error << '\n';
            continue;
        }
        row(out,
            {std::to_string(r.zombies), cell(r.closing.median_ms), cell(r.closing.p99_ms), cell(r.settled.median_ms),
             cell(r.settled.p99_ms), cell(r.bare.median_ms, r.bare.ran), cell(r.peak_resident_mib, true, "%.0f"),
             std::to_string(r.live_objects)},
            10);
    }
}

// Fractions to percentages, 0.125 to 12.5, in the order of the headings in print_shares(); the two
// must change together.
std::vector<std::string> share_cells(const PhaseShares& s) {
    auto pct = [](double share) { return cell(share * 100.0, true, "%.1f"); };
    return {pct(s.physics), pct(s.triggers), pct(s.navigation), pct(s.animation), pct(s.game_logic),
            pct(s.routines), pct(s.visibility), pct(s.other)};
}

void print_shares(std::ostream& out, const std::vector<GameFigures>& results) {
    row(out, {"zombies", "stage", "physics", "triggers", "navig.", "animat.", "logic", "routines", "visib.", "other"},
        9);
    for (const GameFigures& r : results) {
        if (!r.ran()) continue;
        std::vector<std::string> closing{std::to_string(r.zombies), "closing"};
        for (const auto& c : share_cells(r.closing.shares)) closing.push_back(c);
        row(out, closing, 9);
        std::vector<std::string> settled{"", "settled"};
        for (const auto& c : share_cells(r.settled.shares)) settled.push_back(c);
        row(out, settled, 9);
    }
}

void print_soak(std::ostream& out, const std::vector<GameFigures>& results) {
    for (const GameFigures& r : results) {
        // The empty test also guards the reads below: front(), back() and the two iterators need
        // at least one reading.
        if (!r.ran() || r.soak.resident_mib.empty()) continue;
        const auto [least, most] = std::minmax_element(r.soak.resident_mib.begin(), r.soak.resident_mib.end());
        // With ten readings or fewer the growth shows as +0.00, since growth() then has nothing
        // past the warm-up to compare.
        out << "  " << r.zombies << " zombies, " << cell(r.soak.game_seconds / 60.0, true, "%.1f")
            << " game minutes: anonymous resident " << cell(r.soak.resident_mib.front(), true, "%.1f")
            << " MiB after a minute, "
            << cell(r.soak.resident_mib.back(), true, "%.1f") << " at the end (" << cell(*least, true, "%.1f") << " to "
            << cell(*most, true, "%.1f") << "), " << cell(r.soak.growth() * 100.0, true, "%+.2f") << " % after the "
            << SoakFigures::warm_up_minutes << "-minute warm-up; "
            << r.soak.zombies_alive_at_end << " alive, " << r.soak.live_objects_at_end << " live objects\n";
    }
}

// The paused column adds up both stages, while alive, distance, spread, rays and overlaps are the
// settled stage's alone. The trigger count comes from the bare copy of the field.
void print_field(std::ostream& out, const std::vector<GameFigures>& results) {
    row(out, {"zombies", "kinds", "alive", "distance", "spread", "packed", "settle s", "rays", "overlaps", "triggers",
              "paused"},
        10);
    for (const GameFigures& r : results) {
        if (!r.ran()) continue;
        row(out,
            {std::to_string(r.zombies), std::to_string(r.kinds), cell(r.settled.zombies_alive, true, "%.0f"),
             cell(r.settled.mean_distance, true, "%.1f"), cell(r.settled.horde_spread, true, "%.1f"),
             cell(r.packed_distance, true, "%.1f"), cell(r.settle_seconds, true, "%.0f"),
             cell(r.settled.rays_per_frame, true, "%.1f"), cell(r.settled.overlaps_per_frame, true, "%.1f"),
             std::to_string(r.bare.trigger_volumes),
             std::to_string(r.closing.paused_frames + r.settled.paused_frames)},
            10);
    }
}

// Plain fractions of the frame, not the percentages of the table. A braced list of pairs that each
// start with a string becomes a JSON object, not an array.
nlohmann::json shares_json(const PhaseShares& s) {
    return {{"physics", s.physics},       {"triggers", s.triggers},     {"navigation", s.navigation},
            {"animation", s.animation},   {"game_logic", s.game_logic}, {"routines", s.routines},
            {"visibility", s.visibility}, {"other", s.other}};
}

nlohmann::json stage_json(const StageFigures& s) {
    return {{"frames", s.frames},
            {"paused_frames", s.paused_frames},
            {"median_ms", s.median_ms},
            {"p99_ms", s.p99_ms},
            {"mean_ms", s.mean_ms},
            {"cpu_median_ms", s.cpu_median_ms},
            {"cpu_p99_ms", s.cpu_p99_ms},
            {"zombies_alive", s.zombies_alive},
            {"mean_distance", s.mean_distance},
            {"horde_spread", s.horde_spread},
            {"rays_per_frame", s.rays_per_frame},
            {"overlaps_per_frame", s.overlaps_per_frame},
            {"shares", shares_json(s.shares)}};
}

}  // namespace

// The counts are fixed, so a target shows as not measured unless its count was among the runs;
// per_zombie_growth() needs both 500 and 4000. The lambdas capture nothing, which lets them pass
// as the plain function pointers that check() takes.
std::vector<TargetCheck> check_game_targets(const std::vector<GameFigures>& results) {
    return {check(results, "game median frame (ms)", 1000, 8.0, worse_median),
            check(results, "game median frame (ms)", 2000, 16.7, worse_median),
            check(results, "game 99th percentile (ms)", 2000, 25.0, worse_p99),
            check(results, "settled game over bare calls, paired blocks", 1000, 1.5,
                  [](const GameFigures& r) { return r.paired_game_over_bare(); }),
            check(results, "settled game over bare calls, paired blocks", 2000, 1.5,
                  [](const GameFigures& r) { return r.paired_game_over_bare(); }),
            per_zombie_growth(results),
            check(results, "peak resident memory (MiB)", 4000, 400.0,
                  [](const GameFigures& r) { return r.peak_resident_mib; }, true),
            memory_flat(results)};
}

void print_game_tables(std::ostream& out, const std::vector<GameFigures>& results, std::uint64_t seed) {
    out << "game scenario (seed " << seed << "): the arena with the autopilot, N zombies kept alive\n"
        << "processor time of the thread, ms per frame (what the targets are judged on: other programs on a\n"
        << "shared machine do not inflate it)\n";
    print_processor_time(out, results);
    out << "\nwall time, ms per frame\n";
    print_frames(out, results);
    out << "\nshare of the frame (%)\n";
    print_shares(out, results);
    out << "\nthe field (settled stage; distance: mean to the player, spread: mean to the horde's own centre,\n"
        << "packed: what a disc packed with the horde round the player gives, 1.5 x it counts as settled)\n";
    print_field(out, results);
    // The heading is left out when no run took a memory reading, as with a plan that has no soak.
    if (std::any_of(results.begin(), results.end(), [](const GameFigures& r) { return !r.soak.resident_mib.empty(); })) {
        out << "\nplaying on\n";
        print_soak(out, results);
    }
    out << "\ntargets\n";
    for (const TargetCheck& target : check_game_targets(results)) {
        out << "  " << target.what << " at " << target.agents << ": ";
        if (!target.measured) {
            out << "not measured\n";
            continue;
        }
        out << cell(target.value) << " (limit " << cell(target.limit) << ") " << (target.met ? "met" : "NOT met")
            << '\n';
    }
}

// A failed run carries only its count, `ran` and the error, so a reader of the JSON has to look at
// `ran` before the other keys.
std::string game_json(const std::vector<GameFigures>& results, std::uint64_t seed) {
    // Made an array outright: a default json value is null, and with no results that is what would
    // be written.
    nlohmann::json runs = nlohmann::json::array();
    for (const GameFigures& r : results) {
        nlohmann::json run{{"zombies", r.zombies}, {"ran", r.ran()}};
        if (!r.ran()) {
            run["error"] = r.error;
            runs.push_back(std::move(run));
            continue;
        }
        run["kinds"] = r.kinds;
        run["closing"] = stage_json(r.closing);
        run["settled"] = stage_json(r.settled);
        run["settle_seconds"] = r.settle_seconds;
        run["packed_distance"] = r.packed_distance;
        run["peak_resident_mib"] = r.peak_resident_mib;
        run["live_objects"] = r.live_objects;
        run["bare"] = {{"ran", r.bare.ran},
                       {"frames", r.bare.frames},
                       {"median_ms", r.bare.median_ms},
                       {"p99_ms", r.bare.p99_ms},
                       {"cpu_median_ms", r.bare.cpu_median_ms},
                       {"crowd_ms", r.bare.crowd_ms},
                       {"bullet_ms", r.bare.bullet_ms},
                       {"trigger_volumes", r.bare.trigger_volumes},
                       {"hit_box_bodies", r.bare.hit_box_bodies}};
        // Both ratios are 0 when the bare calls did not run, where the table shows a dash; `ran`
        // under `bare` tells the cases apart.
        run["settled_over_bare"] = r.game_over_bare();
        run["settled_over_bare_paired"] = r.paired_game_over_bare();
        run["paired"] = {{"pairs", r.paired.pairs},
                         {"block_frames", r.block_frames},
                         {"median", r.paired.median},
                         {"lowest", r.paired.lowest},
                         {"highest", r.paired.highest}};
        // The key is missing altogether for a run that did not play on.
        if (r.soak.game_seconds > 0.0) {
            run["soak"] = {{"game_seconds", r.soak.game_seconds},
                           {"resident_mib", r.soak.resident_mib},
                           {"growth", r.soak.growth()},
                           {"zombies_alive_at_end", r.soak.zombies_alive_at_end},
                           {"live_objects_at_end", r.soak.live_objects_at_end}};
        }
        runs.push_back(std::move(run));
    }
    nlohmann::json targets = nlohmann::json::array();
    for (const TargetCheck& t : check_game_targets(results)) {
        targets.push_back({{"what", t.what}, {"zombies", t.agents}, {"limit", t.limit}, {"measured", t.measured},
                           {"value", t.value}, {"met", t.met}});
    }
    return nlohmann::json{{"seed", seed}, {"game", runs}, {"targets", targets}}.dump(2);
}

}  // namespace zw::bench
