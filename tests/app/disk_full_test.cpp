// A save on a full disk: the write that fails is reported, the game goes on,
// and nothing already in the store is lost. The disk is a small tmpfs where
// the test may mount one (a mount namespace of its own in a child process),
// and a file-size limit (RLIMIT_FSIZE) otherwise; the limit runs everywhere.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "manager/game_manager.h"
#include "manager/saved_keys.h"
#include "manager/saved_state.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_system.h"
#include "engine/storage/storage_test_support.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"

namespace zw::app {
namespace {

namespace fs = std::filesystem;

constexpr double frame_seconds = 1.0 / 60.0;
constexpr int banked_before = 1234;
constexpr int earned_on_the_full_disk = 100;

// What the child found, as "name=value" lines for the parent to check.
using Findings = std::map<std::string, std::string>;

// Makes the disk full, or gives the room back; false when this way cannot be used here.
using FillDisk = std::function<bool(const fs::path& folder)>;

// Fills a private tmpfs to the last byte.
bool fill_tmpfs(const fs::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
    return true;
}

bool empty_tmpfs(const fs::path& folder) { return fs::remove(folder / "filler"); }

bool mount_small_tmpfs(const fs::path& folder) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") == 0;
}

// No write may reach past the first kilobyte of any file from now on.
bool limit_file_size(const fs::path&) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool lift_file_size_limit(const fs::path&) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

GameManager& manager_of(GameSession& session) { return *session.world().find_object_of_type<GameManager>(); }

void bank(GameSession& session, int amount) {
    session.start_round();
    for (int i = 0; i < 60; ++i) session.run_frame(frame_seconds);
    manager_of(session).IncreaseMoneyForRound(amount, nullptr);
    manager_of(session).GameIsEnd();
    session.run_frame(frame_seconds);
}

// Runs in the child: saves progress, fills the disk, plays on, then frees
// the disk and reads the store back.
Findings play_on_a_full_disk(std::shared_ptr<const GameAssets> assets, const fs::path& folder, bool tmpfs,
                             const FillDisk& fill, const FillDisk& free) {
    Findings found;
    if (tmpfs && !mount_small_tmpfs(folder)) return {{"unsupported", std::strerror(errno)}};
    const fs::path file = folder / "save.sqlite";
    SessionSetup setup;
    setup.store_file = file;
    setup.weapon = 1;
    // The gift was offered this hour already, so no gift money mixes into the figures.
    setup.local_hour = 10;
    setup.before_menu = [](World& world) { world.system<StoreSystem>()->store().set_int(saved_keys::hours, 10); };
    GameSession session(std::move(assets), setup);
    bank(session, banked_before);

    storage_test::LogCapture log;
    if (!fill(folder)) return {{"unsupported", std::strerror(errno)}};
    bank(session, earned_on_the_full_disk);
    for (int i = 0; i < 120; ++i) session.run_frame(frame_seconds);
    found["save_errors"] = std::to_string(log.at(log::Level::Error).size());
    const std::vector<std::string> errors = log.at(log::Level::Error);
    found["first_error"] = errors.empty() ? "" : errors.front();
    found["money_in_game"] = std::to_string(manager_of(session).money_all);
    found["in_menu"] = session.world().active_scene() == 0 ? "yes" : "no";
    found["round_after"] = session.start_round() ? "yes" : "no";
    {
        const StoreOpening reopened = KeyValueStore::open(file);
        found["reopened"] = reopened.store ? "yes" : reopened.problem;
        if (!reopened.store) return found;
        found["stored_money"] = std::to_string(reopened.store->get_int(saved_keys::money));
        const std::optional<CharacterEquipment> equipment = LoadCharacterData(*reopened.store);
        found["stored_weapon"] = equipment ? std::to_string(equipment->weapon) : "unreadable";
    }
    // With room again, the next save (here the loss of focus) stores what the game held on to.
    if (!free(folder)) return {{"failed", "could not give the room back"}};
    session.world().set_application_focus(false);
    const StoreOpening after = KeyValueStore::open(file);
    found["stored_after_freeing"] = after.store ? std::to_string(after.store->get_int(saved_keys::money)) : "none";
    return found;
}

std::string as_lines(const Findings& found) {
    std::string text;
    for (const auto& [name, value] : found) text += name + "=" + value + "\n";
    return text;
}

Findings from_lines(const std::string& text) {
    Findings found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) found[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return found;
}

// The child's limits and mounts die with it, so they cannot reach the other tests.
Findings in_a_child(const std::function<Findings()>& work) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {{"failed", "pipe"}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        log::set_threshold(log::Level::Off);
        const std::string text = as_lines(work());
        const bool sent = ::write(pipe_ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {{"failed", "child status " + std::to_string(status)}};
    return from_lines(text);
}

struct FullDisk {
    const char* name;
    bool tmpfs;
    FillDisk fill;
    FillDisk free;
};

void PrintTo(const FullDisk& disk, std::ostream* out) { *out << disk.name; }

class DiskFull : public ::testing::TestWithParam<FullDisk> {};

TEST_P(DiskFull, TheFailedSaveIsReportedTheGameGoesOnAndNothingStoredIsLost) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    storage_test::ScratchFolder folder;
    const FullDisk& disk = GetParam();
    const Findings found = in_a_child(
        [&] { return play_on_a_full_disk(load.assets, folder.path(), disk.tmpfs, disk.fill, disk.free); });
    if (found.count("unsupported") != 0) {
        GTEST_SKIP() << "cannot make a full disk this way here: " << found.at("unsupported");
    }
    ASSERT_EQ(found.count("failed"), 0u) << found.at("failed");

    EXPECT_NE(found.at("save_errors"), "0");
    EXPECT_THAT(found.at("first_error"), ::testing::HasSubstr("save.sqlite: could not save"));
    EXPECT_EQ(found.at("money_in_game"), std::to_string(banked_before + earned_on_the_full_disk));
    EXPECT_EQ(found.at("in_menu"), "yes");
    EXPECT_EQ(found.at("round_after"), "yes");
    EXPECT_EQ(found.at("reopened"), "yes");
    EXPECT_EQ(found.at("stored_money"), std::to_string(banked_before));
    EXPECT_EQ(found.at("stored_weapon"), "1");
    EXPECT_EQ(found.at("stored_after_freeing"), std::to_string(banked_before + earned_on_the_full_disk));
}

INSTANTIATE_TEST_SUITE_P(Disks, DiskFull,
                         ::testing::Values(FullDisk{"tmpfs", true, fill_tmpfs, empty_tmpfs},
                                           FullDisk{"file_size_limit", false, limit_file_size,
                                                    lift_file_size_limit}),
                         storage_test::case_name<FullDisk>);

}  // namespace
}  // namespace zw::app
