/*
 * Checks how `parse_command_line` turns a list of words into one of three outcomes: filled-in
 * options, a text with exit code 0 for help and version, or a refusal with exit code 2. The
 * successful cases look at the fields of the returned options; the others look at the exit code,
 * the message, or both. Most tests go through the short `parse` helper, while those that depend on
 * whether there is a display call the parser directly. A table of bad lines at the end feeds one
 * parameterised test, so a new refusal needs only a new row.
 */
#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zw::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Leaves out the display argument, so a test whose result could turn on it has to call
// `parse_command_line` itself.
ParseResult parse(std::vector<std::string> arguments) { return parse_command_line(arguments); }

TEST(CommandLine, ReadsEveryOptionOfTheHeadlessRunner) {
    const ParseResult result =
        parse({"sim", "--seed", "42", "--seconds", "12.5", "--rounds", "3", "--players", "20", "--jobs", "2",
               "--json", "--data-dir", "/tmp/zw-saves", "--weapon", "1", "--skin", "4", "--ads", "skip", "--trace",
               "/tmp/zw.trace", "--quiet", "--content", "."});
    // ASSERT rather than EXPECT: the lines below dereference the options, so the test must stop
    // here when there are none. The parser's own message then shows why the line was refused.
    ASSERT_TRUE(result.options) << result.message;
    const Options& o = *result.options;
    EXPECT_EQ(o.mode, Mode::Sim);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_EQ(o.rounds, 3);
    EXPECT_EQ(o.players, 20);
    EXPECT_EQ(o.jobs, 2);
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(o.quiet);
    // An empty optional never equals a plain path, so this one comparison checks both that the
    // folder was given and that it is the right one.
    EXPECT_EQ(o.data_dir, std::filesystem::path("/tmp/zw-saves"));
    EXPECT_EQ(o.content_dir, std::filesystem::path("."));
    EXPECT_EQ(o.trace_file, std::filesystem::path("/tmp/zw.trace"));
    EXPECT_EQ(o.weapon, 1);
    EXPECT_EQ(o.skin, 4);
    EXPECT_EQ(o.adverts, AdvertPolicy::AlwaysSkip);
}

TEST(CommandLine, FlagsWithoutACommandSimulateOnePlayerOnAFreshStore) {
    // The same flags are tried with and without a display, because the display may decide the mode
    // only when there are no arguments at all. Given any flag, both passes must come out as Sim.
    for (const bool display : {false, true}) {
        const ParseResult result = parse_command_line({"--seed", "3"}, display);
        ASSERT_TRUE(result.options) << result.message;
        EXPECT_EQ(result.options->mode, Mode::Sim);
        EXPECT_EQ(result.options->seed, 3u);
        EXPECT_EQ(result.options->players, 1);
        EXPECT_EQ(result.options->rounds, 1);
        EXPECT_FALSE(result.options->data_dir);
        EXPECT_FALSE(result.options->weapon);
        EXPECT_FALSE(result.options->skin);
        // Unset is different from any policy: it leaves the choice to whoever runs the options.
        EXPECT_FALSE(result.options->adverts) << "the runner's own default";
    }
}

TEST(CommandLine, NothingAtAllPlaysWhereThereIsADisplayAndHelpsWhereThereIsNone) {
    const ParseResult with_display = parse_command_line({}, true);
    ASSERT_TRUE(with_display.options) << with_display.message;
    EXPECT_EQ(with_display.options->mode, Mode::Play);
    EXPECT_FALSE(with_display.options->autopilot);
    // An empty line without a display counts as a request for help, not as a mistake, hence exit
    // code 0 and a text that names the commands.
    const ParseResult without = parse_command_line({}, false);
    EXPECT_FALSE(without.options);
    EXPECT_EQ(without.exit_code, 0);
    EXPECT_THAT(without.message, HasSubstr("sim"));
    EXPECT_THAT(without.message, HasSubstr("play"));
}

TEST(CommandLine, VersionPrintsTheProgramsNameAndVersion) {
    const ParseResult result = parse({"--version"});
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.message, version_line());
    // The line above only shows that two strings agree; this one pins their form. MatchesRegex has
    // to match the whole string, so a suffix or a trailing newline would fail.
    EXPECT_THAT(result.message, ::testing::MatchesRegex("zombie-waves [0-9]+\\.[0-9]+\\.[0-9]+"));
}

