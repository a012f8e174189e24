// Two games started on one save folder: the second is refused before it
// reads or writes anything, so the first one's progress is all there; and a
// game killed while it owns the folder does not keep it locked.
#include <signal.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "manager/saved_keys.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/storage_test_support.h"
#include "support/game_process.h"

namespace zw::app {
namespace {

namespace fs = std::filesystem;
using test_support::GameEnd;
using test_support::GameProcess;
using test_support::run_game;
using test_support::start_game;

// Long enough that the second game certainly starts while the first plays.
const std::vector<std::string> long_game = {"sim", "--rounds", "3", "--seconds", "240", "--quiet", "--seed", "5"};

std::vector<std::string> with_folder(std::vector<std::string> line, const fs::path& folder) {
    line.insert(line.end(), {"--data-dir", folder.string()});
    return line;
}

// The owner writes its process id into the lock file once it holds the lock.
bool wait_until_owned_by(const fs::path& folder, pid_t owner) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
        if (storage_test::read_bytes(folder / "save.sqlite.lock") == std::to_string(owner) + "\n") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

std::int32_t stored_money(const fs::path& folder) {
    const StoreOpening opening = KeyValueStore::open(folder / "save.sqlite");
    return opening.store ? opening.store->get_int(saved_keys::money) : -1;
}

TEST(StoreOwner, ASecondGameOnTheSameFolderIsRefusedAndTheFirstLosesNothing) {
    storage_test::ScratchFolder alone;
    ASSERT_EQ(run_game(with_folder(long_game, alone.path())).exit_code, 0);
    storage_test::ScratchFolder shared;
    const GameProcess first = start_game(with_folder(long_game, shared.path()));
    ASSERT_TRUE(wait_until_owned_by(shared.path(), first.pid));

    const GameEnd second = run_game(with_folder({"sim", "--seconds", "30", "--quiet"}, shared.path()));
    EXPECT_EQ(second.exit_code, 1) << second.output;
    EXPECT_THAT(second.output, ::testing::HasSubstr("save folder " + shared.path().string() +
                                                    " is in use by another zombie-waves (pid " +
                                                    std::to_string(first.pid) + ")"));
    const GameEnd first_end = test_support::wait_for_game(first);
    ASSERT_EQ(first_end.exit_code, 0) << first_end.output;
    const std::int32_t money = stored_money(shared.path());
    EXPECT_GT(money, 0);
    EXPECT_EQ(money, stored_money(alone.path())) << "the same game played alone banks the same";
}

TEST(StoreOwner, AKilledGameLeavesItsFolderFreeForTheNext) {
    storage_test::ScratchFolder folder;
    const GameProcess killed = start_game(with_folder(long_game, folder.path()));
    ASSERT_TRUE(wait_until_owned_by(folder.path(), killed.pid));
    ::kill(killed.pid, SIGKILL);
    EXPECT_EQ(test_support::wait_for_game(killed).signal, SIGKILL);

    const GameEnd next = run_game(with_folder({"sim", "--seconds", "5", "--quiet"}, folder.path()));
    EXPECT_EQ(next.exit_code, 0) << next.output;
    EXPECT_THAT(next.output, ::testing::Not(::testing::HasSubstr("in use")));
}

}  // namespace
}  // namespace zw::app
