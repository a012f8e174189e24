// A long round of the endless waves, headless, the player resurrected after
// every death: the objects alive stay bounded and resident memory stops
// growing once the first ten minutes are over, but for what larger pools
// take. CI plays five minutes of game time; ZW_SOAK_SECONDS=7200 is the long
// form. Under AddressSanitizer, run it with a small quarantine
// (ASAN_OPTIONS=quarantine_size_mb=16): the default one holds on to a quarter
// of a gigabyte of freed memory before it gives any back, which reads as growth.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "manager/game_manager.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr double frame_seconds = 1.0 / 60.0;
constexpr double seconds_between_readings = 60.0;
constexpr double settling_seconds = 600.0;  // pools and caches fill up in the first ten minutes

double soak_seconds() {
    const char* text = std::getenv("ZW_SOAK_SECONDS");
    const double wanted = text != nullptr ? std::atof(text) : 0.0;
    return wanted > 0.0 ? wanted : 300.0;
}

double resident_megabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Reading {
    double game_seconds = 0.0;
    int wave = 0;
    int zombies_alive = 0;
    int zombies_made = 0;  // pooled or alive
    int wave_total = 0;    // of the last record, which the repetitions enlarge
    int other_objects = 0;  // everything that is not part of a zombie
    int resurrections = 0;  // so far; each keeps its stopped effect for the rest of the round
    double resident_mb = 0.0;
};

Reading read_world(const World& world, const ZombiePoolTest& spawner, int resurrections) {
    Reading reading;
    reading.resurrections = resurrections;
    reading.game_seconds = world.clock().time();
    reading.wave = ZombiePoolTest::wave_count;
    reading.zombies_alive = spawner.count_now_alive();
    reading.wave_total = spawner.WaveConstructor1.back().count_zombies_in_wave;
    for (const GameObject* object : world.objects()) {
        if (object->get_component<Zombies>() != nullptr) ++reading.zombies_made;
        if (object->get_component_in_parent<Zombies>() == nullptr) ++reading.other_objects;
    }
    reading.resident_mb = resident_megabytes();
    return reading;
}

void print(const std::vector<Reading>& readings, int resurrections) {
    std::printf("soak: %d resurrections\n  minute  wave  alive  made  total  others  RSS MB\n", resurrections);
    for (const Reading& r : readings) {
        std::printf("  %6.0f  %4d  %5d  %4d  %5d  %6d  %6.1f\n", r.game_seconds / 60.0, r.wave, r.zombies_alive,
                    r.zombies_made, r.wave_total, r.other_objects, r.resident_mb);
    }
    std::fflush(stdout);
}

void expect_bounded_objects(const std::vector<Reading>& readings) {
    int largest_total = 0;
    int others_while_settling = 0;
    int resurrections_while_settling = 0;
    for (const Reading& r : readings) {
        largest_total = std::max(largest_total, r.wave_total);
        // Pools only grow when the field needs more zombies than they hold; a
        // wave cleared early lets the next one start beside its later batches.
        EXPECT_LE(r.zombies_made, 2 * largest_total) << "minute " << r.game_seconds / 60.0;
        if (r.game_seconds <= settling_seconds) {
            others_while_settling = std::max(others_while_settling, r.other_objects);
            resurrections_while_settling = r.resurrections;
            continue;
        }
        // Ragdolls, pickups and effects come and go; their number must not
        // creep up, but for one resurrection effect kept per resurrection.
        const int kept_effects = r.resurrections - resurrections_while_settling;
        EXPECT_LE(r.other_objects, others_while_settling + 100 + kept_effects) << "minute " << r.game_seconds / 60.0;
    }
}

// Once settled, memory grows only when the pools take in more zombies for a
// larger wave (a zombie with its hit boxes, agent and animator takes about
// 15 kB, 0.22 MB under AddressSanitizer); while they hold as many, it stays
// where it was, give or take what the allocator keeps in hand (a tenth of
// the settled size under AddressSanitizer, whose free lists wander by 20 MB).
constexpr double megabytes_per_pooled_zombie = 0.25;

double memory_noise_mb(const Reading& settled) { return 8.0 + 0.1 * settled.resident_mb; }

void expect_flat_memory(const std::vector<Reading>& readings) {
    const Reading* settled = nullptr;
    const Reading* stretch = nullptr;  // the first reading with the current pool size
    for (const Reading& r : readings) {
        if (r.game_seconds <= settling_seconds || settled == nullptr) {
            settled = &r;
            stretch = &r;
            continue;
        }
        if (r.zombies_made != stretch->zombies_made) stretch = &r;
        const double pools_grew_by = std::max(0, r.zombies_made - settled->zombies_made);
        const double noise = memory_noise_mb(*settled);
        EXPECT_LE(r.resident_mb, settled->resident_mb + noise + megabytes_per_pooled_zombie * pools_grew_by)
            << "minute " << r.game_seconds / 60.0;
        EXPECT_LE(r.resident_mb, stretch->resident_mb + noise)
            << "minute " << r.game_seconds / 60.0 << ": memory grew while the pools held "
            << r.zombies_made << " zombies";
    }
}

// Brings the player back through the advert, as the lose panel's button
// does, once for each death.
class Resurrector {
public:
    explicit Resurrector(World& world)
        : player_(world.find_object_of_type<PlayerMove>()), manager_(world.find_object_of_type<GameManager>()) {}

    void after_frame() {
        if (!player_ || !manager_) return;
        if (player_->PlayerIsAlive) {
            asked_ = false;
        } else if (!asked_) {
            asked_ = true;
            ++resurrections_;
            manager_->ShowRewardedVideo(AdsReward::ressurect);
        }
    }

    int resurrections() const { return resurrections_; }

private:
    Ref<PlayerMove> player_;
    Ref<GameManager> manager_;
    bool asked_ = false;
    int resurrections_ = 0;
};

TEST(Soak, EndlessWavesKeepObjectsBoundedAndMemoryFlat) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    GameSession session(load.assets, SessionSetup{});
    ASSERT_TRUE(session.start_round());
    World& world = session.world();
    install_autopilot(world);
    Resurrector resurrector(world);
    const ZombiePoolTest* spawner = world.find_object_of_type<ZombiePoolTest>();
    ASSERT_NE(spawner, nullptr);

    std::vector<Reading> readings;
    const double wanted = soak_seconds();
    double next_reading = seconds_between_readings;
    while (world.clock().time() < wanted) {
        session.run_frame(frame_seconds);
        resurrector.after_frame();
        if (world.clock().time() < next_reading) continue;
        next_reading += seconds_between_readings;
        ASSERT_TRUE(session.in_game()) << "the round ended at " << world.clock().time() << " s";
        readings.push_back(read_world(world, *spawner, resurrector.resurrections()));
    }
    print(readings, resurrector.resurrections());

    ASSERT_FALSE(readings.empty());
    expect_bounded_objects(readings);
    expect_flat_memory(readings);
}

}  // namespace
}  // namespace zw::app
