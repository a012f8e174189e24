// Rounds played in a child process that is killed with SIGKILL at random
// moments (during start-up, while playing, while banking, and inside store
// writes, caught by the journal SQLite keeps while a write is open). After
// each kill the save must be sound, read back whole, and hold at least the
// money banked before the kill. CI kills 50 times; ZW_CRASH_KILLS=500 is the
// long form.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "manager/game_manager.h"
#include "manager/saved_keys.h"
#include "engine/math/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/records.h"
#include "engine/storage/storage_test_support.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"

namespace zw::app {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double frame_seconds = 1.0 / 60.0;

int kills_wanted() {
    const char* text = std::getenv("ZW_CRASH_KILLS");
    const int wanted = text != nullptr ? std::atoi(text) : 0;
    return wanted > 0 ? wanted : 50;
}

// The child: rounds of a few seconds that pick up money and bank it, again
// and again, reporting each banked balance on `report` once SaveMoney has
// returned. It never returns; the parent kills it.
[[noreturn]] void play_and_bank(std::shared_ptr<const GameAssets> assets, const fs::path& file, std::uint64_t seed,
                                int report) {
    log::set_threshold(log::Level::Off);
    SessionSetup setup;
    setup.seed = seed;
    setup.store_file = file;
    setup.weapon = static_cast<int>(seed % 2);
    setup.skin = static_cast<int>(seed % 3);
    GameSession session(std::move(assets), setup);
    install_autopilot(session.world());
    Random random(seed);
    for (;;) {
        if (!session.start_round()) _exit(3);
        const int frames = random.range(30, 240);
        for (int i = 0; i < frames; ++i) session.run_frame(frame_seconds);
        GameManager* manager = session.world().find_object_of_type<GameManager>();
        if (manager == nullptr) _exit(4);
        manager->IncreaseMoneyForRound(random.range(1, 60), nullptr);
        if (random.range(0, 4) == 0) session.world().set_application_focus(false);
        manager->GameIsEnd();
        const std::int32_t banked = manager->money_all;
        if (write(report, &banked, sizeof banked) != sizeof banked) _exit(5);
        session.run_frame(frame_seconds);  // the menu loads
    }
}

enum class KillMoment { AnyTime, AfterBanking, InsideAWrite };

struct KillOutcome {
    bool inside_a_write = false;  // a hot journal was left behind
    std::int32_t last_reported = -1;
};

bool file_present(const fs::path& file) { return ::access(file.c_str(), F_OK) == 0; }

void wait_for_report(int report, Clock::time_point give_up) {
    std::int32_t banked = 0;
    while (Clock::now() < give_up) {
        if (read(report, &banked, sizeof banked) == sizeof banked) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Spins on the journal's name: it exists only while a write is open.
void wait_for_journal(const fs::path& journal, Clock::time_point give_up) {
    while (!file_present(journal) && Clock::now() < give_up) {
    }
}

KillOutcome kill_child(pid_t child, int report, const fs::path& file, KillMoment moment, Random& random) {
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(20);
    const fs::path journal = fs::path(file.string() + "-journal");
    switch (moment) {
        case KillMoment::AnyTime:
            std::this_thread::sleep_for(std::chrono::milliseconds(random.range(0, 600)));
            break;
        case KillMoment::AfterBanking:
            wait_for_report(report, give_up);
            std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, 100000)));
            break;
        case KillMoment::InsideAWrite:
            wait_for_journal(journal, give_up);
            break;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    KillOutcome outcome;
    outcome.inside_a_write = file_present(journal);
    std::int32_t banked = 0;
    while (read(report, &banked, sizeof banked) == sizeof banked) outcome.last_reported = banked;
    return outcome;
}

std::string integrity_of(const fs::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteConnection db(raw);
    SqlStatement check(raw, "PRAGMA integrity_check");
    return check.step() == SQLITE_ROW ? check.column_text(0) : "could not run: " + sqlite_error_text(raw);
}

// Every value the game keeps reads back as what it was written as.
void expect_whole_values(KeyValueStore& store, std::int32_t banked_before) {
    storage_test::LogCapture log;
    EXPECT_GE(store.get_int(saved_keys::money), banked_before);
    if (store.has_key(saved_keys::character_data)) {
        EXPECT_TRUE(character_equipment_from_json(store.get_string(saved_keys::character_data)));
    }
    for (const char* key : {saved_keys::weapons, saved_keys::skins}) {
        if (store.has_key(key)) {
            EXPECT_TRUE(shop_items_from_json(store.get_string(key))) << key;
        }
    }
    if (store.has_key(saved_keys::hours)) {
        const std::int32_t hour = store.get_int(saved_keys::hours);
        EXPECT_TRUE(hour >= 0 && hour <= 23) << hour;
    }
    EXPECT_TRUE(log.empty()) << "a value did not read back as written";
}

TEST(CrashSafety, AKilledGameNeverLeavesAHalfWrittenSaveOrLosesBankedMoney) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    storage_test::ScratchFolder folder;
    const fs::path file = folder.path() / "save.sqlite";
    Random random(20261224);
    const int wanted = kills_wanted();
    int inside_writes = 0;
    std::int32_t banked = 0;
    for (int kill = 0; kill < wanted && !HasFailure(); ++kill) {
        int pipe_ends[2];
        ASSERT_EQ(::pipe2(pipe_ends, O_NONBLOCK), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_ends[0]);
            play_and_bank(load.assets, file, static_cast<std::uint64_t>(kill) + 1, pipe_ends[1]);
        }
        ::close(pipe_ends[1]);
        const auto moment = static_cast<KillMoment>(kill % 3);
        const KillOutcome outcome = kill_child(child, pipe_ends[0], file, moment, random);
        ::close(pipe_ends[0]);
        inside_writes += outcome.inside_a_write ? 1 : 0;
        const std::int32_t floor = std::max(banked, outcome.last_reported);

        ASSERT_EQ(integrity_of(file), "ok") << "kill " << kill;
        StoreOpening opening = KeyValueStore::open(file);
        ASSERT_TRUE(opening.store) << opening.problem;
        EXPECT_EQ(opening.moved_aside, std::nullopt) << "kill " << kill;
        expect_whole_values(*opening.store, floor);
        banked = opening.store->get_int(saved_keys::money);
    }
    std::cout << "crash safety: " << wanted << " kills, " << inside_writes << " inside a store write, banked "
              << banked << " in all\n";
    EXPECT_GT(inside_writes, 0) << "no kill landed inside a write";
}

}  // namespace
}  // namespace zw::app
