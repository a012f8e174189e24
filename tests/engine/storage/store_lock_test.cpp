/*
 * Checks that a store's lock has one holder at a time, that a refused attempt names the holder's
 * process id, and that a lock file which cannot be made is reported with a reason.
 */
#include "engine/storage/store_lock.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/storage_test_support.h"

namespace zw {
namespace {

TEST(StoreLock, OneOwnerAtATimeNamedByItsProcessIdAndFreeOnceItGoes) {
    storage_test::ScratchFolder folder;
    // Nothing has made the folder "deeper", so taking the lock has to create it as well.
    const std::filesystem::path store = folder.path() / "deeper" / "save.sqlite";
    {
        StoreLockTaking first = StoreLock::take(store);
        ASSERT_EQ(first.outcome, StoreLock::Outcome::Owned) << first.problem;
        EXPECT_EQ(storage_test::read_bytes(folder.path() / "deeper" / "save.sqlite.lock"),
                  std::to_string(::getpid()) + "\n");
        // The lock also refuses a second attempt from the same process, which is why the test can
        // expect its own pid here.
        const StoreLockTaking second = StoreLock::take(store);
        EXPECT_EQ(second.outcome, StoreLock::Outcome::InUse);
        EXPECT_FALSE(second.lock);
        EXPECT_EQ(second.problem, "save folder " + (folder.path() / "deeper").string() +
                                      " is in use by another zombie-waves (pid " + std::to_string(::getpid()) + ")");
        // Moved, the lock is still held.
        StoreLock kept = std::move(*first.lock);
        // Destroying the moved-from lock must not release what kept now holds.
        first.lock.reset();
        EXPECT_EQ(StoreLock::take(store).outcome, StoreLock::Outcome::InUse);
    }
    EXPECT_EQ(StoreLock::take(store).outcome, StoreLock::Outcome::Owned);
}

TEST(StoreLock, AFolderThatCannotHoldALockFileSaysWhy) {
    storage_test::ScratchFolder folder;
    storage_test::write_bytes(folder.path() / "file", "x");
    const StoreLockTaking taking = StoreLock::take(folder.path() / "file" / "save.sqlite");
    EXPECT_EQ(taking.outcome, StoreLock::Outcome::Unavailable);
    EXPECT_THAT(taking.problem, ::testing::HasSubstr("cannot lock the save folder"));
}

}  // namespace
}  // namespace zw
