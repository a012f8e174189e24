// Splitting a sim's players into shards: which players a shard plays, and
// the command line that asks for one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/command_line.h"
#include "app/sim_plan.h"

namespace zw::app {
namespace {

using ::testing::HasSubstr;

// Keeps the order of the plans, so comparing the result checks the order of the players as well as
// who they are.
std::vector<int> players_of(const std::vector<PlayerPlan>& plans) {
    std::vector<int> players;
    for (const PlayerPlan& plan : plans) players.push_back(plan.player);
    return players;
}

// With three shards, players 3 and 6 leave remainder 0 and go to shard 1, players 1, 4 and 7 leave
// 1 and go to shard 2, and players 2 and 5 leave 2 and go to shard 3.
TEST(Shard, PlaysThePlayersWhoseNumberModNIsKMinus1WithTheirOwnSeedsAndStores) {
    Options options;
    options.players = 7;
    options.seed = 100;
    options.data_dir = "/tmp/zw-lab";
    const std::pair<Shard, std::vector<int>> cases[] = {
        {{1, 3}, {3, 6}}, {{2, 3}, {1, 4, 7}}, {{3, 3}, {2, 5}}, {{1, 1}, {1, 2, 3, 4, 5, 6, 7}}, {{7, 7}, {6}}};
    for (const auto& [shard, expected] : cases) {
        options.shard = shard;
        const std::vector<PlayerPlan> plans = plan_players(options);
        EXPECT_EQ(players_of(plans), expected) << shard.text();
        for (const PlayerPlan& plan : plans) {
            // The seed follows the player's number in the whole run, not the place in the shard:
            // player 5 in shard 3/3 gets 104 although it is second there. This is what lets shards
            // played apart add up to the unsplit run.
            EXPECT_EQ(plan.seed, 100u + static_cast<unsigned>(plan.player) - 1u);
            // Shard 7/7 holds a single player and still uses the folder player-6, because the run
            // as a whole has seven players.
            EXPECT_EQ(plan.store_file,
                      std::filesystem::path("/tmp/zw-lab/player-" + std::to_string(plan.player)) / "save.sqlite");
        }
    }
}

TEST(Shard, TheShardsOfAnyCountHoldEveryPlayerOnce) {
    constexpr int players = 12;
    for (int count = 1; count <= players; ++count) {
        // A multiset counts a player held by two shards twice, where a set would hide the overlap.
        std::multiset<int> held;
        for (int index = 1; index <= count; ++index) {
            for (int player = 1; player <= players; ++player) {
                if (Shard{index, count}.holds(player)) held.insert(player);
            }
        }
        EXPECT_EQ(held.size(), static_cast<std::size_t>(players)) << count << " shards";
        for (int player = 1; player <= players; ++player) EXPECT_EQ(held.count(player), 1u) << count << " shards";
    }
}

TEST(ShardOnTheCommandLine, ReadsKOfNFromTheFirstShardToTheLast) {
    const std::pair<const char*, Shard> lines[] = {{"1/1", {1, 1}}, {"1/8", {1, 8}}, {"3/8", {3, 8}}, {"8/8", {8, 8}}};
    for (const auto& [text, shard] : lines) {
        const ParseResult result = parse_command_line({"sim", "--players", "8", "--shard", text});
        // Stops here on a refusal, because the next line reads through the optional.
        ASSERT_TRUE(result.options) << result.message;
        EXPECT_EQ(result.options->shard, shard) << text;
    }
    EXPECT_FALSE(parse_command_line({"sim"}).options->shard) << "without --shard every player plays";
}

TEST(ShardOnTheCommandLine, RefusesAShardOutOfRangeOrNotKOfN) {
    // Where K and N are both wrong, as in 0/0, the complaint is about N. A number too large for an
    // int is refused as not a whole number, like signs and blanks. 1/9 is well formed, but with 8
    // players it would hold nobody: the first number it could take is 9.
    const std::pair<const char*, const char*> lines[] = {
        {"0/3", "K is from 1 to N"},  {"4/3", "K is from 1 to N"},     {"1/0", "N, the number of shards, is at least 1"},
        {"0/0", "at least 1"},        {"9/8", "K is from 1 to N"},     {"3", "is not K/N"},
        {"a/b", "whole numbers"},     {"-1/3", "whole numbers"},       {"1/-3", "whole numbers"},
        {"+1/3", "whole numbers"},    {"1/2/3", "whole numbers"},      {"/3", "whole numbers"},
        {"1/", "whole numbers"},      {" 1/3", "whole numbers"},       {"1/3 ", "whole numbers"},
        {"1.5/3", "whole numbers"},   {"99999999999/3", "whole numbers"},
        {"1/9", "N is at most --players (8)"}};
    for (const auto& [text, complaint] : lines) {
        const ParseResult result = parse_command_line({"sim", "--players", "8", "--shard", text});
        EXPECT_FALSE(result.options) << text;
        EXPECT_EQ(result.exit_code, 2) << text;
        EXPECT_THAT(result.message, HasSubstr("--shard")) << text;
        EXPECT_THAT(result.message, HasSubstr(complaint)) << text;
        // The leading newline checks that the usage starts on a line of its own after the
        // complaint.
        EXPECT_THAT(result.message, HasSubstr("\nusage: zombie-waves sim")) << text;
    }
}

}  // namespace
}  // namespace zw::app
