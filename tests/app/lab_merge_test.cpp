// Merging the outputs of sim --shard back into the whole run's output.
#include "app/lab_merge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/command_line.h"
#include "app/round_report.h"
#include "app/runners.h"

namespace zw::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A shard index/count holds the players whose number modulo count is index - 1. Of these 7
// players, 1/3 holds 3 and 6, 2/3 holds 1, 4 and 7, and 3/3 holds 2 and 5; the expected messages
// below depend on this split.
LabRun small_lab() {
    LabRun run;
    run.seed = 40;
    run.players = 7;
    run.rounds = 2;
    run.seconds = 20.0;
    run.weapon = 1;
    run.content = "0123456789abcdef";
    return run;
}

// Rounds whose figures differ from player to player, so that a wrong order
// or a summary of the wrong rounds shows.
std::vector<RoundReport> rounds_of(const LabRun& run) {
    std::vector<RoundReport> rounds;
    for (int player = 1; player <= run.players; ++player) {
        // A shard's output carries only its own players' rounds, still in rising order of player
        // and round.
        if (!run.holds(player)) continue;
        for (int round = 1; round <= run.rounds; ++round) {
            RoundReport r;
            r.player = player;
            r.round = round;
            // Both rounds of a player carry the same seed, counted up from the run's: with seed
            // 40, player 1 has 40 and player 7 has 46.
            r.seed = run.seed + static_cast<std::uint64_t>(player - 1);
            r.weapon = round == 1 ? 1 : 2;
            r.waves_reached = 3 + player % 4 + round;
            r.kills = 10 * player + round;
            r.kills_by_kind = {{"Walking", 7 * player}, {"Running", round}};
            r.kills_by_cause = {{"shot", 10 * player + round}};
            r.perks = {0, player % 3};
            r.money_earned = 37 * player + round;
            r.money_banked = 1000 + r.money_earned;
            r.purchases = {{"skin", player % 7, 750}};
            // Thirds have no exact binary form (player 1 gets 6.666...), so the merge has to carry
            // doubles through JSON without losing a digit to match byte for byte.
            r.game_seconds = 20.0 / 3.0 * player;
            r.frames = 400 * player;
            r.cut_short = player % 2 == 0;
            rounds.push_back(r);
        }
    }
    return rounds;
}

// Whole runs and shards are printed by the same function, so a merge can be compared with the text
// an undivided run would give.
std::string output_of(const LabRun& run) {
    std::ostringstream out;
    print_json(out, run, rounds_of(run));
    return out.str();
}

// Takes the run by value, so the caller's run stays whole.
LabRun shard_of(LabRun run, int index, int count) {
    run.shard = Shard{index, count};
    return run;
}

// Shards are numbered from 1, and the file names follow the index; the refusal messages below
// quote these names.
std::vector<LabOutput> shards_of(const LabRun& run, int count) {
    std::vector<LabOutput> outputs;
    for (int index = 1; index <= count; ++index) {
        outputs.push_back({"shard-" + std::to_string(index) + ".json", output_of(shard_of(run, index, count))});
    }
    return outputs;
}

TEST(LabMerge, ShardsInAnyOrderGiveTheWholeRunsOutputByteForByte) {
    const std::string whole = output_of(small_lab());
    // One shard holds everybody, and seven shards hold one player each. With three, the reversed
    // files bring players 2 and 5 first, then 1, 4, 7, then 3, 6, so joining the files end to end
    // would give the wrong order.
    for (int count : {1, 2, 3, 7}) {
        std::vector<LabOutput> shards = shards_of(small_lab(), count);
        std::reverse(shards.begin(), shards.end());
        const LabMerge merge = merge_lab_outputs(shards);
        EXPECT_EQ(merge.problem, "") << count << " shards";
        EXPECT_EQ(merge.merged, whole) << count << " shards";
    }
    // This output has no shard set at all, unlike the 1/1 shard in the loop.
    EXPECT_EQ(merge_lab_outputs({{"whole.json", whole}}).merged, whole) << "a whole run merges into itself";
}

TEST(LabMerge, WorksTheSummaryOutFromTheRoundsNotFromTheShardsSummaries) {
    std::vector<LabOutput> shards = shards_of(small_lab(), 3);
    nlohmann::json first = nlohmann::json::parse(shards[0].text);
    // A false count that would show in the merged text if the shard's summary were copied or added
    // up.
    first["summary"] = {{"rounds", 999}};
    shards[0].text = first.dump();
    const LabMerge merge = merge_lab_outputs(shards);
    ASSERT_EQ(merge.problem, "");
    EXPECT_EQ(merge.merged, output_of(small_lab()));
}