TEST(CommandLine, AfterWithoutAScreenshotIsRefused) {
    const ParseResult alone = parse({"play", "--after", "5"});
    EXPECT_FALSE(alone.options);
    EXPECT_EQ(alone.exit_code, 2);
    EXPECT_THAT(alone.message, HasSubstr("--after needs --screenshot"));
    const ParseResult both = parse({"play", "--screenshot", "a.png", "--after", "5"});
    ASSERT_TRUE(both.options) << both.message;
    // A single number still arrives as a list, here with one element.
    EXPECT_THAT(both.options->screenshot_after, ::testing::ElementsAre(5.0));
    const ParseResult several = parse({"play", "--screenshot", "a.png", "--after", "7,2.5,4"});
    ASSERT_TRUE(several.options) << several.message;
    // ElementsAre compares position by position, so the times must stay in the order typed: 7,
    // 2.5, 4 and not sorted.
    EXPECT_THAT(several.options->screenshot_after, ::testing::ElementsAre(7.0, 2.5, 4.0));
    // One bad entry refuses the whole list; the valid 2 before it is not kept.
    const ParseResult one_bad = parse({"play", "--screenshot", "a.png", "--after", "2,-1"});
    EXPECT_FALSE(one_bad.options);
    EXPECT_EQ(one_bad.exit_code, 2);
}

TEST(CommandLine, PlayTakesAnAdvertPolicyAsSimDoes) {
    const ParseResult chosen = parse({"play", "--ads", "none"});
    ASSERT_TRUE(chosen.options) << chosen.message;
    EXPECT_EQ(chosen.options->adverts, AdvertPolicy::NotReady);
    const ParseResult plain = parse({"play"});
    ASSERT_TRUE(plain.options) << plain.message;
    EXPECT_FALSE(plain.options->adverts) << "the window's desktop policy";
}

TEST(CommandLine, ReadsEveryAdvertPolicy) {
    const std::pair<const char*, AdvertPolicy> policies[] = {{"finish", AdvertPolicy::AlwaysFinish},
                                                             {"skip", AdvertPolicy::AlwaysSkip},
                                                             {"fail", AdvertPolicy::AlwaysFail},
                                                             {"none", AdvertPolicy::NotReady}};
    for (const auto& [name, policy] : policies) {
        const ParseResult result = parse({"sim", "--ads", name});
        ASSERT_TRUE(result.options) << result.message;
        EXPECT_EQ(result.options->adverts, policy) << name;
    }
}

TEST(CommandLine, ReadsTheBenchmarkAgentCounts) {
    const ParseResult result = parse({"bench", "--agents", "100,2000"});
    ASSERT_TRUE(result.options) << result.message;
    EXPECT_EQ(result.options->mode, Mode::Bench);
    EXPECT_EQ(result.options->agent_counts, (std::vector<int>{100, 2000}));
    // The two benchmark lists are filled separately: giving agents must not put anything in the
    // zombie counts. The zombie test below checks the reverse.
    EXPECT_TRUE(result.options->zombie_counts.empty());
}

TEST(CommandLine, ReadsTheHeadlessSpeedBenchmark) {
    const ParseResult plain = parse({"bench", "--sim"});
    ASSERT_TRUE(plain.options) << plain.message;
    EXPECT_TRUE(plain.options->sim_speed);
    // With no `--jobs`, the speed benchmark takes 8. On this command the option lands in
    // `speed_jobs`, whereas `sim` puts it in `jobs`.
    EXPECT_EQ(plain.options->speed_jobs, 8);
    const ParseResult jobs = parse({"bench", "--sim", "--jobs", "3"});
    ASSERT_TRUE(jobs.options) << jobs.message;
    EXPECT_EQ(jobs.options->speed_jobs, 3);
    EXPECT_EQ(parse({"bench", "--sim", "--jobs", "0"}).exit_code, 2);
}

TEST(CommandLine, ReadsTheGameScenarioZombieCounts) {
    const ParseResult result = parse({"bench", "--zombies", "500,4000"});
    ASSERT_TRUE(result.options) << result.message;
    EXPECT_EQ(result.options->zombie_counts, (std::vector<int>{500, 4000}));
    EXPECT_TRUE(result.options->agent_counts.empty());
}

