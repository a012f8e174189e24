#include <iostream>
#include <thread>
#include <vector>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "app/round_report.h"
#include "app/runners.h"
#include "manager/game_manager.h"
#include "player/player_move.h"
#include "platform/storage/store_path.h"
#include "scenes/game_assets.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr double real_seconds_per_game_second = 3.0;
constexpr std::uint64_t frames_between_readings = 60;

int count_zombies_made(const World& world) {
    int made = 0;
    for (const GameObject* object : world.objects()) made += object->get_component<Zombies>() != nullptr ? 1 : 0;
    return made;
}

RoundReport play_round(std::shared_ptr<const GameAssets> assets, const Options& options, std::uint64_t seed,
                       bool save_to_disk) {
    SessionSetup setup;
    setup.seed = seed;
    // Rounds side by side would race for one save file; only a single round saves.
    if (save_to_disk) setup.store_file = default_store_path(options.data_dir);
    GameSession session(std::move(assets), setup);
    if (!session.store_problem().empty()) std::cerr << "zombie-waves: " << session.store_problem() << "\n";
    if (options.weapon && !session.choose_weapon(*options.weapon)) {
        std::cerr << "zombie-waves: the menu is not showing, so the weapon cannot be chosen\n";
    }
    session.start_round();
    World& world = session.world();
    Autopilot& pilot = install_autopilot(world);
    const PlayerMove* player = world.find_object_of_type<PlayerMove>();
    int level = player != nullptr ? player->PLAYER_LEVEL() : 0;
    // Game time stands still while a panel is open, so real time bounds the
    // round too: a panel nobody can close must not hang the runner.
    VirtualFrameSource frames;
    const double real_limit = options.seconds * real_seconds_per_game_second;
    // What the arena held is read once a second: once the round is over the
    // arena is gone.
    int zombies_made = 0;
    int zombies_alive = 0;
    int live_objects = 0;
    while (world.clock().time() < options.seconds && world.clock().real_time() < real_limit && session.in_game()) {
        if (world.clock().frame_count() % frames_between_readings == 0) {
            zombies_made = count_zombies_made(world);
            live_objects = static_cast<int>(world.objects().size());
            if (const ZombiePoolTest* spawner = world.find_object_of_type<ZombiePoolTest>()) {
                zombies_alive = spawner->count_now_alive();
            }
            if (const PlayerMove* live = world.find_object_of_type<PlayerMove>()) level = live->PLAYER_LEVEL();
        }
        world.run_frame(static_cast<float>(frames.next_frame_seconds()));
    }

    RoundReport report;
    report.seed = seed;
    report.game_seconds = world.clock().time();
    report.frames = static_cast<long long>(world.clock().frame_count());
    report.wave_reached = ZombiePoolTest::wave_count;
    report.player_level = level;
    report.perks_taken = pilot.perks_taken();
    report.resurrections = pilot.resurrections_asked();
    report.round_ended = !session.in_game();
    report.zombies_alive = zombies_alive;
    report.zombies_made = zombies_made;
    report.live_objects = live_objects;
    if (const GameManager* manager = world.find_object_of_type<GameManager>()) {
        report.money_for_round = manager->money_for_one_game;
        report.money_banked = manager->GetMoney();
    }
    return report;
}

}  // namespace

int run_sim(const Options& options) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    if (!load.assets) {
        std::cerr << "zombie-waves: the game's content cannot be used: " << load.problem << "\n";
        return 1;
    }
    std::vector<RoundReport> reports(static_cast<std::size_t>(options.rounds));
    const bool save_to_disk = options.rounds == 1;
    const int jobs = std::max(1, std::min(options.jobs, options.rounds));
    std::vector<std::thread> workers;
    for (int job = 0; job < jobs; ++job) {
        workers.emplace_back([&, job] {
            for (int round = job; round < options.rounds; round += jobs) {
                reports[static_cast<std::size_t>(round)] =
                    play_round(load.assets, options, options.seed + static_cast<std::uint64_t>(round), save_to_disk);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    if (!options.json) {
        std::cout << "zombie-waves sim: the autopilot plays rounds headless with the weapon chosen in the menu; "
                     "a round ends when the player, dead and resurrected once, gives up, or after its seconds.\n";
    }
    print_reports(std::cout, reports, options.json);
    return 0;
}

}  // namespace zw::app
