// Under a file-size limit the kernel sends SIGXFSZ at the first write past
// it, which ends a program that has not said otherwise. The game says
// otherwise: the write fails, the store says so, and the round is played.
#include <signal.h>
#include <sys/resource.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/storage_test_support.h"
#include "support/game_process.h"

namespace zw::app {
namespace {

// `ulimit -f 4`: four blocks of 1024 bytes, less than an empty store.
void limit_files_to_four_kilobytes() {
    ::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(FileSizeLimit, TheGameReportsTheFailedWriteAndPlaysItsRound) {
    storage_test::ScratchFolder folder;
    const test_support::GameEnd end =
        test_support::run_game({"sim", "--seconds", "2", "--data-dir", folder.path().string()},
                               limit_files_to_four_kilobytes);
    EXPECT_EQ(end.signal, 0) << "killed by signal " << end.signal;
    EXPECT_EQ(end.exit_code, 0) << end.output;
    EXPECT_THAT(end.output, ::testing::HasSubstr("save.sqlite: cannot use the save store: disk I/O error"));
    EXPECT_THAT(end.output, ::testing::HasSubstr("waves reached"));
}

}  // namespace
}  // namespace zw::app