// Seven weapons and seven skins: every index from 0 to 6 is taken.
TEST(CommandLine, ReadsEveryWeaponAndSkinIndexFromZeroToSix) {
    for (int index = 0; index <= 6; ++index) {
        const ParseResult weapon = parse({"sim", "--weapon", std::to_string(index)});
        ASSERT_TRUE(weapon.options) << weapon.message;
        EXPECT_EQ(weapon.options->weapon, index);
        const ParseResult skin = parse({"sim", "--skin", std::to_string(index)});
        ASSERT_TRUE(skin.options) << skin.message;
        EXPECT_EQ(skin.options->skin, index);
    }
}

TEST(CommandLine, AcceptsTheLargestValuesAndNoMore) {
    // All the upper limits go on one line, so they must also be accepted together. Rounds and jobs
    // follow the parser's constants, but 86400 and 1000 are written out and need changing by hand
    // if those limits move.
    const ParseResult largest = parse({"sim", "--seconds", "86400", "--rounds", std::to_string(most_rounds),
                                       "--players", "1000", "--jobs", std::to_string(most_jobs)});
    ASSERT_TRUE(largest.options) << largest.message;
    EXPECT_DOUBLE_EQ(largest.options->seconds, longest_round_seconds);
    // The refusal is pinned for this pair of numbers, 1000 rounds with 1001 players, not for 1001
    // players alone.
    EXPECT_EQ(parse({"sim", "--rounds", "1000", "--players", "1001"}).exit_code, 2);
}

TEST(CommandLine, HelpOnEachCommandListsItsOwnOptions) {
    // Each row pairs a line with a word its help must contain, covering the three spellings
    // `--help`, `help` and `-h`. Rows need at least one word, since the failure text below prints
    // the first.
    const std::pair<std::vector<std::string>, const char*> helps[] = {
        {{"--help"}, "bench"}, {{"help"}, "sim"}, {{"sim", "--help"}, "--trace"},
        {{"play", "--help"}, "--data-dir"}, {{"bench", "-h"}, "--agents"}};
    for (const auto& [line, expected] : helps) {
        const ParseResult result = parse(line);
        EXPECT_FALSE(result.options);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_THAT(result.message, HasSubstr(expected)) << line[0];
    }
    // Bench help must not offer `--trace`, in step with the table below, where bench refuses that
    // option.
    EXPECT_THAT(parse({"bench", "--help"}).message, ::testing::Not(HasSubstr("--trace")));
}

TEST(CommandLine, ReadsNumbersInDecimalWhateverTheirLeadingZeros) {
    // Read as octal, "010" would be 8, so the 10 expected below proves decimal reading. The seed
    // is the largest 64-bit value with two zeros in front: padding must not count towards
    // overflow.
    const ParseResult result = parse({"sim", "--rounds", "010", "--seed", "0018446744073709551615", "--weapon",
                                      "06", "--seconds", "010.5"});
    ASSERT_TRUE(result.options) << result.message;
    EXPECT_EQ(result.options->rounds, 10);
    EXPECT_EQ(result.options->seed, 18446744073709551615u);
    EXPECT_EQ(result.options->weapon, 6);
    EXPECT_DOUBLE_EQ(result.options->seconds, 10.5);
    // All zeros must still leave a number, not an empty text once the padding is skipped.
    const ParseResult zero = parse({"sim", "--seed", "000"});
    ASSERT_TRUE(zero.options) << zero.message;
    EXPECT_EQ(zero.options->seed, 0u);
    // The rule holds for each entry of a list too: in octal these would be 64 and 1024.
    const ParseResult counts = parse({"bench", "--zombies", "0100,02000"});
    ASSERT_TRUE(counts.options) << counts.message;
    EXPECT_EQ(counts.options->zombie_counts, (std::vector<int>{100, 2000}));
}

struct BadLine {
    std::vector<std::string> arguments;
    // Text that must appear somewhere in the message: usually the option, sometimes the offending
    // value or a word of the reason.
    const char* complaint;
};

