#include <iostream>
#include <thread>
#include <vector>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "app/round_report.h"
#include "app/runners.h"
#include "manager/game_manager.h"
#include "platform/storage/store_path.h"
#include "scenes/game_assets.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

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
    session.start_round();
    World& world = session.world();
    install_autopilot(world);
    VirtualFrameSource frames;
    while (world.clock().time() < options.seconds) world.run_frame(static_cast<float>(frames.next_frame_seconds()));

    RoundReport report;
    report.seed = seed;
    report.game_seconds = world.clock().time();
    report.frames = static_cast<long long>(world.clock().frame_count());
    report.wave_reached = ZombiePoolTest::wave_count;
    if (const ZombiePoolTest* spawner = world.find_object_of_type<ZombiePoolTest>()) {
        report.zombies_alive = spawner->count_now_alive();
    }
    if (const GameManager* manager = world.find_object_of_type<GameManager>()) {
        report.money_for_round = manager->money_for_one_game;
    }
    report.zombies_made = count_zombies_made(world);
    report.live_objects = static_cast<int>(world.objects().size());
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
        std::cout << "zombie-waves sim: the autopilot plays the arena headless with the weapon chosen in the "
                     "menu; death, levels, perks and the end-of-round panel are not built yet, so a round runs "
                     "for its seconds and stops where it is.\n";
    }
    print_reports(std::cout, reports, options.json);
    return 0;
}

}  // namespace zw::app