TEST(LabMerge, ShardsOfDifferentCountsMergeWhenTheyHoldEachPlayerOnce) {
    // Odd players from 2/2; 4 from 1/4 (4 mod 4 = 0); 2 and 6 from 3/4.
    const LabMerge merge = merge_lab_outputs({{"a", output_of(shard_of(small_lab(), 2, 2))},
                                              {"b", output_of(shard_of(small_lab(), 1, 4))},
                                              {"c", output_of(shard_of(small_lab(), 3, 4))}});
    EXPECT_EQ(merge.problem, "");
    EXPECT_EQ(merge.merged, output_of(small_lab()));
}

// One way to spoil a good set of three shards. The label names the case when a check fails, and
// the complaint is a part of the problem text that must appear.
struct Refusal {
    const char* what;
    // Gets the whole list, since some cases add, drop or replace files and not just change one
    // text.
    std::function<void(std::vector<LabOutput>&)> spoil;
    const char* complaint;
};

// Replaces the second shard by one made from a different run.
std::function<void(std::vector<LabOutput>&)> second_shard_from(const std::function<void(LabRun&)>& change) {
    // Copies the change into the closure, because the function passed in is a temporary that is
    // gone by the time the closure runs.
    return [change](std::vector<LabOutput>& shards) {
        LabRun other = shard_of(small_lab(), 2, 3);
        // Applied before printing, so the shard agrees with itself: with seed 41 its players 1, 4
        // and 7 carry 41, 44 and 47. Only the comparison with the other files can find the
        // difference.
        change(other);
        shards[1].text = output_of(other);
    };
}

// Edits the second shard's JSON.
std::function<void(std::vector<LabOutput>&)> second_shard_edited(const std::function<void(nlohmann::json&)>& edit) {
    return [edit](std::vector<LabOutput>& shards) {
        // Shard 2/3 has six rounds: entries 0 and 1 are player 1's rounds 1 and 2, and the last is
        // player 7's round 2. The edits below pick their rounds by these positions.
        nlohmann::json json = nlohmann::json::parse(shards[1].text);
        edit(json);
        shards[1].text = json.dump();
    };
}

// The cases go from files that disagree about the run, through players held twice or by no file,
// to a single file that is malformed or contradicts its own run.
TEST(LabMerge, RefusesOutputsThatAreNotShardsOfOneRunNamingWhatIsWrong) {
    const Refusal refusals[] = {
        {"another seed", second_shard_from([](LabRun& r) { r.seed = 41; }),
         "shard-1.json and shard-2.json were played from different seeds (--seed 40 and 41)"},
        {"other players", second_shard_from([](LabRun& r) { r.players = 8; }), "different flags (--players 7 and 8)"},
        {"other rounds", second_shard_from([](LabRun& r) { r.rounds = 1; }), "different flags (--rounds 2 and 1)"},
        {"other seconds", second_shard_from([](LabRun& r) { r.seconds = 20.5; }),
         "different flags (--seconds 20 and 20.5)"},
        {"another weapon", second_shard_from([](LabRun& r) { r.weapon = 2; }), "different flags (--weapon 1 and 2)"},
        {"the menu's weapon", second_shard_from([](LabRun& r) { r.weapon.reset(); }),
         "different flags (--weapon 1 and left to the menu)"},
        {"a skin", second_shard_from([](LabRun& r) { r.skin = 3; }),
         "different flags (--skin left to the menu and 3)"},
        {"other adverts", second_shard_from([](LabRun& r) { r.ads = "skip"; }), "different flags (--ads finish and skip)"},
        {"other content", second_shard_from([](LabRun& r) { r.content = "fedcba9876543210"; }),
         "were played on different content (digests 0123456789abcdef and fedcba9876543210)"},
        {"a shard twice", [](std::vector<LabOutput>& s) { s[2] = {"again.json", s[1].text}; },
         "shard-2.json (shard 2/3) and again.json (shard 2/3) both hold player 1"},
        {"a whole run beside a shard", [](std::vector<LabOutput>& s) { s.push_back({"whole.json", output_of(small_lab())}); },
         "shard-2.json (shard 2/3) and whole.json (every player) both hold player 1"},
        {"overlapping counts", [](std::vector<LabOutput>& s) { s[2].text = output_of(shard_of(small_lab(), 1, 2)); },
         "shard-2.json (shard 2/3) and shard-3.json (shard 1/2) both hold player 4"},
        {"a shard missing", [](std::vector<LabOutput>& s) { s.erase(s.begin() + 1); },
         "no file holds players 1, 4, 7 (missing: shard 2 of 3)"},
        {"one player missing",
         [](std::vector<LabOutput>& s) {
             // The first file holds 1, 3, 5 and 7, the second 2 and 6, which leaves only player 4.
             s = {{"odd.json", output_of(shard_of(small_lab(), 2, 2))}, {"c.json", output_of(shard_of(small_lab(), 3, 4))}};
         },
         "no file holds player 4"},
        {"not JSON", [](std::vector<LabOutput>& s) { s[1].text = s[1].text.substr(0, 100); }, "shard-2.json: is not JSON"},
        {"an older output", second_shard_edited([](nlohmann::json& j) { j.erase("run"); }),
         "shard-2.json: is not the output of sim --json (it needs \"run\" and \"rounds\")"},
        {"a field missing", second_shard_edited([](nlohmann::json& j) { j["rounds"][0].erase("kills"); }),
         "shard-2.json: is not the output of sim --json (key 'kills' not found)"},
        {"a field of the wrong type", second_shard_edited([](nlohmann::json& j) { j["run"]["seed"] = "forty"; }),
         "shard-2.json: is not the output of sim --json"},
        {"a shard out of range", second_shard_edited([](nlohmann::json& j) { j["run"]["shard"]["index"] = 0; }),
         "shard-2.json: /run/shard: 0/3 is no shard of 7 players"},
        {"no shards", second_shard_edited([](nlohmann::json& j) { j["run"]["shard"]["count"] = 0; }),
         "shard-2.json: /run/shard: 2/0 is no shard of 7 players"},
        {"a round of another shard's player", second_shard_edited([](nlohmann::json& j) { j["rounds"][0]["player"] = 2; }),
         "shard-2.json: has a round of player 2, whom shard 2/3 of 7 players does not hold"},
        {"a round with the wrong seed", second_shard_edited([](nlohmann::json& j) { j["rounds"][0]["seed"] = 41; }),
         "shard-2.json: player 1 played seed 41, not the seed --seed 40 gives them"},
        {"a round twice", second_shard_edited([](nlohmann::json& j) { j["rounds"][1]["round"] = 1; }),
         "shard-2.json: player 1's round 1 is out of place or there twice"},
        {"a round beyond --rounds", second_shard_edited([](nlohmann::json& j) { j["rounds"][1]["round"] = 3; }),
         "shard-2.json: player 1's round 3 is out of place or there twice"},
        {"a cut-short shard", second_shard_edited([](nlohmann::json& j) { j["rounds"].erase(j["rounds"].size() - 1); }),
         "shard-2.json: player 7 has 1 of 2 rounds (was the run cut short?)"},
    };
    for (const Refusal& refusal : refusals) {
        // Built afresh for each case, so one case's damage does not reach the next.
        std::vector<LabOutput> shards = shards_of(small_lab(), 3);
        refusal.spoil(shards);
        const LabMerge merge = merge_lab_outputs(shards);
        // Only a part is compared, which leaves room for details such as the JSON library's own
        // wording for a wrong type.
        EXPECT_THAT(merge.problem, HasSubstr(refusal.complaint)) << refusal.what;
        // A refused merge must leave no partial output behind.
        EXPECT_EQ(merge.merged, "") << refusal.what;
    }
}

