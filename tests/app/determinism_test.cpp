// The game's determinism, pinned: eight seeded headless rounds hash to one
// value kept here, whether they are played one after another or side by
// side, in every build that runs this suite (Release and the sanitizers);
// and a recorded session replays to the trace it wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "app/runners.h"

namespace zw::app {
namespace {

// THE PINNED TRACE HASH. A commit that changes the game on purpose (a wave
// re-authored, a trace field added, a rule mended) changes this value: put
// the new value (printed by the failing test) here IN THE SAME COMMIT and say
// in its message why the rounds changed. A commit that should not change the
// game (front end, speed, tidying) must leave it as it is: then a failure
// means the game no longer plays the same and the change is at fault.
constexpr const char* pinned_trace_hash = "ac16abd6686b8d92";

// The rounds behind the hash: `zombie-waves sim --seed 1 --players 8
// --seconds 60 --trace T`, whose trace T hashes (64-bit FNV-1a) to the value above.
constexpr int pinned_players = 8;
constexpr double pinned_seconds = 60.0;

std::string fnv1a_hex(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string traced_rounds(int jobs) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zw-determinism-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(jobs) + ".jsonl");
    Options options;
    options.seed = 1;
    options.players = pinned_players;
    options.jobs = jobs;
    options.seconds = pinned_seconds;
    options.quiet = true;
    options.trace_file = file;
    ::testing::internal::CaptureStdout();
    const int code = run_sim(options);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    std::ifstream in(file, std::ios::binary);
    std::string trace(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(file);
    return trace;
}

class PinnedTrace : public ::testing::TestWithParam<int> {};

TEST_P(PinnedTrace, SeededRoundsHashToThePinnedValue) {
    const std::string trace = traced_rounds(GetParam());
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(fnv1a_hex(trace), pinned_trace_hash)
        << "The seeded headless rounds no longer play as they did (" << GetParam() << " jobs).\n"
        << "If your change alters the game on purpose, set pinned_trace_hash in tests/app/determinism_test.cpp to \""
        << fnv1a_hex(trace) << "\" in the same commit and say in its message why the rounds changed.\n"
        << "If it should not alter the game, it broke determinism: compare `zombie-waves sim --seed 1 --players 8 "
           "--seconds 60 --trace T` before and after it.";
}

// The second pin: a recorded seeded autopilot session, played back from its
// file alone, writes the trace and the report the autopilot's run did.
TEST(RecordedSession, ReplaysToTheSameTraceAndReport) {
    const std::string name = "zw-recorded-" + std::to_string(::getpid());
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    Options played;
    played.seed = 3;
    played.rounds = 2;
    played.seconds = 40.0;
    played.json = true;
    played.quiet = true;
    played.trace_file = folder / (name + "-played.jsonl");
    played.record_file = folder / (name + ".zwr");
    Options replayed;
    replayed.json = true;
    replayed.quiet = true;
    replayed.trace_file = folder / (name + "-replayed.jsonl");
    replayed.replay_file = played.record_file;
    std::string reports[2];
    int codes[2];
    for (int run = 0; run < 2; ++run) {
        ::testing::internal::CaptureStdout();
        codes[run] = run_sim(run == 0 ? played : replayed);
        reports[run] = ::testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], 0);
    const auto text = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string trace = text(*played.trace_file);
    EXPECT_GT(trace.size(), 1000u);
    EXPECT_EQ(text(*replayed.trace_file), trace);
    EXPECT_EQ(reports[1], reports[0]);
    for (const Options* run : {&played, &replayed}) std::filesystem::remove(*run->trace_file);
    std::filesystem::remove(*played.record_file);
}

INSTANTIATE_TEST_SUITE_P(OneJobAndEight, PinnedTrace, ::testing::Values(1, 8),
                         [](const ::testing::TestParamInfo<int>& jobs) {
                             return std::to_string(jobs.param) + "Jobs";
                         });

}  // namespace
}  // namespace zw::app
