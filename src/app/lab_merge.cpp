/*
 * Joins the JSON outputs of sim runs that each played some of the players into the output of one
 * run over all of them. Each file is first read and checked by itself, then its run is compared
 * with the first file's, and then the files together must hold each player exactly once. Only
 * after that are the rounds pooled, sorted and printed. The first problem found ends the merge
 * with a message and no output.
 */
#include "app/lab_merge.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/lab_run.h"
#include "app/round_report.h"

namespace zw::app {
namespace {

struct ShardOutput {
    std::string name;
    LabRun run;
    std::vector<RoundReport> rounds;
};

// Either `output` is set and `problem` is empty, or `output` is empty and `problem` says why,
// beginning with the file's name.
struct ShardRead {
    std::optional<ShardOutput> output;
    std::string problem;
};

std::string shard_text(const LabRun& run) { return run.shard ? "shard " + run.shard->text() : "every player"; }

// nlohmann's messages start with "[json.exception.type_error.302] ".
std::string plain_message(const nlohmann::json::exception& error) {
    const std::string text = error.what();
    const std::size_t end = text.find("] ");
    // The 2 skips the bracket and the space, so "[json.exception.type_error.302] type must be
    // string" becomes "type must be string". A text without the marker is kept whole.
    return end == std::string::npos ? text : text.substr(end + 2);
}

// Shards count from 1, and there may be no more of them than players: with 10 players, shard 4 of
// 4 passes, while 5 of 4 and 1 of 11 do not. read_output calls this before check_rounds, so that
// run.holds() is asked only about a shard in range.
std::string check_shard_range(const LabRun& run) {
    if (!run.shard) return {};
    if (run.shard->count < 1 || run.shard->count > run.players || run.shard->index < 1 ||
        run.shard->index > run.shard->count) {
        return "/run/shard: " + run.shard->text() + " is no shard of " + std::to_string(run.players) + " players";
    }
    return {};
}

// Every round belongs to a player the output holds, with that player's seed,
// and every player it holds has each of its rounds once.
std::string check_rounds(const ShardOutput& output) {
    const LabRun& run = output.run;
    // The round numbers seen so far for each player; a set, so that a repeated round shows up on
    // insertion.
    std::map<int, std::set<int>> rounds_of;
    for (const RoundReport& r : output.rounds) {
        const std::string who = "player " + std::to_string(r.player);
        if (r.player < 1 || r.player > run.players || !run.holds(r.player)) {
            return "has a round of " + who + ", whom " + shard_text(run) + " of " + std::to_string(run.players) +
                   " players does not hold";
        }
        // Player 1 plays the run's own seed and each later player one more: with --seed 100,
        // player 3 must have 102.
        if (r.seed != run.seed + static_cast<std::uint64_t>(r.player - 1)) {
            return who + " played seed " + std::to_string(r.seed) + ", not the seed --seed " + std::to_string(run.seed) +
                   " gives them";
        }
        // The range is tested first, so only valid round numbers enter the set. With two rounds
        // per player, a round 3 fails the range and a second round 1 fails the insertion.
        if (r.round < 1 || r.round > run.rounds || !rounds_of[r.player].insert(r.round).second) {
            return who + "'s round " + std::to_string(r.round) + " is out of place or there twice";
        }
    }
    for (int player = 1; player <= run.players; ++player) {
        if (!run.holds(player)) continue;
        // A player with no rounds gets an empty set here and counts as 0. As the sets hold only
        // distinct rounds within range, the right size means that none is missing.
        const std::size_t had = rounds_of[player].size();
        if (had != static_cast<std::size_t>(run.rounds)) {
            return "player " + std::to_string(player) + " has " + std::to_string(had) + " of " +
                   std::to_string(run.rounds) + " rounds (was the run cut short?)";
        }
    }
    return {};
}

ShardRead read_output(const LabOutput& file) {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next line tests.
    const nlohmann::json json = nlohmann::json::parse(file.text, nullptr, false);
    if (json.is_discarded()) return {std::nullopt, file.name + ": is not JSON"};
    if (!json.is_object() || !json.contains("run") || !json.contains("rounds")) {
        return {std::nullopt, file.name + ": is not the output of sim --json (it needs \"run\" and \"rounds\")"};
    }
    ShardOutput output{file.name, {}, {}};
    // A missing field or a wrong type throws in the nlohmann calls; catching it here turns it into
    // a message that names the file.
    try {
        output.run = lab_run_from_json(json.at("run"));
        for (const nlohmann::json& round : json.at("rounds")) output.rounds.push_back(round_from_json(round));
    } catch (const nlohmann::json::exception& error) {
        return {std::nullopt, file.name + ": is not the output of sim --json (" + plain_message(error) + ")"};
    }
    if (std::string problem = check_shard_range(output.run); !problem.empty()) return {std::nullopt, file.name + ": " + problem};
    if (std::string problem = check_rounds(output); !problem.empty()) return {std::nullopt, file.name + ": " + problem};
    return {std::move(output), {}};
}

std::string choice_text(const std::optional<int>& index) {
    return index ? std::to_string(*index) : std::string("left to the menu");
}

// A stream writes 900.0 as "900", where std::to_string would give "900.000000".
std::string seconds_text(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// What differs between two outputs' runs, shards aside, in the flags' words.
std::string run_difference(const ShardOutput& a, const ShardOutput& b) {
    const std::string which = a.name + " and " + b.name;
    const LabRun& x = a.run;
    const LabRun& y = b.run;
    // The checks run in a fixed order and the first difference is the only one reported; equal
    // runs give an empty text.
    if (x.seed != y.seed) {
        return which + " were played from different seeds (--seed " + std::to_string(x.seed) + " and " +
               std::to_string(y.seed) + ")";
    }
    if (x.players != y.players) {
        return which + " were played with different flags (--players " + std::to_string(x.players) + " and " +
               std::to_string(y.players) + ")";
    }
    const auto flags = [&](const std::string& flag, const std::string& one, const std::string& other) {
        return which + " were played with different flags (" + flag + " " + one + " and " + other + ")";
    };
    if (x.rounds != y.rounds) return flags("--rounds", std::to_string(x.rounds), std::to_string(y.rounds));
    if (x.seconds != y.seconds) return flags("--seconds", seconds_text(x.seconds), seconds_text(y.seconds));
    if (x.weapon != y.weapon) return flags("--weapon", choice_text(x.weapon), choice_text(y.weapon));
    if (x.skin != y.skin) return flags("--skin", choice_text(x.skin), choice_text(y.skin));
    if (x.ads != y.ads) return flags("--ads", x.ads, y.ads);
    // The same flags on different content do not make one run, so the digests must match too.
    if (x.content != y.content) {
        return which + " were played on different content (digests " + x.content + " and " + y.content + ")";
    }
    return {};
}

std::string list_of(const std::vector<int>& numbers) {
    // Keeps a message short when many players are unheld: ten numbers come out as the first eight
    // "and 2 more".
    constexpr std::size_t shown = 8;
    std::string text;
    for (std::size_t i = 0; i < std::min(numbers.size(), shown); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    }
    if (numbers.size() > shown) text += " and " + std::to_string(numbers.size() - shown) + " more";
    return text;
}

// When every output is a shard of the same N, the shards of it none is.
std::string missing_shards(const std::vector<ShardOutput>& outputs) {
    std::set<int> counts;
    std::set<int> present;
    for (const ShardOutput& output : outputs) {
        // An output without a shard counts as 1 of 1, so mixing it with real shards gives two
        // different counts and no hint.
        counts.insert(output.run.shard ? output.run.shard->count : 1);
        if (output.run.shard) present.insert(output.run.shard->index);
    }
    if (counts.size() != 1 || *counts.begin() == 1) return {};
    const int count = *counts.begin();
    // With shards 1 and 3 of 4 at hand, `present` is {1, 3} and the hint reads "(missing: shard 2,
    // 4 of 4)".
    std::vector<int> absent;
    for (int index = 1; index <= count; ++index) {
        if (!present.contains(index)) absent.push_back(index);
    }
    return " (missing: shard " + list_of(absent) + " of " + std::to_string(count) + ")";
}

// Each player in exactly one output.
std::string coverage_problem(const std::vector<ShardOutput>& outputs) {
    // Any output's player count would do, since merge_lab_outputs has already refused runs that
    // differ in it. The list must not be empty.
    const int players = outputs.front().run.players;
    // Indexed by player number, which starts at 1, so slot 0 stays unused. The pointers stay valid
    // because `outputs` does not change here.
    std::vector<const ShardOutput*> holder(static_cast<std::size_t>(players) + 1, nullptr);
    for (const ShardOutput& output : outputs) {
        for (int player = 1; player <= players; ++player) {
            if (!output.run.holds(player)) continue;
            // A player already taken stops the check at once, so the same file given twice is
            // refused at the first player it holds.
            if (const ShardOutput* other = holder[static_cast<std::size_t>(player)]) {
                return other->name + " (" + shard_text(other->run) + ") and " + output.name + " (" +
                       shard_text(output.run) + ") both hold player " + std::to_string(player);
            }
            holder[static_cast<std::size_t>(player)] = &output;
        }
    }
    std::vector<int> unheld;
    for (int player = 1; player <= players; ++player) {
        if (holder[static_cast<std::size_t>(player)] == nullptr) unheld.push_back(player);
    }
    if (unheld.empty()) return {};
    return std::string(unheld.size() == 1 ? "no file holds player " : "no file holds players ") + list_of(unheld) +
           missing_shards(outputs);
}

}  // namespace

LabMerge merge_lab_outputs(const std::vector<LabOutput>& files) {
    if (files.empty()) return {{}, "no files to merge"};
    std::vector<ShardOutput> outputs;
    for (const LabOutput& file : files) {
        ShardRead read = read_output(file);
        if (!read.output) return {{}, read.problem};
        outputs.push_back(std::move(*read.output));
    }
    for (const ShardOutput& output : outputs) {
        // Comparing each output with the first is enough: if all equal it, they equal one another.
        if (std::string difference = run_difference(outputs.front(), output); !difference.empty()) return {{}, difference};
    }
    if (std::string problem = coverage_problem(outputs); !problem.empty()) return {{}, problem};

    std::vector<RoundReport> rounds;
    for (ShardOutput& output : outputs) {
        // Only the rounds are moved out; the run of the first output is still needed below.
        for (RoundReport& round : output.rounds) rounds.push_back(std::move(round));
    }
    // No two rounds share both player and round after the checks above, so the order is fully
    // determined and does not depend on the order of the files.
    std::sort(rounds.begin(), rounds.end(), [](const RoundReport& a, const RoundReport& b) {
        return a.player != b.player ? a.player < b.player : a.round < b.round;
    });
    LabRun whole = outputs.front().run;
    // The merged output covers every player, so it must not carry the first file's shard.
    whole.shard.reset();
    std::ostringstream merged;
    print_json(merged, whole, rounds);
    return {merged.str(), {}};
}

}  // namespace zw::app
