#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zw::app {
namespace {

using ::testing::HasSubstr;

ParseResult parse(std::vector<std::string> arguments) { return parse_command_line(arguments); }

TEST(CommandLine, ReadsEveryOptionOfTheHeadlessRunner) {
    const ParseResult result =
        parse({"sim", "--seed", "42", "--seconds", "12.5", "--rounds", "3", "--jobs", "2", "--json",
               "--data-dir", "/tmp/zw-saves"});
    ASSERT_TRUE(result.options) << result.error;
    const Options& o = *result.options;
    EXPECT_EQ(o.mode, Mode::Sim);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_EQ(o.rounds, 3);
    EXPECT_EQ(o.jobs, 2);
    EXPECT_TRUE(o.json);
    EXPECT_EQ(o.data_dir, std::filesystem::path("/tmp/zw-saves"));
}

TEST(CommandLine, ReadsTheBenchmarkAgentCounts) {
    const ParseResult result = parse({"bench", "--agents", "100,2000"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->mode, Mode::Bench);
    EXPECT_EQ(result.options->agent_counts, (std::vector<int>{100, 2000}));
    EXPECT_TRUE(result.options->zombie_counts.empty());
}

TEST(CommandLine, ReadsTheGameScenarioZombieCounts) {
    const ParseResult result = parse({"bench", "--zombies", "500,4000"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->zombie_counts, (std::vector<int>{500, 4000}));
    EXPECT_TRUE(result.options->agent_counts.empty());
}

TEST(CommandLine, ReadsEveryWeaponIndexAndLeavesTheMenusChoiceWithoutTheFlag) {
    EXPECT_FALSE(parse({"sim"}).options->weapon);
    for (int index = first_weapon; index <= last_weapon; ++index) {
        const ParseResult result = parse({"sim", "--weapon", std::to_string(index)});
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_EQ(result.options->weapon, index);
    }
}

struct BadLine {
    std::vector<std::string> arguments;
    const char* complaint;
};

class CommandLineRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRefuses, WithAMessageNamingTheProblem) {
    const ParseResult result = parse(GetParam().arguments);
    EXPECT_FALSE(result.options);
    EXPECT_THAT(result.error, HasSubstr(GetParam().complaint));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRefuses,
    ::testing::Values(BadLine{{"sim", "--bogus"}, "--bogus"}, BadLine{{"sim", "--seed"}, "--seed"},
                      BadLine{{"sim", "--seed", "ten"}, "ten"}, BadLine{{"sim", "--rounds", "0"}, "--rounds"},
                      BadLine{{"bench", "--agents", "100,x"}, "--agents"},
                      BadLine{{"bench", "--zombies", "0"}, "--zombies"}, BadLine{{"fly"}, "fly"},
                      BadLine{{"sim", "--weapon", "-1"}, "0 to 6"}, BadLine{{"sim", "--weapon", "7"}, "0 to 6"},
                      BadLine{{"sim", "--weapon", "2.5"}, "--weapon"}, BadLine{{"sim", "--weapon"}, "--weapon"}));

}  // namespace
}  // namespace zw::app