// Adds nothing to the base class; it ties the row type to the name that TEST_P and the
// instantiation share.
class CommandLineRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRefuses, WithExitCode2AMessageNamingTheProblemAndAUsageLine) {
    const ParseResult result = parse(GetParam().arguments);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_THAT(result.message, StartsWith("zombie-waves"));
    EXPECT_THAT(result.message, HasSubstr(GetParam().complaint));
    // The newline is part of the match, so the usage text must start a line of its own after the
    // complaint.
    EXPECT_THAT(result.message, HasSubstr("\nusage: zombie-waves"));
}

// Many rows sit just past a limit: weapon 7 when 6 is the last, 86400.5 seconds, and a seed of
// 18446744073709551616, one more than 64 bits hold. Others are forms that C's number functions
// would take but the parser must not, such as "0x10", "+2", "inf" and " 3" with its leading space.
// 2147483647 rounds fits an int and is still too many, while 99999999999 does not even fit.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRefuses,
    ::testing::Values(
        BadLine{{"sim", "--bogus"}, "--bogus"}, BadLine{{"sim", "--seed"}, "--seed"},
        BadLine{{"sim", "--seed", "ten"}, "ten"}, BadLine{{"sim", "--seed", "-1"}, "-1"},
        BadLine{{"sim", "--rounds", "0"}, "--rounds"}, BadLine{{"sim", "--rounds", "2147483647"}, "--rounds"},
        BadLine{{"sim", "--rounds", "99999999999"}, "--rounds"}, BadLine{{"sim", "--players", "0"}, "--players"},
        BadLine{{"sim", "--players", "100001"}, "--players"}, BadLine{{"sim", "--jobs", "0"}, "--jobs"},
        BadLine{{"sim", "--jobs", "257"}, "--jobs"}, BadLine{{"sim", "--jobs", "100000000"}, "--jobs"},
        BadLine{{"sim", "--seconds", "inf"}, "--seconds"}, BadLine{{"sim", "--seconds", "1e99"}, "--seconds"},
        BadLine{{"sim", "--seconds", "nan"}, "--seconds"}, BadLine{{"sim", "--seconds", "0"}, "--seconds"},
        BadLine{{"sim", "--seconds", "-5"}, "--seconds"}, BadLine{{"sim", "--seconds", "86400.5"}, "--seconds"},
        BadLine{{"sim", "--weapon", "-1"}, "--weapon"}, BadLine{{"sim", "--weapon", "7"}, "--weapon"},
        BadLine{{"sim", "--weapon", "2.5"}, "--weapon"}, BadLine{{"sim", "--weapon"}, "--weapon"},
        BadLine{{"sim", "--skin", "7"}, "--skin"}, BadLine{{"sim", "--skin", "-1"}, "--skin"},
        BadLine{{"sim", "--ads", "always"}, "--ads"},
        BadLine{{"sim", "--data-dir", ""}, "--data-dir"}, BadLine{{"sim", "--trace", ""}, "--trace"},
        BadLine{{"sim", "--content", "/no/such/folder"}, "--content"},
        BadLine{{"bench", "--agents", "100,x"}, "--agents"}, BadLine{{"bench", "--agents", "0"}, "--agents"},
        BadLine{{"bench", "--zombies", "20001"}, "--zombies"},
        BadLine{{"bench", "--trace", "t"}, "--trace"},
        BadLine{{"sim", "--seed", "18446744073709551616"}, "--seed"},
        BadLine{{"sim", "--seed", "99999999999999999999"}, "too large"},
        BadLine{{"sim", "--rounds", "0x10"}, "decimal"}, BadLine{{"sim", "--jobs", "+2"}, "--jobs"},
        BadLine{{"sim", "--weapon", "0x1"}, "--weapon"}, BadLine{{"sim", "--seconds", "0x10"}, "decimal"},
        BadLine{{"bench", "--zombies", "100,0x10"}, "--zombies"}, BadLine{{"bench", "--soak", "0x3p2"}, "--soak"},
        BadLine{{"play", "--width", "0x500"}, "--width"}, BadLine{{"play", "--after", " 3"}, "--after"}, BadLine{{"fly"}, "fly"}, BadLine{{"sim", "extra"}, "extra"}));

}  // namespace
}  // namespace zw::app