TEST(LabMergeCommand, WritesTheMergeOrSaysLabMergeWhatIsWrongWithExitCode1) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zw-lab-merge-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Options options;
    options.mode = Mode::LabMerge;
    for (const LabOutput& shard : shards_of(small_lab(), 3)) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the command reads it.
        std::ofstream(folder / shard.name) << shard.text;
        options.lab_files.push_back(folder / shard.name);
    }
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_lab_merge(options), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), output_of(small_lab()));

    // Drops shard-3.json, the only holder of players 2 and 5.
    options.lab_files.pop_back();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_lab_merge(options), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "nothing half-merged is written";
    // Compared in full, with the command's prefix and the closing newline, unlike the partial
    // matches above.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "lab merge: no file holds players 2, 5 (missing: shard 3 of 3)\n");
    std::filesystem::remove_all(folder);
}

TEST(LabMergeCommand, TakesOneOrMoreFilesThatExist) {
    // Parsing asks only that the file exists: /dev/null is empty, hence no JSON, and is still
    // accepted here. Judging the contents is left to the merge.
    const ParseResult merge = parse_command_line({"lab", "merge", "/dev/null"});
    ASSERT_TRUE(merge.options) << merge.message;
    EXPECT_EQ(merge.options->mode, Mode::LabMerge);
    EXPECT_EQ(merge.options->lab_files, std::vector<std::filesystem::path>{"/dev/null"});
    // In turn: no file given, a file that does not exist, no subcommand, and an unknown
    // subcommand.
    for (const std::vector<std::string>& line : {std::vector<std::string>{"lab", "merge"}, {"lab", "merge", "/no/such.json"},
                                                 {"lab"}, {"lab", "fold", "/dev/null"}}) {
        const ParseResult refused = parse_command_line(line);
        EXPECT_FALSE(refused.options) << line.size();
        // A bad command line ends with 2, which tells it apart from the 1 of a merge that was
        // refused.
        EXPECT_EQ(refused.exit_code, 2);
        EXPECT_THAT(refused.message, StartsWith("zombie-waves lab"));
        EXPECT_THAT(refused.message, HasSubstr("\nusage: zombie-waves lab"));
    }
}

}  // namespace
}  // namespace zw::app
