// sim --replay as a script sees it: a recording that cannot be replayed is
// refused with "replay: what is wrong" and exit code 1, never a crash; a
// recording cut short by a killed program replays its whole frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "app/game_session.h"
#include "app/replay_run.h"
#include "app/runners.h"
#include "scenes/game_content.h"

namespace zw::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Binary mode keeps the bytes as they were written. A file that cannot be opened reads as an empty
// string, which is how a replay that left no trace shows up in the cases below.
std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncating matters because the cases reuse one file name: a short recording must not keep the
// tail of a longer one. The temporary stream closes at the end of the statement, so the bytes are
// in the file before the replay opens it.
void write_file(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// What one replay leaves behind: the exit code, the text on stderr and the whole trace file.
struct Replayed {
    int code = 0;
    std::string said;
    std::string trace;
};

// One short recorded session, made once for all the cases.
class ReplayRefusals : public ::testing::Test {
protected:
    // Runs once before the first case. The process id in the folder name keeps test processes
    // running side by side out of each other's files.
    static void SetUpTestSuite() {
        folder_ = std::filesystem::temp_directory_path() / ("zw-replay-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Options options;
        options.seed = 2;
        options.seconds = 15.0;
        options.quiet = true;
        // Recording and trace come from the same run, so this trace is what a faithful replay has
        // to reproduce.
        options.record_file = folder_ / "session.zwr";
        options.trace_file = folder_ / "played.jsonl";
        ::testing::internal::CaptureStdout();
        ASSERT_EQ(run_sim(options), 0);
        ::testing::internal::GetCapturedStdout();
        // Kept as strings, so that each case damages a copy and the recording itself stays whole
        // for the next one.
        recording_ = file_text(*options.record_file);
        played_trace_ = file_text(*options.trace_file);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    // Plays the given bytes through run_sim as --replay would and gathers the outcome. Without a
    // content folder the option stays unset and the sim uses its default.
    static Replayed replay(const std::string& bytes, std::optional<std::filesystem::path> content = std::nullopt) {
        const std::filesystem::path file = folder_ / "replayed.zwr";
        write_file(file, bytes);
        Options options;
        options.replay_file = file;
        options.trace_file = folder_ / "replayed.jsonl";
        // A refused replay may write no trace at all; an older one left here would then be read as
        // its own. Removing a file that is not there is no error.
        std::filesystem::remove(*options.trace_file);
        options.content_dir = std::move(content);
        Replayed replayed;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        replayed.code = run_sim(options);
        replayed.said = ::testing::internal::GetCapturedStderr();
        ::testing::internal::GetCapturedStdout();
        replayed.trace = file_text(*options.trace_file);
        return replayed;
    }

    // Static because the suite's set-up fills them before a fixture object exists.
    static std::filesystem::path folder_;
    static std::string recording_;
    static std::string played_trace_;
};

std::filesystem::path ReplayRefusals::folder_;
std::string ReplayRefusals::recording_;
std::string ReplayRefusals::played_trace_;

TEST_F(ReplayRefusals, TheRecordingAsWrittenReplaysToItsTrace) {
    const Replayed replayed = replay(recording_);
    EXPECT_EQ(replayed.code, 0) << replayed.said;
    // Compared byte for byte: a single event that differs in value, order or time fails the case.
    EXPECT_EQ(replayed.trace, played_trace_);
}

TEST_F(ReplayRefusals, DamagedOrForeignFilesAreRefusedWithExitCode1) {
    std::string other_format = recording_;
    // Changing the byte at offset 8 is what makes the refusal speak of format 7.
    other_format[8] = 7;
    std::string flipped = recording_;
    // An exclusive or with one bit changes the byte whatever it held, for example 0x41 to 0x45, so
    // the damage is certain. The cast is needed because ^ gives an int.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x04);
    const struct {
        const char* name;
        std::string bytes;
        // The start of the message. For the flipped bit it ends before the offset, which depends
        // on the length of the recording.
        const char* says;
    } cases[] = {
        {"another format", other_format, "replay: the recording is in format 7; this zombie-waves reads format 1"},
        {"cut in its header", recording_.substr(0, 16), "replay: the recording is cut short before its header ends"},
        {"a bit flipped", flipped, "replay: the recording is damaged at byte "},
        {"not a recording", played_trace_, "replay: this is not a zombie-waves recording"},
    };
    for (const auto& refused : cases) {
        const Replayed replayed = replay(refused.bytes);
        EXPECT_EQ(replayed.code, 1) << refused.name;
        EXPECT_THAT(replayed.said, StartsWith(refused.says)) << refused.name;
        // The refusal has to come before anything is traced, so a script cannot take a partial
        // trace for a result.
        EXPECT_TRUE(replayed.trace.empty()) << refused.name;
    }
}

TEST_F(ReplayRefusals, OtherContentIsRefused) {
    const std::filesystem::path content = folder_ / "content";
    std::filesystem::copy(default_content_folder(), content, std::filesystem::copy_options::recursive);
    // A newline after the JSON document changes the file's bytes but not its meaning, so the
    // refusal must come from the digest and not from the values read. The copy keeps the default
    // content untouched.
    std::ofstream(content / "waves.json", std::ios::app) << "\n";
    const Replayed replayed = replay(recording_, content);
    EXPECT_EQ(replayed.code, 1);
    EXPECT_THAT(replayed.said, StartsWith("replay: the recording was made with other content (digest "));
}

TEST_F(ReplayRefusals, AnotherProgramsRecordingIsRefused) {
    Tape tape;
    tape.header.program_version = "0.0.1";
    tape.frames.resize(1);
    // The tape's own content digest is passed as the current one, so content cannot be the reason
    // and the version is left to refuse it.
    EXPECT_EQ(replay_refusal(tape, tape.header.content),
              "replay: the recording was made by zombie-waves 0.0.1; this is " + std::string(program_version()));
}

// A program killed mid-session leaves its file cut anywhere: what it holds
// whole replays, and the trace is the played one up to there.
TEST_F(ReplayRefusals, ARecordingCutShortReplaysItsWholeFrames) {
    const Replayed replayed = replay(recording_.substr(0, recording_.size() * 2 / 3));
    EXPECT_EQ(replayed.code, 0) << replayed.said;
    EXPECT_THAT(replayed.said, HasSubstr("replay: the recording stops after frame "));
    // An empty trace would pass both checks below, since it is shorter than the played one and a
    // prefix of it.
    ASSERT_FALSE(replayed.trace.empty());
    EXPECT_LT(replayed.trace.size(), played_trace_.size());
    EXPECT_EQ(played_trace_.substr(0, replayed.trace.size()), replayed.trace);
}

}  // namespace
}  // namespace zw::app
