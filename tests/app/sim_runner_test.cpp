// The headless runner as a script sees it: exit codes and what it prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/runners.h"
#include "app/sim_plan.h"
#include "engine/content/content_digest.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

using ::testing::HasSubstr;

// Gives an empty folder that the caller removes when done. Clearing it first matters because
// process ids come round again, and files left by an earlier run would make copying the content
// fail.
std::filesystem::path fresh_folder(const std::string& name) {
    // ctest and other checkouts run side by side: the process id keeps folders apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zw-sim-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(SimRunner, ContentThatCannotBeUsedIsNamedByFileAndPointerWithExitCode1) {
    const std::filesystem::path content = fresh_folder("content");
    std::filesystem::copy(default_content_folder(), content, std::filesystem::copy_options::recursive);
    // Opening without append replaces the whole file. The text is valid JSON with a string where a
    // number belongs, so parsing succeeds and the complaint must come from checking the value,
    // with a pointer to the first wave.
    std::ofstream(content / "waves.json") << R"({"waves": [{"name": "First", "count_zombies_in_wave": "many"}]})";
    Options options;
    options.content_dir = content;
    ::testing::internal::CaptureStderr();
    const int code = run_sim(options);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_THAT(said, HasSubstr("waves.json: /waves/0/count_zombies_in_wave: "));
    std::filesystem::remove_all(content);
}

TEST(SimRunner, ATraceFileThatCannotBeWrittenIsABadValue) {
    Options options;
    // Opening a file for writing does not create missing folders, so this path cannot be opened.
    options.trace_file = "/no/such/folder/trace.jsonl";
    ::testing::internal::CaptureStderr();
    const int code = run_sim(options);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // A bad flag value ends with 2 and the usage, while content that cannot be used ends with 1,
    // so a script can tell the two apart.
    EXPECT_EQ(code, 2);
    EXPECT_THAT(said, HasSubstr("--trace"));
    EXPECT_THAT(said, HasSubstr("usage: zombie-waves sim"));
}

std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Players finish in any order on several threads; what is printed and
// traced must not show it.
TEST(SimRunner, ReportsAndTracesAreTheSameWhateverTheJobs) {
    const std::filesystem::path folder = fresh_folder("jobs");
    std::string printed[2];
    std::string traced[2];
    for (int run = 0; run < 2; ++run) {
        Options options;
        options.players = 3;
        // The number of jobs is the one setting that differs between the runs, apart from the
        // trace's file name. Three jobs for three players let each have a thread.
        options.jobs = run == 0 ? 1 : 3;
        options.seconds = 20.0;
        options.json = true;
        options.quiet = true;
        options.trace_file = folder / ("trace-" + std::to_string(run) + ".jsonl");
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(run_sim(options), 0);
        printed[run] = ::testing::internal::GetCapturedStdout();
        traced[run] = file_text(*options.trace_file);
    }
    // Compared as text, so the report may hold neither the number of jobs nor anything measured in
    // real time, and its rounds must come in a fixed order.
    EXPECT_EQ(printed[0], printed[1]);
    EXPECT_EQ(traced[0], traced[1]);
    const nlohmann::json report = nlohmann::json::parse(printed[0]);
    // Checked before the rounds are indexed below.
    ASSERT_EQ(report["rounds"].size(), 3u);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(report["rounds"][p]["player"], p + 1);
    EXPECT_EQ(report["summary"]["rounds"], 3);
    std::filesystem::remove_all(folder);
}

// Outputs are merged only when they name the same flags, seeds and content.
TEST(SimRunner, JsonNamesTheFlagsSeedsContentAndShardItWasPlayedWith) {
    Options options;
    options.players = 3;
    options.seed = 9;
    options.seconds = 5.0;
    options.weapon = 2;
    options.adverts = AdvertPolicy::AlwaysSkip;
    options.autopilot_style = AutopilotStyle::Novice;
    options.shard = Shard{2, 3};
    options.json = true;
    options.quiet = true;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_sim(options), 0);
    const nlohmann::json report = nlohmann::json::parse(::testing::internal::GetCapturedStdout());
    // The whole object is compared, so a key added to the run fails this case as much as a missing
    // one. The skin was not set and is written as null rather than left out, and rounds shows its
    // default of 1. The digest is computed here from the same folder, so editing the content does
    // not break the test.
    const nlohmann::json expected_run = {{"seed", 9},       {"players", 3},     {"rounds", 1},
                                         {"seconds", 5.0},  {"weapon", 2},      {"skin", nullptr},
                                         {"ads", "skip"},   {"autopilot", "novice"},
                                         {"content", *content_digest(default_content_folder())},
                                         {"shard", {{"index", 2}, {"count", 3}}}};
    EXPECT_EQ(report["run"], expected_run);
    ASSERT_EQ(report["rounds"].size(), 1u) << "shard 2/3 of 3 holds player 1 only";
    EXPECT_EQ(report["rounds"][0]["player"], 1);
    // Player 1 gets the first seed of the run, although it is played by the second shard.
    EXPECT_EQ(report["rounds"][0]["seed"], 9);
}

TEST(SimPlan, EachPlayerHasTheNextSeedAndAStoreOfItsOwn) {
    Options options;
    options.seed = 40;
    options.players = 3;
    options.data_dir = "/tmp/zw-lab";
    const std::vector<PlayerPlan> plans = plan_players(options);
    ASSERT_EQ(plans.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plans[i].player, i + 1);
        EXPECT_EQ(plans[i].seed, 40u + i);
        // Several players under one folder each get a subfolder, so their saves cannot mix: player
        // 2 has seed 41 and the store player-2/save.sqlite.
        EXPECT_EQ(plans[i].store_file, std::filesystem::path("/tmp/zw-lab/player-" + std::to_string(i + 1)) / "save.sqlite");
    }
    options.players = 1;
    // A lone player's store lies directly in the folder, with no player-1 level, so a run with one
    // player does not find the save that player 1 made in a larger run.
    EXPECT_EQ(plan_players(options)[0].store_file, std::filesystem::path("/tmp/zw-lab/save.sqlite"));
    options.data_dir.reset();
    EXPECT_FALSE(plan_players(options)[0].store_file) << "without a folder the store is a fresh one in memory";
}

}  // namespace
}  // namespace zw::app
